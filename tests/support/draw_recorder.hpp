#pragma once
// A headless backend that draws: it keeps the last draw list the engine handed it, for tests of
// what is drawn and in which order.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.hpp"
#include "engine/backend.hpp"

namespace test {

class DrawRecorder : public sky::Backend {
public:
    explicit DrawRecorder(std::shared_ptr<sky::DrawList> last) : last_(std::move(last)) {}

    std::string_view name() const override { return "draw-recorder"; }
    sky::Vec2 screenSize() const override { return inner_->screenSize(); }
    void pollEvents(std::vector<sky::InputEvent>&) override {}
    bool realtime() const override { return false; }
    double seconds() const override { return inner_->seconds(); }
    void sleepUntil(double) override {}
    bool draws() const override { return true; }
    void draw(const sky::DrawList& list) override { *last_ = list; }
    bool captureLastFrame(const std::filesystem::path& file, std::string& error) override {
        return inner_->captureLastFrame(file, error);
    }
    void playClip(int, const std::filesystem::path&, bool, float) override {}
    void stopVoice(int) override {}
    void pauseAudio(bool) override {}
    std::string platformName() const override { return "Linux"; }
    void openUrl(std::string_view) override {}
    void setCursorVisible(bool) override {}
    std::filesystem::path preferencePath(std::string_view organisation, std::string_view application) override {
        return inner_->preferencePath(organisation, application);
    }

private:
    std::shared_ptr<sky::DrawList> last_;
    std::unique_ptr<sky::Backend> inner_ = sky::makeHeadlessBackend();
};

}  // namespace test
