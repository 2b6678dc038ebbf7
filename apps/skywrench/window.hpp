#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend.hpp"
#include "options.hpp"

namespace app {

// The desktop window, or nullptr with the reason when none can be had.
std::unique_ptr<sky::Backend> makeWindowBackend(const Options& options, const std::filesystem::path& assets, std::string& why);

}  // namespace app
