#pragma once
// On the duster: a dust mark fades a little with each touch and goes when it is faint; the
// 20th mark gone finishes the step.
#include "game/common/behaviour.hpp"

namespace game {

class pencileDustCollision : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "pencileDustCollision";
    std::string_view typeName() const override { return kTypeName; }
    void start() override { creamCount = 0; }
    void onTriggerEnter(sky::Collider2D partner) override;
    void publish(sky::FieldSink& out) const override { out.field("creamCount", creamCount); }

    int creamCount = 0;  // marks removed
};

}  // namespace game
