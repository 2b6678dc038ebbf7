#pragma once
// Rubs a sprite into view: it fades in while the tool is dragged inside the rectangle. The tool
// stays where it is let go.
#include "game/tools/sprite_rubbing.hpp"

namespace game {

class DragAlphaIN : public SpriteRubbing {
public:
    static constexpr std::string_view kTypeName = "DragAlphaIN";
    std::string_view typeName() const override { return kTypeName; }

    DragAlphaIN() : SpriteRubbing({.fade = RubbingStyle::Fade::in}) {}
};

}  // namespace game
