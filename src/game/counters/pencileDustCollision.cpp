/*
 * Fades a mark on each contact, and counts it only on the contact that destroys it.
 */
#include "game/counters/pencileDustCollision.hpp"

#include "game/counters/controller.hpp"

namespace game {

void pencileDustCollision::onTriggerEnter(sky::Collider2D partner) {
    sky::Object mark = partner.object();
    const float a = mark.sprite().alpha();
    bool removedNow = false;
    // From alpha 1 a mark goes to 0.69, then 0.38, which is no longer above 0.4, so the third
    // touch removes it.
    if (a > 0.4f) {
        mark.sprite().setColor(sky::white(a - 0.31f));
        if (!sound("electricitySound").isPlaying()) sound("electricitySound").play();
    } else {
        mark.sprite().setColor(sky::white(0));
        mark.destroy();
        creamCount += 1;
        removedNow = true;
    }
    if (!particles("tool6Particles").isPlaying()) particles("tool6Particles").play();
    // Only the removal that reaches 20 reports; later fading contacts leave the count at 20.
    if (removedNow && creamCount == 20) repairController(*this).pencileDustAction1();
}

}  // namespace game
