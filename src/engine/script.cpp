/*
 * Plays a text script against the engine, one frame at a time. parse checks every line before
 * anything runs and keeps the commands in order; beforeFrame, meant to be called once per frame,
 * then carries on from where the last call stopped. A glide in progress comes first, then a wait,
 * then new commands, which run one after another until one of them needs a frame to itself. Faults
 * in either stage name the script line.
 */
#include "engine/script.hpp"

#include <cmath>
#include <sstream>

#include "engine/engine.hpp"
#include "engine/number_text.hpp"
#include "engine/text.hpp"

namespace sky {

namespace {

// A finite number: the reader would take "inf" and "nan" too.
std::optional<float> parseNumber(const std::string& s) {
    const auto v = parseFloat(s);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

}  // namespace

void Script::fail(const Command& c, const std::string& message) const {
    throw ScriptError(name_ + ":" + std::to_string(c.line) + ": " + shortText(message, 300));
}

Script Script::parse(std::istream& in, const std::string& name) {
    Script script;
    script.name_ = name;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the numbers in messages match the text.
        ++number;
        // A # cuts the line wherever it stands, even inside a word, so no name or path in a script
        // can contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        Command c;
        c.line = number;
        if (!(words >> c.verb)) continue;
        for (std::string w; words >> w;) c.args.push_back(w);
        // Throws, so the code after a failed check is not reached: seconds and point read their
        // optional values only once these are known to be set.
        auto fail = [&](const std::string& m) { script.fail(c, m); };
        auto seconds = [&](const std::string& s) {
            auto v = parseNumber(s);
            if (!v || *v < 0) fail("expected seconds, not \"" + shortText(s) + "\"");
            if (*v > kLongestSeconds)
                fail("expected at most " + std::to_string(static_cast<int>(kLongestSeconds)) + " seconds, not \"" + shortText(s) + "\"");
            return *v;
        };
        // Reads two arguments without checking that they exist, so each command tests its argument
        // count before calling this.
        auto point = [&](std::size_t i) {
            auto x = parseNumber(c.args[i]), y = parseNumber(c.args[i + 1]);
            if (!x || !y) fail("expected X Y numbers");
            return Vec3{*x, *y, 0};
        };
        const auto n = c.args.size();
        if (c.verb == "wait") {
            if (n != 1) fail("wait takes one number of seconds");
            c.seconds = seconds(c.args[0]);
        } else if (c.verb == "press") {
            // The count alone decides: two words must be numbers, while a single one is a name, so
            // "press 3" looks for an object called 3.
            if (n == 2) c.point = point(0);
            else if (n != 1) fail("press takes an object name or X Y");
        } else if (c.verb == "move") {
            if (n != 2 && n != 3) fail("move takes X Y [seconds]");
            c.point = point(0);
            if (n == 3) c.seconds = seconds(c.args[2]);
        } else if (c.verb == "moveto") {
            if (n != 1 && n != 2) fail("moveto takes NAME [seconds]");
            if (n == 2) c.seconds = seconds(c.args[1]);
        } else if (c.verb == "release") {
            if (n != 0) fail("release takes nothing");
        } else if (c.verb == "tap") {
            if (n != 1) fail("tap takes an object name");
        } else if (c.verb == "key") {
            if (n != 2 || c.args[0] != "escape" || (c.args[1] != "down" && c.args[1] != "up"))
                fail("key takes: escape down|up");
        } else if (c.verb == "dump") {
            if (n != 1) fail("dump takes an object name or gamestate");
        } else if (c.verb == "capture") {
            if (n != 1) fail("capture takes a file path");
        } else {
            fail("unknown command \"" + shortText(c.verb) + "\"");
        }
        // A stored command has the right number of arguments, which is why beforeFrame indexes
        // them without checks.
        script.commands_.push_back(std::move(c));
    }
    return script;
}

void Script::beforeFrame(Engine& engine) {
    World& world = engine.world();
    const long long now = engine.frameNumber();
    // Names are looked up when the command runs, not when the script is parsed, so an object has
    // to exist only by then.
    auto objectPosition = [&](const Command& c, const std::string& name) {
        Object o = world.find(name);
        if (!o.exists()) fail(c, "no object named \"" + shortText(name) + "\" in scene " + std::to_string(world.sceneIndex()));
        return o.position();
    };
    // The command that began the glide has already taken a move's first step. Over 4 frames that
    // step reaches 0.25 of the way, and the next three calls reach 0.5, 0.75 and the end.
    if (glide_) {
        Glide& g = *glide_;
        ++g.done;
        const float k = static_cast<float>(g.done) / static_cast<float>(g.frames);
        const Vec3 p = g.from + (g.to - g.from) * k;
        // The last event uses the target itself, not the computed point, so rounding cannot leave
        // the finger beside it. A tap's glide lasts one frame, so its single event is the lift.
        engine.queuePointer(g.releaseAfter ? Engine::Pointer::up : Engine::Pointer::move, g.done >= g.frames ? g.to : p);
        if (g.done >= g.frames) glide_.reset();
        return;
    }
    // A negative value means no wait. A wait of 30 frames begun at frame 10 holds until frame 40,
    // and the commands after it run in that same call.
    if (waitUntil_ >= 0) {
        if (now < waitUntil_) return;
        waitUntil_ = -1;
    }
    while (next_ < commands_.size()) {
        // Advanced before the command runs, so a return from inside the loop resumes at the
        // following command.
        const Command& c = commands_[next_++];
        if (c.verb == "wait") {
            waitUntil_ = now + framesFor(c.seconds);
            if (waitUntil_ > now) return;
            // A wait that comes to zero frames does not end the loop; the next command runs in
            // this same frame.
            waitUntil_ = -1;
        } else if (c.verb == "press") {
            const Vec3 p = c.point ? *c.point : objectPosition(c, c.args[0]);
            engine.queuePointer(Engine::Pointer::down, {p.x, p.y, 0});
            finger_ = Vec3{p.x, p.y, 0};
            return;  // the press has its frame; what follows starts on the next
        } else if (c.verb == "move" || c.verb == "moveto") {
            Vec3 to = c.point ? *c.point : objectPosition(c, c.args[0]);
            to.z = 0;
            // At least one frame, so a move without a time jumps there in a single event and the
            // division below is never by zero.
            const long long frames = std::max<long long>(1, framesFor(c.seconds));
            glide_ = Glide{finger_.value_or(world.fingerWorld()), to, frames, 0, false};
            // Set to the end point at once; nothing reads it before the glide is over, since no
            // command runs until then.
            finger_ = to;
            // The first step of the glide happens this frame.
            Glide& g = *glide_;
            ++g.done;
            const Vec3 p = g.from + (g.to - g.from) * (static_cast<float>(g.done) / static_cast<float>(g.frames));
            engine.queuePointer(Engine::Pointer::move, g.done >= g.frames ? g.to : p);
            if (g.done >= g.frames) glide_.reset();
            return;
        } else if (c.verb == "release") {
            // Takes no frame of its own, so the next command follows at once. finger_ keeps its
            // value, and a later move starts from there.
            engine.queuePointer(Engine::Pointer::up, finger_.value_or(world.fingerWorld()));
        } else if (c.verb == "tap") {
            Vec3 p = objectPosition(c, c.args[0]);
            p.z = 0;
            engine.queuePointer(Engine::Pointer::down, p);
            finger_ = p;
            // A glide from the point to itself, used only to lift the finger on the next call.
            glide_ = Glide{p, p, 1, 0, true};
            return;
        } else if (c.verb == "key") {
            // The loop goes on, so "down" followed directly by "up" sets both before the same
            // frame; a wait between them keeps the key held.
            engine.setKeyHeld(Key::escape, c.args[1] == "down");
        } else if (c.verb == "dump") {
            // This word is taken before any lookup, so an object named gamestate cannot be dumped
            // by name.
            if (c.args[0] == "gamestate") {
                world.traceGameState();
            } else {
                Object o = world.find(c.args[0]);
                if (!o.exists()) fail(c, "no object named \"" + shortText(c.args[0]) + "\" in scene " + std::to_string(world.sceneIndex()));
                world.traceState(o.id());
            }
        } else if (c.verb == "capture") {
            engine.requestCapture(c.args[0]);
        }
    }
}

}  // namespace sky
