#pragma once
// The player's on/off switches (music, sounds, ...), kept in a small JSON file in the data
// folder so that a parent's choice survives a restart. Keys this build does not know are kept
// as they are when the file is rewritten: an older or newer build may own them.
//
// A missing or broken file is not an error the player can do anything about: the switches
// take their defaults, one line says what happened, and the file is written afresh. A file
// that is not JSON at all is first moved aside (".broken") so that nothing is lost.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sky {

class Preferences {
public:
    using Report = std::function<void(std::string_view)>;

    // `defaults`: every switch this build knows, with its value when the file has none.
    Preferences(std::filesystem::path file, std::map<std::string, bool, std::less<>> defaults, Report report);

    // Reads the file (once; later calls do nothing). Every switch has a value afterwards.
    void load();
    bool loaded() const { return loaded_; }

    // A switch this build does not know reads as on.
    bool get(std::string_view name);
    // Changes the switch and writes the file; a failed write is reported and the switch
    // still holds its new value for this run.
    void set(std::string_view name, bool on);

    const std::filesystem::path& file() const { return file_; }

private:
    bool save();
    void repair(const std::string& why);

    std::filesystem::path file_;
    std::map<std::string, bool, std::less<>> defaults_;
    Report report_;
    nlohmann::json values_ = nlohmann::json::object();
    bool loaded_ = false;
};

// "on"/"off" (also true/false, yes/no, 1/0), any case; anything else is nothing.
std::optional<bool> parseSwitch(std::string_view text);

}  // namespace sky
