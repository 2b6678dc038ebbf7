/*
 * Drives the game from a single coroutine that beforeFrame() advances one step per call. play()
 * looks at the scene index and awaits the routine for that scene, which reads the live state,
 * touches through touch_ and gestures_, and hands back so that play() can look again.
 * beforeFrame() also keeps the scene's start frame, from which the routines measure their waits,
 * and compares progress() strings to tell a stuck run from a slow one. played_ links finale() to
 * selection(), and finaleSeen_ turns the next title screen into the end of the run.
 */
#include "autoplay.hpp"

#include <cmath>

#include "game/repair/finishing_buttons.hpp"
#include "game/repair/treatmentScene.hpp"
#include "game/state/game_manager.hpp"

namespace app {

namespace {

constexpr int kTitle = 0, kSelection = 1, kFinale = 4, kInstruction = 5;

bool isRepair(int scene) { return scene == 2 || scene == 3; }

// Null when the scene has no such object or the object lacks the component, so callers test the
// pointer. They look it up anew instead of keeping it across an await, during which the scene may
// change.
game::treatmentScene* controllerOf(Touch& touch) {
    sky::Object o = touch.find("treatmentScene");
    return o.exists() ? o.findComponent<game::treatmentScene>() : nullptr;
}

}  // namespace

// gestures_ is built from touch_.finger(), so touch_ must stay declared before it. The list must
// hold at least one aeroplane, because selection() indexes it without a check for empty.
Autoplay::Autoplay(sky::Engine& engine, std::vector<int> aeroplanes, Hands hands, double patienceSeconds)
    : engine_(engine), touch_(engine), gestures_(touch_.finger()), aeroplanes_(std::move(aeroplanes)), hands_(hands), patienceFrames_(sky::framesFor(patienceSeconds)) {}

double Autoplay::sceneSeconds() const {
    return static_cast<double>(engine_.frameNumber() - sceneStartFrame_) * sky::kFrameSeconds;
}

std::string Autoplay::whereabouts() {
    std::string s = "scene " + std::to_string(touch_.sceneIndex());
    if (auto* c = controllerOf(touch_)) s += ", tool number " + std::to_string(c->toolNumber);
    return s;
}

// A fingerprint of the game's state, compared only for equality. In scene 2 with tool number 9,
// two pumps counted, all else zero and no live tool it reads "2/9/2/0/0/0/0/0/0/-". Outside the
// repair scenes it is the scene index alone, so there only a change of scene counts as progress.
std::string Autoplay::progress() {
    std::string p = std::to_string(touch_.sceneIndex());
    if (auto* c = controllerOf(touch_)) {
        for (int n : {c->toolNumber, c->airPumpCount, c->fanScrewCount, c->screwTightiningCount, c->HammerCount,
                      c->WindowsCount, game::GameManager::Instance(touch_.port().platform()).screwCount})
            (p += '/') += std::to_string(n);
        // A mark adds one for itself and one for each collider, so a mark losing colliders still
        // shows as progress: with three it counts 4, with two left it counts 3.
        int marks = 0;
        for (const char* base : {"dust", "drop", "pencildust"})
            for (int i = 1; i <= 54; ++i)
                if (sky::Object m = touch_.find(game::Behaviour::numbered(base, i)); m.exists()) marks += 1 + m.colliderCount();
        (p += '/') += std::to_string(marks);
        const sky::Object tool = gestures_.liveTool();
        p += "/" + (tool.exists() ? tool.name() : std::string("-"));
    }
    return p;
}

// Must run once a frame. The scene's start is recorded before the routine steps, so that
// sceneSeconds() is right for a scene that has just appeared. Once the outcome is finished or
// stuck, further calls do nothing.
void Autoplay::beforeFrame() {
    if (outcome_ != Outcome::playing) return;
    const int scene = touch_.sceneIndex();
    if (scene != lastScene_) {
        lastScene_ = scene;
        sceneStartFrame_ = engine_.frameNumber();
    }
    // Sampled every 30 frames because progress() looks up as many as 162 marks by name.
    // lastProgress_ starts empty and progress() never is, so the first sample starts the patience
    // count even when the autoplay takes over late in a run.
    if (engine_.frameNumber() % 30 == 0) {
        const std::string now = progress();
        if (now != lastProgress_) {
            lastProgress_ = now;
            lastProgressFrame_ = engine_.frameNumber();
        } else if (engine_.frameNumber() - lastProgressFrame_ > patienceFrames_) {
            outcome_ = Outcome::stuck;
            return;
        }
    }
    // The coroutine holds this object's address, so an Autoplay must not be moved once its routine
    // exists.
    if (!routine_) routine_ = std::make_unique<FrameTask>(play());
    routine_->step();
    if (routine_->done()) outcome_ = Outcome::finished;
}

FrameTask Autoplay::play() {
    while (true) {
        // A finger left down (by the monkey, or a child) lifts first.
        if (touch_.fingerDown()) co_await touch_.release();
        const int scene = touch_.sceneIndex();
        if (scene == kTitle) {
            if (finaleSeen_) co_return;  // home again after the finale: the game is played through
            co_await title();
        } else if (scene == kSelection) {
            co_await selection();
        } else if (isRepair(scene)) {
            co_await repair();
        } else if (scene == kFinale) {
            co_await finale();
        } else if (scene == kInstruction) {
            co_await instruction();
        } else {
            // An unlisted scene still has to give up the frame, or this loop would spin inside one
            // step() and the engine would never advance.
            co_await NextFrame{};
        }
    }
}

// The name is taken by value so that the coroutine's own frame owns it across suspensions. A
// missing button costs one frame and is no error: the caller's loop looks again later.
FrameTask Autoplay::tapButton(std::string method) {
    sky::Object button = touch_.buttonFor(method);
    if (!button.exists()) {
        co_await NextFrame{};
        co_return;
    }
    co_await touch_.tap(button.position());
}

FrameTask Autoplay::title() {
    // The play button has arrived and pulses from 1.8 s on.
    while (touch_.sceneIndex() == kTitle && sceneSeconds() < 2.2) co_await NextFrame{};
    co_await tapButton("playButtonAction");
    co_await touch_.waitSeconds(0.5);
}

FrameTask Autoplay::selection() {
    // played_ equals the list's size after the last finale, so the index is held to the last
    // entry: with aeroplanes 1,2 the values 0, 1 and 2 give 1, 2 and 2.
    const int plane = aeroplanes_[std::min(played_, aeroplanes_.size() - 1)];
    const std::string method = plane == 1 ? "charater1Action" : "charcater2Action";
    // The aeroplane buttons are lit again once they have slid in, about 5.9 s after the start.
    while (touch_.sceneIndex() == kSelection) {
        sky::Object button = touch_.buttonFor(method);
        if (sceneSeconds() > 6.2 && touch_.enabled(button)) {
            co_await touch_.tap(button.position());
            co_await touch_.waitSeconds(0.5);
            co_return;
        }
        co_await NextFrame{};
    }
}

FrameTask Autoplay::instruction() {
    while (touch_.sceneIndex() == kInstruction && sceneSeconds() < 2.5) co_await NextFrame{};
    co_await tapButton("nextBtnAction");
    co_await touch_.waitSeconds(0.5);
}

FrameTask Autoplay::finale() {
    // Watch the aeroplane roll in, then home.
    while (touch_.sceneIndex() == kFinale && sceneSeconds() < 5.0) co_await NextFrame{};
    // Looks one ahead because played_ is raised only once the wanted button is there; the early
    // return below must leave the count alone, or the same finale would count twice. For the list
    // 1,2 the first finale has 0 + 1 < 2 and replays, the second has 1 + 1 < 2 false and goes
    // home.
    const bool more = played_ + 1 < aeroplanes_.size();
    if (!touch_.buttonFor(more ? "replayBtnAction" : "homeBtnAction").exists()) {
        // A picture was taken and the buttons went with it; like a child, tap the background to
        // bring them back, then look again.
        co_await tapButton("enableButtons");
        co_await touch_.waitSeconds(0.3);
        co_return;
    }
    ++played_;
    if (played_ < aeroplanes_.size()) {
        co_await tapButton("replayBtnAction");
    } else {
        finaleSeen_ = true;
        co_await tapButton("homeBtnAction");
    }
    co_await touch_.waitSeconds(0.5);
}

// Each pass does at most one thing and then starts over, so every decision rests on state read
// after the last touch. The order matters: a live tool goes first, then the steps that wait for a
// tap, then the finishing buttons.
FrameTask Autoplay::repair() {
    const int scene = touch_.sceneIndex();
    bool recoloured = false;
    while (touch_.sceneIndex() == scene) {
        if (touch_.fingerDown()) co_await touch_.release();
        game::treatmentScene* c = controllerOf(touch_);
        if (!c || sceneSeconds() < 0.6) {
            co_await NextFrame{};
            continue;
        }
        if (sky::Object tool = gestures_.liveTool(); tool.exists()) {
            if (hands_ == Hands::tapsOnly) co_await tapTool(tool);
            else co_await useTool(tool);
            continue;
        }
        // Steps that wait for a tap on something the game lights up.
        sky::Object pump = touch_.find("tool9");
        if (c->toolNumber == 9 && c->airPumpCount < 3 && touch_.enabled(pump)) {
            co_await touch_.tap(pump.position());
            continue;
        }
        if (c->toolNumber == 9 && c->airPumpCount >= 3) {
            if (sky::Object fan = touch_.buttonFor("backTyreRepairBtnAction"); touch_.enabled(fan)) {
                co_await touch_.tap(fan.position());
                continue;
            }
        }
        if (c->toolNumber >= 16 && c->HammerCount >= 8) {
            bool tapped = false;
            for (const char* method : {"FrontWindowsAction", "centreWindowAction", "backWindowsAction"}) {
                sky::Object window = touch_.buttonFor(method);
                // One window a pass: after a tap the state may have changed, so the others wait
                // for a fresh look.
                if (!tapped && touch_.enabled(window)) {
                    co_await touch_.tap(window.position());
                    tapped = true;
                }
            }
            if (tapped) continue;
        }
        // The finishing buttons: a new colour and tail, then on to the finale.
        sky::Object next = touch_.buttonFor("nextBtnAction");
        // The next button counts as in only within 0.05 of its resting x, so it is not tapped on
        // its way there.
        const bool nextIn = next.exists() && std::fabs(next.position().x - game::finishing::kNextButtonX) < 0.05f;
        if (c->WindowsCount >= 3 && nextIn) {
            co_await touch_.waitSeconds(1.3);  // the colour and tail buttons arrive after the next button
            // Colours and tails are changed once per stay in the scene. If the tap on next does
            // not leave it, later passes only tap next again.
            if (!recoloured) {
                for (int i = 0; i < 2; ++i) {
                    co_await tapButton("colorBtnAction");
                    co_await touch_.waitSeconds(0.3);
                    co_await tapButton("seatBtnAction");
                    co_await touch_.waitSeconds(0.3);
                }
                recoloured = true;
            }
            co_await tapButton("nextBtnAction");
            co_await touch_.waitSeconds(0.5);
            continue;
        }
        // Nothing is due yet, so let the game run a frame before looking again.
        co_await NextFrame{};
    }
}

FrameTask Autoplay::useTool(sky::Object tool) {
    // Read before the gesture, so the choice of pause does not depend on what became of the tool.
    const std::string name = tool.name();
    co_await gestures_.perform(tool);
    // A moment's rest before the next touch, as a child looks at what happened.
    if (name == "fanUpperCover" || name == "fan") co_await touch_.waitSeconds(0.3);
    else if (name != "tool4") co_await touch_.waitSeconds(0.2);
}

FrameTask Autoplay::tapTool(sky::Object tool) {
    while (game::ToolGestures::live(tool) && !gestures_.settled(tool)) co_await NextFrame{};
    // The tool may have stopped being live while it settled; returning lets repair() choose again.
    if (!game::ToolGestures::live(tool)) co_return;
    co_await touch_.tap(tool.position());
    // The game's help, when it gives it, holds a finger down until the step is done.
    while (touch_.fingerDown()) co_await NextFrame{};
    co_await touch_.waitSeconds(0.2);
}

}  // namespace app
