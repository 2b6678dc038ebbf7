#pragma once
// The inputs players and authors hand the game: scene files, scripts, settings, the
// preferences file in the data folder, and whatever stands at a path where a file belongs.
// Each target keeps a ready engine in the parent process; a case runs in a child of it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mutate.hpp"

namespace fuzz {

// A whole file as bytes (empty when it cannot be read), and a file written whole.
std::string readAll(const std::filesystem::path& file);
void writeAll(const std::filesystem::path& file, const std::string& text);

struct Paths {
    std::filesystem::path content;  // the game's content folder
    std::filesystem::path seeds;    // tools/fuzz/seeds
    std::filesystem::path work;     // a scratch folder of this run
};

class Target {
public:
    virtual ~Target() = default;
    virtual std::string name() const = 0;
    virtual std::string extension() const = 0;
    // A mutated input; `ops` names the operators used.
    virtual std::string makeCase(Rng& rng, std::vector<std::string>& ops) = 0;
    // In the child: feeds the input to the real loader and plays a few frames; returns a Code.
    virtual int run(const std::string& input, std::uint64_t seed) = 0;
};

std::unique_ptr<Target> makeSceneTarget(const Paths& paths);
std::unique_ptr<Target> makeScriptTarget(const Paths& paths);
std::unique_ptr<Target> makeSettingsTarget(const Paths& paths);
std::unique_ptr<Target> makePreferencesTarget(const Paths& paths);
std::unique_ptr<Target> makeSpecialTarget(const Paths& paths);

}  // namespace fuzz
