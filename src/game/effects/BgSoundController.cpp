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
}

}  // namespace game
