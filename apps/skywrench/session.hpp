#pragma once
// One run of the game, driven one step at a time. A step polls input, runs the fixed 1/60 s
// frames that are due (one on a backend that runs flat out, as many as the wall clock asks for
// on one that keeps real time) and draws. The desktop calls it in its own loop, the browser
// from its animation frame; neither owns a loop that the other could not leave.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay.hpp"
#include "engine/engine.hpp"
#include "engine/script.hpp"
#include "monkey.hpp"
#include "options.hpp"
#include "trace_out.hpp"

namespace app {

class Session {
public:
    // `defaults` fills what the options leave empty (content and assets folders).
    Session(const Options& options, const sky::EngineOptions& defaults, sky::Backend backend);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs the frames that are due. False once the run is over (quit, the stop frame, the
    // autoplay's end); the step that says so has run its last frame.
    bool step();
    // When the next frame is due on the backend's clock, for a loop that sleeps in between.
    double nextFrameAt() const { return next_; }
    // Forgets the frames that fell due while nobody stepped (a page in the background), so the
    // game carries on from where it was instead of catching up.
    void resync() { next_ = engine_->backend().clock->seconds(); }
    // A step that runs several frames draws only its last. The browser wants that (drawing is
    // what a slow phone is slow at); the desktop window draws every frame, which its tests
    // rely on to stop on an exact picture.
    void drawOnlyLastFrameOfStep(bool on) { drawOnlyLast_ = on; }
    // Reports how a driven run went (on standard error) and gives the process's exit code.
    int finish();

    sky::Engine& engine() { return *engine_; }

private:
    void traceTo(const std::string& target);
    void frame(bool shown);

    Options options_;
    std::optional<TraceOut> traceOut_;
    std::function<void(std::string_view)> out_;
    bool driven_ = false;
    int faults_ = 0;
    std::unique_ptr<sky::Engine> engine_;
    std::optional<sky::Script> script_;
    std::optional<long long> stopFrame_;
    std::optional<Monkey> monkey_;
    std::optional<Autoplay> autoplay_;
    std::vector<int> aeroplanes_;
    long long giveUp_ = 0;
    double next_ = 0;
    bool over_ = false;
    bool drawOnlyLast_ = false;
};

}  // namespace app
