/*
 * Settles the content and asset folders, picks a backend, and hands both to a Session that is
 * stepped until it says stop. The exit code is then the session's own, except when no window can
 * be opened.
 */
#include "run.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "backends/headless/headless_backend.hpp"
#include "session.hpp"
#include "window.hpp"

namespace app {

namespace {

// Looks for the scenes folder inside, so an unrelated content folder in the working directory is
// not taken for the game's.
std::filesystem::path defaultContent() {
    if (std::filesystem::exists("content/scenes")) return "content";
    return std::filesystem::path(SKY_SOURCE_DIR) / "content";
}

}  // namespace

int run(const Options& options) {
    sky::EngineOptions defaults;
    defaults.contentDir = options.content.empty() ? defaultContent() : std::filesystem::path(options.content);
    defaults.assetsDir = options.assets.empty() ? std::filesystem::path(SKY_ASSETS_DIR) : std::filesystem::path(options.assets);

    std::optional<sky::Backend> backend;
    const bool wantsPictures = options.renderer == "software";
    // The software renderer comes from the window backend too, so a headless run tries it when
    // pictures are asked for. Failure there only costs the pictures, while without --headless it
    // ends the run.
    if (!options.headless || wantsPictures) {
        std::string why;
        backend = makeWindowBackend(options, defaults.assetsDir, why);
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

    Session session(options, defaults, std::move(*backend));
    // Taken from the engine, since the local backend has been moved from by now.
    sky::Clock& clock = *session.engine().backend().clock;
    for (;;) {
        // A window sleeps until its next frame is due; the simulator runs flat out.
        if (clock.realtime() && clock.seconds() < session.nextFrameAt()) clock.sleepUntil(session.nextFrameAt());
        if (!session.step()) break;
    }
    return session.finish();
}

}  // namespace app
