#pragma once
// A slight pulse in width, back and forth.
#include "game/common/behaviour.hpp"

namespace game {

class ArrowEffect : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "ArrowEffect";
    std::string_view typeName() const override { return kTypeName; }
    void start() override {
        scaleTo(gameObject(), {.x = 0.98f, .speed = 0.1f, .ease = sky::Ease::linear, .loop = sky::Loop::pingPong});
    }
};

}  // namespace game
