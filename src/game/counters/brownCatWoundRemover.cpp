#include "game/counters/brownCatWoundRemover.hpp"

#include <string>

namespace game {

void brownCatWoundRemover::onTriggerEnter(sky::Collider2D partner) {
    const std::string& name = partner.object().name();
    log("Trigger " + name);
    scaleTo(object(name), {.x = 0, .y = 0, .ease = sky::Ease::linear, .delay = 0.1f, .local = true});
    sprite("woundRemover").setFrame("cotton stick after blood");
    // The wound object stays while it shrinks; only its collider goes.
    partner.destroy();
    sound("woundRemoverSound").play();
}

}  // namespace game
