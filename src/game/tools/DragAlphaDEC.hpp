#pragma once
// Rubs a sprite away: it fades out while the tool is dragged inside the rectangle. The tool is
// held above the scene and goes back to where it was picked up when it is let go.
#include "game/tools/pick_up_place.hpp"
#include "game/tools/sprite_rubbing.hpp"

namespace game {

class DragAlphaDEC : public SpriteRubbing {
public:
    static constexpr std::string_view kTypeName = "DragAlphaDEC";
    std::string_view typeName() const override { return kTypeName; }

    DragAlphaDEC()
        : SpriteRubbing({.fade = RubbingStyle::Fade::out, .liftedWhileHeld = true, .returnsTo = &DragAlphaDEC::setPosOnUP}) {}

    void publish(sky::FieldSink& out) const override {
        SpriteRubbing::publish(out);
        out.field("setPosOnUP", setPosOnUP(platform()));
    }

    // Where the last pressed DragAlphaDEC of that engine was picked up: one for all of them,
    // as one is held at a time.
    static sky::Vec2& setPosOnUP(sky::Platform& engine) { return PickUpPlace<DragAlphaDEC>::of(engine); }
};

}  // namespace game
