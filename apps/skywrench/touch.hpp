#pragma once
// What a finger can do to the game: every touch goes through the same pointer events a child's
// finger makes (press, drag, release), never through game methods, and every look goes through
// the engine's questions of what is on screen, never through the scene's own data.
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "game/common/frame_task.hpp"
#include "game/gestures/finger.hpp"

namespace app {

using game::FrameTask;
using game::NextFrame;

class Touch {
public:
    explicit Touch(sky::Engine& engine) : engine_(engine), port_(engine.driverFinger()), finger_(port_) {}

    long long frame() const { return engine_.frameNumber(); }
    game::Finger& finger() { return finger_; }
    sky::PointerPort& port() { return port_; }

    FrameTask wait(int frames) { return finger_.wait(frames); }
    FrameTask waitSeconds(double seconds) { return finger_.waitSeconds(seconds); }
    FrameTask tap(sky::Vec3 at) { return finger_.tap(at); }
    FrameTask press(sky::Vec3 at) { return finger_.press(at); }
    // The finger glides to `to` over `frames` frames, one step a frame.
    FrameTask glide(sky::Vec3 to, int frames) { return finger_.glide(to, frames); }
    FrameTask release() { return finger_.release(); }
    bool fingerDown() { return port_.fingerDown(); }
    sky::Vec3 finger() const { return finger_.at(); }

    // Lookups that a child's eye would make: what is on screen, where, and which button is lit.
    int sceneIndex() { return port_.sceneIndex(); }
    sky::Object find(std::string_view name) { return port_.find(name); }
    // The first active object whose button sends `method`.
    sky::Object buttonFor(std::string_view method);
    bool enabled(const sky::Object& button);

private:
    sky::Engine& engine_;
    sky::PointerPort& port_;
    game::Finger finger_;
};

}  // namespace app
