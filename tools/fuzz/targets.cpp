/*
 * Builds the targets for scene files, scripts and settings, each of which mutates a seed text and
 * then feeds the result to the real engine on a headless backend. The constructors gather seeds
 * and prepare folders, and for scenes and scripts an engine as well; run then loads the input,
 * plays some frames and returns a Code. A refusal goes through judgeMessage with the name the
 * message should carry. Trace lines are collected by a sink during the run, and traceVerdict lets
 * a malformed one override the result.
 */
#include "targets.hpp"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "backends/headless/headless_backend.hpp"
#include "checks.hpp"
#include "engine/engine.hpp"
#include "engine/script.hpp"
#include "game/game.hpp"
#include "sandbox.hpp"

namespace fuzz {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, const std::string& text) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text has been flushed
    // before a caller hands the path to a loader.
    std::ofstream(file, std::ios::binary) << text;
}

namespace {

sky::ComponentRegistry gameRegistry() {
    sky::ComponentRegistry registry;
    game::registerGame(registry);
    return registry;
}

// Collects the registered type names with their setting names, which the JSON targets pass to
// mutateJson. The find result is used unchecked because the name came from the same registry.
ComponentCatalogue catalogueOf(const sky::ComponentRegistry& registry) {
    ComponentCatalogue catalogue;
    for (const auto& type : registry.typeNames()) {
        ComponentCatalogue::Type t{type, {}};
        for (const auto& s : registry.find(type)->settings) t.settings.push_back(s.name);
        catalogue.types.push_back(std::move(t));
    }
    return catalogue;
}

std::unique_ptr<sky::Engine> makeEngine(const fs::path& content, const fs::path& data, const fs::path& settings = {}) {
    sky::EngineOptions options;
    options.contentDir = content;
    options.dataDir = data;
    options.settingsFile = settings;
    return std::make_unique<sky::Engine>(options, sky::makeHeadlessBackend({{1920, 1080}, "Linux"}), gameRegistry());
}

// Plays frames with a finger that presses, wanders and lifts at random.
int playFrames(sky::Engine& engine, int frames, Rng& rng) {
    for (int i = 0; i < frames; ++i) {
        auto drive = [&] {
            if (rng.chance(15)) {
                // The draws 0 to 1599 and 0 to 999 become x from -8 to 7.99 and y from -5 to 4.99,
                // in steps of 0.01. Braces evaluate left to right, so x is drawn before y and a
                // seed repeats the same path; reordering the draws changes what an old seed plays.
                const sky::Vec3 at{static_cast<float>(rng.below(1600)) / 100 - 8, static_cast<float>(rng.below(1000)) / 100 - 5, 0};
                // below(3) gives 0, 1 or 2, so the cast relies on Pointer having those three
                // values.
                const auto kind = static_cast<sky::Engine::Pointer>(rng.below(3));
                engine.queuePointer(kind, at);
            }
        };
        try {
            engine.frame(drive);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "escaped a frame: %s\n", shortened(e.what()).c_str());
            return kEscaped;
        }
    }
    return kLoaded;
}

// A bad trace line replaces the code passed in, so even kEscaped becomes kBadTrace. The trace
// comes by reference and callers play their frames inside the argument list, so lines written
// during those frames are already in it when it is tested.
int traceVerdict(const TraceCheck& trace, int code) {
    if (trace.clean()) return code;
    std::fprintf(stderr, "trace line is not JSON: %s\n", trace.bad().c_str());
    return kBadTrace;
}

// --- Scene files: the case is written as scene 9 beside the game's own scenes and the files
//     they include. -----------------------------------------------------------------------

class SceneTarget : public Target {
public:
    // The scenes are copied because index.json is rewritten and a file is added beside it; sprites
    // and sounds are only linked. The link targets are made absolute, as a relative one would be
    // resolved from the link's own folder. The work folder must not hold an earlier copy, or the
    // copy and the links throw.
    explicit SceneTarget(const Paths& paths) : paths_(paths) {
        content_ = paths.work / "scene-content";
        fs::create_directories(content_);
        fs::copy(paths.content / "scenes", content_ / "scenes", fs::copy_options::recursive);
        fs::create_directory_symlink(fs::absolute(paths.content / "sprites"), content_ / "sprites");
        fs::create_directory_symlink(fs::absolute(paths.content / "sounds"), content_ / "sounds");
        nlohmann::json index = nlohmann::json::parse(readAll(paths.content / "scenes" / "index.json"));
        // Runs before entry 9 is added, so fuzzed.json, which the game's own folder does not have,
        // is not looked up as a seed.
        for (const auto& [key, file] : index.items())
            seeds_.push_back(readAll(paths.content / "scenes" / file.get<std::string>()));
        index["9"] = "fuzzed.json";
        writeAll(content_ / "scenes" / "index.json", index.dump());
        file_ = content_ / "scenes" / "fuzzed.json";
        // Made after the new index is on disk, so the engine can find scene 9 whenever it reads
        // the index.
        engine_ = makeEngine(content_, paths.work / "scene-data");
        catalogue_ = catalogueOf(engine_->world().registry());
        engine_->world().trace().setSink([this](std::string_view line) { trace_.line(line); });
    }
    std::string name() const override { return "scene"; }
    std::string extension() const override { return ".json"; }
    std::string makeCase(Rng& rng, std::vector<std::string>& ops) override {
        return mutateJson(rng.pick(seeds_), rng, catalogue_, ops);
    }
    // The seed drives only the finger, not the input. Loading changes the child's copy of the
    // engine, but fuzzed.json is on disk and shared, so each case overwrites it first.
    int run(const std::string& input, std::uint64_t seed) override {
        writeAll(file_, input);
        Rng rng(seed);
        try {
            engine_->loadScene(9);
        } catch (const std::exception& e) {
            // A fault inside a file the case includes is named by that file and the case.
            return traceVerdict(trace_, judgeMessage(e.what(), file_.string(), "included from " + file_.string()));
        }
        return traceVerdict(trace_, playFrames(*engine_, 60, rng));
    }

private:
    Paths paths_;
    fs::path content_, file_;
    std::vector<std::string> seeds_;
    ComponentCatalogue catalogue_;
    std::unique_ptr<sky::Engine> engine_;
    TraceCheck trace_;
};

// --- Scripts: run against the title screen. -------------------------------------------------

class ScriptTarget : public Target {
public:
    explicit ScriptTarget(const Paths& paths) {
        for (const auto& entry : fs::directory_iterator(paths.seeds))
            if (entry.path().extension() == ".txt") seeds_.push_back(readAll(entry.path()));
        // An empty list would make pick take a remainder by zero.
        if (seeds_.empty()) throw std::runtime_error(paths.seeds.string() + ": no seed scripts (*.txt)");
        engine_ = makeEngine(paths.content, paths.work / "script-data");
        // Set before the title screen loads, so the lines of that load are checked as well.
        engine_->world().trace().setSink([this](std::string_view line) { trace_.line(line); });
        engine_->loadScene(0);
    }
    std::string name() const override { return "script"; }
    std::string extension() const override { return ".txt"; }
    std::string makeCase(Rng& rng, std::vector<std::string>& ops) override { return mutateScript(rng.pick(seeds_), rng, ops); }
    int run(const std::string& input, std::uint64_t) override {
        // Matches the name given to parse below, with the colon that should come before the line
        // number.
        const std::string where = "fuzzed.txt:";
        std::istringstream in(input);
        std::optional<sky::Script> script;
        try {
            script = sky::Script::parse(in, "fuzzed.txt");
        } catch (const sky::ScriptError& e) {
            return traceVerdict(trace_, judgeMessage(e.what(), where));
        }
        // A long wait is a fine script; the case ends after its frames either way.
        for (int frame = 0; frame < 300 && !script->finished(); ++frame) {
            try {
                // The script acts inside the frame callback, so its errors surface from frame().
                // ScriptError is caught ahead of the general handler, so a line that fails during
                // play is judged by its message instead of counting as an escape.
                engine_->frame([&] { script->beforeFrame(*engine_); });
            } catch (const sky::ScriptError& e) {
                return traceVerdict(trace_, judgeMessage(e.what(), where));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "escaped a frame: %s\n", shortened(e.what()).c_str());
                return kEscaped;
            }
        }
        return traceVerdict(trace_, kLoaded);
    }

private:
    std::vector<std::string> seeds_;
    std::unique_ptr<sky::Engine> engine_;
    TraceCheck trace_;
};

// --- Settings: a fresh engine per case, the title screen, both store links. ----------------

bool cleanUrl(std::string_view url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

class SettingsTarget : public Target {
public:
    explicit SettingsTarget(const Paths& paths) : paths_(paths) {
        seeds_.push_back(readAll(paths.content / "settings.json"));
        file_ = paths.work / "settings.json";
        // No engine exists yet to ask for its registry, because this target builds one per case,
        // so a temporary registry serves.
        catalogue_ = catalogueOf(gameRegistry());
    }
    std::string name() const override { return "settings"; }
    std::string extension() const override { return ".json"; }
    std::string makeCase(Rng& rng, std::vector<std::string>& ops) override {
        return mutateJson(rng.pick(seeds_), rng, catalogue_, ops);
    }
    int run(const std::string& input, std::uint64_t seed) override {
        writeAll(file_, input);
        Rng rng(seed);
        std::unique_ptr<sky::Engine> engine;
        try {
            engine = makeEngine(paths_.content, paths_.work / "settings-data", file_);
        } catch (const std::exception& e) {
            // Returned without traceVerdict, since no sink is attached until the engine exists.
            return judgeMessage(e.what(), file_.string());
        }
        TraceCheck trace;
        bool unclean = false;
        engine->world().trace().setSink([&](std::string_view line) {
            trace.line(line);
            // With exceptions off, a malformed line parses to a discarded value that is not an
            // object; it is skipped here and left to the trace check. An event without a url
            // yields an empty string, which cleanUrl rejects.
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("ev", "") == "url" && !cleanUrl(j.value("url", ""))) {
                std::fprintf(stderr, "unclean URL reached the platform: %s\n", shortened(line).c_str());
                unclean = true;
            }
        });
        engine->loadScene(0);
        int code = playFrames(*engine, 10, rng);
        sky::World& world = engine->world();
        // The menu is looked up again for each message, so the second is not sent to an id that
        // the first made stale.
        for (const char* method : {"moreGameAction", "rateGameAction"})
            if (auto menu = world.find("mainMenu"); menu.exists()) world.send(menu.id(), method, nullptr);
        // Gives whatever the two messages set off frames to run in; skipped when the first ten
        // frames already failed.
        if (code == kLoaded) code = playFrames(*engine, 10, rng);
        // Comes before the other verdicts, so an unclean URL is reported even if a frame also
        // threw or a trace line was bad.
        if (unclean) return kUncleanUrl;
        return traceVerdict(trace, code);
    }

private:
    Paths paths_;
    fs::path file_;
    std::vector<std::string> seeds_;
    ComponentCatalogue catalogue_;
};

}  // namespace

std::unique_ptr<Target> makeSceneTarget(const Paths& paths) { return std::make_unique<SceneTarget>(paths); }
std::unique_ptr<Target> makeScriptTarget(const Paths& paths) { return std::make_unique<ScriptTarget>(paths); }
std::unique_ptr<Target> makeSettingsTarget(const Paths& paths) { return std::make_unique<SettingsTarget>(paths); }

}  // namespace fuzz
