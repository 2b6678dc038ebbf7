/*
 * Feeds each frame's pointer events through a small state machine on hand_, then advances a
 * running help by one slice. A tap on a live tool ends in release, which withholds the finger's
 * release and hands the still pressed finger to a coroutine; filter steps that coroutine until it
 * is done. A drag during the help goes through takeOver, which drops the coroutine but leaves its
 * finger down for the child. Events come before the step, so a help starts moving in the same
 * frame as its tap.
 */
#include "game/assist/assist.hpp"

#include <utility>

#include "game/state/game_manager.hpp"

namespace game {

using Kind = sky::PointerEvent::Kind;

void Assist::filter(std::span<const sky::PointerEvent> incoming, sky::PointerPort& routing) {
    if (!finger_) {
        finger_ = std::make_unique<Finger>(routing);
        gestures_ = std::make_unique<ToolGestures>(*finger_);
    }
    // A new scene took the tool away (and lifted every finger).
    if (help_ && !helpTool_.exists()) stopHelp();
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
    pressAt_ = lastAt_ = at;
    pressedTool_ = {};
    if (help_ && hand_ != Hand::steering) {
        hand_ = Hand::heldBack;
        return;
    }
    hand_ = Hand::passing;
    if (GameManager::Instance(routing.platform()).assist) {
        if (const sky::Object tool = routing.under(at); ToolGestures::isTool(tool) && ToolGestures::live(tool)) {
            pressedTool_ = tool;
            hand_ = Hand::watched;
        }
    }
    routing.send({Kind::press, at});
}

void Assist::move(sky::Vec3 at, sky::PointerPort& routing) {
    lastAt_ = at;
    // Measured from the press, not from the last move: 0.3 units away is still a tap, 0.4 is a
    // drag.
    const bool wandered = sky::length(at - pressAt_) > kDragDistance;
    if (hand_ == Hand::heldBack) {
        if (!wandered) return;
        takeOver(routing);
    } else if (hand_ == Hand::watched && wandered) {
        hand_ = Hand::passing;  // an ordinary drag
    }
    routing.send({Kind::move, at});
}

void Assist::takeOver(sky::PointerPort& routing) {
    // Worked out before stopHelp clears help_. With the finger already down no second press is
    // sent, only the moves that follow.
    const bool helpHoldsTheTool = help_ && routing.fingerDown();
    if (help_) {
        routing.trace("assist", "takeover", helpTool_.name());
        stopHelp();
    }
    if (helpHoldsTheTool) {
        hand_ = Hand::steering;
    } else {
        // The help had not taken hold yet: the drag starts where it was pressed.
        hand_ = Hand::passing;
        routing.send({Kind::press, pressAt_});
    }
}

void Assist::release(sky::Vec3 at, sky::PointerPort& routing) {
    switch (std::exchange(hand_, Hand::up)) {
        case Hand::heldBack:
            routing.trace("assist", "ignored", help_ ? helpTool_.name() : std::string());
            return;
        case Hand::watched:
            // A tap: the finger stays down, and the help carries on from it.
            if (ToolGestures::live(pressedTool_) && routing.fingerDown()) {
                // The help's finger starts from the last routed position, which can differ from
                // the release point.
                startHelp(pressedTool_, lastAt_, routing);
                return;
            }
            break;
        default: break;
    }
    routing.send({Kind::release, at});
}

void Assist::startHelp(sky::Object tool, sky::Vec3 fingerAt, sky::PointerPort& routing) {
    routing.trace("assist", "help", tool.name());
    helpTool_ = tool;
    finger_->adopt(fingerAt);
    help_ = std::make_unique<FrameTask>(help(tool));
}

void Assist::stopHelp() {
    help_.reset();
    helpTool_ = {};
}

// The tool comes by value, so the coroutine keeps its own copy between frames.
FrameTask Assist::help(sky::Object tool) { co_await gestures_->perform(tool); }

}  // namespace game
