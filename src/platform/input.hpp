#pragma once
// The finger as code outside the scene's components may drive and see it: the autoplay and the
// monkey of the simulator, and the game's own help for children who can tap but not yet drag.
// Whatever drives the finger goes through the same press, move and release that a real finger
// makes, so the scene cannot tell the two apart.
#include <span>
#include <string_view>
#include <vector>

#include "platform/math.hpp"
#include "platform/object.hpp"

namespace sky {

class Platform;

// One pointer event in world coordinates (main camera, depth 0).
struct PointerEvent {
    enum class Kind { press, move, release };
    Kind kind;
    Vec3 at;
};

// The part of the world every screen shape shows, centred on the camera.
struct SafeArea {
    Vec2 center, size;
};

// Where a driven finger's events go, and what a child's eye sees of the scene: drivers look
// through these questions and touch through send, never through the scene's own data.
class PointerPort {
public:
    virtual ~PointerPort() = default;
    // Routed like a finger's event, in the order sent, within this frame's pointer phase.
    virtual void send(PointerEvent event) = 0;
    // Whether a finger is down, as the routing sees it now.
    virtual bool fingerDown() const = 0;
    // The index of the loaded scene.
    virtual int sceneIndex() = 0;
    // The first object of that name in the loaded scene, or none.
    virtual Object find(std::string_view name) = 0;
    // The object a press at that point would reach, or none.
    virtual Object under(Vec3 at) = 0;
    // The part of the world the screen shows.
    virtual Bounds visibleArea() = 0;
    virtual SafeArea safeArea() = 0;
    // Every object of the loaded scene, active or not, in scene order (depth first).
    virtual std::vector<Object> objects() = 0;
    // The active objects a finger can act on (a button, or a component that takes the
    // pointer), in scene order.
    virtual std::vector<Object> touchables() = 0;
    // The first active object in scene order whose button sends `method`, or none.
    virtual Object buttonFor(std::string_view method) = 0;
    // Whether that object's button is there, enabled and active.
    virtual bool buttonEnabled(const Object& button) = 0;
    virtual Platform& platform() = 0;
    // A line of the trace: {"ev": event, "op": op, "object": object}.
    virtual void trace(std::string_view event, std::string_view op, std::string_view object) = 0;
};

// Sees each frame's pointer events before they are routed. Only what it sends on is routed.
class PointerFilter {
public:
    virtual ~PointerFilter() = default;
    // Once a frame at the start of the pointer phase, with the frame's events in order (often
    // none); `routing` routes what is sent to it at once.
    virtual void filter(std::span<const PointerEvent> incoming, PointerPort& routing) = 0;
};

}  // namespace sky
