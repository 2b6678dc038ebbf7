/*
 * Destroys and counts whatever enters the trigger, and reports once, when the count equals 20.
 */
#include "game/counters/waterDropCollision.hpp"

#include "game/counters/controller.hpp"

namespace game {

void waterDropCollision::onTriggerEnter(sky::Collider2D partner) {
    partner.object().destroy();
    woodenNailCount += 1;
    if (woodenNailCount == 20) repairController(*this).waterDropsAction1();
}

}  // namespace game
