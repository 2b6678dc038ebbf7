// The oil can, which tips itself at three places once the player has brought it to the
// aeroplane, and the screwdriver, offered five times, once per screw.
#include <array>

#include "game/repair/tray_return.hpp"
#include "game/state/game_manager.hpp"

namespace game {

namespace {

// Local coordinates: the moves that use these places, and the table below, set .local = true.
constexpr Place kOilPlace1{1.292267f, -0.06376606f};
constexpr Place kOilPlace2{0.532f, 0.009f};
constexpr Place kOilPlace3{-2.453948f, -0.01847804f};

// Where "screw1" … "screw5" jump to once unscrewed.
constexpr std::array<Place, 5> kScrewRemovedPlaces{{
    {0.591f, -1.261f},
    {-0.107f, -1.137f},
    {0.711f, -0.736f},
    {-3.07f, -1.265f},
    {-2.947f, -0.681f},
}};

constexpr float kDripSeconds = 2.0f;
constexpr float kUnscrewSeconds = 3.5f;

void startDripping(const treatmentScene& scene, std::string_view drops) {
    scene.particles(drops).play();
    scene.sound("dropSound").play();
}

void stopDripping(const treatmentScene& scene, std::string_view drops) {
    scene.particles(drops).stop();
    scene.sound("dropSound").stop();
}

// This turn reports no completion, so callers must time what follows by their own delays.
void uprightCan(const treatmentScene& scene) {
    scene.rotateTo(scene.object("tool7"), {.z = 0, .ease = sky::Ease::easeInBack, .delay = 0.1f, .local = true});
}

// Upright, over to the next place, and tipped again; the tipping ends in `whenTipped`.
void tipAt(const treatmentScene& scene, Place place, std::string_view whenTipped) {
    // All three tweens are issued at once and ordered only by their delays: upright at 0.1 s,
    // travel at 0.7 s, tip at 1.7 s. Only the last names a follow-up, so dripping cannot begin
    // before the can is tipped.
    const sky::Object can = scene.object("tool7");
    uprightCan(scene);
    scene.moveTo(can, {.x = place.x, .y = place.y, .ease = sky::Ease::easeInBack, .delay = 0.7f, .local = true});
    scene.rotateTo(can, {.z = 90, .ease = sky::Ease::easeInBack, .delay = 1.7f, .local = true, .onComplete = whenTipped});
}

}  // namespace

// Starts a chain that needs no more input: the end of each tipping calls oilDropAction2, 4 or 6,
// and each of these runs a sequence that waits out the drip and then moves the can on.
void treatmentScene::oilDropAction1() {
    removeDrag("tool7");
    const sky::Object can = object("tool7");
    // The can starts to tip before it has arrived.
    moveTo(can, {.x = kOilPlace1.x, .y = kOilPlace1.y, .ease = sky::Ease::easeInBack, .delay = 0.1f, .local = true});
    rotateTo(can, {.z = 90, .ease = sky::Ease::easeInBack, .delay = 0.7f, .local = true, .onComplete = "oilDropAction2"});
}

void treatmentScene::oilDropAction2() {
    startDripping(*this, "oilDropParticles1");
    run(oilDropAction3());
}

sky::Sequence treatmentScene::oilDropAction3() {
    co_await wait(kDripSeconds);
    stopDripping(*this, "oilDropParticles1");
    tipAt(*this, kOilPlace2, "oilDropAction4");
}

void treatmentScene::oilDropAction4() {
    startDripping(*this, "oilDropParticles2");
    run(oilDropAction5());
}

sky::Sequence treatmentScene::oilDropAction5() {
    co_await wait(kDripSeconds);
    stopDripping(*this, "oilDropParticles2");
    tipAt(*this, kOilPlace3, "oilDropAction6");
}

void treatmentScene::oilDropAction6() {
    startDripping(*this, "oilDropParticles3");
    run(oilDropAction7());
}

sky::Sequence treatmentScene::oilDropAction7() {
    co_await wait(kDripSeconds);
    stopDripping(*this, "oilDropParticles3");
    // There is no further place, so the can is only set upright. toolNumber is raised here, once
    // for all three places, and the return leads to showNextTools2 instead of enableFirsttool.
    uprightCan(*this);
    toolNumber += 1;
    celebrate();
    hide("instruction7");
    returnToTray(*this, "tool7", tray::kRight, "showNextTools2");
}

void treatmentScene::screwAction1() {
    stopHandAnim();
    // The rocking loops without end; screwAction2 has to stop it.
    rotateTo(object("tool8"), {.z = -25, .time = 0.8f, .ease = sky::Ease::linear, .loop = sky::Loop::pingPong});
    sound("boltSound").play();
    run(screwAction2());
}

sky::Sequence treatmentScene::screwAction2() {
    // At 0.8 s a swing, 3.5 s ends 0.3 s into the fifth, so the screwdriver is caught at a slant.
    co_await wait(kUnscrewSeconds);
    const sky::Object screwdriver = object("tool8");
    stopTweens(screwdriver);
    // Upright at once, wherever the rocking had got to.
    rotateTo(screwdriver, {.rotation = sky::Vec3{0, 0, 0}, .time = 0, .ease = sky::Ease::linear});
    sound("boltSound").stop();
    // The screw number is kept in GameManager and only read here. Number 3, for example, takes
    // index 2 and sends the screw to (0.711, -0.736); outside 1 to 5 no screw moves, but the tool
    // still goes back.
    const int n = GameManager::Instance(platform()).screwCount;
    if (n >= 1 && n <= 5) {
        const Place removed = kScrewRemovedPlaces[static_cast<std::size_t>(n - 1)];
        moveTo(object(numbered("screw", n)),
               {.x = removed.x, .y = removed.y, .time = 0, .ease = sky::Ease::linear, .local = true});
    }
    // For screws 1 to 4 toolNumber stays as it is, so enableFirsttool offers the screwdriver
    // again; only the fifth moves the repair on.
    if (n == 5) {
        celebrate();
        toolNumber += 1;
    }
    hide("instruction8");
    returnToTray(*this, "tool8", tray::kLeft, "enableFirsttool");
}

}  // namespace game
