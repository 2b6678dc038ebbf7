#pragma once
// Sound through the page's Web Audio context: each clip is decoded once by the browser (so the
// files can be compressed), each of the engine's voices plays one clip at a time through its
// own gain, loops included. Until the first touch the browser keeps the context suspended;
// sounds started before then begin when it runs.
#include <filesystem>

namespace sky::web {

class Audio {
public:
    explicit Audio(bool enabled);
    // Starts decoding every clip in the folder, so the first play of each is on time.
    void preload(const std::filesystem::path& folder);
    void play(int voice, const std::filesystem::path& clip, bool loop, float volume);
    void stop(int voice);
    // Pausing suspends the context: every voice holds where it is, new ones wait.
    void pause(bool paused);

private:
    bool enabled_;
};

}  // namespace sky::web
