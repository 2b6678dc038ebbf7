#pragma once
// On the rust-oil spray: every dirt mark it touches turns to its sprayed look and can no
// longer be touched by the spray; the 54th finishes the step.
#include "game/common/behaviour.hpp"

namespace game {

class dust1Collision : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "dust1Collision";
    std::string_view typeName() const override { return kTypeName; }
    void start() override { hairCount = 0; }
    void onTriggerEnter(sky::Collider2D partner) override;
    void publish(sky::FieldSink& out) const override { out.field("hairCount", hairCount); }

    int hairCount = 0;  // marks sprayed
};

}  // namespace game
