/*
 * Turns touches into pointer events spread over frames: each step records the position in at_,
 * sends one event and then gives up the frame, so a later glide or release carries on from there.
 */
#include "game/gestures/finger.hpp"

#include <algorithm>

#include "platform/clock.hpp"

namespace game {

using Kind = sky::PointerEvent::Kind;

FrameTask Finger::wait(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
}

FrameTask Finger::waitSeconds(double seconds) { return wait(static_cast<int>(sky::framesFor(seconds))); }

FrameTask Finger::press(sky::Vec3 at) {
    at.z = 0;
    at_ = at;
    // After adopt the finger is already down, so a second press would be wrong; release clears the
    // flag.
    port_.send({holding_ ? Kind::move : Kind::press, at});
    co_await NextFrame{};
}

FrameTask Finger::glide(sky::Vec3 to, int frames) {
    to.z = 0;
    const sky::Vec3 from = at_;
    frames = std::max(1, frames);
    for (int i = 1; i <= frames; ++i) {
        // Measured from the fixed start, so rounding does not add up: from x 0 to 2 in 4 frames
        // gives 0.5, 1, 1.5, 2.
        at_ = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
        port_.send({Kind::move, at_});
        co_await NextFrame{};
    }
}

FrameTask Finger::release() {
    holding_ = false;
    port_.send({Kind::release, at_});
    co_await NextFrame{};
}

FrameTask Finger::tap(sky::Vec3 at) {
    co_await press(at);
    co_await release();
}

}  // namespace game
