#pragma once
// Rubs the cuts "cut1" … "cut5" away: each touch fades the cut, and a faint cut disappears
// with a spark. "cut4" is deeper and fades more slowly.
#include "game/common/behaviour.hpp"

namespace game {

class cutCollision : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "cutCollision";
    std::string_view typeName() const override { return kTypeName; }
    void onTriggerEnter(sky::Collider2D partner) override;
};

}  // namespace game
