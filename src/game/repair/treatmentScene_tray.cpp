// The tool tray between groups of tools, and the colour, tail and next buttons at the end.
#include "game/repair/finishing_buttons.hpp"
#include "game/repair/mark_layers.hpp"
#include "game/repair/tray_places.hpp"
#include "game/repair/treatmentScene.hpp"
#include "game/state/game_manager.hpp"

namespace game {

namespace {
constexpr auto kIntoTray = sky::Ease::easeInBack;
}  // namespace

// Swaps the first group of tools for the second. Tools 1 to 4 start leaving at 0.1 s and tools 5
// to 7 start coming in at 0.4 s. The three arrivals share one delay and ease, so only the last
// carries enableFirsttool, which then runs once for the group.
void treatmentScene::showNextTools() {
    for (int i = 1; i <= 4; ++i)
        moveTo(object(numbered("tool", i)), {.x = -8, .ease = kIntoTray, .delay = 0.1f, .local = true});
    moveTo(object("tool5"), {.x = tray::kLeft.x, .y = tray::kLeft.y, .ease = kIntoTray, .delay = 0.4f, .local = true});
    moveTo(object("tool6"),
           {.x = tray::kMiddle.x, .y = tray::kMiddle.y, .ease = kIntoTray, .delay = 0.4f, .local = true});
    moveTo(object("tool7"), {.x = tray::kRight.x, .y = tray::kRight.y, .ease = kIntoTray, .delay = 0.4f, .local = true,
                             .onComplete = "enableFirsttool"});
    for (int i = 1; i <= 20; ++i) arm(numbered("drop", i), marks::kDrops);
}

// The same swap for the next group, except that tools 5 to 7 leave downwards, by y instead of x.
void treatmentScene::showNextTools2() {
    for (int i = 5; i <= 7; ++i)
        moveTo(object(numbered("tool", i)), {.y = -8, .ease = kIntoTray, .delay = 0.1f, .local = true});
    moveTo(object("tool8"), {.x = tray::kLeft.x, .y = tray::kLeft.y, .ease = kIntoTray, .delay = 0.4f, .local = true});
    moveTo(object("tool9"), {.x = tray::kRight.x, .y = tray::kRight.y, .ease = kIntoTray, .delay = 0.4f, .local = true,
                             .onComplete = "enableFirsttool"});
    // The pump is tapped only once it has been dropped on the wheel.
    buttonOff("tool9");
}

// Named by airPumpAction as the step after the last stroke. Both tools leave with the same timing,
// so the completion on tool9 alone leads on to backtyreAction.
void treatmentScene::showNextTools3() {
    moveTo(object("tool8"), {.x = -8, .ease = kIntoTray, .delay = 0.1f, .local = true});
    moveTo(object("tool9"), {.x = -8, .ease = kIntoTray, .delay = 0.1f, .local = true, .onComplete = "backtyreAction"});
    celebrate();
}

// Runs when the full chain has arrived. showNextBtn is called directly, not as a completion, so
// the next button does not wait for the other two to land.
void treatmentScene::showNextTools4() {
    moveTo(object("colorBtn"), {.x = finishing::kColourButton.x, .y = finishing::kColourButton.y,
                                .ease = sky::Ease::easeOutBack, .delay = 0.2f, .local = true});
    moveTo(object("seatBtn"), {.x = finishing::kTailButton.x, .y = finishing::kTailButton.y,
                               .ease = sky::Ease::easeOutBack, .delay = 0.2f, .local = true});
    showNextBtn();
}

void treatmentScene::showNextBtn() {
    moveTo(object("nextBatn"), {.x = finishing::kNextButtonX, .time = 0.3f, .ease = sky::Ease::easeOutBounce});
}

// The counter wraps after the frame is shown, so the game state always names the frame on screen.
void treatmentScene::colorBtnAction() {
    celebrate();
    const int plane = GameManager::Instance(platform()).i_selectedChar;
    cycleBodyCount += 1;
    // Stored before the wrap below, because LastScene builds the body's frame name from this
    // number.
    GameManager::Instance(platform()).selectedCycle = cycleBodyCount;
    sprite("char1").setFrame(numbered("body", cycleBodyCount));
    // Aeroplane 1 runs through body1 to body6: at 6 the counter drops to 0 and the next tap shows
    // body1. For the others 26 drops to 20, so body21 follows body26.
    if (plane == 1 && cycleBodyCount == 6) cycleBodyCount = 0;
    if (plane != 1 && cycleBodyCount == 26) cycleBodyCount = 20;
}

void treatmentScene::seatBtnAction() {
    celebrate();
    cycleSeatCount += 1;
    log("Tail Count: " + std::to_string(cycleSeatCount));
    GameManager::Instance(platform()).selectedSeat = cycleSeatCount;
    const int plane = GameManager::Instance(platform()).i_selectedChar;
    sprite("Aeroplanetail").setFrame(numbered("tail", cycleSeatCount));
    // As with the colours, but aeroplane 1 has eight tails: after tail8 the counter is 0 and the
    // next tap shows tail1. The others go from tail26 back to tail21.
    if (plane == 1 && cycleSeatCount == 8) cycleSeatCount = 0;
    if (plane != 1 && cycleSeatCount == 26) cycleSeatCount = 20;
}

}  // namespace game
