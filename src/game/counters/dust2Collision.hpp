#pragma once
// On the brush: every sprayed dirt mark it touches is brushed away; the 54th finishes the step.
#include "game/common/behaviour.hpp"

namespace game {

class dust2Collision : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "dust2Collision";
    std::string_view typeName() const override { return kTypeName; }
    void start() override { earWoundCount = 0; }
    void onTriggerEnter(sky::Collider2D partner) override;
    void publish(sky::FieldSink& out) const override { out.field("earWoundCount", earWoundCount); }

    int earWoundCount = 0;  // marks brushed away
};

}  // namespace game
