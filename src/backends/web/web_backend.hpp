#pragma once
// The browser: WebGL drawing on the page's canvas, Web Audio, touch and mouse, a hidden page
// as lost focus, links in a new tab, screenshots as downloads, and a data folder kept in the
// browser's storage. The page that hosts it is described in README.md beside this file.
#include <memory>
#include <string>

#include "backends/web/canvas_screen.hpp"
#include "engine/backend.hpp"

namespace sky::web {

struct WebOptions {
    std::string canvas = "#canvas";
    // False runs the loop flat out (the simulator in a page): no sound, and a picture at most
    // once per animation frame.
    bool realtime = true;
    std::string dataDir = "/data";        // mounted on the browser's storage by the page's loader
    std::string soundsDir = "/assets/sounds";  // decoded ahead of their first play
};

// The engine's parts, and the screen among them once more, typed, for the page's loop: it
// waits with a frame whose sheets are still being decoded (CanvasScreen::waitingForSheets).
struct WebBackend {
    Backend backend;
    std::shared_ptr<CanvasScreen> screen;
};

// Throws std::runtime_error with a reason for the player when the page cannot show the game.
WebBackend makeWebBackend(const WebOptions& options);

}  // namespace sky::web
