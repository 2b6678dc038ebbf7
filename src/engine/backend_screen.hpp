#pragma once
// The backend's screen: it draws a sorted list of quads, keeps the last picture for a capture,
// and may prepare a scene's sprite sheets before they are first drawn.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/math.hpp"

namespace sky {

// The image files (as in DrawList::textures) a scene draws: those of the objects it shows as it
// loads first, each once, then those of its hidden objects that no shown one shares.
struct SceneSheets {
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
    friend bool operator==(const SceneSheets&, const SceneSheets&) = default;
};

// What the camera shows: the world rectangle that must stay visible (the safe area) and the
// colour behind everything. The screen fits the safe area into its window and letterboxes.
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
    // the colour's alpha: the screen may draw it without blending and skip what it hides.
    bool opaque = false;
};

struct DrawList {
    View view;
    std::vector<std::string> textures;  // image files, by index, relative to the content folder
    std::vector<Quad> quads;            // back to front
};

class Screen {
public:
    virtual ~Screen() = default;
    // In pixels, for the camera's screen-to-world conversion.
    virtual Vec2 size() const = 0;
    // False for a screen that shows nothing, so the engine need not build the list.
    virtual bool draws() const { return true; }
    virtual void draw(const DrawList& list) = 0;
    // The sheets the scene just loaded draws, told before its first frame. A screen may decode
    // them ahead, off the drawing thread (the hidden ones after the first frame is shown), and
    // let go of the others; a file it was not told of must still draw when a list first names it.
    virtual void useTextures(const SceneSheets&) {}
    // Writes the frame drawn last as a PNG. Returns false with a reason a person can act on.
    virtual bool captureLastFrame(const std::filesystem::path& file, std::string& error) = 0;
};

}  // namespace sky
