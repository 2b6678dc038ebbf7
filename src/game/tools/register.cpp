/*
 * Enters the drag and pulse components in the registry, passing no settings.
 */
#include "game/registration.hpp"
#include "game/tools/Drag.hpp"
#include "game/tools/scaleAim.hpp"

namespace game {

void registerTools(sky::ComponentRegistry& registry) {
    registry.add<Drag>();
    registry.add<scaleAim>();
}

}  // namespace game
