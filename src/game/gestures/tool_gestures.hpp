#pragma once
// How a finger does each tool's step: which tool is due, where its target is, and how it must
// move there (a drag along a path, rubbing over the marks, holding still over the aeroplane).
// The autoplay and the help for small hands both move the tools with these gestures, so the
// two cannot disagree about a tool.
#include <string>

#include "game/common/frame_task.hpp"
#include "game/gestures/finger.hpp"
#include "platform/object.hpp"

namespace game {

class ToolGestures {
public:
    explicit ToolGestures(Finger& finger) : finger_(finger) {}

    // The tool that is due and on show (it has its Drag), or none.
    sky::Object liveTool();
    static bool live(const sky::Object& tool);
    // One of the tools the repair offers (whether live or not).
    static bool isTool(const sky::Object& o);
    // Shown on screen, and neither it nor what carries it is being moved.
    bool settled(const sky::Object& tool);
    // Waits until the tool has settled (a child takes what has arrived, and grabbing a tool
    // that slides in would stop it off screen), then presses, moves and releases until the
    // tool's step is done or the tool is no longer live.
    FrameTask perform(sky::Object tool);

private:
    FrameTask dragTo(sky::Object tool, std::string targetName, int holdFrames);
    FrameTask sweep(sky::Object tool, std::string base, int count, int framesPerMark, int visitsPerMark);
    FrameTask shower(sky::Object tool);
    FrameTask liftOff(sky::Object tool);
    sky::Object find(std::string_view name) { return finger_.port().find(name); }

    Finger& finger_;
};

}  // namespace game
