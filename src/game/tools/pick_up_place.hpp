#pragma once
// Where the last pressed tool of one kind was picked up, for it to go back to on release. One
// value for every tool of that kind in an engine, as one is held at a time; each engine keeps
// its own, so a tool of another engine never moves this one's.
#include <memory>

#include "platform/math.hpp"
#include "platform/services.hpp"

namespace game {

template <class Tool>
struct PickUpPlace {
    sky::Vec2 at{};

    static sky::Vec2& of(sky::Platform& engine) {
        return engine.gameState().get<PickUpPlace>([] { return std::make_unique<PickUpPlace>(); }).at;
    }
};

}  // namespace game
