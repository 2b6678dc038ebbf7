#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/backend.hpp"
#include "options.hpp"

namespace app {

// The desktop window, or nothing with the reason when none can be had.
std::optional<sky::Backend> makeWindowBackend(const Options& options, const std::filesystem::path& assets, std::string& why);

}  // namespace app
