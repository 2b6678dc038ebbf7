/*
 * Destroys and counts whatever enters the trigger; the equality test reports once, as later
 * contacts go past 54.
 */
#include "game/counters/dust2Collision.hpp"

#include <string>

#include "game/counters/controller.hpp"

namespace game {

void dust2Collision::onTriggerEnter(sky::Collider2D partner) {
    log("Trigger " + partner.object().name());
    partner.object().destroy();
    earWoundCount += 1;
    if (earWoundCount == 54) repairController(*this).brushAction1();
}

}  // namespace game
