/*
 * Registers the repair scene's controller, with no settings to adjust.
 */
#include "game/registration.hpp"
#include "game/repair/treatmentScene.hpp"

namespace game {

void registerRepair(sky::ComponentRegistry& registry) {
    registry.add<treatmentScene>();
}

}  // namespace game
