#pragma once
// What the backend asks of the page and the browser: the page's hooks (first frame drawn,
// fatal error, end of a run), a new tab, a download, and the persistent data folder's sync.
#include <string>
#include <string_view>

#include "backends/sdl/view_fit.hpp"

namespace sky::web {

// Module['skyReady']() once the first frame is on screen.
void pageReady();
// Module['skyError'](message) for anything that stops the game; also on standard error.
void pageError(std::string_view message);
// Module['skyExit'](code) when a run with an end (autoplay, monkey, --seconds) is over.
void pageExit(int code);

void openInNewTab(std::string_view url);
// The canvas as drawn this frame, as a PNG: written to `file` and offered as a download
// named after it. Empty on success, else the reason.
std::string saveCanvasPng(const std::string& file);
// Copies the data folder to the browser's storage (IndexedDB), soon, once for many writes.
void syncDataSoon();

// The canvas' drawing-buffer size in pixels, and its size on the page in CSS pixels.
void canvasSizes(const char* selector, double& pixelWidth, double& pixelHeight, double& cssWidth, double& cssHeight);
double nowSeconds();

// The screen's safe-area insets (notch, rounded corners, home indicator) as the page reads them
// (Module['skyInsets'], CSS pixels: left, top, right, bottom), in the canvas' pixels. Each is
// at most a fifth of the canvas across it; anything else the page says counts as none.
sdl::Insets screenInsets(const char* canvasSelector);

}  // namespace sky::web
