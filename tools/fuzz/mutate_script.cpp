// Operators on scripts: lines lost, doubled or swapped, numbers no clock can wait, commands
// with too few or too many words, names that are not there, bytes that are not text.
#include <sstream>

#include "mutate.hpp"

namespace fuzz {

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline gives no extra empty line for a final newline, and joinLines ends each line with
    // one, so a script that lacked it gains it. A carriage return stays part of its line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

const std::vector<std::string>& oddNumbers() {
    // Kept as text, since several are not numbers at all and must go into the script as written.
    // Shared by randomWord and the operator that changes a number.
    static const std::vector<std::string> numbers = {"inf", "-inf", "nan", "NaN", "infinity", "3e38", "3.4e38", "1e39", "1e999",
                                                     "-1", "-0", "0", "1e-30", "1e-45", "1e30", "1e9", "99999999", "1e",
                                                     "0x10", "1,5", "", "+1"};
    return numbers;
}

std::string randomWord(Rng& rng) {
    static const std::vector<std::string> words = {"playBtn", "MoreGameBtn", "rateBtn", "mainMenu", "gamestate", "char1",
                                                   "escape", "down", "up", "nothingHere", "/tmp/x.png", "", "2", "0.5"};
    if (rng.chance(40)) return rng.pick(oddNumbers());
    return rng.pick(words);
}

std::string randomLine(Rng& rng) {
    static const std::vector<std::string> verbs = {"wait", "press", "move", "moveto", "release", "tap", "key", "dump",
                                                   "capture", "fly", "#", "WAIT"};
    std::string line = rng.pick(verbs);
    // 0 to 3 words whatever the verb takes, so too few and too many both occur.
    const std::size_t words = rng.below(4);
// GCC 12 takes the literal put in front of a temporary string for a copy that may overlap
// itself and warns under -Wrestrict at -O2; the copy is sound.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    for (std::size_t i = 0; i < words; ++i) line += " " + randomWord(rng);
#pragma GCC diagnostic pop
    return line;
}

// Applies one operator in place. n is the line count before it; each branch guards against an
// empty list or draws its place from n + 1 positions, which also allows the end.
void lineOp(std::vector<std::string>& lines, Rng& rng, std::vector<std::string>& ops) {
    const std::size_t n = lines.size();
    switch (rng.below(8)) {
        case 0:
            if (n) lines.erase(lines.begin() + static_cast<long>(rng.below(n)));
            ops.push_back("line dropped");
            return;
        case 1:
            // The place and the source are drawn separately, so the copy may land far from its
            // original.
            if (n) lines.insert(lines.begin() + static_cast<long>(rng.below(n)), lines[rng.below(n)]);
            ops.push_back("line doubled");
            return;
        case 2:
            if (n > 1) std::swap(lines[rng.below(n)], lines[rng.below(n)]);
            ops.push_back("lines swapped");
            return;
        case 3:
            lines.insert(lines.begin() + static_cast<long>(rng.below(n + 1)), randomLine(rng));
            ops.push_back("line added: " + lines.back().substr(0, 40));
            return;
        case 4: {
            // A number in an existing command becomes one no clock can wait.
            if (!n) return;
            std::string& line = lines[rng.below(n)];
            std::istringstream words(line);
            std::vector<std::string> w;
            for (std::string s; words >> s;) w.push_back(s);
            if (w.size() < 2) return;
            // Index 0, the command, is spared: in `move 3 4` either 3 or 4 may change. A line of
            // one word has already returned.
            w[1 + rng.below(w.size() - 1)] = rng.pick(oddNumbers());
            line.clear();
            // Rebuilding joins the words with single spaces, so the old spacing is lost.
            for (const auto& s : w) line += (line.empty() ? "" : " ") + s;
            ops.push_back("odd number: " + line.substr(0, 40));
            return;
        }
        case 5: {
            // One time in ten 8 MiB; otherwise a power of two from 1 << 8 to 1 << 19, 256 bytes to
            // 512 KiB.
            const std::size_t length = rng.chance(10) ? (std::size_t{8} << 20) : (std::size_t{1} << (8 + rng.below(12)));
            std::string line = rng.chance(50) ? "wait " : "tap ";
            // One digit repeated: after wait a huge number, after tap a very long name.
            line += std::string(length, static_cast<char>('0' + rng.below(10)));
            lines.insert(lines.begin() + static_cast<long>(rng.below(n + 1)), line);
            ops.push_back("long line " + std::to_string(length));
            return;
        }
        case 6: {
            static const std::vector<std::string> bytes = {"\xff", "\xc0\xaf", "\xed\xa0\x80", "\x80", "\x01", "\x7f", "\r"};
            lines.insert(lines.begin() + static_cast<long>(rng.below(n + 1)), "tap " + rng.pick(bytes) + "playBtn");
            ops.push_back("invalid UTF-8");
            return;
        }
        default: {
            if (!n) return;
            std::string& line = lines[rng.below(n)];
            // Either adds a word or cuts from the last space on, so `move 3 4` becomes `move 3`; a
            // line with no space stays whole.
            if (rng.chance(50)) line += " " + randomWord(rng);
            else if (auto space = line.rfind(' '); space != std::string::npos) line.resize(space);
            ops.push_back("words changed: " + line.substr(0, 40));
            return;
        }
    }
}

}  // namespace

std::string mutateScript(const std::string& seed, Rng& rng, std::vector<std::string>& ops) {
    auto lines = splitLines(seed);
    // 1 to 3 operators in a row, each on the lines the last one left.
    const std::size_t count = 1 + rng.below(3);
    for (std::size_t i = 0; i < count; ++i) lineOp(lines, rng, ops);
    std::string text = joinLines(lines);
    // Done on the joined text, so the cut can fall within a line, and it comes on top of the
    // operators above.
    if (rng.chance(10) && !text.empty()) {
        text.resize(rng.below(text.size()));
        ops.push_back("truncated");
    }
    return text;
}

}  // namespace fuzz
