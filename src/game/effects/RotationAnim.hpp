#pragma once
// A steady clockwise spin at 65 degrees a second, without end.
#include "game/common/behaviour.hpp"

namespace game {

class RotationAnim : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "RotationAnim";
    std::string_view typeName() const override { return kTypeName; }
    void start() override {
        // 360 whole turns last over half an hour, and the loop restarts at the same angle.
        rotateBy(gameObject(), {.z = -360, .speed = 65, .ease = sky::Ease::linear, .loop = sky::Loop::loop});
    }
};

}  // namespace game
