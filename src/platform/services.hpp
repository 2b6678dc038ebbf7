#pragma once
// What the running platform offers the game besides the scene: quitting, URLs, the
// application's identity and data directory, screen capture, keys and the cursor, settings.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/game_state.hpp"

namespace sky {

enum class Key { escape };

enum class LogLevel { info, warning, error };

class Platform {
public:
    virtual ~Platform() = default;
    // "Android", "Linux", "Windows", ... (a flag can set it for tests).
    virtual std::string platformName() const = 0;
    virtual void quit() = 0;
    virtual void openUrl(std::string_view url) = 0;
    virtual std::string applicationIdentifier() const = 0;
    // The writable per-application directory, created when missing.
    virtual std::filesystem::path persistentDataPath() = 0;
    // Captures the next frame drawn into a PNG file of that name in the persistent-data
    // directory, replacing any earlier file. Failures are logged by the engine.
    virtual void captureScreenshot(std::string_view fileName) = 0;
    // Appends one whole line (given without its newline) to a file of that name in the
    // persistent-data directory, or nothing at all when the disk is full or the folder cannot
    // be written. The engine logs the first failure of a file, not every one after it.
    virtual bool appendLine(std::string_view fileName, std::string_view line) = 0;
    virtual bool keyHeld(Key key) const = 0;
    virtual void setCursorVisible(bool visible) = 0;
    // A line of the game's log (the trace's `log` event).
    virtual void log(LogLevel level, std::string_view text) = 0;
    // A value of the settings file (environment variables override single values).
    virtual std::optional<std::string> setting(std::string_view key) const = 0;
    // The player's on/off switches ("music", "sounds", "assist"), kept in the data folder across runs.
    // Switching "music" or "sounds" off silences that channel at once.
    virtual bool preference(std::string_view name) = 0;
    virtual void setPreference(std::string_view name, bool on) = 0;
    // A number in [0, n) from the run's draws: the same course for the same seed, so a seeded
    // run replays the same; a player's game is seeded afresh at each start.
    virtual int randomBelow(int n) = 0;
    // Seconds on the clock a person feels, from any start: the device's own in a window or a
    // browser, even when slow frames make the game's clock fall behind it; the simulated clock in
    // the simulator, whose runs must replay the same. What a person times is measured on it.
    virtual double feltSeconds() const = 0;
    // The build's version, for example "1.0.0+d601c7b"; empty when the app did not say.
    virtual std::string buildVersion() const = 0;
    // The grown-ups' door in the trace: `op` open, passed or refused; `door` what it guards;
    // `reason` why it was refused; `question` the picture of the sum it asks, when it opens.
    virtual void recordGate(std::string_view op, std::string_view door, std::string_view reason,
                            std::string_view question) = 0;
    // Records a service request (ads, analytics) in the trace.
    virtual void recordAd(std::string_view network, std::string_view op) = 0;
    virtual void recordAnalytics(std::string_view op, std::string_view status, std::string_view name,
                                 std::optional<int> score) = 0;

    // Where the game keeps its singletons for the life of this engine. There is no process-wide
    // "current" engine: code reaches this engine's state through the platform it was given.
    virtual GameState& gameState() = 0;
};

}  // namespace sky
