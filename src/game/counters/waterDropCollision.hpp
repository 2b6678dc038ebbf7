#pragma once
// On the drying cloth: every water drop it touches is wiped away; the 20th finishes the step.
#include "game/common/behaviour.hpp"

namespace game {

class waterDropCollision : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "waterDropCollision";
    std::string_view typeName() const override { return kTypeName; }
    void start() override { woodenNailCount = 0; }
    void onTriggerEnter(sky::Collider2D partner) override;
    void publish(sky::FieldSink& out) const override { out.field("woodenNailCount", woodenNailCount); }

    int woodenNailCount = 0;  // drops wiped away
};

}  // namespace game
