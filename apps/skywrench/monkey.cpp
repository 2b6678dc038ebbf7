/*
 * Feeds the game random touches until a set number of frames has passed. mash() awaits one
 * oneAction() after another with a random pause between, and beforeFrame() steps that coroutine.
 * Every choice draws from rng_, so the number and order of draws decide the whole run: an added,
 * dropped or reordered draw changes what each seed does from there on.
 */
#include "monkey.hpp"

#include <vector>

#include "game/gestures/tool_gestures.hpp"

namespace app {

// The end is a frame number counted from construction, so the length does not depend on how fast
// frames are run.
Monkey::Monkey(sky::Engine& engine, std::uint64_t seed, double seconds)
    : engine_(engine), touch_(engine), rng_(seed), endFrame_(engine.frameNumber() + sky::framesFor(seconds)) {}

void Monkey::beforeFrame() {
    if (!routine_) routine_ = std::make_unique<FrameTask>(mash());
    routine_->step();
}

sky::Vec3 Monkey::randomPoint() {
    const sky::SafeArea view = touch_.port().safeArea();
    const float px = rng_.uniform(view.center.x - view.size.x / 2, view.center.x + view.size.x / 2);
    const float py = rng_.uniform(view.center.y - view.size.y / 2, view.center.y + view.size.y / 2);
    return {px, py, 0};
}

// The result does not exist when nothing qualifies; touchablePoint() then falls back to a random
// point.
sky::Object Monkey::randomTouchable() {
    // Whatever takes a finger and is on screen: tools, buttons, dialogs' parts.
    const sky::SafeArea view = touch_.port().safeArea();
    std::vector<sky::Object> candidates;
    for (const sky::Object& o : touch_.port().touchables()) {
        const sky::Vec3 p = o.position();
        // Half a unit of margin keeps objects whose centre lies just past the edge: in a view 10
        // wide centred on 0, x may reach 5.5.
        if (std::abs(p.x - view.center.x) > view.size.x / 2 + 0.5f || std::abs(p.y - view.center.y) > view.size.y / 2 + 0.5f) continue;
        candidates.push_back(o);
    }
    if (candidates.empty()) return {};
    return candidates[static_cast<std::size_t>(between(0, static_cast<int>(candidates.size()) - 1))];
}

sky::Vec3 Monkey::touchablePoint() {
    const sky::Object o = randomTouchable();
    return o.exists() ? o.position() : randomPoint();
}

FrameTask Monkey::mash() {
    // Time is checked only between actions, so one under way runs to its end, and done() waits for
    // that as well as for the end frame.
    while (!timeUp()) {
        co_await oneAction();
        co_await touch_.wait(between(0, 40));
    }
    if (touch_.fingerDown()) co_await touch_.release();
}

FrameTask Monkey::oneAction() {
    // One roll picks the action by bands of a hundred: 20 tap any point, 25 tap an object, 25
    // drag, 8 hold, 8 double tap, 10 drag a tool and 4 try a screen button.
    const int roll = between(0, 99);
    if (roll < 20) {
        co_await touch_.tap(randomPoint());
    } else if (roll < 45) {
        const sky::Vec3 at = touchablePoint();
        co_await touch_.tap(at);
    } else if (roll < 70) {
        // Press on something and drag it along a random path, letting go anywhere.
        const sky::Vec3 at = touchablePoint();
        co_await touch_.press(at);
        for (int leg = between(1, 5); leg > 0; --leg) {
            // Drawn into a local before the call, because the order in which arguments are
            // evaluated is unspecified and two draws in one call could swap between compilers.
            const sky::Vec3 to = randomPoint();
            co_await touch_.glide(to, between(2, 40));
        }
        co_await touch_.release();
    } else if (roll < 78) {
        const sky::Vec3 at = touchablePoint();
        co_await touch_.press(at);
        co_await touch_.wait(between(30, 240));
        co_await touch_.release();
    } else if (roll < 86) {
        const sky::Vec3 p = randomPoint();
        co_await touch_.tap(p);
        co_await touch_.tap(p);
    } else if (roll < 96) {
        // The tool that is due, dragged somewhere else than its target.
        sky::Object tool;
        // Any tool that takes a drag, shown or not, in scene order: a child does not wait for
        // the hint.
        for (const sky::Object& candidate : touch_.port().objects()) {
            if (candidate.name() != "cyclechain" && game::ToolGestures::live(candidate)) {
                tool = candidate;
                break;
            }
        }
        if (tool.exists()) {
            const sky::Vec3 at = tool.position();
            co_await touch_.press(at);
            const sky::Vec3 miss = randomPoint();
            co_await touch_.glide(miss, between(5, 30));
            co_await touch_.release();
        }
    } else {
        static const char* kScreenButtons[] = {"homeBtnAction", "replayBtnAction", "backBTNAction", "backBTnAction", "nextBtnAction"};
        // A button the current scene lacks makes this action do nothing; mash() just goes on to
        // its pause.
        sky::Object b = touch_.buttonFor(kScreenButtons[between(0, 4)]);
        if (b.exists()) {
            const sky::Vec3 at = b.position();
            co_await touch_.tap(at);
        }
    }
}

}  // namespace app
