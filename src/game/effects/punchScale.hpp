#pragma once
// A repeating scale punch on its own object.
#include "game/common/behaviour.hpp"

namespace game {

class punchScale : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "punchScale";
    std::string_view typeName() const override { return kTypeName; }
    void start() override {
        sky::tween::punchScale(gameObject(), {.x = x, .y = y, .time = time, .loop = sky::Loop::loop});
    }

    float x = 0, y = 0;  // punch amounts
    float time = 1;      // seconds per punch
};

}  // namespace game
