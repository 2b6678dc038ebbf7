#include "game/registration.hpp"

namespace game {

void registerScreens(sky::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
