// The tool tray between groups of tools, and the colour, tail and next buttons at the end.
#include "game/repair/treatmentScene.hpp"
#include "game/state/GameManager.hpp"

namespace game {

namespace {
constexpr auto kIntoTray = sky::Ease::easeInBack;
constexpr int kDropLayer = 10;  // reached by the drying cloth's contact counter
}  // namespace

void treatmentScene::showNextTools() {
    for (int i = 1; i <= 4; ++i)
        moveTo(object(numbered("tool", i)), {.x = -8, .ease = kIntoTray, .delay = 0.1f, .local = true});
    moveTo(object("tool5"), {.x = -2.636398f, .y = -2.41125f, .ease = kIntoTray, .delay = 0.4f, .local = true});
    moveTo(object("tool6"), {.x = 0.05633801f, .y = -2.34f, .ease = kIntoTray, .delay = 0.4f, .local = true});
    moveTo(object("tool7"), {.x = 3.186757f, .y = -2.071468f, .ease = kIntoTray, .delay = 0.4f, .local = true,
                             .onComplete = "enableFirsttool"});
    for (int i = 1; i <= 20; ++i) arm(numbered("drop", i), kDropLayer);
}

void treatmentScene::showNextTools2() {
    for (int i = 5; i <= 7; ++i)
        moveTo(object(numbered("tool", i)), {.y = -8, .ease = kIntoTray, .delay = 0.1f, .local = true});
    moveTo(object("tool8"), {.x = -2.636398f, .y = -2.41125f, .ease = kIntoTray, .delay = 0.4f, .local = true});
    moveTo(object("tool9"), {.x = 3.186757f, .y = -2.071468f, .ease = kIntoTray, .delay = 0.4f, .local = true,
                             .onComplete = "enableFirsttool"});
    // The pump is tapped only once it has been dropped on the wheel.
    buttonOff("tool9");
}

void treatmentScene::showNextTools3() {
    moveTo(object("tool8"), {.x = -8, .ease = kIntoTray, .delay = 0.1f, .local = true});
    moveTo(object("tool9"), {.x = -8, .ease = kIntoTray, .delay = 0.1f, .local = true, .onComplete = "backtyreAction"});
    celebrate();
}

void treatmentScene::showNextTools4() {
    moveTo(object("colorBtn"), {.x = 2.40762f, .y = -2.16664f, .ease = sky::Ease::easeOutBack, .delay = 0.2f, .local = true});
    moveTo(object("seatBtn"), {.x = -2.534948f, .y = -2.384063f, .ease = sky::Ease::easeOutBack, .delay = 0.2f, .local = true});
    showNextBtn();
}

void treatmentScene::showNextBtn() {
    moveTo(object("nextBatn"), {.x = 4.042183f, .time = 0.3f, .ease = sky::Ease::easeOutBounce});
}

// The counter wraps after the frame is shown, so the game state always names the frame on screen.
void treatmentScene::colorBtnAction() {
    celebrate();
    const int plane = GameManager::Instance().i_selectedChar;
    cycleBodyCount += 1;
    GameManager::Instance().selectedCycle = cycleBodyCount;
    sprite("char1").setFrame(numbered("body", cycleBodyCount));
    if (plane == 1 && cycleBodyCount == 6) cycleBodyCount = 0;
    if (plane != 1 && cycleBodyCount == 26) cycleBodyCount = 20;
}

void treatmentScene::seatBtnAction() {
    celebrate();
    cycleSeatCount += 1;
    log("Tail Count: " + std::to_string(cycleSeatCount));
    GameManager::Instance().selectedSeat = cycleSeatCount;
    const int plane = GameManager::Instance().i_selectedChar;
    sprite("Aeroplanetail").setFrame(numbered("tail", cycleSeatCount));
    if (plane == 1 && cycleSeatCount == 8) cycleSeatCount = 0;
    if (plane != 1 && cycleSeatCount == 26) cycleSeatCount = 20;
}

}  // namespace game
