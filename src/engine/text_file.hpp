#pragma once
// Opening a file the game reads (a scene, a manifest, settings, a script), with a message
// that says what is wrong with it: missing, a folder, unreadable.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace sky {

// `fail` receives "FILE: problem" and must throw.
std::ifstream openText(const std::filesystem::path& file, const std::function<void(const std::string&)>& fail);

}  // namespace sky
