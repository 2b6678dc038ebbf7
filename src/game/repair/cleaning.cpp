// The six cleaning steps: rust oil, brush, soap, shower, cloth and duster.
#include "game/repair/trayReturn.hpp"

namespace game {

namespace {

// Local coordinates, as returnToTray moves the tool with .local set.
constexpr Place kTool1Place{-3.851063f, -2.435501f};
constexpr Place kTool2Place{-1.358371f, -2.490988f};
constexpr Place kTool3Place{1.020095f, -2.536035f};
constexpr Place kTool4Place{3.38811f, -2.312793f};
// showNextTools slides "tool5" and "tool6" in to these same numbers. Change both together, or a
// tool will come back to a different spot from the one it left.
constexpr Place kTool5Place{-2.636398f, -2.41125f};
constexpr Place kTool6Place{0.05633801f, -2.34f};

// Marks of a later tool get their colliders only now, on a layer that tool's counter reaches.
constexpr int kBrushMarksLayer = 9;
constexpr int kDusterMarksLayer = 11;

}  // namespace

// The count must go up before the tool swings back: its arrival calls enableFirsttool, which reads
// toolNumber to choose the next tool, here 2 for the brush. The dust gets its colliders in this
// step because the brush is what rubs it off.
void treatmentScene::rustoilSprayActio1() {
    toolNumber += 1;
    celebrate();
    sound("rustOilSound").stop();
    removeDrag("tool1");
    setScale("Spray", {0, 0, 1});
    hide("instruction1");
    returnToTray(*this, "tool1", kTool1Place, "enableFirsttool");
    for (int i = 1; i <= 54; ++i) arm(numbered("dust", i), kBrushMarksLayer);
}

void treatmentScene::brushAction1() {
    toolNumber += 1;
    celebrate();
    sound("rubSound").stop();
    removeDrag("tool2");
    particles("dustparticle").stop();
    hide("instruction2");
    returnToTray(*this, "tool2", kTool2Place, "enableFirsttool");
}

void treatmentScene::soapImageAction1() {
    toolNumber += 1;
    celebrate();
    removeDrag("tool3");
    // These bubbles play on through the next step, until showerAction1 stops them.
    particles("bubbleParticlesOnCycle").play();
    hide("instruction3");
    returnToTray(*this, "tool3", kTool3Place, "enableFirsttool");
}

// Ends the first tray. The count becomes 5 here, but the cloth is brought in only when
// showNextTools has moved the new tools into place and "tool7" arrives.
void treatmentScene::showerAction1() {
    log("in shower action1");
    toolNumber += 1;
    celebrate();
    sound("showerSound").stop();
    removeDrag("tool4");
    particles("bubbleParticlesOnCycle").stop();
    setScale("showerAnimation", {0, 0, 1});
    sprite("showerAnimation").stopAnimation();
    hide("instruction4");
    setScale("tool4", {0.9f, 0.9f, 1});
    // The tray change, not the shower, hands over to the cloth.
    returnToTray(*this, "tool4", kTool4Place, "showNextTools", 0.6f);
    for (int i = 1; i <= 16; ++i) {
        const sky::Object bubble = object(numbered("soapBubble", i));
        // start() left each bubble in an endless pulse of its scale, which would work against the
        // shrinking if it were not stopped first.
        stopTweens(bubble);
        scaleTo(bubble, {.x = 0, .y = 0, .time = 0.9f, .ease = sky::Ease::easeInBack, .local = true});
    }
    // The drops grow to full size here, but they get their colliders later, in showNextTools.
    for (int i = 1; i <= 20; ++i) {
        const sky::Object drop = object(numbered("drop", i));
        stopTweens(drop);
        scaleTo(drop, {.x = 1, .y = 1, .time = 0.9f, .ease = sky::Ease::linear, .local = true});
    }
}

void treatmentScene::waterDropsAction1() {
    // The duster comes next, so its marks are armed before "tool5" returns and enableFirsttool
    // offers it.
    for (int i = 1; i <= 20; ++i) arm(numbered("pencildust", i), kDusterMarksLayer);
    toolNumber += 1;
    sound("clothSound").stop();
    removeDrag("tool5");
    celebrate();
    hide("instruction5");
    returnToTray(*this, "tool5", kTool5Place, "enableFirsttool");
}

// The last cleaning step: the count becomes 7, so the arrival brings in "tool7", already waiting
// in the same tray.
void treatmentScene::pencileDustAction1() {
    toolNumber += 1;
    celebrate();
    removeDrag("tool6");
    hide("instruction6");
    returnToTray(*this, "tool6", kTool6Place, "enableFirsttool");
    particles("tool6Particles").stop();
}

}  // namespace game
