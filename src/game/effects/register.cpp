#include "game/registration.hpp"

namespace game {

void registerEffects(sky::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
