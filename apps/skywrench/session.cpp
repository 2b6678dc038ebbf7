#include "session.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <stdexcept>

#include "engine/text_file.hpp"
#include "game/game.hpp"
#include "sky_build_version.hpp"

namespace app {

namespace {

// A window that fell behind catches up by at most this many frames, then drops the rest.
constexpr int kCatchUpFrames = 4;
// A sleep that wakes a little early still counts as on time, so the loop never spins.
constexpr double kEarlyWake = 0.002;

// SplitMix64's finaliser: nearby seeds give unrelated streams.
std::uint64_t mixed(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The seed of the game's own draws (the sums of the grown-ups' door). A player's game, in a
// window or a browser page, draws them afresh at each start, so that no order can be learned;
// a run given --seed, and the simulator, whose traces are compared and replayed, repeat. A
// monkey's run draws from its own seed (mixed, so the door's draws and the monkey's touches are
// not the same stream), so that a sweep of seeds meets the door's sums in every order.
std::optional<std::uint64_t> drawSeedFor(const Options& options, bool realtime) {
    if (options.seedGiven) return std::nullopt;  // the given seed, as for everything else
    if (realtime) {
        std::random_device entropy;
        return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
    }
    if (options.monkey) return mixed(*options.monkey);
    return std::nullopt;
}

}  // namespace

Session::Session(const Options& options, const sky::EngineOptions& defaults, sky::Backend backend)
    : options_(options) {
    sky::EngineOptions engineOptions = defaults;
    if (!options.content.empty()) engineOptions.contentDir = options.content;
    if (!options.assets.empty()) engineOptions.assetsDir = options.assets;
    engineOptions.platformName = options.platform;
    engineOptions.seed = options.seed;
    engineOptions.drawSeed = drawSeedFor(options, backend.clock->realtime());
    engineOptions.version = SKY_BUILD_VERSION;
    engineOptions.dataDir = options.data;
    if (!options.settings.empty()) engineOptions.settingsFile = options.settings;
    else if (std::filesystem::exists(engineOptions.contentDir / "settings.json"))
        engineOptions.settingsFile = engineOptions.contentDir / "settings.json";

    sky::ComponentRegistry registry;
    game::registerGame(registry);
    engine_ = std::make_unique<sky::Engine>(engineOptions, std::move(backend), std::move(registry));
    sky::World& world = engine_->world();

    driven_ = !options.autoplay.empty() || options.monkey;
    traceTo(options.trace);
    if (out_) world.trace().setSink(out_);
    if (driven_) {
        // A driven run tells how it ended from its last events, kept unformatted when no trace
        // is written: a sweep of many seeds pays for the text of the few that fail.
        world.trace().setWatch([this](std::string_view event) {
            if (event == "fault") ++faults_;
        });
        world.trace().keepLast(25);
    }
    const bool headless = !engine_->backend().clock->realtime();
    world.setLogEcho([headless](sky::LogLevel level, std::string_view text) {
        // The window shows the log on the terminal; the simulator keeps it to the trace.
        if (!headless || level == sky::LogLevel::error) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });

    if (!options.script.empty()) {
        auto in = sky::openText(options.script, [](const std::string& m) { throw std::runtime_error("script " + m); });
        script_ = sky::Script::parse(in, options.script);
    }

    // Before the first scene, so that music a parent switched off never starts.
    engine_->preferences();
    engine_->loadScene(options.scene);
    if (options.seconds && !driven_) stopFrame_ = sky::framesFor(*options.seconds);
    else if (headless && !script_ && !driven_) stopFrame_ = sky::framesFor(1.0);

    // The monkey mashes first; then the autoplay must finish the game from wherever it is.
    if (options.monkey) monkey_.emplace(*engine_, *options.monkey, options.seconds.value_or(300.0));
    aeroplanes_ = !options.autoplay.empty() ? options.autoplay
                                            : std::vector<int>{static_cast<int>(options.monkey.value_or(0) % 2) + 1};
    const auto hands = options.tapsOnly ? Autoplay::Hands::tapsOnly : Autoplay::Hands::drag;
    if (!options.autoplay.empty() && !monkey_) autoplay_.emplace(*engine_, aeroplanes_, hands);
    giveUp_ = engine_->frameNumber() + sky::framesFor(options.seconds.value_or(0) + 900.0);
    next_ = engine_->backend().clock->seconds();
}

void Session::traceTo(const std::string& target) {
    if (target.empty()) return;
    traceOut_.emplace(target);
    out_ = [this](std::string_view line) { traceOut_->line(line); };
}

bool Session::step() {
    if (over_) return false;
    const sky::Clock& clock = *engine_->backend().clock;
    if (!clock.realtime()) {
        frame(true);
        return !over_;
    }
    // Fixed steps on the wall clock: the frames whose time has come, a few at most.
    const double now = clock.seconds();
    const int due = std::min(kCatchUpFrames + 1, static_cast<int>(std::floor((now + kEarlyWake - next_) / sky::kFrameSeconds)) + 1);
    for (int ran = 0; !over_ && ran < due; ++ran) {
        frame(!drawOnlyLast_ || ran == due - 1);
        next_ += sky::kFrameSeconds;
    }
    next_ = std::max(next_, now - kCatchUpFrames * sky::kFrameSeconds);
    return !over_;
}

void Session::frame(bool shown) {
    if (engine_->quitRequested() || (stopFrame_ && engine_->frameNumber() >= *stopFrame_)) {
        over_ = true;
        return;
    }
    bool stop = false;
    auto drive = [&] {
        if (script_) {
            script_->beforeFrame(*engine_);
            if (script_->finished() && !options_.seconds && !stopFrame_) stopFrame_ = engine_->frameNumber() + sky::framesFor(1.0);
        }
        if (monkey_) {
            monkey_->beforeFrame();
            if (monkey_->done()) {
                monkey_.reset();
                autoplay_.emplace(*engine_, aeroplanes_);
            }
        } else if (autoplay_) {
            autoplay_->beforeFrame();
            if (autoplay_->outcome() != Autoplay::Outcome::playing || engine_->frameNumber() > giveUp_) stop = true;
        }
    };
    // The last frame of a run stays on the screen, so it is drawn even in the middle of a catch-up.
    if (stopFrame_ && engine_->frameNumber() + 1 >= *stopFrame_) shown = true;
    engine_->frame(drive, shown);
    if (stop || engine_->quitRequested() || (stopFrame_ && engine_->frameNumber() >= *stopFrame_)) over_ = true;
    if (traceOut_ && traceOut_->failed()) over_ = true;  // nothing more of this run can be told
}

int Session::finish() {
    std::fflush(stdout);
    if (traceOut_ && !traceOut_->finish()) {
        std::fprintf(stderr, "skywrench: %s\n", traceOut_->error().c_str());
        return 1;
    }
    if (!driven_) return 0;
    sky::World& world = engine_->world();
    const bool finished = autoplay_ && autoplay_->outcome() == Autoplay::Outcome::finished;
    if (finished && faults_ == 0) {
        std::fprintf(stderr, "skywrench: played through to the finale and back to the title (%.1f s)\n", world.seconds());
        return 0;
    }
    std::fprintf(stderr, "skywrench: the run failed%s%s: %s at %.2f s%s\n",
                 options_.monkey ? ", monkey seed " : "", options_.monkey ? std::to_string(*options_.monkey).c_str() : "",
                 autoplay_ ? autoplay_->whereabouts().c_str() : ("scene " + std::to_string(world.sceneIndex())).c_str(),
                 world.seconds(),
                 faults_ ? (", " + std::to_string(faults_) + " authoring faults").c_str() : (finished ? "" : ", stuck"));
    std::fprintf(stderr, "last trace lines:\n");
    for (const auto& line : world.trace().lastLines()) std::fprintf(stderr, "  %s\n", line.c_str());
    return 1;
}

}  // namespace app
