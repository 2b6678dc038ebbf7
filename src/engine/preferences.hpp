#pragma once
// The player's on/off switches (music, sounds, ...), kept in a small JSON file in the data
// folder so that a parent's choice survives a restart.
//
// What the file may hold: one flat object of true/false values, at most kMaxPreferencesBytes.
// The switches this build knows are kept; a switch it does not know (an older or newer build
// may own it) is kept too if its name is short and it is true/false, up to kMaxForeignSwitches
// of them; anything else (a text, a number, a list or object nested however deep) is dropped,
// and one line names what went. So the rewritten file stays flat and small whatever was read.
//
// A missing or broken file is not an error the player can do anything about: the switches
// take their defaults, one line says what happened, and the file is written afresh. A file
// that is not such an object is first moved aside (".broken") so that nothing is lost. A file
// that is there but cannot be read (no permission, or no regular file at all: a FIFO, a
// folder, a device) is never touched: the switches take their defaults for this run only, and
// nothing is written.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sky {

inline constexpr std::size_t kMaxPreferencesBytes = 64 * 1024;
inline constexpr std::size_t kMaxForeignSwitches = 32;
inline constexpr std::size_t kMaxSwitchNameBytes = 64;

class Preferences {
public:
    using Report = std::function<void(std::string_view)>;

    // `defaults`: every switch this build knows, with its value when the file has none. An
    // empty `file` (no data folder) keeps the switches for this run only, and reads nothing.
    Preferences(std::filesystem::path file, std::map<std::string, bool, std::less<>> defaults, Report report);

    // Reads the file (once; later calls do nothing). Every switch has a value afterwards.
    void load();
    bool loaded() const { return loaded_; }

    // A switch this build does not know reads as on.
    bool get(std::string_view name);
    // Changes the switch and writes the file; a failed write is reported and the switch
    // still holds its new value for this run. A file that could not be read is not written.
    void set(std::string_view name, bool on);

    // False once the file was found but could not be read: this run leaves it alone.
    bool writable() const { return writable_; }

    const std::filesystem::path& file() const { return file_; }

private:
    bool save();
    void repair(const std::string& why);
    void moveAside(std::string why);
    void take(const nlohmann::json& object);

    std::filesystem::path file_;
    std::map<std::string, bool, std::less<>> defaults_;
    Report report_;
    std::map<std::string, bool, std::less<>> values_;
    bool loaded_ = false;
    bool writable_ = true;
    bool toldNotWritten_ = false;
};

// "on"/"off" (also true/false, yes/no, 1/0), any case; anything else is nothing.
std::optional<bool> parseSwitch(std::string_view text);

}  // namespace sky
