/*
 * Adds the component types of the screens to the registry passed in, one call per type; a further
 * type needs its header above and a line of its own here.
 */
#include "game/registration.hpp"
#include "game/screens/GateHoldKey.hpp"
#include "game/screens/GrownUpsCorner.hpp"
#include "game/screens/InstructionScene.hpp"
#include "game/screens/LastScene.hpp"
#include "game/screens/MainMenu.hpp"
#include "game/screens/ParentalGate.hpp"
#include "game/screens/selectionScene.hpp"

namespace game {

void registerScreens(sky::ComponentRegistry& registry) {
    registry.add<MainMenu>();
    registry.add<selectionScene>();
    registry.add<InstructionScene>();
    registry.add<LastScene>();
    registry.add<ParentalGate>();
    registry.add<GrownUpsCorner>();
    registry.add<GateHoldKey>();
}

}  // namespace game
