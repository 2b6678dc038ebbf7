#pragma once
// On the germ spray: kills the germs "germ1" … "germ4"; once all four are gone the spray
// falls silent.
#include <array>

#include "game/common/behaviour.hpp"

namespace game {

class CollisionScript : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "CollisionScript";
    std::string_view typeName() const override { return kTypeName; }
    void onTriggerEnter(sky::Collider2D partner) override;
    void publish(sky::FieldSink& out) const override;

    // isGerm1Remove … isGerm4Remove: set when that germ has been killed, never cleared.
    std::array<bool, 4> isGermRemove{};
};

}  // namespace game
