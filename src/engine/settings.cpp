/*
 * Holds settings as text under their keys and lets the environment override them at lookup. load
 * adds a file's values to those already held, replacing equal keys, and get asks the environment
 * afresh on each call before it turns to the stored values.
 */
#include "engine/settings.hpp"

#include "engine/text.hpp"
#include "engine/text_file.hpp"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace sky {

void Settings::load(const std::filesystem::path& file) {
    auto in = openText(file, [](const std::string& m) { throw std::runtime_error(m); });
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::out_of_range& e) {
        throw std::runtime_error(file.string() + ": a number too large to read (" + shortText(e.what(), 200) + ")");
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": not valid JSON (" + shortText(e.what(), 200) + ")");
    }
    if (!j.is_object()) throw std::runtime_error(file.string() + ": expected an object of settings");
    for (const auto& [key, value] : j.items()) {
        // The key is named, never the value: values are secrets as often as not.
        if (value.is_string()) values_[key] = value.get<std::string>();
        else if (value.is_boolean()) values_[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number()) values_[key] = value.dump();
        else throw std::runtime_error(file.string() + ": " + shortText(key) + ": expected a text, number or true/false");
    }
}

std::string Settings::environmentName(std::string_view key) {
    std::string name = "SKYWRENCH_";
    // "ads.key" gives SKYWRENCH_ADS_KEY, and "ads_key" gives the same name, so one variable
    // overrides both. The cast matters because isalnum is undefined for negative char values.
    for (char c : key) name += (std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_');
    return name;
}

std::optional<std::string> Settings::get(std::string_view key) const {
    // A variable that is set but empty still counts and gives an empty text; only an unset one
    // falls through to the stored value.
    if (const char* env = std::getenv(environmentName(key).c_str())) return std::string(env);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace sky
