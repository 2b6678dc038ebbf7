#include "backends/sdl/sdl_backend.hpp"

#include <SDL.h>

#include <cmath>

#include "backends/sdl/sdl_audio.hpp"
#include "backends/sdl/sdl_handles.hpp"
#include "backends/sdl/sdl_input.hpp"
#include "backends/sdl/sdl_renderer.hpp"

namespace sky {

namespace {

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(const SdlOptions& options)
        : realtime_(!options.offscreen),
          renderer_(options),
          audio_(options.assetsRoot),
          start_(SDL_GetPerformanceCounter()),
          ticksPerSecond_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

    std::string_view name() const override { return "sdl"; }
    Vec2 screenSize() const override { return renderer_.outputSize(); }

    void pollEvents(std::vector<InputEvent>& out) override {
        const sdl::PointerSpace space = pointerSpace();
        SDL_Event event;
        while (SDL_PollEvent(&event)) input_.translate(event, space, out);
    }

    bool realtime() const override { return realtime_; }

    double seconds() const override {
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) / ticksPerSecond_;
    }

    void sleepUntil(double when) override {
        const double remaining = when - seconds();
        if (remaining >= 0.001) SDL_Delay(static_cast<Uint32>(std::floor(remaining * 1000)));
    }

    void draw(const DrawList& list) override { renderer_.draw(list); }
    void useTextures(const SceneSheets& sheets) override { renderer_.useTextures(sheets); }
    bool captureLastFrame(const std::filesystem::path& file, std::string& error) override {
        return renderer_.captureLastFrame(file, error);
    }

    void playClip(int voice, const std::filesystem::path& clip, bool loop, float volume) override {
        audio_.play(voice, clip, loop, volume);
    }
    void stopVoice(int voice) override { audio_.stop(voice); }
    void pauseAudio(bool paused) override { audio_.pause(paused); }

    std::string platformName() const override { return SDL_GetPlatform(); }

    void openUrl(std::string_view url) override {
        const std::string text(url);
        if (SDL_OpenURL(text.c_str()) != 0) sdl::logLine("cannot open " + text + ": " + sdl::sdlError());
    }

    void setCursorVisible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

    std::filesystem::path preferencePath(std::string_view organisation, std::string_view application) override {
        const sdl::SdlString path(SDL_GetPrefPath(std::string(organisation).c_str(), std::string(application).c_str()));
        if (!path) {
            sdl::logLine("no preference folder: " + sdl::sdlError());
            return {};
        }
        const std::string text(path.get());
        return std::filesystem::path(std::u8string(text.begin(), text.end()));
    }

private:
    // Asked at every poll: the window may have been resized or moved to a denser screen.
    sdl::PointerSpace pointerSpace() const {
        const Vec2 pixels = renderer_.outputSize();
        int width = 0, height = 0;
        SDL_GetWindowSize(&renderer_.window(), &width, &height);
        const Vec2 perPoint{width > 0 ? pixels.x / static_cast<float>(width) : 1.0f,
                            height > 0 ? pixels.y / static_cast<float>(height) : 1.0f};
        return {pixels, perPoint};
    }

    bool realtime_;
    sdl::Renderer renderer_;
    sdl::Audio audio_;
    sdl::InputTranslator input_;
    Uint64 start_;
    double ticksPerSecond_;
};

}  // namespace

std::unique_ptr<Backend> makeSdlBackend(const SdlOptions& options) { return std::make_unique<SdlBackend>(options); }

}  // namespace sky
