// Sky Wrench in the browser: the same flags as the desktop (from Module.arguments), the web
// backend, and the app's step called from the browser's animation frame.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "backends/web/page.hpp"
#include "backends/web/web_backend.hpp"
#include "skywrench/options.hpp"
#include "skywrench/session.hpp"

namespace {

struct WebRun {
    std::unique_ptr<app::Session> session;
    std::shared_ptr<sky::web::CanvasScreen> screen;  // the session's backend's
    bool flatOut = false;
    double lastTick = 0;
    bool waited = false;
    std::optional<int> exitCode;  // the run is over once its last frame is shown
};

// Animation frames stop while the page is hidden; a gap this long means it was.
constexpr double kStalledSeconds = 0.25;

// A flat-out run (--headless) gets this much of each animation frame, so the page stays alive.
constexpr double kSliceSeconds = 0.012;

void end(WebRun* run, int code) {
    emscripten_cancel_main_loop();
    const std::unique_ptr<WebRun> owned(run);  // the loop held it; nothing runs after this
    std::fflush(stdout);
    std::fflush(stderr);
    sky::web::pageExit(code);
}

void tick(void* arg) {
    auto* run = static_cast<WebRun*>(arg);
    try {
        // A frame whose sheets are still being decoded is drawn when they are; the game waits
        // for it, as the desktop's first draw waits for its decode, and makes up no time after.
        if (run->screen->waitingForSheets()) {
            run->waited = true;
            return;
        }
        if (run->exitCode) return end(run, *run->exitCode);
        bool more = true;
        const double now = sky::web::nowSeconds();
        if (run->waited || (run->lastTick > 0 && now - run->lastTick > kStalledSeconds)) run->session->resync();
        run->waited = false;
        run->lastTick = now;
        if (!run->flatOut) {
            more = run->session->step();
        } else {
            const double until = sky::web::nowSeconds() + kSliceSeconds;
            do more = run->session->step();
            while (more && sky::web::nowSeconds() < until && !run->screen->waitingForSheets());
        }
        if (!more) {
            run->exitCode = run->session->finish();
            if (!run->screen->waitingForSheets()) end(run, *run->exitCode);
        }
    } catch (const std::exception& e) {
        sky::web::pageError(e.what());
        end(run, 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    try {
        options = app::parseOptions(args);
    } catch (const app::UsageError& e) {
        std::fputs(app::usage(), stderr);
        sky::web::pageError(e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(app::usage(), stdout);
        sky::web::pageExit(0);
        return 0;
    }
    try {
        sky::EngineOptions defaults;
        // Where the page's loader puts the game's files.
        defaults.contentDir = "/content";
        defaults.assetsDir = "/assets";
        auto web = sky::web::makeWebBackend({.realtime = !options.headless});
        auto run = std::make_unique<WebRun>();
        run->flatOut = options.headless;
        run->screen = std::move(web.screen);
        run->session = std::make_unique<app::Session>(options, defaults, std::move(web.backend));
        run->session->drawOnlyLastFrameOfStep(true);
        // The browser's loop owns the run from here and hands it back when it ends (see end()).
        emscripten_set_main_loop_arg(&tick, run.release(), 0, false);
    } catch (const std::exception& e) {
        sky::web::pageError(e.what());
        return 1;
    }
    return 0;
}
