// skywrench_fuzz: mutation fuzzing of scene files, scripts, settings and the preferences file
// through the game's own loaders, and special files (FIFOs, folders, devices, links) at every
// path the game reads or writes; in-process, one child process per case.
//
//   skywrench_fuzz [--target scene|script|settings|preferences|special|all] [--cases N] [--seed S]
//                  [--seconds T] [--case-seconds L] [--save DIR] [--only I]
//   skywrench_fuzz --replay DIR|FILE...     (a folder holds one folder per target)
//
// A round prints each failing case with its seed and operators, then "N passed, M failed".
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sandbox.hpp"
#include "targets.hpp"

namespace fs = std::filesystem;

namespace {

struct Args {
    std::vector<std::string> targets{"scene", "script", "settings", "preferences", "special"};
    std::size_t cases = 1000;
    std::uint64_t seed = 1;
    double seconds = 0;  // 0: no cap on a target's round
    fuzz::Limits limits;
    // Empty means failing inputs are not kept. Otherwise each goes to save/<target>/, the layout
    // replayInputs reads, so a saved folder can be handed straight to --replay.
    fs::path save;
    std::optional<std::size_t> only;
    // When not empty, main replays these paths and ignores the targets, case count, seed and save
    // folder; the per-case limits still apply.
    std::vector<fs::path> replay;
};

Args parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Steps i on to the flag's value, so the loop's own ++i then lands on the next flag. A
        // flag with nothing after it throws, as does text that std::stoul or std::stod cannot
        // read, and main turns both into exit code 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(flag + " needs a value");
            return argv[++i];
        };
        if (flag == "--target") {
            // The name is not checked here: makeTarget throws for an unknown one when its round
            // begins, which also ends in exit code 2.
            const std::string t = value();
            a.targets = t == "all" ? a.targets : std::vector<std::string>{t};
        } else if (flag == "--cases") a.cases = std::stoul(value());
        else if (flag == "--seed") a.seed = std::stoull(value());
        else if (flag == "--seconds") a.seconds = std::stod(value());
        else if (flag == "--case-seconds") a.limits.seconds = std::stod(value());
        else if (flag == "--save") a.save = value();
        else if (flag == "--only") a.only = std::stoul(value());
        else if (flag == "--replay") {
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) a.replay.emplace_back(argv[++i]);
        } else throw std::runtime_error("unknown flag " + flag);
    }
    return a;
}

// Counts of one target's round. `failed` holds failed checks only, while crashes, hangs and
// sanitizer reports have counters of their own; main's total takes bad(), which covers all four.
struct Tally {
    std::size_t cases = 0, passed = 0, failed = 0, crashes = 0, hangs = 0, sanitizer = 0;
    void add(const fuzz::Outcome& o) {
        ++cases;
        switch (o.kind) {
            case fuzz::Outcome::Kind::passed: ++passed; return;
            case fuzz::Outcome::Kind::failed: ++failed; return;
            case fuzz::Outcome::Kind::crash: ++crashes; return;
            case fuzz::Outcome::Kind::hang: ++hangs; return;
            case fuzz::Outcome::Kind::sanitizer: ++sanitizer; return;
        }
    }
    std::size_t bad() const { return cases - passed; }
};

const char* kindName(fuzz::Outcome::Kind k) {
    switch (k) {
        case fuzz::Outcome::Kind::passed: return "passed";
        case fuzz::Outcome::Kind::failed: return "failed check";
        case fuzz::Outcome::Kind::crash: return "crash";
        case fuzz::Outcome::Kind::hang: return "hang";
        case fuzz::Outcome::Kind::sanitizer: return "sanitizer report";
    }
    return "?";
}

std::string joined(const std::vector<std::string>& ops) {
    std::string out;
    // Cuts each operator's text to 80 bytes, since some quote a whole component.
    for (const auto& o : ops) out += (out.empty() ? "" : "; ") + o.substr(0, 80);
    return out;
}

fs::path freshWork() {
    // mkdtemp writes the chosen characters over the X's in place, so it needs a writable buffer;
    // main removes the folder at the end.
    std::string pattern = (fs::temp_directory_path() / "skywrench-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder in " + fs::temp_directory_path().string());
    return pattern;
}

std::unique_ptr<fuzz::Target> makeTarget(const std::string& name, const fuzz::Paths& paths) {
    if (name == "scene") return fuzz::makeSceneTarget(paths);
    if (name == "script") return fuzz::makeScriptTarget(paths);
    if (name == "settings") return fuzz::makeSettingsTarget(paths);
    if (name == "preferences") return fuzz::makePreferencesTarget(paths);
    if (name == "special") return fuzz::makeSpecialTarget(paths);
    throw std::runtime_error("no target \"" + name + "\" (scene, script, settings, preferences, special)");
}

// Every saved input, under DIR/<target>/, or single files named by their folder.
std::vector<std::pair<std::string, fs::path>> replayInputs(const std::vector<fs::path>& roots) {
    std::vector<std::pair<std::string, fs::path>> out;
    for (const auto& root : roots) {
        // The folder around a single file gives its target: out/scene/a.json runs as scene. A file
        // given without a folder gets an empty name, which makeTarget refuses.
        if (fs::is_regular_file(root)) {
            out.emplace_back(root.parent_path().filename().string(), root);
            continue;
        }
        for (const char* target : {"scene", "script", "settings", "preferences", "special"}) {
            if (!fs::is_directory(root / target)) continue;
            std::vector<fs::path> files;
            for (const auto& e : fs::directory_iterator(root / target))
                if (e.is_regular_file() && e.path().extension() != ".md") files.push_back(e.path());
            // directory_iterator promises no order; sorting makes replays of the same folder run
            // alike.
            std::sort(files.begin(), files.end());
            for (auto& f : files) out.emplace_back(target, f);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    try {
        args = parse(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skywrench_fuzz: %s\n", e.what());
        return 2;
    }
    const fs::path work = freshWork();
    fuzz::Paths paths{fs::path(SKY_SOURCE_DIR) / "content", fs::path(SKY_SOURCE_DIR) / "tools" / "fuzz" / "seeds", work};
    std::map<std::string, std::unique_ptr<fuzz::Target>> targets;
    // Builds a target at its first use and keeps it, so replaying many files of one kind sets it
    // up once. std::map does not move its nodes, so references handed out earlier stay good as
    // others are added.
    auto target = [&](const std::string& name) -> fuzz::Target& {
        auto& t = targets[name];
        if (!t) t = makeTarget(name, paths);
        return *t;
    };
    std::size_t passed = 0, failed = 0;
    int status = 0;
    try {
        if (!args.replay.empty()) {
            for (const auto& [name, file] : replayInputs(args.replay)) {
                const std::string input = fuzz::readAll(file);
                fuzz::Target& t = target(name);
                // The seed is fixed at 1, so each replay of a file gives the target the same
                // arguments.
                const auto outcome = fuzz::runIsolated([&] { return t.run(input, 1); }, args.limits, work / "child.err");
                if (outcome.kind == fuzz::Outcome::Kind::passed) {
                    ++passed;
                } else {
                    ++failed;
                    std::printf("FAIL %s: %s: %s\n", file.string().c_str(), kindName(outcome.kind), outcome.detail.c_str());
                }
            }
        } else {
            if (!args.save.empty()) fs::create_directories(args.save);
            for (const auto& name : args.targets) {
                fuzz::Target& t = target(name);
                Tally tally;
                const auto start = std::chrono::steady_clock::now();
                // With --only 7 the range is 7 up to but not including 8, one case; otherwise it
                // is 0 up to --cases.
                for (std::size_t i = args.only.value_or(0); i < (args.only ? *args.only + 1 : args.cases); ++i) {
                    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                    // The cap is looked at between cases, so one already running is left to its
                    // own limits and the round may overrun by that much.
                    if (args.seconds > 0 && elapsed > args.seconds) break;
                    // Each case's seed comes from the round's seed and the index alone, so --seed
                    // and --only rebuild a failing case without running those before it.
                    const std::uint64_t seed = fuzz::caseSeed(args.seed, i);
                    fuzz::Rng rng(seed);
                    std::vector<std::string> ops;
                    // The input is made in this process, not in the child, so it and the operator
                    // names are still here to print and save after a crash or hang.
                    const std::string input = t.makeCase(rng, ops);
                    const auto outcome = fuzz::runIsolated([&] { return t.run(input, seed); }, args.limits, work / "child.err");
                    tally.add(outcome);
                    if (outcome.kind == fuzz::Outcome::Kind::passed) continue;
                    std::printf("FAIL %s case %zu (--seed %llu --only %zu): %s: %s\n   ops: %s\n", name.c_str(), i,
                                static_cast<unsigned long long>(args.seed), i, kindName(outcome.kind), outcome.detail.c_str(),
                                joined(ops).c_str());
                    if (!args.save.empty()) {
                        fs::create_directories(args.save / name);
                        std::ofstream(args.save / name / ("seed" + std::to_string(args.seed) + "-case" + std::to_string(i) +
                                                          t.extension()),
                                      std::ios::binary)
                            << input;
                    }
                }
                const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                std::printf("%s: %zu cases in %.1f s, %zu passed, %zu failed checks, %zu crashes, %zu hangs, %zu sanitizer reports\n",
                            name.c_str(), tally.cases, took, tally.passed, tally.failed, tally.crashes, tally.hangs, tally.sanitizer);
                passed += tally.passed;
                failed += tally.bad();
            }
        }
    } catch (const std::exception& e) {
        // Reached when the run itself cannot go on, as with an unknown target or a save folder
        // that cannot be made; the totals so far are still printed and the scratch folder removed.
        std::fprintf(stderr, "skywrench_fuzz: %s\n", e.what());
        status = 2;
    }
    std::printf("%zu passed, %zu failed\n", passed, failed);
    // The error_code overload keeps a failed cleanup from throwing and losing the exit code.
    std::error_code ignored;
    fs::remove_all(work, ignored);
    // 2 when the run itself broke off, 1 when a case failed, 0 otherwise; 2 wins when both
    // happened.
    return status ? status : (failed ? 1 : 0);
}
