#pragma once
// Settings: a flat JSON object of texts (content/settings.json, or --settings FILE), where an
// environment variable SKYWRENCH_<KEY> (upper case, dots as underscores) overrides one value.
// Values are secrets as often as not (ad keys): nothing here logs them.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

class Settings {
public:
    // Throws std::runtime_error naming the file and key on a bad file.
    void load(const std::filesystem::path& file);
    void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    std::optional<std::string> get(std::string_view key) const;
    static std::string environmentName(std::string_view key);

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace sky
