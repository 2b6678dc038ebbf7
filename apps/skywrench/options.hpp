#pragma once
// Command-line options of the game and its simulator.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    int scene = 0;
    std::string script;
    std::string trace;
    std::optional<double> seconds;
    std::string platform;
    std::string content;
    std::string assets;
    std::string settings;
    std::string data;
    std::uint64_t seed = 1;
    bool seedGiven = false;  // --seed on the command line: the run replays, in a window too
    std::string renderer;  // "software" draws real pictures without a display
    bool fullscreen = false;
    std::vector<int> autoplay;  // aeroplanes in order: the finale's replay leads from one to the next
    bool tapsOnly = false;      // the autoplay taps the tools instead of dragging them
    std::optional<std::uint64_t> monkey;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Options parseOptions(const std::vector<std::string>& args);
const char* usage();

}  // namespace app
