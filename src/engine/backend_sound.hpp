#pragma once
// The backend's sound output. A frame's handlers ask for sounds as they run; the engine keeps
// their requests in a list and hands the list over once, at the end of the frame, beside the
// frame's picture, so sound leaves the frame the way drawing does.
#include <filesystem>
#include <vector>

namespace sky {

// Voices are numbered by the engine, one per audio source. Playing on a voice that sounds
// replaces what it played; stopping a silent voice does nothing.
struct SoundCommand {
    enum class Op { play, stop };
    Op op = Op::play;
    int voice = 0;
    std::filesystem::path clip;  // play only, as the clip library names the file
    bool loop = false;
    float volume = 1;
};

// In the order the handlers asked; a muted channel's sounds are left out by the engine, so an
// output plays every command it is given, in order, even a play and a stop of one voice.
using SoundList = std::vector<SoundCommand>;

// Runs a frame's list on a device that has play(voice, clip, loop, volume) and stop(voice),
// command by command, as every sound output must.
template <class Voices>
void playInOrder(const SoundList& sounds, Voices& voices) {
    for (const SoundCommand& s : sounds) {
        if (s.op == SoundCommand::Op::play) voices.play(s.voice, s.clip, s.loop, s.volume);
        else voices.stop(s.voice);
    }
}

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // The frame's commands; called once per frame, also with an empty list.
    virtual void play(const SoundList& sounds) = 0;
    // While the window has lost focus: every voice holds, and what starts meanwhile waits too.
    virtual void pause(bool paused) = 0;
};

}  // namespace sky
