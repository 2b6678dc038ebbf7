#pragma once
// No window and no sound: the backend of the tests, the simulator and the benchmarks. Its
// parts are separate objects, so a test's backend replaces the one it changes.
#include <string>

#include "engine/backend.hpp"

namespace sky {

struct HeadlessOptions {
    Vec2 screen{1920, 1080};
    std::string platformName = "Linux";
};

Backend makeHeadlessBackend(HeadlessOptions options = {});

}  // namespace sky
