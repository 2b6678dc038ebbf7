// The repair scene's start, the tool sequence, the hint hand and the way out.
#include "game/repair/treatmentScene.hpp"

#include "game/repair/place.hpp"
#include "game/services/exhibit_ads.hpp"
#include "game/state/game_manager.hpp"
#include "game/tools/Drag.hpp"
#include "game/tools/scaleAim.hpp"

namespace game {

namespace {

// Sorting orders of the particle systems: the reward above everything, the rest above the aeroplane.
constexpr int kStarOrder = 30;
constexpr int kEffectOrder = 24;

// The hand points at the fan for both of its parts.
constexpr Place kHandAtFan{0.37f, 1.58f};

void bringIn(treatmentScene& scene, std::string_view tool) { scene.object(tool).addComponent<Drag>(); }

void bringInPulsing(treatmentScene& scene, std::string_view tool) {
    scene.object(tool).addComponent<Drag>();
    scene.object(tool).addComponent<scaleAim>();
}

}  // namespace

void treatmentScene::start() {
    airPumpCount = 0;
    backTyreTapCount = 0;
    fanScrewCount = 0;
    screwTightiningCount = 0;
    HammerCount = 0;
    WindowsCount = 0;
    toolNumber = 1;
    // A replay from the finale comes here without the title screen; the screwdriver would
    // otherwise start past its fifth screw and the fan screwdriver would tighten first.
    auto& state = GameManager::Instance(platform());
    state.screwCount = 0;
    state.isScrewTightning = false;

    particles("starParticles").setSortingOrder(kStarOrder);
    particles("starParticles").stop();
    for (const char* effect : {"dustparticle", "bubbleParticlesOnCycle", "tool6Particles", "tool10Particles",
                               "oilDropParticles1", "oilDropParticles2", "oilDropParticles3"}) {
        particles(effect).setSortingOrder(kEffectOrder);
        particles(effect).stop();
    }

    setAlpha("rect1", 0);
    setAlpha("rect2", 0);

    const int firstFrame = state.i_selectedChar == 1 ? 1 : 21;
    cycleBodyCount = firstFrame;
    cycleSeatCount = firstFrame;
    // The finale shows the colour and tail last seen here. The colour and tail buttons keep
    // these up to date; without a tap they must still be this aeroplane's own first frames,
    // not aeroplane 1's, nor what was picked on the other aeroplane before a replay.
    state.selectedCycle = cycleBodyCount;
    state.selectedSeat = cycleSeatCount;

    setAlpha("DialogSoapImage", 0);
    for (int i = 1; i <= 4; ++i) hide(numbered("dialogDrop", i));
    hide("dialogShowSprite");

    // The bubbles pulse from the start, unseen until the soap fades them in.
    for (int i = 1; i <= 16; ++i) {
        const std::string bubble = numbered("soapBubble", i);
        setAlpha(bubble, 0);
        scaleTo(object(bubble), {.x = 1.1f, .y = 1.07f, .time = 0.5f, .ease = sky::Ease::linear, .loop = sky::Loop::pingPong});
    }

    enableFirsttool();
    run(dissableBtns());
    ExhibitAds::Instance(platform()).ShowPuffinAdvertisement();
}

void treatmentScene::publish(sky::FieldSink& out) const {
    out.field("xPos", xPos);
    out.field("yPos", yPos);
    out.field("backTyreTapCount", backTyreTapCount);
    out.field("toolNumber", toolNumber);
    out.field("airPumpCount", airPumpCount);
    out.field("cycleBodyCount", cycleBodyCount);
    out.field("cycleSeatCount", cycleSeatCount);
    out.field("fanScrewCount", fanScrewCount);
    out.field("screwTightiningCount", screwTightiningCount);
    out.field("HammerCount", HammerCount);
    out.field("WindowsCount", WindowsCount);
}

void treatmentScene::enableFirsttool() {
    switch (toolNumber) {
        case 1: case 2: case 3: case 4: case 5: case 6: case 7:
            bringInPulsing(*this, numbered("tool", toolNumber));
            break;
        case 8:
            // Each offer of the screwdriver is for the next of the five screws.
            GameManager::Instance(platform()).screwCount += 1;
            bringInPulsing(*this, "tool8");
            break;
        case 9:
            bringInPulsing(*this, "tool9");
            object("rect1").setLocalPosition({0.18f, -1.25f, 0});
            break;
        case 10:
            bringInPulsing(*this, "tool11");
            break;
        case 11:
            handAt(kHandAtFan.x, kHandAtFan.y);
            bringIn(*this, "fanUpperCover");
            break;
        case 12:
            handAt(kHandAtFan.x, kHandAtFan.y);
            bringIn(*this, "fan");
            break;
        case 13:
            bringIn(*this, "cleanedFan");
            // One turn every 0.8 s, clockwise: 7.5 degrees a frame reads as a steady spin, where
            // hundreds of turns would flip the fan by half a turn each frame.
            rotateBy(object("cleanedFan"), {.z = -1, .time = 0.8f, .ease = sky::Ease::linear, .loop = sky::Loop::loop,
                                            .delay = 0, .local = true});
            break;
        case 14:
            bringIn(*this, "cleanedUpperFram");
            break;
        case 15:
            bringInPulsing(*this, "tool11");
            break;
        case 16:
            bringInPulsing(*this, "tool12");
            break;
        case 17:
            bringInPulsing(*this, "tool15");
            break;
        case 18:
            bringInPulsing(*this, "tool14");
            break;
        case 19:
            bringInPulsing(*this, "tool13");
            break;
        default:
            break;  // no tool is due
    }
}

void treatmentScene::playHandAnim() {
    log("in hand animation");
    sky::Object hand = object("handInstruction");
    hand.setPosition({xPos, yPos, 0});
    hand.setLocalScale({1, 1, 1});
    moveTo(hand, {.y = hand.position().y - 0.2f, .speed = 0.7f, .ease = sky::Ease::linear, .loop = sky::Loop::pingPong});
}

void treatmentScene::stopHandAnim() {
    sky::Object hand = object("handInstruction");
    stopTweens(hand);
    hand.setLocalScale({0, 0, 0});
}

void treatmentScene::backBTnAction() { loadScene(1); }

void treatmentScene::nextBtnAction() { loadScene(4); }

// The fan and window buttons belong to later steps, which turn them on one by one.
sky::Sequence treatmentScene::dissableBtns() {
    co_await sky::wait(0.5f);
    buttonOff("fanbtn");
    buttonOff("crackWindow1");
    buttonOff("crackWindow2");
    buttonOff("crackWindow3");
}

void treatmentScene::removeDrag(std::string_view tool) const { object(tool).removeComponent<Drag>(); }

void treatmentScene::handAt(float x, float y) {
    xPos = x;
    yPos = y;
    playHandAnim();
}

void treatmentScene::nextTool() {
    toolNumber += 1;
    enableFirsttool();
}

void treatmentScene::arm(std::string_view mark, int layer) const {
    sky::Object target = object(mark);
    target.addBoxCollider();
    target.setLayer(layer);
}

}  // namespace game
