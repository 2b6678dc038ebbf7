#pragma once
// Help for children who can tap but cannot yet drag. With GameManager's `assist` on, a tap on
// the live tool makes the tool do its step by itself: the help carries on the child's press
// with the tool's gesture, through the same moves a frame and release as a child's finger, so
// every animation, sound, counter and completion happens as in a dragged step.
//
// It sits in front of the engine's pointer routing:
//   - a press on the live tool goes through at once (the tool answers as always) and is
//     watched: let go before it has moved kDragDistance, it was a tap, and the help keeps the
//     finger down and does the step; moved further, it is an ordinary drag;
//   - a press anywhere else is not watched (buttons are taps already);
//   - while the help runs, a child's press is held back: let go, it was a tap and changes
//     nothing; moved further, it is a drag and takes the tool over from the help, as a drag
//     would without the help.
#include <memory>
#include <span>

#include "game/common/frame_task.hpp"
#include "game/gestures/finger.hpp"
#include "game/gestures/tool_gestures.hpp"
#include "platform/input.hpp"

namespace game {

class Assist : public sky::PointerFilter {
public:
    // How far a finger may wander from its press and still be a tap, in world units (a small
    // hand's tap is rarely still).
    static constexpr float kDragDistance = 0.35f;

    void filter(std::span<const sky::PointerEvent> incoming, sky::PointerPort& routing) override;

private:
    // What the child's finger is doing.
    enum class Hand {
        up,
        watched,   // pressed on the live tool: a tap or a drag?
        heldBack,  // pressed while the help runs, not routed: a tap or a drag?
        passing,   // its events go through as they come
        steering,  // it took over the tool the help was holding
    };

    void press(sky::Vec3 at, sky::PointerPort& routing);
    void move(sky::Vec3 at, sky::PointerPort& routing);
    void release(sky::Vec3 at, sky::PointerPort& routing);
    void takeOver(sky::PointerPort& routing);
    void startHelp(sky::Object tool, sky::Vec3 fingerAt, sky::PointerPort& routing);
    void stopHelp();
    FrameTask help(sky::Object tool);

    Hand hand_ = Hand::up;
    sky::Vec3 pressAt_{};
    sky::Vec3 lastAt_{};
    sky::Object pressedTool_;

    // The help's own finger, on the routing it is handed each frame (always the same).
    std::unique_ptr<Finger> finger_;
    std::unique_ptr<ToolGestures> gestures_;
    std::unique_ptr<FrameTask> help_;
    sky::Object helpTool_;
};

}  // namespace game
