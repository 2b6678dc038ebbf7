#include "engine/running.hpp"

#include <stdexcept>

#include "platform/services.hpp"

namespace sky {

namespace {
// Not owned: the engine that put itself here takes itself away before it goes.
Platform* runningPlatform = nullptr;
}  // namespace

void markRunning(Platform& platform) { runningPlatform = &platform; }

void forgetRunning(const Platform& platform) {
    if (runningPlatform == &platform) runningPlatform = nullptr;
}

Platform& Platform::running() {
    if (!runningPlatform)
        throw std::logic_error("the game's state was asked for while no engine lives: it belongs to an engine, so make one first");
    return *runningPlatform;
}

}  // namespace sky
