/*
 * Keeps two tables that mirror each other, voice to channel and channel to voice; bind and release
 * change both sides together, and acquire searches them for a channel to lend.
 */
#include "backends/sdl/voice_channels.hpp"

namespace sky::sdl {

void VoiceChannels::grow(int count) {
    // Never shrinks, as channelOfVoice_ could then name channels past the end.
    if (count > this->count()) voices_.resize(static_cast<std::size_t>(count));
}

std::optional<int> VoiceChannels::acquire(int voice, const std::function<bool(int channel)>& playing) {
    if (auto own = channelOfVoice_.find(voice); own != channelOfVoice_.end()) return own->second;
    for (int channel = 0; channel < count(); ++channel) {
        if (!voices_[static_cast<std::size_t>(channel)]) {
            bind(voice, channel);
            return channel;
        }
    }
    for (int channel = 0; channel < count(); ++channel) {
        if (!playing(channel)) {
            // Every slot is held by now, so the optional has a value. The old voice's entry must
            // go before bind overwrites its number, or two voices would share the channel.
            channelOfVoice_.erase(*voices_[static_cast<std::size_t>(channel)]);
            bind(voice, channel);
            return channel;
        }
    }
    return std::nullopt;
}

std::optional<int> VoiceChannels::release(int voice) {
    const auto own = channelOfVoice_.find(voice);
    if (own == channelOfVoice_.end()) return std::nullopt;
    const int channel = own->second;
    channelOfVoice_.erase(own);
    voices_[static_cast<std::size_t>(channel)].reset();
    return channel;
}

void VoiceChannels::bind(int voice, int channel) {
    channelOfVoice_[voice] = channel;
    voices_[static_cast<std::size_t>(channel)] = voice;
}

}  // namespace sky::sdl
