/*
 * Builds a backend whose parts do as little as their interfaces allow: the input adds no events,
 * the screen and sound drop what they are given, and sleeping returns at once. The parts share no
 * state, and makeHeadlessBackend only hands the screen its size and the host its platform name.
 * Only the clock and the preference folder ask the system for anything.
 */
#include "backends/headless/headless_backend.hpp"

#include <chrono>
#include <cstdlib>

namespace sky {

namespace {

// Flat out: the loop never waits, and the time it reads is only for the curious.
class FlatOutClock final : public Clock {
public:
    bool realtime() const override { return false; }
    double seconds() const override {
        using namespace std::chrono;
        // Counts from the steady clock's own starting point, so only the difference between two
        // readings means anything.
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    void sleepUntil(double) override {}
};

class NoInput final : public InputSource {
public:
    void pollEvents(std::vector<InputEvent>&) override {}
};

class NoScreen final : public Screen {
public:
    explicit NoScreen(Vec2 size) : size_(size) {}
    Vec2 size() const override { return size_; }
    bool draws() const override { return false; }
    void draw(const DrawList&) override {}
    bool captureLastFrame(const std::filesystem::path&, std::string& error) override {
        error = "the headless backend draws no pictures (run with --renderer software for captures)";
        return false;
    }

private:
    Vec2 size_;
};

class Silence final : public SoundOutput {
public:
    void play(const SoundList&) override {}
    void pause(bool) override {}
};

class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(std::string platformName) : platformName_(std::move(platformName)) {}
    std::string platformName() const override { return platformName_; }
    void openUrl(std::string_view) override {}
    void setCursorVisible(bool) override {}
    // An empty variable counts as unset. With XDG_DATA_HOME unset and HOME=/home/user, the result
    // is /home/user/.local/share, then the organisation, then the application. The folder is only
    // named here, not created.
    std::filesystem::path preferencePath(std::string_view organisation, std::string_view application) override {
        const char* data = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        std::filesystem::path base;
        if (data && *data) base = data;
        else if (home && *home) base = std::filesystem::path(home) / ".local" / "share";
        else {
            // The last resort; an unusable TMPDIR leaves no folder, which the engine reports.
            std::error_code ec;
            base = std::filesystem::temp_directory_path(ec);
            // An empty path tells the caller that no folder was found, without an exception.
            if (ec) return {};
        }
        return base / std::string(organisation) / std::string(application);
    }

private:
    std::string platformName_;
};

}  // namespace

Backend makeHeadlessBackend(HeadlessOptions options) {
    return {.clock = std::make_shared<FlatOutClock>(),
            .input = std::make_shared<NoInput>(),
            .screen = std::make_shared<NoScreen>(options.screen),
            .sound = std::make_shared<Silence>(),
            .host = std::make_shared<HeadlessHost>(std::move(options.platformName))};
}

}  // namespace sky
