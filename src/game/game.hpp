#pragma once
// The game's side of start-up: every component type the scenes may name, and the game state
// that `dump gamestate` shows.
#include "platform/registry.hpp"

namespace game {

void registerGame(sky::ComponentRegistry& registry);

}  // namespace game
