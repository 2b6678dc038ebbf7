#pragma once
// Bobs a hint between where it starts and an offset from there.
#include "game/common/behaviour.hpp"

namespace game {

class IndicatorEffect : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "IndicatorEffect";
    std::string_view typeName() const override { return kTypeName; }
    void start() override {
        const sky::Vec3 at = gameObject().position();
        moveTo(gameObject(), {.x = at.x + xAxis, .y = at.y + yAxis, .time = time, .ease = sky::Ease::linear,
                              .loop = sky::Loop::pingPong, .delay = 0.1f});
    }

    float xAxis = 0, yAxis = 0;  // the far end, from the start
    float time = 1;              // seconds per leg
};

}  // namespace game
