// The six cleaning steps: rust oil, brush, soap, shower, cloth and duster.
#include "game/repair/mark_layers.hpp"
#include "game/repair/tray_return.hpp"

namespace game {

// toolNumber goes up before the tool flies back, because enableFirsttool is named to follow the
// return and brings in whichever tool the number then gives. The brush, soap, cloth and duster
// steps hand over in the same way.
void treatmentScene::rustoilSprayActio1() {
    toolNumber += 1;
    celebrate();
    sound("rustOilSound").stop();
    removeDrag("tool1");
    setScale("Spray", {0, 0, 1});
    hide("instruction1");
    returnToTray(*this, "tool1", tray::kTool1, "enableFirsttool");
    // Arming waits until spraying has ended, so the dust marks become reachable just in time for
    // the tool that follows.
    for (int i = 1; i <= 54; ++i) arm(numbered("dust", i), marks::kSprayedDirt);
}

void treatmentScene::brushAction1() {
    toolNumber += 1;
    celebrate();
    sound("rubSound").stop();
    removeDrag("tool2");
    particles("dustparticle").stop();
    hide("instruction2");
    returnToTray(*this, "tool2", tray::kTool2, "enableFirsttool");
}

void treatmentScene::soapImageAction1() {
    toolNumber += 1;
    celebrate();
    removeDrag("tool3");
    // Nothing in this step stops these bubbles; showerAction1 does.
    particles("bubbleParticlesOnCycle").play();
    hide("instruction3");
    returnToTray(*this, "tool3", tray::kTool3, "enableFirsttool");
}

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
    returnToTray(*this, "tool4", tray::kTool4, "showNextTools", 0.6f);
    for (int i = 1; i <= 16; ++i) {
        const sky::Object bubble = object(numbered("soapBubble", i));
        // A scaling tween still running on the bubble would compete with the shrink to zero, so it
        // is stopped first.
        stopTweens(bubble);
        scaleTo(bubble, {.x = 0, .y = 0, .time = 0.9f, .ease = sky::Ease::easeInBack, .local = true});
    }
    // The drops grow over the same 0.9 s in which the bubbles shrink.
    for (int i = 1; i <= 20; ++i) {
        const sky::Object drop = object(numbered("drop", i));
        stopTweens(drop);
        scaleTo(drop, {.x = 1, .y = 1, .time = 0.9f, .ease = sky::Ease::linear, .local = true});
    }
}

void treatmentScene::waterDropsAction1() {
    // These marks are for the duster, the next tool, and are armed as the cloth finishes.
    for (int i = 1; i <= 20; ++i) arm(numbered("pencildust", i), marks::kPencilDust);
    toolNumber += 1;
    sound("clothSound").stop();
    removeDrag("tool5");
    celebrate();
    hide("instruction5");
    returnToTray(*this, "tool5", tray::kLeft, "enableFirsttool");
}

void treatmentScene::pencileDustAction1() {
    // The six cleaning steps add one each, so a count that began at 1 goes from 6 to 7 here.
    toolNumber += 1;
    celebrate();
    removeDrag("tool6");
    hide("instruction6");
    returnToTray(*this, "tool6", tray::kMiddle, "enableFirsttool");
    particles("tool6Particles").stop();
}

}  // namespace game
