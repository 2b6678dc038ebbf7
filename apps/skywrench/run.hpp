#pragma once
#include "options.hpp"

namespace app {

// Builds the engine for the options and runs it; returns the process's exit code.
int run(const Options& options);

}  // namespace app
