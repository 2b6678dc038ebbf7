#include "game/registration.hpp"

namespace game {

void registerRubbing(sky::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
