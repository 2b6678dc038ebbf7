/*
 * Runs the screen where one of two aeroplanes is picked. start() moves an image in, launches the
 * disableBtns sequence and asks for an interstitial; the sequence switches both buttons off and
 * later calls showButtons, whose char2 tween leads to enableBtns. Both choices end in
 * chooseAeroplane, which stores the number and loads a scene.
 */
#include "game/screens/selectionScene.hpp"

#include <string>

#include "game/services/exhibit_ads.hpp"
#include "game/services/networks/local_analytics.hpp"
#include "game/state/game_manager.hpp"

namespace game {

using sky::Ease;
using sky::Loop;

const sky::MethodTable& selectionScene::methods() const {
    using T = selectionScene;
    // The onComplete text in showButtons names "enableBtns", so that key and that text have to
    // change together.
    static const auto table = sky::MethodTable::of<T>({
        {"charater1Action", &T::charater1Action},
        {"charcater2Action", &T::charcater2Action},
        {"backBTNAction", &T::backBTNAction},
        {"disableBtns", &T::disableBtns},
        {"showButtons", &T::showButtons},
        {"enableBtns", &T::enableBtns},
    });
    return table;
}

void selectionScene::awake() {
    // Made here because start() uses analytics_ without a null check.
    analytics_ = std::make_unique<LocalAnalytics>(platform());
    analytics_->initialize();
}

void selectionScene::start() {
    analytics_->progression(sky::Progression::start, "game");
    moveTo(object("dialogeoiImage"), {.y = -0.5370097f, .ease = Ease::easeOutBack, .delay = 0.1f, .local = true});
    run(disableBtns());
    // Shows an interstitial requested earlier, not one requested here; when none is loaded the
    // facade tries a video instead.
    ExhibitAds::Instance(platform()).ShowPloverInterstitialAd();
}

Sequence selectionScene::disableBtns() {
    co_await wait(0.4f);
    buttonOff("char1");
    buttonOff("char2");
    // The slide-in is asked for at 0.4 + 3.0 = 3.4 s; char2 then waits another 1.5 s, so its move
    // begins about 4.9 s after the start and the buttons come back when it ends.
    co_await wait(3.0f);
    showButtons();
}

void selectionScene::showButtons() {
    log("showButtons Action");
    moveTo(object("char1"), {.x = -1.57278f, .ease = Ease::easeOutBack, .delay = 1.1f, .local = true});
    moveTo(object("backBTN"), {.x = -4.08f, .ease = Ease::easeOutBack, .delay = 1.5f, .local = true});
    moveTo(object("char2"),
           {.x = 1.471936f, .ease = Ease::easeOutBack, .delay = 1.5f, .local = true, .onComplete = "enableBtns"});
    scaleTo(object("char1"), {.x = 1.1f, .time = 0.5f, .ease = Ease::linear, .loop = Loop::pingPong});
    scaleTo(object("char2"), {.x = 1.1f, .time = 0.5f, .ease = Ease::linear, .loop = Loop::pingPong});
}

void selectionScene::enableBtns() {
    buttonOn("char1");
    buttonOn("char2");
}

// First the number kept as the choice, then the scene to load: aeroplane 1 leads to scene 3,
// aeroplane 2 to scene 2.
void selectionScene::charater1Action() { chooseAeroplane(1, 3); }
void selectionScene::charcater2Action() { chooseAeroplane(2, 2); }

void selectionScene::chooseAeroplane(int aeroplane, int scene) {
    log("character" + std::to_string(aeroplane) + " button pressed");
    GameManager::Instance(platform()).i_selectedChar = aeroplane;
    loadScene(scene);
    // The scene changes at the end of this frame: the choice is heard in the repair scene.
    sound("endSound").playToEnd();
    // The next visit of this screen shows a fresh interstitial.
    ExhibitAds::Instance(platform()).InitializePloverInterstitialAd();
}

void selectionScene::backBTNAction() {
    ExhibitAds::Instance(platform()).InitializePloverInterstitialAd();
    log("selection back button");
    loadScene(0);
}

}  // namespace game
