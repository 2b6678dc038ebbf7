/*
 * Takes a sheet from file name to texture: start() runs decode() on a worker thread, and get()
 * collects the result, uploads it and keeps the entry. Every container uses the UTF-8 file name as
 * its key, and between calls a name sits in at most one of later_, pending_ and entries_. Workers
 * get copies of their arguments and touch no member, so there is no lock; all other methods expect
 * to run on the renderer's thread.
 */
#include "backends/sdl/sdl_textures.hpp"

#include "engine/text_file.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "backends/sdl/raw_page.hpp"
#include "backends/sdl/sdl_paths.hpp"

namespace sky::sdl {

namespace {

// The format SDL_CreateTextureFromSurface would pick, so that converting on the worker thread
// leaves nothing for the upload to do and draws exactly the same pixels.
Uint32 textureFormat(const SDL_Surface& image, const std::vector<Uint32>& formats) {
    if (std::find(formats.begin(), formats.end(), image.format->format) != formats.end()) return image.format->format;
    const bool alpha = image.format->Amask != 0;
    // Takes the first packed format that agrees on having alpha. With formats {ARGB8888, RGB888},
    // an RGB24 image skips the first and becomes RGB888.
    for (Uint32 format : formats)
        if (!SDL_ISPIXELFORMAT_FOURCC(format) && bool(SDL_ISPIXELFORMAT_ALPHA(format)) == alpha) return format;
    // An empty list keeps the image's own format, so decode() converts nothing.
    return formats.empty() ? image.format->format : formats.front();
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer& renderer) : renderer_(&renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        formats_.assign(info.texture_formats, info.texture_formats + info.num_texture_formats);
}

TextureCache::~TextureCache() {
    for (auto& [file, decode] : pending_) decode.wait();
    for (auto& decode : abandoned_) decode.wait();
}

void TextureCache::keepOnly(const std::vector<std::filesystem::path>& files,
                            const std::vector<std::filesystem::path>& later) {
    dropFinished();
    std::vector<std::string> now, held;
    for (const auto& file : files) now.push_back(utf8(file));
    for (const auto& file : later) held.push_back(utf8(file));
    std::unordered_set<std::string> wanted(now.begin(), now.end());
    wanted.insert(held.begin(), held.end());
    // Failed loads are entries too, so dropping one lets its file be tried again when next asked
    // for.
    std::erase_if(entries_, [&](const auto& entry) { return !wanted.contains(entry.first); });
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (wanted.contains(it->first)) {
            ++it;
            continue;
        }
        // Moved aside, not erased: destroying a future from std::async blocks until its task ends,
        // which would stall the scene change.
        abandoned_.push_back(std::move(it->second));
        it = pending_.erase(it);
    }
    later_.clear();
    // Started before the held names are looked at, so a file in both lists is already pending and
    // is not held back.
    for (const std::string& file : now) start(file);
    for (const std::string& file : held)
        if (!entries_.contains(file) && !pending_.contains(file) && std::find(later_.begin(), later_.end(), file) == later_.end())
            later_.push_back(file);
}

void TextureCache::startLater() {
    for (const std::string& file : later_) start(file);
    later_.clear();
}

void TextureCache::start(const std::string& file) {
    if (entries_.contains(file) || pending_.contains(file)) return;
    pending_.emplace(file, std::async(std::launch::async, decode, file, formats_));
}

LoadedTexture TextureCache::get(const std::filesystem::path& file) {
    const std::string key = utf8(file);
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        std::erase(later_, key);  // wanted now: read on this thread rather than wait for a worker
        auto decoding = pending_.find(key);
        // Blocks if the worker is still decoding; with nothing pending, the decode runs right
        // here.
        Decoded decoded = decoding != pending_.end() ? decoding->second.get() : decode(key, formats_);
        if (decoding != pending_.end()) pending_.erase(decoding);
        found = entries_.emplace(key, upload(key, std::move(decoded))).first;
    }
    const Entry& entry = found->second;
    return {entry.texture.get(), entry.width, entry.height};
}

// Runs on a worker or on the caller of get(), so it logs nothing itself: failures travel in
// `error` and `note` until upload() reports them.
TextureCache::Decoded TextureCache::decode(std::string file, std::vector<Uint32> formats) {
    Decoded decoded;
    if (const auto raw = rawPageOf(std::filesystem::path(std::u8string(file.begin(), file.end())))) {
        decoded.raw = RawPage::open(*raw, decoded.note);
        if (!decoded.raw) decoded.note += "; read " + file + " instead";
    }
    if (!decoded.raw) {
        // A FIFO or a device in the picture's place would hold the decoder for ever.
        if (const auto notAFile = sky::notRegularFile(std::filesystem::path(std::u8string(file.begin(), file.end())))) {
            decoded.error = *notAFile;
            return decoded;
        }
        decoded.image.reset(IMG_Load(file.c_str()));
        if (!decoded.image) {
            decoded.error = IMG_GetError();
            return decoded;
        }
    }
    const SDL_Surface& image = *decoded.surface();
    const Uint32 format = textureFormat(image, formats);
    if (format != image.format->format) {
        // If the conversion fails, the unconverted surface stays and SDL converts it during
        // upload. The raw page is released only after its pixels have been copied.
        if (SurfacePtr converted{SDL_ConvertSurfaceFormat(decoded.surface(), format, 0)}) {
            decoded.image = std::move(converted);
            decoded.raw.reset();
        }
    }
    return decoded;
}

TextureCache::Entry TextureCache::upload(const std::string& file, Decoded decoded) const {
    if (!decoded.note.empty()) logLine(decoded.note);
    SDL_Surface* image = decoded.surface();
    if (!image) {
        logLine("cannot load texture " + file + ": " + decoded.error + " (drawn as plain quads)");
        // The empty entry has a null texture and size 1x1, so dividing uv by the size stays
        // defined.
        return {};
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, image));
    if (!texture) {
        logLine("cannot make a texture of " + file + ": " + sdlError() + " (drawn as plain quads)");
        return {};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Sprites are drawn at any size; nearest sampling would make their edges shimmer.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // The pixels (decoded, or the mapped file) go with `decoded` as this returns: the renderer
    // holds its own copy.
    return {std::move(texture), static_cast<float>(image->w), static_cast<float>(image->h)};
}

void TextureCache::dropFinished() {
    // A zero wait only polls, so the futures erased are finished ones, whose destruction does not
    // block.
    std::erase_if(abandoned_, [](const std::future<Decoded>& decode) {
        return decode.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

}  // namespace sky::sdl
