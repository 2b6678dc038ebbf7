#pragma once
// No window and no sound: the backend of the tests, the simulator and the benchmarks.
#include <memory>
#include <string>

#include "engine/backend.hpp"

namespace sky {

struct HeadlessOptions {
    Vec2 screen{1920, 1080};
    std::string platformName = "Linux";
};

std::unique_ptr<Backend> makeHeadlessBackend(HeadlessOptions options = {});

}  // namespace sky
