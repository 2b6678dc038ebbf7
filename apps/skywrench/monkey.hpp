#pragma once
// A child mashing the screen: random taps on points and on what is visible, presses with
// drags along random paths released anywhere, long holds, quick double taps, drags of the live
// tool that miss, and now and then the screen's own buttons (home, back, next, replay), so
// that scenes change at any moment. The same seed gives the same run.
#include "engine/engine.hpp"
#include "engine/random.hpp"
#include "frame_task.hpp"
#include "touch.hpp"

namespace app {

class Monkey {
public:
    Monkey(sky::Engine& engine, std::uint64_t seed, double seconds);
    void beforeFrame();
    bool done() const { return engine_.frameNumber() >= endFrame_ && routine_ && routine_->done(); }
    bool timeUp() const { return engine_.frameNumber() >= endFrame_; }

private:
    FrameTask mash();
    FrameTask oneAction();
    sky::Vec3 randomPoint();
    sky::Object randomTouchable();
    sky::Vec3 touchablePoint();  // a touchable object's position, or any point
    int between(int lo, int hi) { return rng_.between(lo, hi); }

    sky::Engine& engine_;
    Touch touch_;
    sky::Random rng_;
    long long endFrame_;
    std::unique_ptr<FrameTask> routine_;
};

}  // namespace app
