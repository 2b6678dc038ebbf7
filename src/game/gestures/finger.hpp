#pragma once
// A finger that routines move: every touch is a press, one move a frame, a release, sent
// through a PointerPort exactly as a child's finger would make them.
#include "game/common/frame_task.hpp"
#include "platform/input.hpp"

namespace game {

class Finger {
public:
    explicit Finger(sky::PointerPort& port) : port_(port) {}

    sky::PointerPort& port() { return port_; }

    FrameTask wait(int frames);
    FrameTask waitSeconds(double seconds);
    FrameTask tap(sky::Vec3 at);
    // A finger that already holds what it would press (see adopt) moves there instead.
    FrameTask press(sky::Vec3 at);
    // Glides to `to` over `frames` frames, one step a frame.
    FrameTask glide(sky::Vec3 to, int frames);
    FrameTask release();
    // Any finger down on the screen, this one or another.
    bool fingerDown() const { return port_.fingerDown(); }
    sky::Vec3 at() const { return at_; }
    // Takes over a finger that is down at `at` (a child's press that the help carries on).
    void adopt(sky::Vec3 at) {
        at_ = at;
        holding_ = true;
    }

private:
    sky::PointerPort& port_;
    sky::Vec3 at_{};
    bool holding_ = false;
};

}  // namespace game
