#pragma once
// What a finger can do to the game: every touch goes through the same pointer events a child's
// finger makes (press, drag, release), never through game methods.
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "frame_task.hpp"

namespace app {

class Touch {
public:
    explicit Touch(sky::Engine& engine) : engine_(engine) {}

    sky::World& world() { return engine_.world(); }
    long long frame() const { return engine_.frameNumber(); }

    FrameTask wait(int frames);
    FrameTask waitSeconds(double seconds) { return wait(static_cast<int>(sky::framesFor(seconds))); }
    FrameTask tap(sky::Vec3 at);
    FrameTask press(sky::Vec3 at);
    // The finger glides to `to` over `frames` frames, one step a frame.
    FrameTask glide(sky::Vec3 to, int frames);
    FrameTask release();
    bool fingerDown() { return world().pointer().down; }
    sky::Vec3 finger() const { return finger_; }

    // Lookups that a child's eye would make: what is on screen, where, and which button is lit.
    sky::Object find(std::string_view name) { return world().find(name); }
    bool visible(const sky::Object& o);
    // The first active object whose button sends `method`.
    sky::Object buttonFor(std::string_view method);
    bool enabled(const sky::Object& button);
    bool hasComponent(const sky::Object& o, std::string_view type);

private:
    sky::Engine& engine_;
    sky::Vec3 finger_{};
};

}  // namespace app
