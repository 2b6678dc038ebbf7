/*
 * Stands between the incoming pointer events and the routing, and turns a tap on a tool into a
 * gesture carried out for the player. A press that might be such a tap is held back as undecided.
 * Moving beyond the drag distance makes it an ordinary drag, and releasing it first starts the
 * help task. The state of the hand links press, move and release, while filter steps the running
 * task once per call, after the events.
 */
#include "game/assist/Assist.hpp"

#include <utility>

#include "game/state/GameManager.hpp"

namespace game {

using Kind = sky::PointerEvent::Kind;

// Matches exact lower-case words: "On" is logged as unexpected and counts as off, while an absent
// setting is off without a warning.
bool Assist::fromSettings(sky::Platform& platform) {
    const auto value = platform.setting("assist");
    if (!value) return false;
    if (*value == "on" || *value == "true") return true;
    if (*value != "off" && *value != "false")
        platform.log(sky::LogLevel::warning, "settings: assist is \"" + *value + "\"; expected on or off, so it is off");
    return false;
}

void Assist::filter(std::span<const sky::PointerEvent> incoming, sky::PointerPort& routing) {
    if (!finger_) {
        finger_ = std::make_unique<Finger>(routing);
        gestures_ = std::make_unique<ToolGestures>(*finger_);
    }
    // A new scene took the tool away (and lifted every finger).
    if (help_ && !helpTool_.exists()) stopHelp();
    // Events go before the step, so a takeover ends the help before it can move again, and a tap
    // gets its first step in this same call.
    for (const sky::PointerEvent& e : incoming) {
        switch (e.kind) {
            case Kind::press: press(e.at, routing); break;
            case Kind::move: move(e.at, routing); break;
            case Kind::release: release(e.at, routing); break;
        }
    }
    if (!help_) return;
    help_->step();
    if (help_->done()) {
        routing.trace("assist", "done", helpTool_.name());
        stopHelp();
    }
}

void Assist::press(sky::Vec3 at, sky::PointerPort& routing) {
    if (hand_ == Hand::passing || hand_ == Hand::steering) {
        // A second press without a release: the routing lifts the first finger itself.
        hand_ = Hand::passing;
        routing.send({Kind::press, at});
        return;
    }
    // Kept so that a later move can measure the distance and replay the press where it really
    // began.
    pressAt_ = at;
    pressedDuringHelp_ = help_ != nullptr;
    pressedTool_ = {};
    if (pressedDuringHelp_) {
        hand_ = Hand::undecided;
        return;
    }
    if (GameManager::Instance().assist) {
        const sky::Object tool = routing.under(at);
        if (ToolGestures::isTool(tool) && ToolGestures::live(tool)) {
            pressedTool_ = tool;
            hand_ = Hand::undecided;
            return;
        }
    }
    hand_ = Hand::passing;
    routing.send({Kind::press, at});
}

void Assist::move(sky::Vec3 at, sky::PointerPort& routing) {
    if (hand_ == Hand::undecided) {
        // A finger that trembles within the distance, or exactly at it, still counts as a tap, and
        // its moves are swallowed.
        if (sky::length(at - pressAt_) <= kDragDistance) return;
        // A drag after all.
        const bool helpHoldsTheTool = help_ && routing.fingerDown();
        if (help_) {
            routing.trace("assist", "takeover", helpTool_.name());
            stopHelp();
        }
        // If the help already has a finger down, the player's moves carry on from it and a second
        // press would be wrong. Otherwise the held-back press is sent first, so the routing sees
        // press before move.
        if (helpHoldsTheTool) {
            hand_ = Hand::steering;
        } else {
            hand_ = Hand::passing;
            routing.send({Kind::press, pressAt_});
        }
    }
    routing.send({Kind::move, at});
}

void Assist::release(sky::Vec3 at, sky::PointerPort& routing) {
    // Reset first, so that each way out leaves the hand up for the next press.
    const Hand hand = std::exchange(hand_, Hand::up);
    if (hand != Hand::undecided) {
        routing.send({Kind::release, at});
        return;
    }
    // Decided by the state at the press: a tap begun during help is ignored even if the help has
    // ended since, in which case the traced name is empty.
    if (pressedDuringHelp_) {
        routing.trace("assist", "ignored", help_ ? helpTool_.name() : std::string());
        return;
    }
    // Checked again, as the tool may have stopped being live between press and release.
    if (ToolGestures::live(pressedTool_)) startHelp(pressedTool_, routing);
}

void Assist::startHelp(sky::Object tool, sky::PointerPort& routing) {
    routing.trace("assist", "help", tool.name());
    helpTool_ = tool;
    help_ = std::make_unique<FrameTask>(help(tool));
}

void Assist::stopHelp() {
    help_.reset();
    helpTool_ = {};
}

FrameTask Assist::help(sky::Object tool) { co_await gestures_->perform(tool); }

}  // namespace game
