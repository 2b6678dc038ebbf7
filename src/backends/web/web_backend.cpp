#include "backends/web/web_backend.hpp"

#include "backends/web/gl_renderer.hpp"
#include "backends/web/page.hpp"
#include "backends/web/web_audio.hpp"
#include "backends/web/web_input.hpp"

namespace sky::web {

namespace {

class WebBackend final : public Backend {
public:
    explicit WebBackend(const WebOptions& options)
        : options_(options),
          renderer_(options.canvas),
          audio_(options.realtime),
          input_(
              options.canvas,
              [this](bool visible) {
                  // No animation frames come while hidden: quiet now, and keep what was saved.
                  if (!visible) {
                      audio_.pause(true);
                      syncDataSoon();
                  }
              },
              [this] { resumeAudio(); }) {
        audio_.preload(options.soundsDir);
    }

    std::string_view name() const override { return "web"; }
    // What the game may use: the canvas within the safe-area insets. The renderer fits the view
    // there and draws the world beneath the insets too; touches come moved by the insets' corner.
    Vec2 screenSize() const override {
        const Vec2 canvas = renderer_.outputSize();
        const sdl::Insets in = screenInsets(options_.canvas.c_str());
        return {canvas.x - in.left - in.right, canvas.y - in.top - in.bottom};
    }
    void pollEvents(std::vector<InputEvent>& out) override { input_.poll(out); }

    bool realtime() const override { return options_.realtime; }
    double seconds() const override { return nowSeconds(); }
    // The browser calls the step from its animation frame; there is nothing to wait for.
    void sleepUntil(double) override {}

    // Flat out, many frames run per animation frame; only the last picture would be seen.
    bool draws() const override { return options_.realtime || seconds() - lastDraw_ >= 1.0 / 60; }
    void draw(const DrawList& list) override {
        renderer_.draw(list);
        lastDraw_ = seconds();
        announceFirstFrame();
    }
    void useTextures(const SceneSheets& sheets) override {
        std::vector<std::string> files = sheets.shown;
        files.insert(files.end(), sheets.hidden.begin(), sheets.hidden.end());
        renderer_.useSheets(files);
    }
    bool waitingForSheets() {
        const bool waiting = renderer_.waitingForSheets();
        if (!waiting) announceFirstFrame();
        return waiting;
    }
    bool captureLastFrame(const std::filesystem::path& file, std::string& error) override {
        if (!renderer_.drawn()) {
            error = "no frame has been drawn yet";
            return false;
        }
        if (renderer_.waitingForSheets()) {
            error = "the frame still waits for its pictures to be decoded";
            return false;
        }
        error = saveCanvasPng(file.string());
        if (!error.empty()) return false;
        syncDataSoon();
        return true;
    }

    void playClip(int voice, const std::filesystem::path& clip, bool loop, float volume) override {
        audio_.play(voice, clip, loop, volume);
    }
    void stopVoice(int voice) override { audio_.stop(voice); }
    void pauseAudio(bool paused) override {
        paused_ = paused;
        audio_.pause(paused);
    }

    std::string platformName() const override { return "Web"; }
    // A run flat out is the simulator: a new tab would hide its page and so pause it.
    void openUrl(std::string_view url) override {
        if (options_.realtime) openInNewTab(url);
    }
    void setCursorVisible(bool) override {}
    std::filesystem::path preferencePath(std::string_view, std::string_view) override { return options_.dataDir; }

private:
    void announceFirstFrame() {
        if (!ready_ && renderer_.drawn()) {
            ready_ = true;
            pageReady();
        }
    }
    void resumeAudio() {
        if (!paused_) audio_.pause(false);
    }

    WebOptions options_;
    Renderer renderer_;
    Audio audio_;
    Input input_;
    double lastDraw_ = -1;
    bool ready_ = false;
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<Backend> makeWebBackend(const WebOptions& options) { return std::make_unique<WebBackend>(options); }

bool waitingForSheets(Backend& backend) {
    auto* web = dynamic_cast<WebBackend*>(&backend);
    return web && web->waitingForSheets();
}

}  // namespace sky::web
