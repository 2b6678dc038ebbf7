#pragma once
// On the laser beam: burns the fat marks "outerFat1" … "outerFat10"; once all ten are burned
// the laser falls silent.
#include <array>

#include "game/common/behaviour.hpp"

namespace game {

class LaserGunCollision : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "LaserGunCollision";
    std::string_view typeName() const override { return kTypeName; }
    void onTriggerEnter(sky::Collider2D partner) override;
    void publish(sky::FieldSink& out) const override;

    // isGerm1Remove … isGerm10Remove: set when that mark has been burned, never cleared.
    std::array<bool, 10> isGermRemove{};
};

}  // namespace game
