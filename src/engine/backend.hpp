#pragma once
// Everything a platform backend provides, as five parts, one per concern. A backend knows
// nothing of scenes: its input source reports pointer, key and window events, its screen draws
// a sorted list of quads and captures the frame it drew, its sound output plays the frame's
// list of clips on voices, its clock paces the loop, and its host answers a few questions about
// the platform. The headless backend (src/backends/headless) is the reference; the desktop
// window (src/backends/sdl) the second, the browser (src/backends/web) the third.
//
// A platform may make its parts as separate objects or as one object that is several of them;
// the shared pointers keep whatever a part needs alive for as long as anyone holds the part. A
// test starts from the headless set and replaces only the part it is about (a clock it sets, a
// screen that keeps the list, a sound output that records).
#include <memory>

#include "engine/backend_clock.hpp"
#include "engine/backend_host.hpp"
#include "engine/backend_input.hpp"
#include "engine/backend_screen.hpp"
#include "engine/backend_sound.hpp"

namespace sky {

struct Backend {
    std::shared_ptr<Clock> clock;
    std::shared_ptr<InputSource> input;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<SoundOutput> sound;
    std::shared_ptr<Host> host;

    // Whether every part is there: the engine takes no backend with a part missing.
    bool complete() const { return clock && input && screen && sound && host; }
};

}  // namespace sky
