#pragma once
// Help for children who can tap but cannot yet drag. With GameManager's `assist` on, a tap on
// the live tool makes the tool do its step by itself: the help moves a finger of its own with
// the tool's gesture, through the same press, one move a frame and release as a child's finger,
// so every animation, sound, counter and completion happens as in a dragged step.
//
// It sits in front of the engine's pointer routing and decides about each press:
//   - a press on the live tool is held back until it shows what it is: moved further than
//     kDragDistance, it is a drag and goes on as one (the press replayed where it happened);
//     let go before that, it is a tap and the help starts;
//   - a press anywhere else goes through at once (buttons are taps already);
//   - while the help runs, a tap changes nothing, and a drag takes the tool over: the child's
//     finger steers the tool the help is holding, as a drag would without the help.
#include <memory>
#include <span>

#include "game/common/FrameTask.hpp"
#include "game/gestures/Finger.hpp"
#include "game/gestures/ToolGestures.hpp"
#include "platform/input.hpp"
#include "platform/services.hpp"

namespace game {

class Assist : public sky::PointerFilter {
public:
    // How far a finger may wander from its press and still be a tap, in world units (a small
    // hand's tap is rarely still).
    static constexpr float kDragDistance = 0.35f;

    // The setting `assist`: "on" or "off" ("true" and "false" too); anything else is off and
    // logged.
    static bool fromSettings(sky::Platform& platform);

    void filter(std::span<const sky::PointerEvent> incoming, sky::PointerPort& routing) override;
    bool helping() const { return help_ != nullptr; }

private:
    // What the child's finger is doing.
    enum class Hand {
        up,
        undecided,  // pressed, held back: a tap or a drag?
        passing,    // its events go through as they come
        steering,   // it took over the tool the help was holding
    };

    void press(sky::Vec3 at, sky::PointerPort& routing);
    void move(sky::Vec3 at, sky::PointerPort& routing);
    void release(sky::Vec3 at, sky::PointerPort& routing);
    void startHelp(sky::Object tool, sky::PointerPort& routing);
    void stopHelp();
    FrameTask help(sky::Object tool);

    Hand hand_ = Hand::up;
    sky::Vec3 pressAt_{};
    bool pressedDuringHelp_ = false;
    sky::Object pressedTool_;

    // The help's own finger, on the routing it is handed each frame (always the same).
    std::unique_ptr<Finger> finger_;
    std::unique_ptr<ToolGestures> gestures_;
    std::unique_ptr<FrameTask> help_;
    sky::Object helpTool_;
};

}  // namespace game
