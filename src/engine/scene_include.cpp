/*
 * Flattens a list of scene objects that may hold include entries into pointers to the parsed
 * objects. expand walks a list and hands each include entry to include, which checks its path,
 * nesting and count, has fragment read the file, then calls expand again on that file's own list.
 * The parsed files, their sources and the finished lists sit in containers whose elements stay put
 * as more are added, because the entries handed out point into them. Lists passed in from outside
 * are not copied, so their JSON must outlive the entries.
 */
#include "engine/scene_include.hpp"

#include "engine/scene_file.hpp"
#include "engine/scene_json.hpp"
#include "engine/text.hpp"
#include "engine/text_file.hpp"

namespace sky {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The same file however its path is written, for finding includes that loop.
fs::path identity(const fs::path& file) {
    // Works on the text of the path, so the file need not exist; if no absolute path can be made,
    // the path as given is compared instead.
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    return (ec ? file : absolute).lexically_normal();
}

}  // namespace

std::optional<std::string> scenePathProblem(std::string_view text) {
    if (text.empty()) return "is empty";
    if (text.find('\0') != std::string_view::npos) return "holds a NUL byte";
    const fs::path relative{std::string(text)};
    // Joining a folder with a rooted path drops the folder, so a root name (a drive, on Windows)
    // and a root directory are both refused.
    if (relative.has_root_name() || relative.has_root_directory()) return "starts with /";
    // Compared part by part: "a..b" is an ordinary name and passes, while "a/../b" is refused even
    // though it would end inside the folder.
    for (const auto& part : relative)
        if (part == "..") return "holds ..";
    return std::nullopt;
}

std::string quotedScenePath(std::string_view text) {
    std::string shown;
    for (char c : text) shown += c == '\0' ? std::string("\\u0000") : std::string(1, c);
    std::string quoted = "\"";
    quoted += shortText(shown);
    quoted += '"';
    return quoted;
}

SceneIncludes::SceneIncludes(fs::path sceneDir, const fs::path& sceneFile) : sceneDir_(std::move(sceneDir)) {
    // The chain begins with the scene file itself, so an include that leads back to it is found as
    // a loop too.
    sources_.push_back({sceneFile.string(), "", {identity(sceneFile)}});
}

const std::vector<SceneEntry>& SceneIncludes::expand(const Json& list, const SceneSource& source, const std::string& path) {
    // The key is a pair of addresses, so a caller must pass the same objects again, not copies, to
    // get the stored list. A repeat then adds nothing to the include count.
    const auto key = std::make_pair(&list, &source);
    if (const auto found = expanded_.find(key); found != expanded_.end()) return found->second;
    // Filled outside the map, because include may call expand and store other lists before this
    // one is complete.
    std::vector<SceneEntry> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        std::string at = path + "[" + std::to_string(i) + "]";
        if (entry.is_object() && entry.contains("include")) include(entry, source, at, out);
        else out.push_back({&entry, &source, std::move(at)});
    }
    return expanded_.emplace(key, std::move(out)).first->second;
}

void SceneIncludes::include(const Json& entry, const SceneSource& source, const std::string& path,
                            std::vector<SceneEntry>& out) {
    // Called only for an object that has the key "include": the const lookups below need it to
    // exist.
    const SceneWhere where{source.file, path, source.includedFrom};
    for (const auto& [key, value] : entry.items())
        if (key != "include") where.fail(key, "unknown key beside include (an include entry holds the path alone)");
    if (!entry["include"].is_string()) where.fail("include", "expected a text: a file in " + sceneDir_.string());
    const std::string text = entry["include"].get<std::string>();
    const std::string quoted = quotedScenePath(text);
    if (const auto problem = scenePathProblem(text))
        where.fail("include", quoted + " is not a path inside the scene folder " + sceneDir_.string() + " (it " + *problem +
                                  "; a path may not be empty, start with /, hold .. or a NUL byte)");
    const fs::path relative(text);
    const fs::path file = (sceneDir_ / relative).lexically_normal();
    const fs::path id = identity(file);
    // Only the files above this one are compared, so one file may be included twice side by side,
    // but not from within itself.
    for (const auto& outer : source.chain)
        if (outer == id) where.fail("include", quoted + " is already being read: the files include each other");
    // The chain counts the including files, and the scene file alone makes 1. With a limit of 8,
    // the scene and seven files nested below it pass, and an include in the seventh is refused.
    if (static_cast<int>(source.chain.size()) >= kMaxIncludeDepth)
        where.fail("include", quoted + ": includes nested more than " + std::to_string(kMaxIncludeDepth) + " files deep");
    if (++includes_ > kMaxIncludes)
        where.fail("include", quoted + ": more than " + std::to_string(kMaxIncludes) + " includes in one scene");

    // A file that cannot be opened is the include's fault; what is wrong inside it, the file's.
    if (!files_.count(file)) openText(file, [&](const std::string& problem) { where.fail("include", problem); });
    // Each include entry gets its own source, even for a file already read. Its address gives
    // expand a new key, so includes inside a repeated file are expanded and counted again for each
    // copy.
    SceneSource& inner = sources_.emplace_back();
    inner.file = file.string();
    inner.includedFrom = source.includedFrom.empty() ? source.file : source.file + ", which is included from " + source.includedFrom;
    inner.chain = source.chain;
    inner.chain.push_back(id);
    for (const auto& object : expand(fragment(file, inner), inner, "objects")) out.push_back(object);
}

const Json& SceneIncludes::fragment(const fs::path& file, const SceneSource& source) {
    // Only files that passed the checks below are stored, so "objects" is present and is an array.
    if (const auto found = files_.find(file); found != files_.end()) return (found->second)["objects"];
    Json j;
    try {
        j = readSceneJson(file);
    } catch (const SceneError& e) {
        throw SceneError(std::string(e.what()) + " (included from " + source.includedFrom + ")");
    }
    const SceneWhere where{source.file, "", source.includedFrom};
    if (!j.is_object()) where.fail("", "expected an object with a list of objects");
    for (const auto& [key, value] : j.items())
        if (key != "objects") where.fail(key, "unknown key (an included file holds \"objects\" alone)");
    if (!j.contains("objects") || !j["objects"].is_array()) where.fail("objects", "expected a list of objects");
    // Moved into the map before the reference is taken: expand keys on the list's address, and the
    // entries point into it.
    return files_.emplace(file, std::move(j)).first->second["objects"];
}

}  // namespace sky
