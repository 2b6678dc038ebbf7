#include "game/game.hpp"

namespace game {

void registerGame(sky::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
