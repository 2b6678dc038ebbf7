// The pointer phase: the frame's events, through the game's filter when it has one, to the
// objects under the finger.
#include "engine/engine_finger.hpp"

#include "engine/handler_guard.hpp"

namespace sky {

// In routed mode the event reaches the world before this call returns, so a filter's next query
// already sees its effect. In queued mode it joins pointerQueue_ and waits for routePointer to
// take it.
void Engine::Finger::send(PointerEvent e) {
    if (mode_ == Mode::routed) {
        engine_.route(e);
        return;
    }
    // Indexed by the event's kind, so the order has to match PointerEvent::Kind.
    static constexpr Pointer kKinds[] = {Pointer::down, Pointer::move, Pointer::up};
    engine_.queuePointer(kKinds[static_cast<int>(e.kind)], e.at);
}

bool Engine::Finger::fingerDown() const { return engine_.world_.pointer().down; }
int Engine::Finger::sceneIndex() { return engine_.world_.sceneIndex(); }
Object Engine::Finger::find(std::string_view name) { return engine_.world_.find(name); }
Object Engine::Finger::under(Vec3 at) { return engine_.world_.hitTest(at); }
Platform& Engine::Finger::platform() { return engine_.world_.platform(); }

Bounds Engine::Finger::visibleArea() {
    const Vec2 screen = engine_.backend_.screen->size();
    // On an 800 by 600 screen these are the corners (0, 600) and (800, 0), turned into world
    // coordinates.
    const Vec3 a = engine_.screenToWorld({0, screen.y}), b = engine_.screenToWorld({screen.x, 0});
    return {{a.x, a.y}, {b.x, b.y}};
}

SafeArea Engine::Finger::safeArea() {
    const View& view = engine_.world_.view();
    return {view.center, view.safeSize};
}

std::vector<Object> Engine::Finger::objects() {
    World& w = engine_.world_;
    std::vector<Object> all;
    w.forEachObject([&](ObjectId id, ObjectData& o) {
        // Destroyed objects stay in the world until the end of the frame, so they are skipped
        // here; inactive ones are kept.
        if (!o.destroyed) all.push_back(w.handle(id));
    });
    return all;
}

std::vector<Object> Engine::Finger::touchables() {
    World& w = engine_.world_;
    std::vector<Object> found;
    w.forEachObject([&](ObjectId id, ObjectData& o) {
        if (o.destroyed || !w.activeInHierarchy(id)) return;
        // A disabled button still counts; buttonEnabled tells the two apart.
        bool touchable = o.button != nullptr;
        for (const auto& c : o.components)
            if (!c->removed() && c->handlesPointer()) touchable = true;
        if (touchable) found.push_back(w.handle(id));
    });
    return found;
}

Object Engine::Finger::buttonFor(std::string_view method) {
    // The first in scene order: of the few that qualify, rather than walking the scene to them.
    World& w = engine_.world_;
    ObjectId found{};
    w.forEachWithButton([&](ObjectId id, ObjectData& data) {
        if (data.destroyed || data.button->method != method || !w.activeInHierarchy(id)) return;
        // A generation of 0 means nothing has been found yet. Later matches replace the held one
        // only if they precede it, so the result does not depend on the order of the walk.
        if (!found.generation || w.precedes(id, found)) found = id;
    });
    return found.generation ? w.handle(found) : Object{};
}

bool Engine::Finger::buttonEnabled(const Object& button) {
    World& w = engine_.world_;
    const ObjectData* data = button.exists() ? w.get(button.id()) : nullptr;
    return data && data->button && data->button->enabled && w.activeInHierarchy(button.id());
}

void Engine::Finger::trace(std::string_view event, std::string_view op, std::string_view object) {
    engine_.world_.trace().record(event, [&](JsonLine& line) { line.str("op", op).str("object", object); });
}

PointerPort& Engine::driverFinger() { return *driverFinger_; }

void Engine::route(PointerEvent e) {
    switch (e.kind) {
        case PointerEvent::Kind::press:
            // A second press without a release first ends the running one, at the new position, so
            // presses never overlap.
            if (world_.pointer().down) world_.pointerUp(e.at);
            world_.pointerDown(e.at);
            pressedNow_ = true;
            break;
        case PointerEvent::Kind::move: world_.pointerMove(e.at); break;
        case PointerEvent::Kind::release: world_.pointerUp(e.at); break;
    }
}

void Engine::routePointer() {
    static constexpr PointerEvent::Kind kKinds[] = {PointerEvent::Kind::press, PointerEvent::Kind::move,
                                                    PointerEvent::Kind::release};
    pressedNow_ = false;
    incoming_.clear();
    for (const auto& [kind, at] : pointerQueue_) incoming_.push_back({kKinds[static_cast<int>(kind)], at});
    // Emptied before anything is delivered: an event queued by a handler during this phase waits
    // for the next frame.
    pointerQueue_.clear();
    if (pointerFilter_) {
        // Not one handler of the world's: the objects' own press and release stay handlers of
        // their own, as without a filter.
        containAuthoringFault([&] { pointerFilter_->filter(incoming_, *routingFinger_); },
                              [&](std::string_view what) { world_.reportFault("the pointer filter", what); });
    } else {
        for (const PointerEvent& e : incoming_) route(e);
    }
    // Runs once however many moves came in, and also with none; a frame with a press skips it,
    // even if the release followed at once.
    if (!pressedNow_) world_.pointerHeld();
}

}  // namespace sky
