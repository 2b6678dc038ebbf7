#include "game/counters/dust1Collision.hpp"

#include "game/counters/controller.hpp"

namespace game {

void dust1Collision::onTriggerEnter(sky::Collider2D partner) {
    sprite(partner.object().name()).setFrame("dust2");
    // Only the collider goes: the sprayed mark stays on the aeroplane for the brush.
    partner.destroy();
    hairCount += 1;
    if (hairCount == 54) repairController(*this).rustoilSprayActio1();
}

}  // namespace game
