#include "run.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <deque>
#include <functional>
#include <memory>

#include "backends/headless/headless_backend.hpp"
#include "engine/engine.hpp"
#include "autoplay.hpp"
#include "engine/script.hpp"
#include "engine/text_file.hpp"
#include "monkey.hpp"
#include "trace_out.hpp"
#include "game/game.hpp"
#include "window.hpp"

namespace app {

namespace {

std::filesystem::path defaultContent() {
    if (std::filesystem::exists("content/scenes")) return "content";
    return std::filesystem::path(SKY_SOURCE_DIR) / "content";
}

}  // namespace

int run(const Options& options) {
    sky::EngineOptions engineOptions;
    engineOptions.contentDir = options.content.empty() ? defaultContent() : std::filesystem::path(options.content);
    engineOptions.assetsDir = options.assets.empty() ? std::filesystem::path(SKY_ASSETS_DIR) : std::filesystem::path(options.assets);
    engineOptions.platformName = options.platform;
    engineOptions.seed = options.seed;
    engineOptions.dataDir = options.data;
    if (!options.settings.empty()) engineOptions.settingsFile = options.settings;
    else if (std::filesystem::exists(engineOptions.contentDir / "settings.json"))
        engineOptions.settingsFile = engineOptions.contentDir / "settings.json";

    std::unique_ptr<sky::Backend> backend;
    const bool wantsPictures = options.renderer == "software";
    if (!options.headless || wantsPictures) {
        std::string why;
        backend = makeWindowBackend(options, engineOptions.assetsDir, why);
        if (!backend) {
            if (!options.headless) {
                std::fprintf(stderr, "skywrench: no window can be opened here (%s).\n"
                                     "Run with --headless for the simulator.\n", why.c_str());
                return 1;
            }
            std::fprintf(stderr, "skywrench: no software renderer (%s); running without pictures\n", why.c_str());
        }
    }
    if (!backend) backend = sky::makeHeadlessBackend({{1920, 1080}, options.platform.empty() ? "Linux" : options.platform});

    sky::ComponentRegistry registry;
    game::registerGame(registry);
    sky::Engine engine(engineOptions, std::move(backend), std::move(registry));
    sky::World& world = engine.world();

    // The last lines of the trace, for a report when a run goes wrong.
    std::deque<std::string> recent;
    std::optional<TraceOut> traceOut;
    std::function<void(std::string_view)> out;
    if (!options.trace.empty()) {
        traceOut.emplace(options.trace);
        out = [&traceOut](std::string_view line) { traceOut->line(line); };
    }
    const bool driven = !options.autoplay.empty() || options.monkey;
    int faults = 0;
    if (out || driven) {
        world.trace().setSink([&, out](std::string_view line) {
            if (out) out(line);
            if (!driven) return;
            if (line.find("\"ev\":\"fault\"") != std::string_view::npos) ++faults;
            recent.emplace_back(line);
            if (recent.size() > 25) recent.pop_front();
        });
    }
    const bool headless = !engine.backend().realtime();
    world.setLogEcho([headless](sky::LogLevel level, std::string_view text) {
        // The window shows the log on the terminal; the simulator keeps it to the trace.
        if (!headless || level == sky::LogLevel::error) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });

    std::optional<sky::Script> script;
    if (!options.script.empty()) {
        std::ifstream in = sky::openText(options.script, [](const std::string& m) { throw std::runtime_error("script " + m); });
        script = sky::Script::parse(in, options.script);
    }

    engine.loadScene(options.scene);
    std::optional<long long> stopFrame;
    if (options.seconds && !driven) stopFrame = sky::framesFor(*options.seconds);
    else if (headless && !script && !driven) stopFrame = sky::framesFor(1.0);

    // The monkey mashes first; then the autoplay must finish the game from wherever it is.
    std::optional<Monkey> monkey;
    if (options.monkey) monkey.emplace(engine, *options.monkey, options.seconds.value_or(300.0));
    std::optional<Autoplay> autoplay;
    const std::vector<int> aeroplanes =
        !options.autoplay.empty() ? options.autoplay : std::vector<int>{static_cast<int>(options.monkey.value_or(0) % 2) + 1};
    if (!options.autoplay.empty() && !monkey) autoplay.emplace(engine, aeroplanes);
    const long long giveUp = engine.frameNumber() + sky::framesFor(options.seconds.value_or(0) + 900.0);

    const double frameSeconds = sky::kFrameSeconds;
    double next = engine.backend().seconds();
    while (!engine.quitRequested()) {
        if (stopFrame && engine.frameNumber() >= *stopFrame) break;
        bool stop = false;
        auto drive = [&] {
            if (script) {
                script->beforeFrame(engine);
                if (script->finished() && !options.seconds && !stopFrame) stopFrame = engine.frameNumber() + sky::framesFor(1.0);
            }
            if (monkey) {
                monkey->beforeFrame();
                if (monkey->done()) {
                    monkey.reset();
                    autoplay.emplace(engine, aeroplanes);
                }
            } else if (autoplay) {
                autoplay->beforeFrame();
                if (autoplay->outcome() != Autoplay::Outcome::playing || engine.frameNumber() > giveUp) stop = true;
            }
        };
        if (engine.backend().realtime()) {
            // Fixed steps on the wall clock: catch up at most a few steps, never spin.
            const double now = engine.backend().seconds();
            if (now < next) engine.backend().sleepUntil(next);
            next = std::max(next + frameSeconds, engine.backend().seconds() - 4 * frameSeconds);
        }
        engine.frame(drive);
        if (stop) break;
        if (traceOut && traceOut->failed()) break;  // nothing more of this run can be told
    }
    if (traceOut && !traceOut->finish()) {
        std::fprintf(stderr, "skywrench: %s\n", traceOut->error().c_str());
        return 1;
    }
    if (!driven) return 0;
    const bool finished = autoplay && autoplay->outcome() == Autoplay::Outcome::finished;
    if (finished && faults == 0) {
        std::fprintf(stderr, "skywrench: played through to the finale and back to the title (%.1f s)\n", world.seconds());
        return 0;
    }
    std::fprintf(stderr, "skywrench: the run failed%s%s: %s at %.2f s%s\n",
                 options.monkey ? ", monkey seed " : "", options.monkey ? std::to_string(*options.monkey).c_str() : "",
                 autoplay ? autoplay->whereabouts().c_str() : ("scene " + std::to_string(world.sceneIndex())).c_str(), world.seconds(),
                 faults ? (", " + std::to_string(faults) + " authoring faults").c_str() : (finished ? "" : ", stuck"));
    std::fprintf(stderr, "last trace lines:\n");
    for (const auto& line : recent) std::fprintf(stderr, "  %s\n", line.c_str());
    return 1;
}

}  // namespace app
