#pragma once
// Rubs a group of up to nine sprites whose slots differ: the first three fade in, the rest
// fade out; the first two follow the rubbing point, the rest the tool itself. The tool goes
// back to its place under its parent when it is let go.
#include "game/tools/sprite_group_rubbing.hpp"

namespace game {

class DragAlphaINCMulti : public SpriteGroupRubbing {
public:
    static constexpr std::string_view kTypeName = "DragAlphaINCMulti";
    static constexpr int kSlots = 9;
    std::string_view typeName() const override { return kTypeName; }

    DragAlphaINCMulti() : SpriteGroupRubbing(kSlots) {}

    void onPress() override;
    void onRelease() override;

protected:
    SlotRule ruleFor(std::size_t slot) const override;
};

}  // namespace game
