#pragma once
// Shared parts of scenes: in any list of objects, {"include": "PATH"} stands for the objects
// of the file PATH names, relative to the scene folder (content/scenes/), a file of the form
// {"objects": [...]}. Its objects take the entry's place, in order, as if written there, and
// may include files in turn. PATH is outside input: it may not leave the scene folder, and
// includes that loop, nest or multiply without end are refused.
#include <deque>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sky {

// Files in one chain of includes, the scene file itself first.
inline constexpr int kMaxIncludeDepth = 8;
// Include entries one scene may expand, every copy counted: a few files that each include the
// next many times would otherwise make millions of objects out of a few lines.
inline constexpr int kMaxIncludes = 100;

// Why `text` is not a path inside the scene folder (empty, absolute, holding .. or a NUL
// byte, which the system would take for the end of the path), or nothing when it is one.
// The index and the includes hold their entries in the folder by their text alone.
std::optional<std::string> scenePathProblem(std::string_view text);
// `text` in quotes, shortened, with a NUL byte written as \u0000, for messages.
std::string quotedScenePath(std::string_view text);

// A file the objects come from, as messages name it.
struct SceneSource {
    std::string file;
    std::string includedFrom;                  // empty for the scene file itself
    std::vector<std::filesystem::path> chain;  // the files that include it, then itself
};

// One object of a list once its includes are expanded (it may still be malformed: the scene
// reader checks it).
struct SceneEntry {
    const nlohmann::json* object;
    const SceneSource* source;
    std::string path;  // its place in its own file, "objects[3].children[0]"
};

class SceneIncludes {
public:
    SceneIncludes(std::filesystem::path sceneDir, const std::filesystem::path& sceneFile);
    SceneIncludes(const SceneIncludes&) = delete;
    SceneIncludes& operator=(const SceneIncludes&) = delete;

    const SceneSource& scene() const { return sources_.front(); }
    // The entries of `list` (an array) read from `source`, each include entry replaced by the
    // objects of its file. Asked again for the same list and source, it gives the same entries.
    const std::vector<SceneEntry>& expand(const nlohmann::json& list, const SceneSource& source, const std::string& path);

private:
    void include(const nlohmann::json& entry, const SceneSource& source, const std::string& path,
                 std::vector<SceneEntry>& out);
    const nlohmann::json& fragment(const std::filesystem::path& file, const SceneSource& source);

    std::filesystem::path sceneDir_;
    std::deque<SceneSource> sources_;
    std::map<std::filesystem::path, nlohmann::json> files_;
    std::map<std::pair<const nlohmann::json*, const SceneSource*>, std::vector<SceneEntry>> expanded_;
    int includes_ = 0;
};

}  // namespace sky
