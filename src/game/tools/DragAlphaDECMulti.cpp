/*
 * Lifts the tool and stores its world x and y on press; on release lowers it, puts it back there
 * with z 0 and makes the cursor visible.
 */
#include "game/tools/DragAlphaDECMulti.hpp"

namespace game {

void DragAlphaDECMulti::onPress() {
    gameObject().sprite().setSortingOrder(20);
    // The stars are optional: without them the press simply goes on.
    if (stars.exists()) stars.particles().setSortingOrder(200);
    grab();
    const sky::Vec3 at = gameObject().position();
    setPosOnUP = {at.x, at.y};
    if (gameObject().name() == "soap") particles("bubbles").play();
    ActionDownEvent.raise();
}

void DragAlphaDECMulti::onRelease() {
    gameObject().sprite().setSortingOrder(10);
    gameObject().setPosition({setPosOnUP.x, setPosOnUP.y, 0});
    if (gameObject().name() == "soap") particles("bubbles").stop();
    platform().setCursorVisible(true);
    ActionUpEvent.raise();
}

SlotRule DragAlphaDECMulti::ruleFor(std::size_t) const {
    // The same rule for each slot; decreasingValue is read at each call, so a changed value counts
    // from the next call on.
    return {SlotRule::Point::rubbingPoint, decreasingValue, SlotRule::Fade::out, SlotRule::Message::spriteIfAsked};
}

}  // namespace game
