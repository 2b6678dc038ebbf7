#include "backends/web/web_backend.hpp"

#include "backends/web/page.hpp"
#include "backends/web/web_audio.hpp"
#include "backends/web/web_input.hpp"

namespace sky::web {

namespace {

class PageSound final : public SoundOutput {
public:
    explicit PageSound(bool enabled) : audio_(enabled) {}

    void preload(const std::filesystem::path& folder) { audio_.preload(folder); }
    void play(const SoundList& sounds) override { playInOrder(sounds, audio_); }
    void pause(bool paused) override {
        paused_ = paused;
        audio_.pause(paused);
    }
    // No animation frames come while hidden, so the game cannot be the one to quieten it.
    void pageHidden() { audio_.pause(true); }
    // A touch may be what the browser waits for to let sound start; a game that is paused
    // itself stays quiet.
    void gesture() {
        if (!paused_) audio_.pause(false);
    }

private:
    Audio audio_;
    bool paused_ = false;
};

class PageInput final : public InputSource {
public:
    PageInput(const std::string& canvas, const std::shared_ptr<PageSound>& sound)
        : input_(
              canvas,
              [sound](bool visible) {
                  // Quiet now, and keep what was saved.
                  if (!visible) {
                      sound->pageHidden();
                      syncDataSoon();
                  }
              },
              [sound] { sound->gesture(); }) {}

    void pollEvents(std::vector<InputEvent>& out) override { input_.poll(out); }

private:
    Input input_;
};

class PageClock final : public Clock {
public:
    explicit PageClock(bool realtime) : realtime_(realtime) {}
    bool realtime() const override { return realtime_; }
    double seconds() const override { return nowSeconds(); }
    // The browser calls the step from its animation frame; there is nothing to wait for.
    void sleepUntil(double) override {}

private:
    bool realtime_;
};

class BrowserHost final : public Host {
public:
    BrowserHost(bool realtime, std::string dataDir) : realtime_(realtime), dataDir_(std::move(dataDir)) {}
    std::string platformName() const override { return "Web"; }
    // A run flat out is the simulator: a new tab would hide its page and so pause it.
    void openUrl(std::string_view url) override {
        if (realtime_) openInNewTab(url);
    }
    void setCursorVisible(bool) override {}
    std::filesystem::path preferencePath(std::string_view, std::string_view) override { return dataDir_; }

private:
    bool realtime_;
    std::string dataDir_;
};

}  // namespace

WebBackend makeWebBackend(const WebOptions& options) {
    auto screen = std::make_shared<CanvasScreen>(options.canvas, options.realtime);
    auto sound = std::make_shared<PageSound>(options.realtime);
    auto input = std::make_shared<PageInput>(options.canvas, sound);
    sound->preload(options.soundsDir);
    return {.backend = {.clock = std::make_shared<PageClock>(options.realtime),
                        .input = std::move(input),
                        .screen = screen,
                        .sound = std::move(sound),
                        .host = std::make_shared<BrowserHost>(options.realtime, options.dataDir)},
            .screen = screen};
}

}  // namespace sky::web
