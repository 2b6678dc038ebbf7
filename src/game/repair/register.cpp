#include "game/registration.hpp"

namespace game {

void registerRepair(sky::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
