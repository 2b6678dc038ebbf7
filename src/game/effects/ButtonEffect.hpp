#pragma once
// Rocks its object between a tilt of 5 degrees either way.
#include "game/common/behaviour.hpp"

namespace game {

class ButtonEffect : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "ButtonEffect";
    std::string_view typeName() const override { return kTypeName; }
    void start() override {
        gameObject().setLocalRotation(gameObject().localRotation() + sky::Vec3{0, 0, 5});
        rotateTo(gameObject(), {.z = -5, .speed = 45, .ease = sky::Ease::linear, .loop = sky::Loop::pingPong});
    }
};

}  // namespace game
