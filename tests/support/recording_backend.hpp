#pragma once
// A headless backend that keeps what a sound device would be asked to do (which voices are
// sounding, pauses) and takes window events from the test, such as focus lost and gained.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.hpp"

namespace test {

struct AudioDevice {
    std::map<int, std::string> sounding;  // voice -> clip file, while it plays
    int started = 0;                      // voices ever started
    bool paused = false;
    std::vector<sky::InputEvent> pending;
};

class RecordingBackend : public sky::Backend {
public:
    explicit RecordingBackend(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {}

    std::string_view name() const override { return "recording"; }
    sky::Vec2 screenSize() const override { return inner_->screenSize(); }
    void pollEvents(std::vector<sky::InputEvent>& out) override {
        out.insert(out.end(), device_->pending.begin(), device_->pending.end());
        device_->pending.clear();
    }
    bool realtime() const override { return false; }
    double seconds() const override { return inner_->seconds(); }
    void sleepUntil(double) override {}
    bool draws() const override { return false; }
    void draw(const sky::DrawList&) override {}
    bool captureLastFrame(const std::filesystem::path& file, std::string& error) override {
        return inner_->captureLastFrame(file, error);
    }
    void playClip(int voice, const std::filesystem::path& clip, bool, float) override {
        device_->sounding[voice] = clip.filename().string();
        ++device_->started;
    }
    void stopVoice(int voice) override { device_->sounding.erase(voice); }
    void pauseAudio(bool paused) override { device_->paused = paused; }
    std::string platformName() const override { return "Linux"; }
    void openUrl(std::string_view) override {}
    void setCursorVisible(bool) override {}
    std::filesystem::path preferencePath(std::string_view organisation, std::string_view application) override {
        return inner_->preferencePath(organisation, application);
    }

private:
    std::shared_ptr<AudioDevice> device_;
    std::unique_ptr<sky::Backend> inner_ = sky::makeHeadlessBackend();
};

}  // namespace test
