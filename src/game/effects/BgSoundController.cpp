#include "game/effects/BgSoundController.hpp"

namespace game {

// Only when the whole world goes (the end of a run, or a test's engine).
BgSoundController::~BgSoundController() {
    if (instance == this) instance = nullptr;
}

void BgSoundController::awake() {
    if (instance && instance != this) {
        gameObject().destroy();
        return;
    }
    instance = this;
    gameObject().keepAcrossSceneLoads();
    // Before its scene starts the sound playing, so a parent's "music off" holds from the first note.
    gameObject().audio().setChannel(sky::AudioChannel::music);
}

}  // namespace game
