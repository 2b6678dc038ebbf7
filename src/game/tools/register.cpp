#include "game/registration.hpp"

namespace game {

void registerTools(sky::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
