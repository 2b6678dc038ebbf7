/*
 * Runs a single-sprite rubbing tool from press to release. The press records the finger offset
 * and, if the style asks for it, the place to return to; each drag event moves the tool and then
 * tests its new position against the rectangle. Release brings the cursor back and returns the
 * tool, but leaves progress alone, so the next press carries on from there.
 */
#include "game/tools/sprite_rubbing.hpp"

namespace game {

void SpriteRubbing::onPress() {
    if (style_.liftedWhileHeld) {
        gameObject().sprite().setSortingOrder(20);
        stars.particles().setSortingOrder(200);
    }
    const sky::Vec3 at = gameObject().position();
    offset = at - fingerWorld();
    platform().setCursorVisible(false);
    if (style_.returnsTo) style_.returnsTo(platform()) = {at.x, at.y};
    ActionDownEvent.raise();
}

void SpriteRubbing::onDrag() {
    gameObject().setPosition(fingerWorld() + offset);
    if (insideRectangle(gameObject().position()) && !chk) {
        // At 0.005 a step this takes about 200 events inside the rectangle, plus one more to
        // complete.
        if (alphaVar > 1) complete();
        else rub();
    }
    ActionMoveEvent.raise();
}

void SpriteRubbing::onRelease() {
    if (style_.liftedWhileHeld) gameObject().sprite().setSortingOrder(10);
    platform().setCursorVisible(true);
    if (style_.returnsTo) {
        // The place is shared by tools of one kind, so it is valid only because the press has just
        // written it. Depth is not stored: the tool comes back at z = 0.
        const sky::Vec2 back = style_.returnsTo(platform());
        gameObject().setPosition({back.x, back.y, 0});
    }
    ActionUpEvent.raise();
}

void SpriteRubbing::publish(sky::FieldSink& out) const {
    out.field("alphaVar", alphaVar);
    out.field("chk", chk);
    out.field("offset", offset);
}

bool SpriteRubbing::insideRectangle(sky::Vec3 p) const {
    return minX < p.x && minY < p.y && p.x < maxX && p.y < maxY;
}

void SpriteRubbing::rub() {
    alphaVar += kStep;
    if (!sound.audio().isPlaying()) sound.audio().play();
    // Unclamped: the last step of a fade-out writes a little below 0.
    const float a = style_.fade == RubbingStyle::Fade::out ? 1 - alphaVar : alphaVar;
    spr.sprite().setColor(sky::white(a));
}

void SpriteRubbing::complete() {
    // The sprite keeps the alpha of the last rubbing step.
    chk = true;
    sound.audio().stop();
    stars.particles().play();
    alphaVar = 1;
    if (targetObject.exists() && !actionName.empty()) targetObject.send(actionName);
}

}  // namespace game
