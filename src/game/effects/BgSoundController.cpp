#include "game/effects/BgSoundController.hpp"

#include <memory>

namespace game {

namespace {

// A handle, not a pointer: once the object is gone (the end of a run, or a test's world) it
// simply no longer exists, and nothing has to be told.
struct RegisteredMusic {
    sky::Object object;
};

RegisteredMusic& registeredMusic(sky::Platform& platform) {
    return platform.gameState().get<RegisteredMusic>([] { return std::make_unique<RegisteredMusic>(); });
}

}  // namespace

sky::Object BgSoundController::playing(sky::Platform& platform) { return registeredMusic(platform).object; }

void BgSoundController::awake() {
    RegisteredMusic& registered = registeredMusic(platform());
    if (registered.object.exists() && !(registered.object == gameObject())) {
        gameObject().destroy();
        return;
    }
    registered.object = gameObject();
    gameObject().keepAcrossSceneLoads();
    // Before its scene starts the sound playing, so a parent's "music off" holds from the first note.
    gameObject().audio().setChannel(sky::AudioChannel::music);
}

}  // namespace game
