#include "run.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "backends/headless/headless_backend.hpp"
#include "engine/engine.hpp"
#include "engine/script.hpp"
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

    std::ofstream traceFile;
    if (options.trace == "-") {
        world.trace().setSink([](std::string_view line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        });
    } else if (!options.trace.empty()) {
        traceFile.open(options.trace);
        if (!traceFile) throw std::runtime_error("cannot write the trace to " + options.trace);
        world.trace().setSink([&traceFile](std::string_view line) { traceFile << line << '\n'; });
    }
    const bool headless = !engine.backend().realtime();
    world.setLogEcho([headless](sky::LogLevel level, std::string_view text) {
        // The window shows the log on the terminal; the simulator keeps it to the trace.
        if (!headless || level == sky::LogLevel::error) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });

    std::optional<sky::Script> script;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) throw std::runtime_error("cannot read the script " + options.script);
        script = sky::Script::parse(in, options.script);
    }

    engine.loadScene(options.scene);
    std::optional<long long> stopFrame;
    if (options.seconds) stopFrame = sky::framesFor(*options.seconds);
    else if (headless && !script) stopFrame = sky::framesFor(1.0);

    const double frameSeconds = sky::kFrameSeconds;
    double next = engine.backend().seconds();
    while (!engine.quitRequested()) {
        if (stopFrame && engine.frameNumber() >= *stopFrame) break;
        if (script) {
            script->beforeFrame(engine);
            if (script->finished() && !options.seconds && !stopFrame) stopFrame = engine.frameNumber() + sky::framesFor(1.0);
        }
        if (engine.backend().realtime()) {
            // Fixed steps on the wall clock: catch up at most a few steps, never spin.
            const double now = engine.backend().seconds();
            if (now < next) engine.backend().sleepUntil(next);
            next = std::max(next + frameSeconds, engine.backend().seconds() - 4 * frameSeconds);
        }
        engine.frame();
    }
    return 0;
}

}  // namespace app
