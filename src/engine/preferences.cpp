#include "engine/preferences.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace sky {

std::optional<bool> parseSwitch(std::string_view text) {
    std::string t(text);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (t == "on" || t == "true" || t == "yes" || t == "1") return true;
    if (t == "off" || t == "false" || t == "no" || t == "0") return false;
    return std::nullopt;
}

Preferences::Preferences(std::filesystem::path file, std::map<std::string, bool, std::less<>> defaults, Report report)
    : file_(std::move(file)), defaults_(std::move(defaults)), report_(std::move(report)) {}

void Preferences::load() {
    if (loaded_) return;
    loaded_ = true;
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        repair("not found; using the defaults");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        // Keep what was there for whoever wants to look at it.
        std::error_code ec;
        std::filesystem::path aside = file_;
        aside += ".broken";
        std::filesystem::rename(file_, aside, ec);
        repair(std::string("is not a JSON object of on/off values; using the defaults") +
               (ec ? "" : " (the old file is kept as " + aside.filename().string() + ")"));
        return;
    }
    values_ = std::move(j);
    std::string bad;
    for (const auto& [name, value] : defaults_) {
        if (!values_.contains(name)) {
            values_[name] = value;
            bad += (bad.empty() ? "" : ", ") + name + " missing";
        } else if (!values_[name].is_boolean()) {
            values_[name] = value;
            bad += (bad.empty() ? "" : ", ") + name + " not true/false";
        }
    }
    if (!bad.empty()) repair(bad + "; those take their defaults");
}

void Preferences::repair(const std::string& why) {
    for (const auto& [name, value] : defaults_)
        if (!values_.contains(name) || !values_[name].is_boolean()) values_[name] = value;
    const bool written = save();
    if (report_)
        report_("preferences " + file_.string() + ": " + why + (written ? "; the file was written afresh" : ""));
}

bool Preferences::get(std::string_view name) {
    load();
    auto it = values_.find(name);
    return it == values_.end() || !it->is_boolean() || it->get<bool>();
}

void Preferences::set(std::string_view name, bool on) {
    load();
    values_[std::string(name)] = on;
    save();
}

bool Preferences::save() {
    // A new file beside the old one, renamed over it only once it is whole: a crash or a full
    // disk in the middle leaves the last good file in place.
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path temporary = file_;
    temporary += ".new";
    auto fail = [&](const std::string& what) {
        std::filesystem::remove(temporary, ec);
        if (report_) report_("preferences " + file_.string() + ": cannot be written (" + what + ")");
        return false;
    };
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot create " + temporary.string());
        out << values_.dump(2) << '\n';
        out.flush();
        if (!out) return fail("writing " + temporary.string() + " failed");
        out.close();
        if (out.fail()) return fail("closing " + temporary.string() + " failed");
    }
    std::filesystem::rename(temporary, file_, ec);
    if (ec) return fail("renaming " + temporary.string() + ": " + ec.message());
    return true;
}

}  // namespace sky
