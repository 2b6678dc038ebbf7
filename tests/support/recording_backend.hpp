#pragma once
// A headless backend that keeps what a sound device would be asked to do (which voices are
// sounding, pauses, every frame's list) and takes window events from the test, such as focus
// lost and gained.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/headless_parts.hpp"

namespace test {

struct AudioDevice {
    std::map<int, std::string> sounding;  // voice -> clip file, while it plays
    int started = 0;                      // voices ever started
    bool paused = false;
    std::vector<sky::SoundList> lists;  // each list the engine handed over, in order
    std::vector<sky::InputEvent> pending;
};

class RecordingSound : public sky::SoundOutput {
public:
    explicit RecordingSound(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {}

    void play(const sky::SoundList& sounds) override {
        device_->lists.push_back(sounds);
        for (const sky::SoundCommand& s : sounds) {
            if (s.op == sky::SoundCommand::Op::play) {
                device_->sounding[s.voice] = s.clip.filename().string();
                ++device_->started;
            } else {
                device_->sounding.erase(s.voice);
            }
        }
    }
    void pause(bool paused) override { device_->paused = paused; }

private:
    std::shared_ptr<AudioDevice> device_;
};

// The window events the test put in the device's `pending`.
class PendingInput : public sky::InputSource {
public:
    explicit PendingInput(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {}

    void pollEvents(std::vector<sky::InputEvent>& out) override {
        out.insert(out.end(), device_->pending.begin(), device_->pending.end());
        device_->pending.clear();
    }

private:
    std::shared_ptr<AudioDevice> device_;
};

inline sky::Backend recordingBackend(const std::shared_ptr<AudioDevice>& device) {
    return headlessWith({.input = std::make_shared<PendingInput>(device), .sound = std::make_shared<RecordingSound>(device)});
}

}  // namespace test
