/*
 * Turns the argument list into an Options value in one pass from left to right, throwing
 * UsageError at the first argument it cannot accept. Options that take a value pull it through a
 * local helper that also moves the loop index, and integers go through numberOf(). A flag given
 * twice keeps its last value. File and folder names are stored as given, without a look at the
 * disk.
 */
#include "options.hpp"

#include <charconv>
#include <cmath>

#include "platform/clock.hpp"

namespace app {

namespace {

// The whole text must be a number that fits T. from_chars skips no spaces and takes no plus sign,
// and for an unsigned T no minus sign either, so "", " 5", "+5" and "12x" fail, and so does -1 as
// a seed. A value out of range gives the same message.
template <class T>
T numberOf(const std::string& flag, const std::string& text) {
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size())
        throw UsageError(flag + " expects a number, not \"" + text + "\"");
    return value;
}

}  // namespace

// The limits in this text are written by hand and must be kept in step with the checks in
// parseOptions(), such as the bound on --seconds.
const char* usage() {
    return "usage: skywrench [options]\n"
           "  --headless           no window and no sound; run as fast as possible (the simulator)\n"
           "  --scene N            the scene to start in (default 0, the title screen)\n"
           "  --script FILE        simulator commands, one a line (see README)\n"
           "  --trace FILE         write the trace as JSON lines to FILE ('-' for standard output)\n"
           "  --seconds S          stop after S simulated seconds, 0 to 86400 (default: one second after the script)\n"
           "  --platform NAME      the platform name the game sees (for example Android)\n"
           "  --content DIR        the content folder (default: the source tree's content/)\n"
           "  --assets DIR         the built pictures and sounds (default: the build's assets/)\n"
           "  --settings FILE      settings file (default: CONTENT/settings.json when present)\n"
           "  --data DIR           the persistent-data directory (default: the platform's)\n"
           "  --seed N             seed for particles and the grown-ups' door (default 1 in the simulator;\n"
           "                       a window draws the door's sums afresh at each start unless given)\n"
           "  --renderer software  draw real pictures without a display (captures, tests)\n"
           "  --fullscreen         start in full screen\n"
           "  --autoplay 1|2|1,2   play the whole game through with aeroplane 1 or 2 (a list replays)\n"
           "  --taps-only          the autoplay taps each tool once instead of dragging it, as a child\n"
           "                       who cannot drag yet (the game's assist setting makes that enough)\n"
           "  --monkey SEED        random input, then the autoplay finishes the game\n"
           "  --help               this text\n";
}

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Advances i past the value, so the loop does not read it as a flag. Whatever comes next
        // is taken, even when it starts with dashes: "--script --trace" names a script file called
        // --trace. flag is already bound to its own element and does not move along with i.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(flag + " expects a value");
            return args[++i];
        };
        if (flag == "--headless") o.headless = true;
        else if (flag == "--help" || flag == "-h") o.help = true;
        else if (flag == "--scene") {
            o.scene = numberOf<int>(flag, value());
            if (o.scene < 0 || o.scene > 5) throw UsageError("--scene expects 0 to 5");
        } else if (flag == "--script") o.script = value();
        else if (flag == "--trace") o.trace = value();
        else if (flag == "--seconds") {
            const std::string& v = value();
            double s = 0;
            try {
                std::size_t used = 0;
                s = std::stod(v, &used);
                // stod stops at the first character it cannot use, so "5s" would pass as 5 without
                // this: used is 1 and the size 2. The throw lands in the handler just below,
                // together with stod's own exceptions.
                if (used != v.size()) throw std::invalid_argument(v);
            } catch (const std::exception&) {
                throw UsageError("--seconds expects a number, not \"" + v + "\"");
            }
            // nan compares false with everything, so a run of "nan" seconds ended before its
            // first frame and exited 0; inf and anything past a day no clock can wait either.
            if (!std::isfinite(s) || s < 0 || s > sky::kLongestSeconds)
                throw UsageError("--seconds expects a number of seconds from 0 to " +
                                 std::to_string(static_cast<int>(sky::kLongestSeconds)) + ", not \"" + v + "\"");
            o.seconds = s;
        } else if (flag == "--platform") o.platform = value();
        else if (flag == "--content") o.content = value();
        else if (flag == "--assets") o.assets = value();
        else if (flag == "--settings") o.settings = value();
        else if (flag == "--data") o.data = value();
        else if (flag == "--seed") {
            o.seed = numberOf<std::uint64_t>(flag, value());
            // A given seed of 1 equals the default, so only this flag tells the session that the
            // run must repeat.
            o.seedGiven = true;
        }
        else if (flag == "--renderer") {
            o.renderer = value();
            if (o.renderer != "software" && o.renderer != "default") throw UsageError("--renderer is software or default");
        } else if (flag == "--fullscreen") o.fullscreen = true;
        else if (flag == "--autoplay") {
            // "1", "2", or a list such as "1,2" that replays from the finale
            std::string list = value();
            // A second --autoplay replaces the first list instead of adding to it.
            o.autoplay.clear();
            // For "1,2" start goes 0, 2, 4 and the loop ends past size 3. The <= gives an empty
            // last piece its turn, so "" and "1," are refused by numberOf() and not quietly
            // accepted.
            for (std::size_t start = 0; start <= list.size();) {
                const std::size_t comma = std::min(list.find(',', start), list.size());
                const int plane = numberOf<int>(flag, list.substr(start, comma - start));
                if (plane != 1 && plane != 2) throw UsageError("--autoplay expects 1 or 2 (or a list such as 1,2)");
                o.autoplay.push_back(plane);
                start = comma + 1;
            }
        } else if (flag == "--taps-only") o.tapsOnly = true;
        else if (flag == "--monkey") o.monkey = numberOf<std::uint64_t>(flag, value());
        else throw UsageError("unknown option \"" + flag + "\"");
    }
    return o;
}

}  // namespace app
