/*
 * Moves a held tool with the finger and advances each sprite of its group separately. The press
 * stores the offset that every drag event adds to the finger's position; the event then tests each
 * unfinished slot and either rubs it one step or completes it. Since slots are independent, one
 * event can advance several overlapping sprites.
 */
#include "game/tools/sprite_group_rubbing.hpp"

namespace game {

void SpriteGroupRubbing::grab() {
    offset = gameObject().position() - fingerWorld();
    platform().setCursorVisible(false);
}

void SpriteGroupRubbing::onDrag() {
    gameObject().setPosition(fingerWorld() + offset);
    for (std::size_t k = 0; k < slots.size(); ++k) {
        Slot& slot = slots[k];
        if (!slot.spr.exists()) continue;
        const SlotRule rule = ruleFor(k);
        const sky::Vec3 point = rule.point == SlotRule::Point::rubbingPoint ? rectSpr.position() : gameObject().position();
        if (!over(slot.spr, point) || slot.chk) continue;
        // Completion waits for the next event over the sprite after progress has passed 1. With a
        // step of 0.25, the fifth event reaches 1.25 and the sixth completes the slot.
        if (slot.alphaVar > 1) complete(slot, rule);
        else rub(slot, rule);
    }
    ActionMoveEvent.raise();
}

void SpriteGroupRubbing::publish(sky::FieldSink& out) const {
    for (std::size_t k = 0; k < slots.size(); ++k) {
        out.field(numbered("alphaVar", static_cast<int>(k + 1)), slots[k].alphaVar);
        out.field(numbered("chk", static_cast<int>(k + 1)), slots[k].chk);
    }
    out.field("offset", offset);
    out.field("setPosOnUP", setPosOnUP);
}

// The middle of the sprite's own box around its position: the object's scale does not count.
bool SpriteGroupRubbing::over(sky::Object spr, sky::Vec3 point) const {
    const sky::Vec3 c = spr.position();
    const sky::Bounds b = spr.sprite().localBounds();
    // Halving the bounds keeps the middle half of each side: a box from -2 to 2 on a sprite at x =
    // 5 accepts points strictly between 4 and 6.
    return c.x + 0.5f * b.min.x < point.x && c.y + 0.5f * b.min.y < point.y && point.x < c.x + 0.5f * b.max.x &&
           point.y < c.y + 0.5f * b.max.y;
}

void SpriteGroupRubbing::rub(Slot& slot, const SlotRule& rule) {
    slot.alphaVar += rule.step;
    if (sound.exists() && !sound.audio().isPlaying()) sound.audio().play();
    // Unclamped: the last step of a fade-out writes a little below 0.
    const float a = rule.fade == SlotRule::Fade::out ? 1 - slot.alphaVar : slot.alphaVar;
    slot.spr.sprite().setColor(sky::white(a));
}

void SpriteGroupRubbing::complete(Slot& slot, const SlotRule& rule) {
    slot.chk = true;
    if (sound.exists()) sound.audio().stop();
    if (stars.exists()) stars.particles().play();
    slot.alphaVar = 1;
    // The slot is already done by now, so a missing target or empty name drops only the message.
    if (!targetObject.exists() || actionName.empty()) return;
    if (rule.message == SlotRule::Message::spriteIfAsked && sendObj) targetObject.send(actionName, slot.spr);
    else targetObject.send(actionName);
}

}  // namespace game
