// The files of the data folder and what stands at the game's paths: the preferences file (the
// grown-ups' switches, which must never be lost), and special files (FIFOs, folders, devices,
// links to them, unreadable files) at every place the game reads or writes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "backends/headless/headless_backend.hpp"
#include "checks.hpp"
#include "engine/engine.hpp"
#include "engine/text_file.hpp"
#include "game/game.hpp"
#include "sandbox.hpp"
#include "targets.hpp"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<sky::Engine> freshEngine(const fs::path& content, const fs::path& data, const fs::path& settings = {}) {
    sky::ComponentRegistry registry;
    game::registerGame(registry);
    sky::EngineOptions options;
    options.contentDir = content;
    options.dataDir = data;
    options.settingsFile = settings;
    return std::make_unique<sky::Engine>(options, sky::makeHeadlessBackend({{1920, 1080}, "Linux"}), std::move(registry));
}

// --- What can stand where a file belongs. --------------------------------------------------

constexpr const char* kKinds[] = {"fifo", "folder", "dev-null-link", "fifo-link", "unreadable", "dangling-link"};

// Puts a `kind` at `file` (whatever was there goes first); false for a kind this machine or
// user cannot make mean anything (an unreadable file, to root).
bool makeSpecial(const fs::path& file, std::string_view kind) {
    std::error_code ec;
    fs::remove_all(file, ec);
    fs::create_directories(file.parent_path(), ec);
    const fs::path target = file.parent_path() / (file.filename().string() + ".target");
    fs::remove_all(target, ec);
    if (kind == "fifo") return ::mkfifo(file.c_str(), 0644) == 0;
    if (kind == "folder") return fs::create_directories(file / "inside", ec);
    if (kind == "dev-null-link") return (fs::create_symlink("/dev/null", file, ec), !ec);
    if (kind == "fifo-link") return ::mkfifo(target.c_str(), 0644) == 0 && (fs::create_symlink(target, file, ec), !ec);
    if (kind == "dangling-link") return (fs::create_symlink(target, file, ec), !ec);
    if (kind == "unreadable") {
        writeAll(file, R"({"music": false, "sounds": false})");
        fs::permissions(file, fs::perms::none, ec);
        return ::geteuid() != 0;
    }
    return false;
}

fs::file_type typeAt(const fs::path& file) {
    std::error_code ec;
    return fs::symlink_status(file, ec).type();
}

// --- Preferences: mutated files of switches, and special files in the file's place. --------

class PreferencesTarget : public Target {
public:
    explicit PreferencesTarget(const Paths& paths) : paths_(paths) {
        seeds_ = {R"({"music": false, "sounds": true, "assist": true})",
                  R"({"music": true, "sounds": false, "assist": false, "later": true, "volume": 0.5})",
                  "{\n  \"assist\": true,\n  \"music\": true,\n  \"sounds\": true\n}\n"};
        data_ = paths.work / "preferences-data";
    }
    std::string name() const override { return "preferences"; }
    std::string extension() const override { return ".json"; }
    std::string makeCase(Rng& rng, std::vector<std::string>& ops) override {
        // One case in five is not a file at all; the input names what stands there instead.
        if (rng.chance(20)) {
            const std::string kind = kKinds[rng.below(std::size(kKinds))];
            ops.push_back("special " + kind);
            return "special:" + kind;
        }
        return mutateJson(rng.pick(seeds_), rng, {}, ops);
    }
    int run(const std::string& input, std::uint64_t) override {
        std::error_code ec;
        fs::remove_all(data_, ec);
        fs::create_directories(data_);
        const fs::path file = data_ / "preferences.json";
        const bool special = input.rfind("special:", 0) == 0;
        if (special) {
            if (!makeSpecial(file, std::string_view(input).substr(8))) return kLoaded;
        } else {
            writeAll(file, input);
        }
        const fs::file_type before = typeAt(file);
        std::unique_ptr<sky::Engine> engine = freshEngine(paths_.content, data_);
        TraceCheck trace;
        engine->world().trace().setSink([&](std::string_view line) { trace.line(line); });
        try {
            engine->preferences();
            engine->setPreference("music", false);
            engine->loadScene(0);
            for (int i = 0; i < 10; ++i) engine->frame();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "escaped: %s\n", shortened(e.what()).c_str());
            return kEscaped;
        }
        if (!trace.clean()) {
            std::fprintf(stderr, "trace line is not JSON: %s\n", trace.bad().c_str());
            return kBadTrace;
        }
        // A link to nothing is a missing file: the fresh file takes its place, as it would a gap.
        const bool missing = input == "special:dangling-link";
        if ((special && !missing) || (before == fs::file_type::regular && !engine->preferences().writable())) {
            if (typeAt(file) != before) {
                std::fprintf(stderr, "%s was replaced\n", file.c_str());
                return kLostChoices;
            }
            return kLoaded;
        }
        // Whatever was in the file, it is now a small flat object of switches holding the
        // change just made, and what it held before is either in it or kept aside whole.
        const std::string now = readAll(file);
        const auto j = nlohmann::json::parse(now, nullptr, false);
        bool flat = j.is_object() && now.size() <= 4096;
        if (flat)
            for (const auto& [key, value] : j.items()) flat = flat && value.is_boolean();
        if (!flat || j.value("music", true)) {
            std::fprintf(stderr, "the file is not a small object of switches: %s\n", shortened(now).c_str());
            return kLostChoices;
        }
        const fs::path aside = data_ / "preferences.json.broken";
        if (fs::exists(aside) && readAll(aside) != input) {
            std::fprintf(stderr, "the file kept aside is not the old file\n");
            return kLostChoices;
        }
        const auto old = nlohmann::json::parse(input, nullptr, false);
        if (!fs::exists(aside) && old.is_object() && old.contains("sounds") && old["sounds"].is_boolean() &&
            j.value("sounds", !old["sounds"].get<bool>()) != old["sounds"].get<bool>()) {
            std::fprintf(stderr, "the sounds switch of a readable file was lost\n");
            return kLostChoices;
        }
        for (const auto& e : fs::directory_iterator(data_))
            if (e.path().filename().string().find(".partial") != std::string::npos) {
                std::fprintf(stderr, "a partial file was left: %s\n", e.path().c_str());
                return kLostChoices;
            }
        return kLoaded;
    }

private:
    Paths paths_;
    fs::path data_;
    std::vector<std::string> seeds_;
};

// --- Special files at every place: the input names the place and the kind. -----------------

constexpr const char* kPlaces[] = {"index", "scene", "include", "settings", "sprites", "sounds", "capture", "preferences"};

class SpecialTarget : public Target {
public:
    explicit SpecialTarget(const Paths& paths) : paths_(paths) {
        good_ = paths.work / "special-good";
        fs::create_directories(good_);
        fs::copy(paths.content / "scenes", good_ / "scenes", fs::copy_options::recursive);
        fs::copy(paths.content / "sprites", good_ / "sprites", fs::copy_options::recursive);
        fs::copy(paths.content / "sounds", good_ / "sounds", fs::copy_options::recursive);
        // Scene 9 includes a part of its own, so that an include has a place to be spoilt.
        auto index = nlohmann::json::parse(readAll(good_ / "scenes" / "index.json"));
        index["9"] = "odd_file.json";
        writeAll(good_ / "scenes" / "index.json", index.dump());
        writeAll(good_ / "scenes" / "odd_file.json", R"({"objects": [{"name": "a"}, {"include": "shared/odd_part.json"}]})");
        writeAll(good_ / "scenes" / "shared" / "odd_part.json", R"({"objects": [{"name": "b"}]})");
        writeAll(good_ / "settings.json", readAll(paths.content / "settings.json"));
        content_ = paths.work / "special-content";
        data_ = paths.work / "special-data";
    }
    std::string name() const override { return "special"; }
    std::string extension() const override { return ".txt"; }
    std::string makeCase(Rng& rng, std::vector<std::string>& ops) override {
        const std::string place = kPlaces[rng.below(std::size(kPlaces))];
        const std::string kind = kKinds[rng.below(std::size(kKinds))];
        ops.push_back(place + " " + kind);
        return place + " " + kind + "\n";
    }
    int run(const std::string& input, std::uint64_t) override {
        std::istringstream in(input);
        std::string place, kind;
        in >> place >> kind;
        // Each case starts from the good files: an earlier case's child may have died mid-way.
        std::error_code ec;
        fs::remove_all(content_, ec);
        fs::remove_all(data_, ec);
        fs::copy(good_, content_, fs::copy_options::recursive);
        fs::create_directories(data_);
        const fs::path settings = content_ / "settings.json";
        const std::map<std::string, fs::path> where = {
            {"index", content_ / "scenes" / "index.json"},
            {"scene", content_ / "scenes" / "odd_file.json"},
            {"include", content_ / "scenes" / "shared" / "odd_part.json"},
            {"settings", settings},
            {"sprites", content_ / "sprites" / "odd_file.json"},
            {"sounds", content_ / "sounds" / "sounds.json"},
            {"capture", data_ / "screenshot.png"},
            {"preferences", data_ / "preferences.json"},
        };
        const auto at = where.find(place);
        if (at == where.end()) return kLoaded;  // an input of another day
        const fs::path file = at->second;
        if (!makeSpecial(file, kind)) return kLoaded;
        const fs::file_type before = typeAt(file);
        const bool written = place == "capture" || place == "preferences";
        int code = kLoaded;
        std::string refusal;
        try {
            auto engine = freshEngine(content_, data_, settings);
            TraceCheck trace;
            std::string captureError;
            engine->world().trace().setSink([&](std::string_view line) {
                trace.line(line);
                const auto j = nlohmann::json::parse(line, nullptr, false);
                if (j.is_object() && j.value("ev", "") == "capture") captureError = j.value("error", "");
            });
            engine->preferences();
            engine->setPreference("sounds", false);
            engine->loadScene(9);
            for (int i = 0; i < 5; ++i) engine->frame();
            engine->requestCapture(data_ / "screenshot.png");
            engine->frame();
            if (!trace.clean()) {
                std::fprintf(stderr, "trace line is not JSON: %s\n", trace.bad().c_str());
                return kBadTrace;
            }
            // A dangling link names a file that is not there: written through, as a missing file is.
            if (place == "capture" && kind != "dangling-link" && kind != "unreadable" &&
                captureError.find("it is left as it is") == std::string::npos) {
                std::fprintf(stderr, "the capture did not refuse %s: %s\n", file.c_str(), captureError.c_str());
                return kLostChoices;
            }
        } catch (const std::exception& e) {
            refusal = e.what();
        }
        if (!refusal.empty()) {
            // A refused read must name the path it refused (or the file that pointed to it).
            if (written) {
                std::fprintf(stderr, "escaped: %s\n", shortened(refusal).c_str());
                return kEscaped;
            }
            code = judgeMessage(refusal, file.string(), file.string());
        } else if (!written && kind != "dangling-link" && !(kind == "unreadable" && ::geteuid() == 0)) {
            std::fprintf(stderr, "%s was read as if it were a file\n", file.c_str());
            return kUnnamed;
        }
        const bool replaceable = kind == "dangling-link" || kind == "unreadable";
        if (written && !replaceable && typeAt(file) != before) {
            std::fprintf(stderr, "%s was replaced\n", file.c_str());
            return kLostChoices;
        }
        return code;
    }

private:
    Paths paths_;
    fs::path good_, content_, data_;
};

}  // namespace

std::unique_ptr<Target> makePreferencesTarget(const Paths& paths) { return std::make_unique<PreferencesTarget>(paths); }
std::unique_ptr<Target> makeSpecialTarget(const Paths& paths) { return std::make_unique<SpecialTarget>(paths); }

}  // namespace fuzz
