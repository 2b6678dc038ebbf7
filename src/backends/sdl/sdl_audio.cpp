#include "backends/sdl/sdl_audio.hpp"

#include "engine/text_file.hpp"

#include <algorithm>
#include <cmath>

#include "backends/sdl/sdl_paths.hpp"

namespace sky::sdl {

namespace {

// Enough for every sound of a busy scene; more are added if ever they all play at once.
constexpr int initialChannels = 64;

}  // namespace

Audio::Audio(std::filesystem::path assetsRoot) : assetsRoot_(std::move(assetsRoot)), channels_(initialChannels) {
    if (!subsystem_.ok()) {
        logLine("no sound: " + sdlError());
        return;
    }
    // Every clip of the game is mono and none is panned: a mono mix holds each decoded clip at
    // half the size (the music alone is 1.4 MiB less) and the device spreads it to both speakers.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024) != 0) {
        logLine(std::string("no sound: ") + Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(initialChannels);
}

Audio::~Audio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    clips_.clear();
    Mix_CloseAudio();
}

Mix_Chunk* Audio::clip(const std::filesystem::path& file) {
    const std::string key = utf8(file);
    auto found = clips_.find(key);
    if (found == clips_.end()) {
        // A FIFO or a device in the clip's place would hold the loader for ever.
        const auto notAFile = sky::notRegularFile(file);
        ChunkPtr chunk(notAFile ? nullptr : Mix_LoadWAV(key.c_str()));
        if (!chunk) logLine("cannot load sound " + key + ": " + (notAFile ? *notAFile : std::string(Mix_GetError())));
        found = clips_.emplace(key, std::move(chunk)).first;
    }
    return found->second.get();
}

std::optional<int> Audio::channelFor(int voice) {
    const auto playing = [](int channel) { return Mix_Playing(channel) != 0; };
    if (auto channel = channels_.acquire(voice, playing)) return channel;
    Mix_AllocateChannels(channels_.count() * 2);
    channels_.grow(Mix_AllocateChannels(-1));
    return channels_.acquire(voice, playing);
}

void Audio::play(int voice, const std::filesystem::path& file, bool loop, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = clip(resolveAsset(assetsRoot_, file));
    if (!chunk) {
        // The voice was asked for a new sound: whatever it played before is over either way.
        stop(voice);
        return;
    }
    const std::optional<int> channel = channelFor(voice);
    if (!channel) return;
    Mix_Volume(*channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(*channel, chunk, loop ? -1 : 0) < 0) {
        logLine(std::string("cannot play ") + utf8(file) + ": " + Mix_GetError());
        return;
    }
    // A sound started while the game is in the background waits for it to come back.
    if (paused_) Mix_Pause(*channel);
}

void Audio::stop(int voice) {
    if (!open_) return;
    if (const std::optional<int> channel = channels_.release(voice)) Mix_HaltChannel(*channel);
}

void Audio::pause(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        // The mixer stamps a paused channel with the tick count and takes a stamp of 0 for
        // "not paused": in the first millisecond after start a pause would not hold.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace sky::sdl
