#pragma once
// One slow drift to the right, then rest.
#include "game/common/behaviour.hpp"

namespace game {

class CloudMovement : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "CloudMovement";
    std::string_view typeName() const override { return kTypeName; }
    void start() override { moveTo(gameObject(), {.x = 12.78f, .time = 30, .ease = sky::Ease::linear}); }
};

}  // namespace game
