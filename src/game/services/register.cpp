#include "game/registration.hpp"

namespace game {

void registerServices(sky::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
