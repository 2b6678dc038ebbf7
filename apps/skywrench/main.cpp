// Sky Wrench: flags, settings, a backend, the loop.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "backends/headless/headless_backend.hpp"
#include "engine/engine.hpp"
#include "engine/script.hpp"
#include "game/game.hpp"
#include "options.hpp"
#include "run.hpp"

// Exit codes: 2 for a bad command line, 1 for an exception during the run, otherwise what app::run
// returns.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    try {
        options = app::parseOptions(args);
    } catch (const app::UsageError& e) {
        std::fprintf(stderr, "skywrench: %s\n%s", e.what(), app::usage());
        return 2;
    }
    // Reached only when every argument parsed, so --help beside an unknown option still ends as a
    // usage error.
    if (options.help) {
        std::fputs(app::usage(), stdout);
        return 0;
    }
    try {
        return app::run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skywrench: %s\n", e.what());
        return 1;
    }
}
