/*
 * Hands frames to the renderer and reports the first one to the page. The renderer may keep a list
 * back while sheets decode, so both draw and waitingForSheets check whether that first frame has
 * landed.
 */
#include "backends/web/canvas_screen.hpp"

#include <vector>

#include "backends/web/page.hpp"

namespace sky::web {

CanvasScreen::CanvasScreen(std::string canvas, bool realtime)
    : canvas_(std::move(canvas)), realtime_(realtime), renderer_(canvas_) {}

Vec2 CanvasScreen::size() const {
    const Vec2 canvas = renderer_.outputSize();
    const sdl::Insets in = screenInsets(canvas_.c_str());
    return {canvas.x - in.left - in.right, canvas.y - in.top - in.bottom};
}

// lastDraw_ starts at -1, so the first picture passes even at clock zero.
bool CanvasScreen::draws() const { return realtime_ || nowSeconds() - lastDraw_ >= 1.0 / 60; }

void CanvasScreen::draw(const DrawList& list) {
    renderer_.draw(list);
    lastDraw_ = nowSeconds();
    announceFirstFrame();
}

void CanvasScreen::useTextures(const SceneSheets& sheets) {
    // Decodes start in list order, so shown sheets go ahead of hidden ones.
    std::vector<std::string> files = sheets.shown;
    files.insert(files.end(), sheets.hidden.begin(), sheets.hidden.end());
    renderer_.useSheets(files);
}

bool CanvasScreen::waitingForSheets() {
    const bool waiting = renderer_.waitingForSheets();
    if (!waiting) announceFirstFrame();
    return waiting;
}

bool CanvasScreen::captureLastFrame(const std::filesystem::path& file, std::string& error) {
    if (!renderer_.drawn()) {
        error = "no frame has been drawn yet";
        return false;
    }
    // drawn() stays true after an earlier frame, so a newer one kept back needs its own check;
    // this call may also draw it.
    if (renderer_.waitingForSheets()) {
        error = "the frame still waits for its pictures to be decoded";
        return false;
    }
    error = saveCanvasPng(file.string());
    if (!error.empty()) return false;
    syncDataSoon();
    return true;
}

void CanvasScreen::announceFirstFrame() {
    if (!ready_ && renderer_.drawn()) {
        ready_ = true;
        pageReady();
    }
}

}  // namespace sky::web
