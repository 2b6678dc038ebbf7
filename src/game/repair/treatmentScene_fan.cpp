// The fan repair in its dialog: the screwdriver takes the four screws out by itself, the player
// lifts off the cover and the dirty fan, puts the clean parts in, and the screwdriver puts the
// screws back in. Tool numbers 9 to 16.
#include <array>
#include <string>
#include <string_view>

#include "game/repair/treatmentScene.hpp"

namespace game {

namespace {

struct Point {
    float x, y;
};

struct FanScrew {
    Point screwdriver;  // where "tool11" works on the screw
    float riseTo;       // the height the loosened screw jumps to before it falls
    Point seat;         // where the new screw is brought back
};

constexpr std::array<FanScrew, 4> kScrews{{
    {{0.7171083f, -0.1031556f}, -0.007f, {0.02349773f, -0.7690706f}},
    {{-0.6606221f, 1.240132f}, 1.238f, {-1.335264f, 0.5761938f}},
    {{0.7222788f, 2.608346f}, 2.664f, {0.03719152f, 1.949457f}},
    {{2.105579f, 1.292114f}, 1.195f, {1.396114f, 0.5994701f}},
}};
constexpr Point kScrewdriverRest{-2.017542f, -1.565635f};
constexpr float kFallenY = -6.0f;

bool isScrew(int n) { return n >= 1 && n <= static_cast<int>(kScrews.size()); }
const FanScrew& screw(int n) { return kScrews[static_cast<std::size_t>(n - 1)]; }
std::string screwName(int n) { return Behaviour::numbered("fanScrew", n); }

void moveScrewdriver(treatmentScene& scene, Point to, std::string_view then) {
    scene.moveTo(scene.object("tool11"),
                 {.x = to.x, .y = to.y, .ease = sky::Ease::easeInBack, .delay = 0.1f, .local = true, .onComplete = then});
}

// Full turns: negative loosens, positive tightens. One turn in 0.8 s is a spin the eye can follow.
void spinScrew(treatmentScene& scene, int n, float turns) {
    scene.rotateBy(scene.object(screwName(n)), {.z = turns, .time = 0.8f, .ease = sky::Ease::linear, .local = true});
}

// The part hops up and falls out of the dialog; the fall's end moves the repair on.
void liftOut(treatmentScene& scene, std::string_view part, std::string_view then) {
    scene.stopHandAnim();
    scene.removeDrag(part);
    const sky::Object o = scene.object(part);
    scene.moveTo(o, {.y = 2.178716f, .ease = sky::Ease::easeOutBack, .delay = 0.1f, .local = true});
    scene.moveTo(o, {.y = kFallenY, .ease = sky::Ease::easeInBack, .delay = 0.7f, .local = true, .onComplete = then});
}

}  // namespace

void treatmentScene::backTyreRepairBtnAction() {
    buttonOff("fanbtn");
    stopHandAnim();
    moveTo(object("fanRapairDialog"), {.y = -0.4853554f, .ease = sky::Ease::easeOutBack, .delay = 0.1f, .local = true,
                                       .onComplete = "enableDialogTyreBtn"});
}

void treatmentScene::enableDialogTyreBtn() { nextTool(); }

// --- Unscrewing --------------------------------------------------------------------------------

void treatmentScene::tool11Action() {
    removeDrag("tool11");
    moveScrewdriver(*this, screw(1).screwdriver, "tool11Action2");
}

void treatmentScene::tool11Action2() {
    fanScrewCount += 1;
    sound("boltSound").play();
    if (isScrew(fanScrewCount)) spinScrew(*this, fanScrewCount, -1.0f);
    run(tool11Action3());
}

Sequence treatmentScene::tool11Action3() {
    co_await wait(1.0f);
    sound("boltSound").stop();
    const int n = fanScrewCount;
    if (!isScrew(n)) co_return;
    // The fall starts while the rise is still running and takes the screw over from it.
    const sky::Object s = object(screwName(n));
    moveTo(s, {.y = screw(n).riseTo, .ease = sky::Ease::easeOutBack, .delay = 0.1f, .local = true});
    moveTo(s, {.y = kFallenY, .ease = sky::Ease::easeInBack, .delay = 0.7f, .local = true, .onComplete = "tool11Action4"});
}

void treatmentScene::tool11Action4() {
    const int n = fanScrewCount;
    if (n >= 1 && n <= 3) moveScrewdriver(*this, screw(n + 1).screwdriver, "tool11Action2");
    else if (n == 4) moveScrewdriver(*this, kScrewdriverRest, "tool11Action5");
}

void treatmentScene::tool11Action5() {
    for (int n = 1; n <= 4; ++n) stopTweens(object(screwName(n)));
    nextTool();
}

// --- Cover, dirty fan, clean parts ----------------------------------------------------------------

void treatmentScene::fanUpperCoverAction() { liftOut(*this, "fanUpperCover", "fanUpperCoverAction2"); }
void treatmentScene::fanUpperCoverAction2() { nextTool(); }
void treatmentScene::fanAction() { liftOut(*this, "fan", "fanAction2"); }
void treatmentScene::fanAction2() { nextTool(); }

void treatmentScene::cleanFanAction() {
    removeDrag("cleanedFan");
    object("cleanedFan").setLocalPosition({0.02139854f, 0.5512962f, 0});
    nextTool();
}

void treatmentScene::cleanUpperFramAction() {
    removeDrag("cleanedUpperFram");
    object("cleanedUpperFram").setLocalPosition({0.01000011f, 0.5626955f, 0});
    for (int n = 1; n <= 4; ++n) sprite(screwName(n)).setFrame("screw");
    // Only the last screw's arrival makes the screwdriver live again.
    for (int n = 1; n <= 4; ++n) {
        const Point seat = screw(n).seat;
        moveTo(object(screwName(n)), {.x = seat.x, .y = seat.y, .ease = sky::Ease::easeOutBack, .delay = 0.1f, .local = true,
                                      .onComplete = n == 4 ? "enableScrewForTightningScrew" : std::string_view{}});
    }
}

void treatmentScene::enableScrewForTightningScrew() { nextTool(); }

// --- Tightening -----------------------------------------------------------------------------------

void treatmentScene::screwTightiningAction() {
    removeDrag("tool11");
    moveScrewdriver(*this, screw(1).screwdriver, "screwTightiningAction2");
}

void treatmentScene::screwTightiningAction2() {
    screwTightiningCount += 1;
    sound("boltSound").play();
    if (isScrew(screwTightiningCount)) spinScrew(*this, screwTightiningCount, 1.0f);
    run(screwTightiningAction3());
}

Sequence treatmentScene::screwTightiningAction3() {
    co_await wait(1.0f);
    sound("boltSound").stop();
    const int n = screwTightiningCount;
    if (n >= 1 && n <= 3) {
        moveScrewdriver(*this, screw(n + 1).screwdriver, "screwTightiningAction2");
    } else if (n == 4) {
        moveScrewdriver(*this, kScrewdriverRest, "RemoveFanDialogAction");
        // The old parts lie below the dialog; sliding up with it, they would come into view.
        setScale("fan", {0, 0, 0});
        setScale("fanUpperCover", {0, 0, 0});
    }
}

void treatmentScene::RemoveFanDialogAction() {
    moveTo(object("fanRapairDialog"),
           {.y = 6.52f, .ease = sky::Ease::easeInBack, .delay = 0.1f, .local = true, .onComplete = "RemoveFanDialogAction2"});
}

void treatmentScene::RemoveFanDialogAction2() {
    celebrate();
    moveTo(object("tool12"), {.x = 0.6955276f, .y = -3.303583f, .ease = sky::Ease::easeOutBack, .delay = 0.2f, .local = true});
    nextTool();
}

}  // namespace game
