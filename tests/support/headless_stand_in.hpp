#pragma once
// A backend for tests that differs from the headless one in a thing or two (a clock the test
// sets, a draw list it keeps, sounds it records): every call goes to a headless backend unless
// the test's backend says otherwise.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.hpp"
#include "engine/backend.hpp"

namespace test {

class HeadlessStandIn : public sky::Backend {
public:
    std::string_view name() const override { return inner_->name(); }
    sky::Vec2 screenSize() const override { return inner_->screenSize(); }
    void pollEvents(std::vector<sky::InputEvent>& out) override { inner_->pollEvents(out); }
    bool realtime() const override { return inner_->realtime(); }
    double seconds() const override { return inner_->seconds(); }
    void sleepUntil(double at) override { inner_->sleepUntil(at); }
    bool draws() const override { return inner_->draws(); }
    void draw(const sky::DrawList& list) override { inner_->draw(list); }
    bool captureLastFrame(const std::filesystem::path& file, std::string& error) override {
        return inner_->captureLastFrame(file, error);
    }
    void playClip(int voice, const std::filesystem::path& clip, bool loop, float volume) override {
        inner_->playClip(voice, clip, loop, volume);
    }
    void stopVoice(int voice) override { inner_->stopVoice(voice); }
    void pauseAudio(bool paused) override { inner_->pauseAudio(paused); }
    std::string platformName() const override { return inner_->platformName(); }
    void openUrl(std::string_view url) override { inner_->openUrl(url); }
    void setCursorVisible(bool visible) override { inner_->setCursorVisible(visible); }
    std::filesystem::path preferencePath(std::string_view organisation, std::string_view application) override {
        return inner_->preferencePath(organisation, application);
    }

private:
    std::unique_ptr<sky::Backend> inner_ = sky::makeHeadlessBackend();
};

// A real-time backend whose clock the test sets: a device as fast or as slow as the test says.
class ScriptedClock : public HeadlessStandIn {
public:
    explicit ScriptedClock(std::shared_ptr<double> now) : now_(std::move(now)) {}
    std::string_view name() const override { return "scripted-clock"; }
    bool realtime() const override { return true; }
    double seconds() const override { return *now_; }

private:
    std::shared_ptr<double> now_;
};

}  // namespace test
