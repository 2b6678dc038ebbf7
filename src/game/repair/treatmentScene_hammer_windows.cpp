// The hammer knocks the tail straight by itself for eight seconds; then the three cracked
// windows are mended one after the other in the window dialog with soap, shower and towel.
// Tool numbers 16 to 19, once per window.
#include <string>
#include <string_view>

#include "game/repair/treatmentScene.hpp"
#include "game/state/game_manager.hpp"

namespace game {

namespace {

constexpr int kTailFrames = 7;

bool firstAeroplane(sky::Platform& engine) { return GameManager::Instance(engine).i_selectedChar == 1; }

std::string brokenTailFrame(sky::Platform& engine, int n) {
    return Behaviour::numbered(firstAeroplane(engine) ? "char1brokenTail" : "char2brokenTail", n);
}

void moveLocal(treatmentScene& scene, std::string_view name, float x, float y, sky::Ease ease, float delay,
               std::string_view then) {
    scene.moveTo(scene.object(name), {.x = x, .y = y, .ease = ease, .delay = delay, .local = true, .onComplete = then});
}

// The number is set, not raised: the dialog's arrival makes it 17, the soap, for every window.
void openWindowDialog(treatmentScene& scene, std::string_view window) {
    scene.stopHandAnim();
    scene.buttonOff(window);
    scene.moveTo(scene.object("windowRepairDialog"), {.y = -0.54f, .ease = sky::Ease::easeOutBack, .delay = 0.1f,
                                                      .local = true, .onComplete = "windowRepairDialogAction1"});
    scene.toolNumber = 16;
}

// The next window starts again with dry, hidden drops.
void resetDrops(treatmentScene& scene) {
    for (int i = 1; i <= 4; ++i) scene.setAlpha(Behaviour::numbered("dialogDrop", i), 1.0f);
    for (int i = 1; i <= 4; ++i) scene.setScale(Behaviour::numbered("dialogDrop", i), {0, 0, 1});
}

}  // namespace

// --- Hammer -----------------------------------------------------------------------------------

void treatmentScene::HammerAction1() {
    stopHandAnim();
    removeDrag("tool12");
    moveLocal(*this, "tool12", 5.102945f, 1.079816f, sky::Ease::easeOutBack, 0.2f, "HammerAction2");
}

void treatmentScene::HammerAction2() {
    rotateTo(object("tool12"),
             {.z = 40.54f, .time = 0.2f, .ease = sky::Ease::linear, .loop = sky::Loop::pingPong, .local = true});
    sound("HammerSound").play();
    run(HammerAction3());
}

Sequence treatmentScene::HammerAction3() {
    co_await wait(1.0f);
    HammerCount += 1;
    if (HammerCount <= kTailFrames) {
        sprite("Aeroplanetail").setFrame(brokenTailFrame(platform(), HammerCount));
        run(HammerAction3());
        co_return;
    }
    // The swing loops for ever, so it has to be stopped before the hammer can move away.
    stopTweens(object("tool12"));
    moveLocal(*this, "tool12", 0.5899546f, -2.217278f, sky::Ease::easeInBack, 0.1f, "HammerAction4");
    celebrate();
    sound("HammerSound").stop();
}

void treatmentScene::HammerAction4() {
    moveTo(object("tool12"), {.x = -8.0f, .ease = sky::Ease::easeInBack, .delay = 0.1f, .local = true,
                              .onComplete = "HammerAction5"});
}

void treatmentScene::HammerAction5() {
    if (firstAeroplane(platform())) handAt(-2.42f, 0.73f);
    else handAt(-1.47f, 0.5f);
    buttonOn("crackWindow1");
}

// --- Windows: the dialog comes in ---------------------------------------------------------------

// The front window's dialog shows the mirror as authored; the other two bring back the cracked
// picture that the previous towel step replaced.
void treatmentScene::FrontWindowsAction() { openWindowDialog(*this, "crackWindow1"); }

void treatmentScene::centreWindowAction() {
    sprite("BrokenMirror").setFrame("window2");
    openWindowDialog(*this, "crackWindow2");
}

void treatmentScene::backWindowsAction() {
    sprite("BrokenMirror").setFrame("window2");
    openWindowDialog(*this, "crackWindow3");
}

void treatmentScene::windowRepairDialogAction1() { nextTool(); }

// --- Soap, shower, towel ------------------------------------------------------------------------

void treatmentScene::windowRepairDialogAction2() {
    removeDrag("tool15");
    moveLocal(*this, "tool15", -2.334816f, -1.638727f, sky::Ease::easeOutBack, 0.2f, "windowRepairDialogAction3");
}

void treatmentScene::windowRepairDialogAction3() { nextTool(); }

void treatmentScene::windowRepairShowerAction1() {
    sound("showerSound").stop();
    setScale("dialogShowSprite", {0, 0, 0});
    sprite("dialogShowSprite").stopAnimation();
    removeDrag("tool14");
    moveLocal(*this, "tool14", -0.3826812f, -1.544253f, sky::Ease::easeOutBack, 0.2f, "windowRepairShowerAction2");
    for (int i = 1; i <= 4; ++i)
        scaleTo(object(numbered("dialogDrop", i)), {.x = 1, .y = 1, .time = 0.9f, .ease = sky::Ease::easeInBack, .local = true});
}

void treatmentScene::windowRepairShowerAction2() { nextTool(); }

void treatmentScene::windowRepairTowelAction1() {
    removeDrag("tool13");
    moveLocal(*this, "tool13", 2.105828f, -1.558645f, sky::Ease::easeOutBack, 0.2f, "windowRepairTowelAction2");
    sound("clothSound").stop();
    sprite("BrokenMirror").setFrame("window1");
}

void treatmentScene::windowRepairTowelAction2() {
    moveTo(object("windowRepairDialog"), {.y = -7.025887f, .ease = sky::Ease::easeInBack, .delay = 0.1f, .local = true,
                                          .onComplete = "windowRepairTowelAction3"});
}

// --- Window mended -------------------------------------------------------------------------------

void treatmentScene::windowRepairTowelAction3() {
    celebrate();
    const int mended = WindowsCount;
    WindowsCount = mended + 1;
    switch (mended) {
        case 0:
            sprite("crackWindow1").setFrame("windows");
            resetDrops(*this);
            handAt(-0.22f, 0.73f);
            buttonOn("crackWindow2");
            break;
        case 1:
            sprite("crackWindow2").setFrame("windows");
            resetDrops(*this);
            handAt(1.732f, 0.73f);
            buttonOn("crackWindow3");
            break;
        default:
            sprite("crackWindow3").setFrame("windows");
            showNextTools4();
            break;
    }
}

}  // namespace game
