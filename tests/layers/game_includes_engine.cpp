// Compiled as if it were part of the game, and expected not to compile: the game's include
// path reaches the platform API and the game's own headers, never the engine.
#include "platform/api.hpp"
#include "game/game.hpp"
#include "engine/world.hpp"
