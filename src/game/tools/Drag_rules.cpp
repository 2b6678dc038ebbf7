// The drag rules that fade sprites step by step. Every step is per drag event, that is per
// frame while the finger is down.
#include "game/repair/treatmentScene.hpp"
#include "game/state/game_manager.hpp"
#include "game/tools/Drag.hpp"
#include "game/tools/screw_places.hpp"

namespace game {

namespace {
constexpr int kBubbles = 16;
constexpr int kShowerEvents = 300;  // the shower's step comes on this drag event
// The shower and the window tools change an alpha by a small step each drag event; a sprite
// they are washing or drying clears at once when it is faint enough.
constexpr float kSlowStep = 0.003f;
constexpr float kFaint = 0.1f;

void startUnlessPlaying(sky::AudioSource source) {
    if (!source.isPlaying()) source.play();
}
}  // namespace

// The soap tool fades in the bubbles it is over; once every bubble is opaque the step is done.
void Drag::soapRule(sky::Vec3 toolAt) {
    for (int i = 1; i <= kBubbles; ++i) {
        const std::string bubble = numbered("soapBubble", i);
        if (!inside(bubble, toolAt)) continue;
        startUnlessPlaying(sound("SoupSound"));
        const float a = alpha(bubble);
        setAlpha(bubble, a < 1 ? a + 0.05f : 1.0f);
    }
    for (int i = 1; i <= kBubbles; ++i)
        if (alpha(numbered("soapBubble", i)) <= 0.99f) return;
    controller().soapImageAction1();
}

// The shower washes every bubble wherever it is held, for a fixed number of drag events.
void Drag::showerRule() {
    showerCount += 1;
    if (showerCount >= kShowerEvents) {
        controller().showerAction1();
        return;
    }
    for (int i = 1; i <= kBubbles; ++i) {
        const std::string bubble = numbered("soapBubble", i);
        const float a = alpha(bubble);
        setAlpha(bubble, a > kFaint ? a - kSlowStep : 0.0f);
    }
}

void Drag::screwRule(sky::Vec3 toolAt) {
    if (inside("rect1", toolAt)) log("InRect1");
    const auto place = screwPlace(GameManager::Instance(platform()).screwCount);
    if (!place || !inside(place->target, toolAt)) return;
    // The screw step leaves the screwdriver's Drag alone: the tool gives it up itself, so one
    // offer removes one screw.
    gameObject().removeComponent<Drag>();
    gameObject().setPosition({place->dropX, place->dropY, 0});
    controller().screwAction1();
}

void Drag::windowSoapRule(sky::Vec3 toolAt) {
    if (!inside("windowRepairDialog", toolAt)) return;
    startUnlessPlaying(sound("SoupSound"));
    const float a = alpha("DialogSoapImage");
    if (a < 1) {
        setAlpha("DialogSoapImage", a + kSlowStep);
        return;
    }
    setAlpha("DialogSoapImage", 1);
    controller().windowRepairDialogAction2();
    gameObject().sprite().setSortingOrder(kPutDownOrder);
}

void Drag::windowShowerRule(sky::Vec3 toolAt) {
    if (!inside("windowRepairDialog", toolAt)) return;
    const float a = alpha("DialogSoapImage");
    if (a > kFaint) {
        setAlpha("DialogSoapImage", a - kSlowStep);
        return;
    }
    setAlpha("DialogSoapImage", 0);
    controller().windowRepairShowerAction1();
    gameObject().sprite().setSortingOrder(kPutDownOrder);
}

// Only the first drop decides: when it is dry, all four are.
void Drag::windowTowelRule(sky::Vec3 toolAt) {
    if (!inside("windowRepairDialog", toolAt)) return;
    if (alpha("dialogDrop1") > kFaint) {
        for (int i = 1; i <= 4; ++i) {
            const std::string drop = numbered("dialogDrop", i);
            setAlpha(drop, alpha(drop) - kSlowStep);
        }
        return;
    }
    for (int i = 1; i <= 4; ++i) setAlpha(numbered("dialogDrop", i), 0);
    controller().windowRepairTowelAction1();
    gameObject().sprite().setSortingOrder(kPutDownOrder);
}

}  // namespace game
