#pragma once
// Rubs up to ten sprites away at the rubbing point, each at `decreasingValue` a drag event.
// The tool is held above the scene and goes back to where it was picked up; the soap also
// blows bubbles while it is held.
#include "game/tools/sprite_group_rubbing.hpp"

namespace game {

class DragAlphaDECMulti : public SpriteGroupRubbing {
public:
    static constexpr std::string_view kTypeName = "DragAlphaDECMulti";
    static constexpr int kSlots = 10;
    std::string_view typeName() const override { return kTypeName; }

    DragAlphaDECMulti() : SpriteGroupRubbing(kSlots) {}

    void onPress() override;
    void onRelease() override;

    float decreasingValue = 0;  // progress per drag event, from the scene file

protected:
    SlotRule ruleFor(std::size_t slot) const override;
};

}  // namespace game
