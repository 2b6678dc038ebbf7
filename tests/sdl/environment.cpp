// The window tests run with no display and no sound device, and without the leak check:
// the video and audio drivers keep a few kilobytes for the life of the process, which the
// leak checker would otherwise report for every test.
#include <cstdlib>

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
const bool kDrivers = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
