#pragma once
// Sprite collections and sound clips as the content describes them. Frame sizes and clip
// lengths come from the committed manifests, so the headless game needs no built pictures;
// texture regions come from the built sheets when they exist.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.hpp"

namespace sky {

struct FrameInfo {
    Bounds bounds;           // local, world units, around the pivot
    int x = 0, y = 0, w = 0, h = 0;  // region in the sheet, pixels (w 0: no picture)
    bool opaque = false;             // no pixel of the region lets anything through
    std::string texture;             // absolute path of the page holding it, empty when not built
};

struct Collection {
    std::map<std::string, FrameInfo, std::less<>> frames;
    std::string texture;  // absolute path of the sheet's first page, empty when not built
};

class SpriteLibrary {
public:
    // Reads content/sprites/*.json and, where present, assets/sprites/*.sheet.json.
    // Throws std::runtime_error naming the file and field on a bad manifest.
    void load(const std::filesystem::path& contentDir, const std::filesystem::path& assetsDir);
    // For tests: a collection defined in code. Frames without a page of their own are on the
    // collection's texture.
    void define(std::string name, Collection collection) {
        for (auto& [frameName, frame] : collection.frames)
            if (frame.texture.empty()) frame.texture = collection.texture;
        collections_[std::move(name)] = std::move(collection);
    }

    const Collection* find(std::string_view name) const;
    const FrameInfo* frame(std::string_view collection, std::string_view frame) const;

private:
    std::map<std::string, Collection, std::less<>> collections_;
};

struct ClipInfo {
    double length = 0;
    std::filesystem::path file;
};

class ClipLibrary {
public:
    void load(const std::filesystem::path& contentDir, const std::filesystem::path& assetsDir);
    void define(std::string name, ClipInfo info) { clips_[std::move(name)] = std::move(info); }
    const ClipInfo* find(std::string_view name) const;

private:
    std::map<std::string, ClipInfo, std::less<>> clips_;
};

}  // namespace sky
