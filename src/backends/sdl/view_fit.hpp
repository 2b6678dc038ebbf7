#pragma once
// Where the camera's view lands in a window: the safe area is scaled as large as it fits
// with its aspect kept and centred; on the long side of the window more world shows. Insets
// (a phone's notch, rounded corners, home indicator) keep the safe area out of the screen's
// edges; the world is still drawn beneath them.
#include "engine/backend_screen.hpp"

namespace sky::sdl {

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(PixelRect, PixelRect) = default;
};

struct ViewFit {
    float scale = 1;     // pixels per world unit
    Vec2 worldCenter;    // the view's centre, in world units
    Vec2 screenCenter;   // the same point, in pixels
    PixelRect safeArea;  // the safe area on screen; outside it is letterbox

    // World y points up, screen y down.
    Vec2 toScreen(Vec2 world) const {
        return {screenCenter.x + (world.x - worldCenter.x) * scale,
                screenCenter.y - (world.y - worldCenter.y) * scale};
    }
};

// Pixels along each edge of the screen that the safe area keeps clear of.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(Insets, Insets) = default;
};

ViewFit fitView(const View& view, Vec2 screenSize, Insets insets = {});

}  // namespace sky::sdl
