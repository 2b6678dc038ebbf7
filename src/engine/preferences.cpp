#include "engine/preferences.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>

#include "engine/file_write.hpp"
#include "engine/text.hpp"
#include "engine/text_file.hpp"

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
    if (file_.empty()) {
        // No data folder: the engine has said so; the switches live for this run only.
        writable_ = false;
        toldNotWritten_ = true;
        values_ = {defaults_.begin(), defaults_.end()};
        return;
    }
    // What a run killed in the middle of a save left; the file itself is whole either way.
    removeLeftovers(file_);
    FileRead read = readRegularFile(file_, kMaxPreferencesBytes);
    switch (read.status) {
        case FileRead::Status::read: break;
        case FileRead::Status::missing: return repair("not found; using the defaults");
        case FileRead::Status::tooLarge: return moveAside(read.problem);
        case FileRead::Status::notAFile:
        case FileRead::Status::unreadable:
            // The grown-ups' choices may well be in there: left as it is, and nothing written.
            writable_ = false;
            values_ = {defaults_.begin(), defaults_.end()};
            if (report_)
                report_("preferences " + file_.string() + ": " + read.problem +
                        "; using the defaults for this run, and the file is left as it is");
            return;
    }
    // Only the top object's own values are kept (the parser walks the nesting without
    // recursion, and nothing below the first level is ever built): a value that nests is not a
    // switch, and is dropped by name like any other that is not one.
    const auto topLevelOnly = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth <= 1; };
    const nlohmann::json j = nlohmann::json::parse(read.bytes, topLevelOnly, false);
    if (j.is_discarded() || !j.is_object()) return moveAside("is not a JSON object of on/off values");
    take(j);
}

void Preferences::take(const nlohmann::json& object) {
    std::string bad;
    const auto note = [&](const std::string& what) { bad += (bad.empty() ? "" : ", ") + what; };
    for (const auto& [name, value] : defaults_) {
        const auto it = object.find(name);
        if (it == object.end()) note(name + " missing");
        else if (!it->is_boolean()) note(name + " not true/false");
        values_[name] = it != object.end() && it->is_boolean() ? it->get<bool>() : value;
    }
    std::vector<std::string> dropped;
    std::size_t foreign = 0;
    for (const auto& [name, value] : object.items()) {
        if (defaults_.count(name)) continue;
        if (value.is_boolean() && name.size() <= kMaxSwitchNameBytes && foreign < kMaxForeignSwitches) {
            values_[name] = value.get<bool>();
            ++foreign;
        } else {
            dropped.push_back(name);
        }
    }
    if (!bad.empty()) bad += "; those take their defaults";
    if (!dropped.empty()) {
        std::string names;
        for (std::size_t i = 0; i < dropped.size() && i < 5; ++i) {
            if (i) names += ", ";
            names += '"';
            names += shortText(dropped[i], 40);
            names += '"';
        }
        if (dropped.size() > 5) names += " and " + std::to_string(dropped.size() - 5) + " more";
        bad += (bad.empty() ? "" : "; ") + ("unknown keys dropped: " + names +
                                            " (only true/false switches with short names are kept, at most " +
                                            std::to_string(kMaxForeignSwitches) + " this build does not know)");
    }
    if (!bad.empty()) repair(bad);
}

void Preferences::moveAside(std::string why) {
    // Keep what was there for whoever wants to look at it.
    std::error_code ec;
    std::filesystem::path aside = file_;
    aside += ".broken";
    std::filesystem::rename(file_, aside, ec);
    values_.clear();
    repair(why + "; using the defaults" + (ec ? "" : " (the old file is kept as " + aside.filename().string() + ")"));
}

void Preferences::repair(const std::string& why) {
    for (const auto& [name, value] : defaults_) values_.emplace(name, value);
    const bool written = save();
    if (report_)
        report_("preferences " + file_.string() + ": " + why + (written ? "; the file was written afresh" : ""));
}

bool Preferences::get(std::string_view name) {
    load();
    auto it = values_.find(name);
    return it == values_.end() || it->second;
}

void Preferences::set(std::string_view name, bool on) {
    load();
    values_[std::string(name)] = on;
    if (writable_) {
        save();
    } else if (!toldNotWritten_ && report_) {
        toldNotWritten_ = true;
        report_("preferences " + file_.string() + ": not saved, the file could not be read at start and is left as it is; "
                "the switch holds for this run");
    }
}

bool Preferences::save() {
    // A flat object of true/false values: nothing in it can nest, or grow past the switches.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, value] : values_) out[name] = value;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    if (replaceFile(file_, out.dump(2) + "\n", error)) return true;
    if (report_) report_("preferences " + file_.string() + ": cannot be written (" + error + ")");
    return false;
}

}  // namespace sky
