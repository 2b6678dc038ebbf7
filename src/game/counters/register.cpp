#include "game/registration.hpp"

namespace game {

void registerCounters(sky::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
