#pragma once
// Reading a scene file's JSON, and naming the place in the scene files where a fault is.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace sky {

struct SceneWhere {
    std::string file;
    std::string object;  // its name, or its place in the file's lists when it has none
    // For a file that another one includes: "A", or "B, which is included from A".
    std::string includedFrom;
    // Names, keys and values come from the file and may be of any length: the message quotes
    // enough of them to find the place.
    [[noreturn]] void fail(const std::string& field, const std::string& problem) const;
};

// A file that is missing, unreadable or not JSON throws SceneError naming it.
nlohmann::json readSceneJson(const std::filesystem::path& file);

}  // namespace sky
