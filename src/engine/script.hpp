#pragma once
// The simulator's script: one command a line, `#` starts a comment.
//   wait S                 simulated seconds
//   press NAME | press X Y the finger goes down on an object's position or a world point;
//                          the next command starts on the next frame
//   move X Y [S]           the finger glides there in a straight line over S seconds
//   moveto NAME [S]        (default one frame), one drag event per frame
//   release                the finger lifts
//   tap NAME               press on the object, release one frame later
//   key escape down|up
//   dump NAME | dump gamestate
//   capture PATH           the frame drawn at that moment, as a PNG
// A bad line stops the run with "script:LINE: message".
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math.hpp"

namespace sky {

class Engine;

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Script {
public:
    static Script parse(std::istream& in, const std::string& name = "script");

    // Runs what is due before the next frame; throws ScriptError on a command that cannot run.
    void beforeFrame(Engine& engine);
    bool finished() const { return next_ >= commands_.size() && !glide_; }

private:
    struct Command {
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
        std::optional<Vec3> point;
        float seconds = 0;
    };
    struct Glide {
        Vec3 from, to;
        long long frames = 1, done = 0;
        bool releaseAfter = false;
    };
    [[noreturn]] void fail(const Command& c, const std::string& message) const;

    std::string name_;
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    long long waitUntil_ = -1;
    std::optional<Glide> glide_;
    std::optional<Vec3> finger_;  // where this script last put the finger
};

}  // namespace sky
