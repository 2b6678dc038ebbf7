#pragma once
// Sound through the mixer. Without an audio device the game goes on silently.
#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "backends/sdl/sdl_handles.hpp"
#include "backends/sdl/voice_channels.hpp"

namespace sky::sdl {

using ChunkPtr = std::unique_ptr<Mix_Chunk, Release<Mix_FreeChunk>>;

class Audio {
public:
    explicit Audio(std::filesystem::path assetsRoot);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool available() const { return open_; }
    void play(int voice, const std::filesystem::path& clip, bool loop, float volume);
    void stop(int voice);
    void pause(bool paused);

private:
    Mix_Chunk* clip(const std::filesystem::path& file);
    std::optional<int> channelFor(int voice);

    Subsystem subsystem_{SDL_INIT_AUDIO};
    bool open_ = false;
    bool paused_ = false;
    std::filesystem::path assetsRoot_;
    VoiceChannels channels_;
    std::unordered_map<std::string, ChunkPtr> clips_;  // a clip that failed to load stays null
};

}  // namespace sky::sdl
