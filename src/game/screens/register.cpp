#include "game/registration.hpp"
#include "game/screens/InstructionScene.hpp"
#include "game/screens/LastScene.hpp"
#include "game/screens/MainMenu.hpp"
#include "game/screens/selectionScene.hpp"

namespace game {

void registerScreens(sky::ComponentRegistry& registry) {
    registry.add<MainMenu>();
    registry.add<selectionScene>();
    registry.add<InstructionScene>();
    registry.add<LastScene>();
}

}  // namespace game
