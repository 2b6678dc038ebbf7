#pragma once
// Which mixer channel plays each of the engine's voices. A voice keeps its channel while its
// sound plays; once the sound has ended the channel may go to another voice, so a long run
// through many scenes needs no more channels than sounds that play at once.
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace sky::sdl {

class VoiceChannels {
public:
    explicit VoiceChannels(int count) : voices_(static_cast<std::size_t>(count)) {}

    int count() const { return static_cast<int>(voices_.size()); }
    void grow(int count);

    // The voice's own channel, else one that nobody holds, else one whose sound has ended
    // (its voice loses it); nothing when every channel is still playing.
    std::optional<int> acquire(int voice, const std::function<bool(int channel)>& playing);
    // The channel to silence, if the voice held one.
    std::optional<int> release(int voice);

private:
    void bind(int voice, int channel);

    std::unordered_map<int, int> channelOfVoice_;
    std::vector<std::optional<int>> voices_;  // by channel
};

}  // namespace sky::sdl
