// Expected not to compile: no process-wide "current engine" hands out the game's state. Code
// reaches an engine's state through the platform it was given (a component's platform(), the
// port a finger drives), so two engines in one process cannot reach each other's.
#include "platform/services.hpp"

sky::GameState& currentEnginesState() { return sky::Platform::running().gameState(); }
