/*
 * Fits the SDL renderer, audio, input translator and clock to the engine's interfaces, and
 * makeSdlBackend builds one of each. Most calls are passed straight on. Input is the exception
 * that needs another part: at each poll it asks the screen for its current sizes to place the
 * pointer, so the two share ownership of the screen.
 */
#include "backends/sdl/sdl_backend.hpp"

#include <SDL.h>

#include <cmath>

#include "backends/sdl/sdl_audio.hpp"
#include "backends/sdl/sdl_handles.hpp"
#include "backends/sdl/sdl_input.hpp"
#include "backends/sdl/sdl_renderer.hpp"

namespace sky {

namespace {

class WindowScreen final : public Screen {
public:
    explicit WindowScreen(const SdlOptions& options) : renderer_(options) {}

    Vec2 size() const override { return renderer_.outputSize(); }
    void draw(const DrawList& list) override { renderer_.draw(list); }
    void useTextures(const SceneSheets& sheets) override { renderer_.useTextures(sheets); }
    bool captureLastFrame(const std::filesystem::path& file, std::string& error) override {
        return renderer_.captureLastFrame(file, error);
    }

    // Asked at every poll: the window may have been resized or moved to a denser screen.
    sdl::PointerSpace pointerSpace() const {
        // The output is measured in pixels and the window in screen coordinates, which differ on a
        // dense screen. An output of 2560x1440 in a 1280x720 window gives 2 pixels per point, so a
        // mouse at x 100 lands on pixel 200.
        const Vec2 pixels = renderer_.outputSize();
        int width = 0, height = 0;
        SDL_GetWindowSize(&renderer_.window(), &width, &height);
        // A window side of 0 falls back to a scale of 1 to avoid dividing by zero.
        const Vec2 perPoint{width > 0 ? pixels.x / static_cast<float>(width) : 1.0f,
                            height > 0 ? pixels.y / static_cast<float>(height) : 1.0f};
        return {pixels, perPoint};
    }

private:
    sdl::Renderer renderer_;
};

// The window's events, with pointers in the window's drawable pixels.
class WindowInput final : public InputSource {
public:
    explicit WindowInput(std::shared_ptr<const WindowScreen> screen) : screen_(std::move(screen)) {}

    void pollEvents(std::vector<InputEvent>& out) override {
        // Read once before the loop, so events drained in the same poll share one scale, even when
        // a resize is among them.
        const sdl::PointerSpace space = screen_->pointerSpace();
        SDL_Event event;
        while (SDL_PollEvent(&event)) input_.translate(event, space, out);
    }

private:
    // Shared ownership keeps the window alive for as long as the input may ask for its size.
    std::shared_ptr<const WindowScreen> screen_;
    sdl::InputTranslator input_;
};

class MixerOutput final : public SoundOutput {
public:
    explicit MixerOutput(std::filesystem::path assetsRoot) : audio_(std::move(assetsRoot)) {}

    void play(const SoundList& sounds) override { playInOrder(sounds, audio_); }
    void pause(bool paused) override { audio_.pause(paused); }

private:
    sdl::Audio audio_;
};

// Seconds count from the clock's construction, not from any calendar time.
class CounterClock final : public Clock {
public:
    explicit CounterClock(bool realtime)
        : realtime_(realtime),
          start_(SDL_GetPerformanceCounter()),
          ticksPerSecond_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

    bool realtime() const override { return realtime_; }
    double seconds() const override {
        // The ticks are subtracted as integers before the conversion, so a large counter value
        // costs no precision.
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) / ticksPerSecond_;
    }
    void sleepUntil(double when) override {
        const double remaining = when - seconds();
        // Rounds down to whole milliseconds: 0.0167 s left sleeps 16 ms, and the request itself
        // falls short by less than one. A time already past gives a negative remainder, which must
        // not reach the unsigned conversion.
        if (remaining >= 0.001) SDL_Delay(static_cast<Uint32>(std::floor(remaining * 1000)));
    }

private:
    bool realtime_;
    Uint64 start_;
    double ticksPerSecond_;
};

class DesktopHost final : public Host {
public:
    std::string platformName() const override { return SDL_GetPlatform(); }

    void openUrl(std::string_view url) override {
        // A string_view need not end in a null character, which SDL requires.
        const std::string text(url);
        if (SDL_OpenURL(text.c_str()) != 0) sdl::logLine("cannot open " + text + ": " + sdl::sdlError());
    }

    void setCursorVisible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

    std::filesystem::path preferencePath(std::string_view organisation, std::string_view application) override {
        // SDL allocates this string, and the handle gives it back through SDL_free.
        const sdl::SdlString path(SDL_GetPrefPath(std::string(organisation).c_str(), std::string(application).c_str()));
        if (!path) {
            sdl::logLine("no preference folder: " + sdl::sdlError());
            return {};
        }
        const std::string text(path.get());
        // SDL returns UTF-8. Going through u8string says so to the path, where a plain char string
        // would be read in the platform's own narrow encoding.
        return std::filesystem::path(std::u8string(text.begin(), text.end()));
    }
};

}  // namespace

Backend makeSdlBackend(const SdlOptions& options) {
    // The window first, as its failure is the one that stops the game; then the sound.
    auto screen = std::make_shared<WindowScreen>(options);
    auto sound = std::make_shared<MixerOutput>(options.assetsRoot);
    // An offscreen run gets a clock that reports realtime() as false.
    auto clock = std::make_shared<CounterClock>(!options.offscreen);
    return {.clock = std::move(clock),
            .input = std::make_shared<WindowInput>(screen),
            .screen = screen,
            .sound = std::move(sound),
            .host = std::make_shared<DesktopHost>()};
}

}  // namespace sky
