#pragma once
// The browser's screen: WebGL on the page's canvas, within the screen's safe-area insets. The
// page's loop holds it as well as the engine does, to ask whether the frame waits for sheets.
#include <filesystem>
#include <string>

#include "backends/web/gl_renderer.hpp"
#include "engine/backend_screen.hpp"

namespace sky::web {

class CanvasScreen final : public sky::Screen {
public:
    // `realtime` false: flat out, many frames run per animation frame and only the last picture
    // would be seen, so a picture is drawn at most once per 1/60 s of wall time.
    CanvasScreen(std::string canvas, bool realtime);

    // What the game may use: the canvas within the safe-area insets. The renderer fits the view
    // there and draws the world beneath the insets too; touches come moved by the insets' corner.
    Vec2 size() const override;
    bool draws() const override;
    void draw(const DrawList& list) override;
    void useTextures(const SceneSheets& sheets) override;
    bool captureLastFrame(const std::filesystem::path& file, std::string& error) override;

    // True while the last frame waits for sheets the browser is still decoding (nothing blocks
    // in a page); once they are all there it is drawn and this is false. The run should wait
    // with it, as the desktop's first draw waits for its decode.
    bool waitingForSheets();

private:
    // The page hears once, when the first frame is on the canvas.
    void announceFirstFrame();

    std::string canvas_;
    bool realtime_;
    Renderer renderer_;
    double lastDraw_ = -1;
    bool ready_ = false;
};

}  // namespace sky::web
