#pragma once
// A headless backend that keeps what a sound device would be asked to do (which voices are
// sounding, pauses) and takes window events from the test, such as focus lost and gained.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/headless_stand_in.hpp"

namespace test {

struct AudioDevice {
    std::map<int, std::string> sounding;  // voice -> clip file, while it plays
    int started = 0;                      // voices ever started
    bool paused = false;
    std::vector<sky::InputEvent> pending;
};

class RecordingBackend : public HeadlessStandIn {
public:
    explicit RecordingBackend(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {}

    std::string_view name() const override { return "recording"; }
    void pollEvents(std::vector<sky::InputEvent>& out) override {
        out.insert(out.end(), device_->pending.begin(), device_->pending.end());
        device_->pending.clear();
    }
    void playClip(int voice, const std::filesystem::path& clip, bool, float) override {
        device_->sounding[voice] = clip.filename().string();
        ++device_->started;
    }
    void stopVoice(int voice) override { device_->sounding.erase(voice); }
    void pauseAudio(bool paused) override { device_->paused = paused; }

private:
    std::shared_ptr<AudioDevice> device_;
};

}  // namespace test
