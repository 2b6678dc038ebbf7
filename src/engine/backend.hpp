#pragma once
// Everything a platform backend must provide. A backend knows nothing of scenes: it reports
// input and window events, draws a sorted list of quads, plays clips on voices, captures the
// frame it drew, and answers a few questions about the platform. The headless backend
// (src/backends/headless) is the reference; the desktop window (src/backends/sdl) the second.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.hpp"
#include "platform/services.hpp"

namespace sky {

struct InputEvent {
    enum class Type { pointerDown, pointerMove, pointerUp, keyDown, keyUp, quit, focusLost, focusGained };
    Type type;
    float x = 0, y = 0;  // screen pixels, origin top left, for pointer events
    Key key = Key::escape;
};

// The image files (as in DrawList::textures) a scene draws: those of the objects it shows as it
// loads first, each once, then those of its hidden objects that no shown one shares.
struct SceneSheets {
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
    friend bool operator==(const SceneSheets&, const SceneSheets&) = default;
};

// What the camera shows: the world rectangle that must stay visible (the safe area) and the
// colour behind everything. The backend fits the safe area into its window and letterboxes.
struct View {
    Vec2 center;
    Vec2 safeSize{10.6667f, 6.0f};  // world units
    Color background{0.53f, 0.78f, 0.94f, 1};
};

// One textured (or, with texture -1, plain coloured) quad. Corners are given in world space
// in the order bottom-left, bottom-right, top-right, top-left; uv in texture pixels.
struct Quad {
    int texture = -1;
    Vec2 corners[4];
    Vec2 uv[4];
    Color color;
    // Every pixel of the picture (or, with texture -1, the colour) is fully opaque and so is
    // the colour's alpha: the backend may draw it without blending and skip what it hides.
    bool opaque = false;
};

struct DrawList {
    View view;
    std::vector<std::string> textures;  // image files, by index, relative to the content folder
    std::vector<Quad> quads;            // back to front
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual std::string_view name() const = 0;
    // Screen size in pixels, for the camera's screen-to-world conversion.
    virtual Vec2 screenSize() const = 0;
    // Events since the last call, in the order they happened.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;

    // Whether the loop should pace itself to the wall clock (a window) or run flat out.
    virtual bool realtime() const = 0;
    virtual double seconds() const = 0;  // a monotonic clock
    virtual void sleepUntil(double seconds) = 0;

    // False for a backend that shows nothing, so the engine need not build the list.
    virtual bool draws() const { return true; }
    virtual void draw(const DrawList& list) = 0;
    // The sheets the scene just loaded draws, told before its first frame. A backend may decode
    // them ahead, off the drawing thread (the hidden ones after the first frame is shown), and
    // let go of the others; a file it was not told of must still draw when a list first names it.
    virtual void useTextures(const SceneSheets& sheets) {}
    // Writes the frame drawn last as a PNG. Returns false with a reason a person can act on.
    virtual bool captureLastFrame(const std::filesystem::path& file, std::string& error) = 0;

    // Voices are numbered by the engine; one voice per audio source.
    virtual void playClip(int voice, const std::filesystem::path& clip, bool loop, float volume) = 0;
    virtual void stopVoice(int voice) = 0;
    virtual void pauseAudio(bool paused) = 0;

    virtual std::string platformName() const = 0;
    virtual void openUrl(std::string_view url) = 0;
    virtual void setCursorVisible(bool visible) = 0;
    // The per-application writable directory (not necessarily created yet).
    virtual std::filesystem::path preferencePath(std::string_view organisation, std::string_view application) = 0;
};

}  // namespace sky
