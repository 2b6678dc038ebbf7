#pragma once
// The browser: WebGL drawing on the page's canvas, Web Audio, touch and mouse, a hidden page
// as lost focus, links in a new tab, screenshots as downloads, and a data folder kept in the
// browser's storage. The page that hosts it is described in README.md beside this file.
#include <memory>
#include <string>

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

// Throws std::runtime_error with a reason for the player when the page cannot show the game.
std::unique_ptr<Backend> makeWebBackend(const WebOptions& options);

// True while the last frame waits for sheets the browser is still decoding (nothing blocks
// in a page); once they are all there it is drawn and this is false. The run should wait
// with it, as the desktop's first draw waits for its decode. False for other backends.
bool waitingForSheets(Backend& backend);

}  // namespace sky::web
