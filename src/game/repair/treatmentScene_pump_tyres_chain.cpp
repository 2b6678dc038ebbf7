// The air pump on the tyre, the tyre dialog (reached only through the scene's own bindings)
// and the chain.
#include <string>

#include "game/repair/tray_return.hpp"

namespace game {

namespace {

constexpr int kPumpStrokes = 3;

// The two infected tyres of the dialog heal in two taps each, only their sprites differ.
struct InfectedTyre {
    std::string_view object;
    std::string_view firstTapFrame;
    std::string_view secondTapFrame;
};

// Both tyres count on the same backTyreTapCount, so it has to be back at 0 before the second tyre
// is tapped; frontTyreRepairBtnAction does that. Tap 1 shows the first frame, tap 2 shows the
// second, switches the button off and calls nextTool.
void tapInfectedTyre(treatmentScene& scene, const InfectedTyre& tyre) {
    scene.backTyreTapCount += 1;
    scene.sound("boingSound").play();
    if (scene.backTyreTapCount == 1) {
        scene.sprite(tyre.object).setFrame(tyre.firstTapFrame);
    } else if (scene.backTyreTapCount == 2) {
        scene.sprite(tyre.object).setFrame(tyre.secondTapFrame);
        scene.buttonOff(tyre.object);
        scene.stopHandAnim();
        scene.nextTool();
    }
}

}  // namespace

// From here tool9 is tapped instead of dragged: the drag comes off, the pump is set at its fixed
// place, and the button that showNextTools2 switched off comes back on.
void treatmentScene::airFillingPumpAction1() {
    removeDrag("tool9");
    sky::Object pump = object("tool9");
    pump.setPosition({-0.2774891f, -1.416957f, 0});
    pump.setLocalScale({0.6f, 0.6f, 0});
    handAt(-0.5130525f, -1.22f);
    buttonOn("tool9");
}

// One tap is one stroke. The button stays off while the handle goes to -0.06 (0.04 to 0.24 s) and
// then to -0.38 (0.5 to 0.7 s); that second move ends in airPumpAction2, which decides whether
// another tap is allowed.
void treatmentScene::airPumpAction() {
    airPumpCount += 1;
    log("Air pump Count: " + std::to_string(airPumpCount));
    buttonOff("tool9");
    if (airPumpCount > kPumpStrokes) return;
    sound("airSound").play();
    // Each stroke aims at the puncture's scale of the moment, even while the last shrink runs.
    const sky::Vec3 puncture = object("penctureImage").localScale();
    // The target is fixed at the tap: from a scale of 1 it is 0.8. The shrink waits 1 s but the
    // button is back after about 0.7 s, so a quick next tap can still read 1 and aim at 0.8 too.
    scaleTo(object("penctureImage"), {.x = puncture.x - 0.2f, .y = puncture.y - 0.2f, .time = 0.7f,
                                      .ease = sky::Ease::linear, .delay = 1, .local = true});
    const sky::Object handle = object("airPump");
    moveTo(handle, {.y = -0.06f, .time = 0.2f, .ease = sky::Ease::linear, .delay = 0.04f, .local = true});
    moveTo(handle, {.y = -0.38f, .time = 0.2f, .ease = sky::Ease::linear, .delay = 0.5f, .local = true,
                    .onComplete = "airPumpAction2"});
    // The third stroke ends the pumping: the instruction is scaled away and the pump goes back
    // with showNextTools3 as the step to follow.
    if (airPumpCount == kPumpStrokes) {
        celebrate();
        setScale("instruction9", {0, 0, 1});
        returnToTray(*this, "tool9", tray::kRight, "showNextTools3", 1.3f);
        stopHandAnim();
    }
}

// After stroke 3 the button stays off, so the pump cannot be tapped on its way back to the tray.
void treatmentScene::airPumpAction2() {
    if (airPumpCount != kPumpStrokes) buttonOn("tool9");
}

// The count must be 0 before the dialog's tyre can be tapped, or its first tap would miss the
// first frame. The button goes off so that a second tap cannot restart the slide.
void treatmentScene::frontTyreRepairBtnAction() {
    backTyreTapCount = 0;
    buttonOff("frontTyre");
    stopHandAnim();
    moveTo(object("frontTyreRepairDialog"), {.y = -0.26f, .ease = sky::Ease::easeOutBack, .delay = 0.1f, .local = true,
                                             .onComplete = "enableDialogTyreBtn2"});
}

void treatmentScene::enableDialogTyreBtn2() { handAt(-0.4208175f, 1.340029f); }

void treatmentScene::backTyreDialogBtnAction() {
    tapInfectedTyre(*this, {"infectedTyre", "backWheel3", "backWheel4"});
}

void treatmentScene::backTyreDialogBtnAction2() {
    tapInfectedTyre(*this, {"infectedTyre1", "frontWheel3", "frontWheel4"});
}

void treatmentScene::enableFrontTyreBtn() {
    sprite("backTyre").setFrame("backWheel6");
    buttonOn("frontTyre");
    handAt(-3.120924f, 0.01325297f);
    celebrate();
}

void treatmentScene::enableFrontTyreBtn2() {
    sprite("frontTyre").setFrame("frontWheel6");
    handAt(-0.2400049f, -0.2714587f);
    nextTool();
    celebrate();
}

// The drag comes off first, so that finger and tween do not both move the chain. The full chain
// starts 1 s after the loose one, and its arrival brings on the finishing buttons.
void treatmentScene::chainAction() {
    stopHandAnim();
    removeDrag("cyclechain");
    moveTo(object("cyclechain"), {.y = -6.075594f, .ease = sky::Ease::easeInBack, .delay = 0.1f, .local = true});
    moveTo(object("fullChain"), {.x = 0.9280713f, .y = -1.05554f, .ease = sky::Ease::linear, .delay = 1.1f, .local = true,
                                 .onComplete = "showNextTools4"});
    sound("chainSound").play();
}

}  // namespace game
