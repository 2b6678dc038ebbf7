/*
 * Loads the sprite and sound manifests into maps, which the find functions then search by name.
 * The content folder decides which frames and clips exist and gives their sizes and lengths; the
 * assets folder only adds pictures and sound files to those names, and may be left empty. A
 * missing sprites folder or sound manifest loads nothing without complaint, while a malformed
 * manifest throws std::runtime_error naming the file.
 */
#include "engine/assets.hpp"

#include "engine/text.hpp"
#include "engine/text_file.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

namespace sky {

namespace {

nlohmann::json readJson(const std::filesystem::path& file) {
    auto in = openText(file, [](const std::string& m) { throw std::runtime_error(m); });
    try {
        // A number such as 1e999 is well-formed JSON but does not fit a double. Its exception type
        // derives from the general one, so it has to be caught first to get its own message.
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::out_of_range& e) {
        throw std::runtime_error(file.string() + ": a number too large to read (" + shortText(e.what(), 200) + ")");
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": not valid JSON: " + shortText(e.what(), 200));
    }
}

Vec2 pair(const nlohmann::json& j, const std::string& where, Vec2 fallback) {
    // A key that is absent reaches this as null, since the callers ask for it with a null default;
    // an explicit null in the file therefore means the fallback too.
    if (j.is_null()) return fallback;
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw std::runtime_error(where + ": expected 2 numbers");
    return {j[0].get<float>(), j[1].get<float>()};
}

// The desktop's clips are WAV; a build for the browser ships them compressed instead.
std::filesystem::path clipFile(const std::filesystem::path& folder, const std::string& name) {
    // The order is the preference: where a clip exists both as .wav and .mp3, the .wav is used.
    for (const char* extension : {".wav", ".mp3", ".ogg"}) {
        std::filesystem::path file = folder / (name + extension);
        if (std::filesystem::exists(file)) return file;
    }
    // Nothing found is no error here: the clip gets its .wav path all the same, though no such
    // file exists.
    return folder / (name + ".wav");
}

}  // namespace

void SpriteLibrary::load(const std::filesystem::path& contentDir, const std::filesystem::path& assetsDir) {
    const auto dir = contentDir / "sprites";
    if (!std::filesystem::exists(dir)) return;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        // The file name ties the parts together: birds.json makes the collection "birds", whose
        // sheet is birds.sheet.json and whose single picture is birds.png.
        const std::string name = entry.path().stem().string();
        const auto manifest = readJson(entry.path());
        const std::string file = entry.path().string();
        if (!manifest.is_object() || !manifest.contains("frames") || !manifest["frames"].is_object())
            throw std::runtime_error(file + ": frames: expected an object");
        Collection collection;
        for (const auto& [frameName, frame] : manifest["frames"].items()) {
            const std::string where = file + ": frame \"" + frameName + "\"";
            if (!frame.is_object()) throw std::runtime_error(where + ": expected an object");
            const Vec2 size = pair(frame.value("size", nlohmann::json()), where + ": size", {1, 1});
            const Vec2 pivot = pair(frame.value("pivot", nlohmann::json()), where + ": pivot", {0.5f, 0.5f});
            FrameInfo info;
            // The pivot is a fraction of the size and becomes the origin of the bounds. A size of
            // 2 by 1 with the default pivot spans -1 to 1 and -0.5 to 0.5; with pivot 0, 0 it
            // spans 0 to 2 and 0 to 1.
            info.bounds.min = {-pivot.x * size.x, -pivot.y * size.y};
            info.bounds.max = {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y};
            collection.frames.emplace(frameName, info);
        }
        const auto sheetJson = assetsDir / "sprites" / (name + ".sheet.json");
        const auto sheetPng = assetsDir / "sprites" / (name + ".png");
        // Without a built sheet the frames keep their bounds but get no pixel rectangle or
        // texture, and loading goes on.
        if (!assetsDir.empty() && std::filesystem::exists(sheetJson)) {
            const auto sheet = readJson(sheetJson);
            // A built sheet without its picture would draw every sprite of the collection blank.
            // A sheet that lists its pages names its pictures itself (the browser's are not PNGs).
            const bool listsPages = sheet.contains("pages") && sheet["pages"].is_array() && !sheet["pages"].empty();
            if (!listsPages && !std::filesystem::is_regular_file(sheetPng))
                throw std::runtime_error(sheetPng.string() + ": " + (std::filesystem::exists(sheetPng) ? "is not a file" : "missing") +
                                         " (the picture of the sprite sheet " + sheetJson.string() + "; build the assets again)");
            // A sheet of one page predates paging: its frames are all on <collection>.png.
            std::vector<std::string> pages;
            for (const auto& page : sheet.value("pages", nlohmann::json::array()))
                if (page.is_string()) {
                    const auto pagePng = assetsDir / "sprites" / page.get<std::string>();
                    if (!std::filesystem::is_regular_file(pagePng))
                        throw std::runtime_error(pagePng.string() + ": missing (a page of the sprite sheet " + sheetJson.string() +
                                                 "; build the assets again)");
                    pages.push_back(std::filesystem::absolute(pagePng).string());
                }
            // From here on there is at least one page, which the default page 0 and the front()
            // below depend on.
            if (pages.empty()) pages.push_back(std::filesystem::absolute(sheetPng).string());
            const auto rects = sheet.value("frames", nlohmann::json::object());
            for (const auto& [frameName, rect] : rects.items()) {
                auto it = collection.frames.find(frameName);
                // The sheet may hold frames the manifest does not name; they are skipped, not
                // added.
                if (it == collection.frames.end()) continue;
                // x, y, w, h and, on a sheet of several pages, the page.
                if (!rect.is_array() || rect.size() < 4 || rect.size() > 5 || !std::all_of(rect.begin(), rect.end(), [](const auto& v) {
                        // The range is tested on a 64-bit value before anything is narrowed to
                        // int: 65535 passes, while 70000, -1 and 12.5 are refused.
                        return v.is_number_integer() && v.template get<long long>() >= 0 && v.template get<long long>() < 65536;
                    }))
                    throw std::runtime_error(sheetJson.string() + ": frame \"" + shortText(frameName) + "\": expected 4 whole pixel numbers and a page");
                // Pages count from 0, and four numbers mean page 0. So [0, 0, 64, 32, 1] needs a
                // sheet of at least two pages, and is refused below on a sheet of one.
                const std::size_t page = rect.size() > 4 ? rect[4].get<std::size_t>() : 0;
                if (page >= pages.size())
                    throw std::runtime_error(sheetJson.string() + ": frame \"" + shortText(frameName) + "\": page " + std::to_string(page) +
                                             " of " + std::to_string(pages.size()));
                it->second.x = rect[0].get<int>();
                it->second.y = rect[1].get<int>();
                it->second.w = rect[2].get<int>();
                it->second.h = rect[3].get<int>();
                it->second.texture = pages[page];
            }
            // Opaque frames are listed by name beside the rectangles; entries that are not strings
            // or name no known frame are ignored.
            for (const auto& opaque : sheet.value("opaque", nlohmann::json::array())) {
                if (!opaque.is_string()) continue;
                auto it = collection.frames.find(opaque.get<std::string>());
                if (it != collection.frames.end()) it->second.opaque = true;
            }
            // This is only the first page. A frame on a later page differs from it, so the frame's
            // own texture is the one that goes with its rectangle.
            collection.texture = pages.front();
        }
        // Stored only when complete: an exception above leaves the collections already loaded in
        // place and adds no half-filled one. Loading a name again replaces the earlier collection.
        collections_[name] = std::move(collection);
    }
}

const Collection* SpriteLibrary::find(std::string_view name) const {
    auto it = collections_.find(name);
    return it == collections_.end() ? nullptr : &it->second;
}

// Null means either an unknown collection or an unknown frame in a known one; a caller that must
// tell them apart has to call find() first.
const FrameInfo* SpriteLibrary::frame(std::string_view collection, std::string_view frame) const {
    const auto* c = find(collection);
    if (!c) return nullptr;
    auto it = c->frames.find(frame);
    return it == c->frames.end() ? nullptr : &it->second;
}

void ClipLibrary::load(const std::filesystem::path& contentDir, const std::filesystem::path& assetsDir) {
    const auto file = contentDir / "sounds" / "sounds.json";
    if (!std::filesystem::exists(file)) return;
    const auto manifest = readJson(file);
    if (!manifest.contains("clips") || !manifest["clips"].is_object())
        throw std::runtime_error(file.string() + ": clips: expected an object");
    for (const auto& [name, clip] : manifest["clips"].items()) {
        if (!clip.is_object() || !clip.contains("length") || !clip["length"].is_number())
            throw std::runtime_error(file.string() + ": clip \"" + name + "\": length: expected a number");
        ClipInfo info;
        // The length comes from the manifest, not from the sound file, so it is known even when no
        // assets are built.
        info.length = clip["length"].get<double>();
        // An empty path marks a run without assets. Otherwise the path is set whether or not the
        // file exists, so a path that is not empty proves nothing about the file.
        info.file = assetsDir.empty() ? std::filesystem::path() : clipFile(assetsDir / "sounds", name);
        clips_[name] = std::move(info);
    }
}

const ClipInfo* ClipLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace sky
