#pragma once
// The loop. One frame, a fixed step of 1/60 s of simulated time:
//   1. components added since the last frame start, in the order they were added;
//   2. pointer: the frame's events, through the game's filter of the finger when it has one
//      (PointerFilter), then press, one drag event while the finger is down, release; button taps;
//      then the per-frame work of the components that want it (Component::update);
//   3. physics step, then the trigger contacts that began in it;
//   4. timed sequences whose wait has run out take their next step;
//   5. tweens advance; those that end fire their completion by name;
//   6. end of frame: destroyed objects and removed components go, then a requested scene load;
//   7. the frame's sounds go to the sound output, in the order its handlers asked for them;
//      the screen draws (and a requested capture is taken of that drawing).
// A wait or a request of S seconds issued during frame f ends on the first frame g with
// (g - f) / 60 >= S, so the timelines of the game come out to the frame whatever the display.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/backend.hpp"
#include "engine/preferences.hpp"
#include "engine/random.hpp"
#include "engine/scene_file.hpp"
#include "engine/settings.hpp"
#include "engine/world.hpp"
#include "platform/input.hpp"

namespace sky {

struct EngineOptions {
    std::filesystem::path contentDir;
    std::filesystem::path assetsDir;  // built pictures and sounds; may be empty
    std::string platformName;         // empty: what the backend reports
    std::string applicationId = "com.tinkerloft.skywrench";
    std::uint64_t seed = 1;
    // The seed of the platform's draws (Platform::randomBelow); unset, they follow `seed`.
    std::optional<std::uint64_t> drawSeed;
    std::string version;  // the build's, shown to grown-ups; never traced
    std::filesystem::path settingsFile;
    std::filesystem::path dataDir;  // empty: the backend's preference path
    // The on/off switches kept in the data folder, on unless a setting of the same name
    // ("on"/"off") says otherwise; the game adds its own (ComponentRegistry::addSwitch).
    std::vector<std::string> switches = {"music", "sounds"};
};

// An engine holds the game's state (Platform::gameState) for its own life; its components reach
// it through their platform, so two engines in one process share nothing.
class Engine {
public:
    // Throws std::invalid_argument when a part of the backend is missing.
    Engine(EngineOptions options, Backend backend, ComponentRegistry registry);
    ~Engine();

    World& world() { return world_; }
    Backend& backend() { return backend_; }
    Settings& settings() { return settings_; }
    const EngineOptions& options() const { return options_; }

    // Loads a scene at once (the first scene, tests).
    void loadScene(int index);
    // Runs one frame. `drive` runs first, on the new frame's clock: the simulator's script,
    // the autoplay and the monkey put their pointer events in there. A frame that is not
    // `shown` skips the drawing of phase 7 unless a capture wants it (its sounds still go): a
    // loop catching up draws only the last. Sounds asked for between frames go with the next.
    void frame(const std::function<void()>& drive = {}, bool shown = true);
    // Pointer events in world coordinates, delivered in phase 2 of the next frame in order.
    enum class Pointer { down, move, up };
    void queuePointer(Pointer kind, Vec3 world) { pointerQueue_.push_back({kind, world}); }
    // The finger for a driver in `drive` (the autoplay, the monkey): what it sends is queued like
    // the window's events, so the game's filter of the finger sees it as it sees a child's.
    PointerPort& driverFinger();
    void setKeyHeld(Key key, bool held);
    bool keyHeld(Key key) const { return keysHeld_.count(key) > 0; }
    long long frameNumber() const { return frameNumber_; }
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    // World <-> screen through the scene's camera and the backend's screen size.
    Vec3 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec3 world) const;

    // Paused by a window that lost focus.
    bool paused() const { return paused_; }

    // A picture of this frame's drawing into `file`, after the draw. Every request of a frame
    // is written (each from the same drawing); a path where something that is not a file
    // stands (a FIFO, a device, a folder) is refused with one line naming it.
    void requestCapture(std::filesystem::path file) { captureFiles_.push_back(std::move(file)); }

    // The switches, read from the data folder on first use; loading them also applies the
    // audio channels and hands the game its own switches. The app calls it at start so that
    // the first sound and the first tap already obey.
    Preferences& preferences();
    void setPreference(std::string_view name, bool on);

    // The sprite sheets the objects of the world draw, shown or hidden, each once.
    static SceneSheets sheetsOf(World& world);

private:
    class Services;
    class Finger;
    void handleBackendEvents();
    void applySwitch(std::string_view name, bool on);
    void routePointer();
    void route(PointerEvent event);
    void sendSounds();
    void draw();
    // The error in the log, and a `capture` line with `failed` so a reader of the trace sees it.
    void traceCaptureFailed(const std::string& file, const std::string& error);

    EngineOptions options_;
    Backend backend_;
    World world_;
    SceneFiles scenes_;
    Settings settings_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<Preferences> preferences_;
    Random random_{0};  // the engine's own draws, the same with every standard library
    std::unique_ptr<Finger> driverFinger_;   // queues for this frame
    std::unique_ptr<Finger> routingFinger_;  // routes at once, for the filter
    std::unique_ptr<PointerFilter> pointerFilter_;
    std::vector<PointerEvent> incoming_;
    bool pressedNow_ = false;
    bool quit_ = false;
    bool paused_ = false;
    std::set<Key> keysHeld_;
    std::vector<std::filesystem::path> captureFiles_;
    std::vector<InputEvent> events_;
    std::vector<std::pair<Pointer, Vec3>> pointerQueue_;
    long long frameNumber_ = 0;
    DrawList drawList_;

    friend class Services;
    friend class Finger;
};

}  // namespace sky
