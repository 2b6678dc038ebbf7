/*
 * Plays the finale from the choices kept in GameManager. start dresses the chosen aeroplane in its
 * stored body and tail, moves it in and sets its wheels turning; the end of that move calls
 * CallBack, which stops them. Both ask chosenAeroplane for the object names, so they work on the
 * same wheels.
 */
#include "game/screens/LastScene.hpp"

#include <string>

#include "game/services/exhibit_ads.hpp"
#include "game/services/networks/local_analytics.hpp"
#include "game/state/game_manager.hpp"

namespace game {

using sky::Ease;
using sky::Loop;

const sky::MethodTable& LastScene::methods() const {
    using T = LastScene;
    static const auto table = sky::MethodTable::of<T>({
        {"CallBack", &T::CallBack},
        {"playSound", &T::playSound},
        {"homeBtnAction", &T::homeBtnAction},
        {"replayBtnAction", &T::replayBtnAction},
    });
    return table;
}

// Any selection other than 1 gets the second set of objects.
LastScene::Aeroplane LastScene::chosenAeroplane() const {
    if (GameManager::Instance(platform()).i_selectedChar == 1) return {"char1", "Aeroplanetail", {"wheel1", "wheel2", "wheel3"}};
    return {"char2", "Aeroplanetail1", {"wheel11", "wheel21", "wheel31"}};
}

void LastScene::start() {
    LocalAnalytics(platform()).progression(sky::Progression::complete, "game", 1);

    particles("particles").setSortingOrder(30);

    const auto& state = GameManager::Instance(platform());
    const Aeroplane plane = chosenAeroplane();
    // The numbers are those last stored by the colour and tail buttons: a selectedCycle of 23
    // shows "body23".
    sprite(plane.body).setFrame("body" + std::to_string(state.selectedCycle));
    sprite(plane.tail).setFrame("tail" + std::to_string(state.selectedSeat));

    moveTo(object(plane.body), {.x = -0.1475428f, .y = -0.1283064f, .time = 4.2f, .ease = Ease::linear,
                                .delay = 0.1f, .local = true, .onComplete = "CallBack"});
    // These turns loop without end, so they last until CallBack stops them, about 4.3 s in (0.1 s
    // delay and 4.2 s of rolling).
    for (auto wheel : plane.wheels)
        rotateBy(object(wheel), {.z = 360, .speed = 205, .ease = Ease::linear, .loop = Loop::loop});

    ExhibitAds::Instance(platform()).ShowGannetAd();
    run(playSound());
}

Sequence LastScene::playSound() {
    co_await wait(0.6f);
    sound("unbelievable").play();
}

void LastScene::CallBack() {
    for (auto wheel : chosenAeroplane().wheels) stopTweens(object(wheel));
}

void LastScene::homeBtnAction() { loadScene(0); }
void LastScene::replayBtnAction() { loadScene(1); }

}  // namespace game
