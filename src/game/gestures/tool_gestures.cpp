/*
 * Chooses a finger movement by the tool's name and plays it frame by frame. perform waits for the
 * tool to settle, then hands over to a gesture that presses on the tool, moves and releases. A
 * repair step ends by removing the tool's Drag, and the loops here watch for that through live(),
 * so they stop early once the step is done. The gestures share one finger, so they must run one
 * after another.
 */
#include "game/gestures/tool_gestures.hpp"

#include "game/common/behaviour.hpp"
#include "game/state/game_manager.hpp"
#include "game/tools/Drag.hpp"
#include "platform/parts.hpp"
#include "platform/tween.hpp"

namespace game {

// Having a Drag is what makes a tool due: enableFirsttool adds it and removeDrag takes it away.
// The existence test comes first because the tool may be gone by the time a waiting gesture asks
// again.
bool ToolGestures::live(const sky::Object& tool) { return tool.exists() && tool.findComponent<Drag>() != nullptr; }

namespace {

// In the order the repair offers them; the fan's parts share the fan's dialog.
constexpr std::array<const char*, 18> kTools = {"tool1", "tool2", "tool3", "tool4", "tool5", "tool6",
                                                "tool7", "tool8", "tool9", "tool11", "fanUpperCover", "fan",
                                                "cleanedFan", "cleanedUpperFram", "tool12", "tool15", "tool14",
                                                "tool13"};

}  // namespace

bool ToolGestures::isTool(const sky::Object& o) {
    if (!o.exists()) return false;
    for (const char* name : kTools)
        if (o.name() == name) return true;
    return false;
}

sky::Object ToolGestures::liveTool() {
    for (const char* name : kTools)
        if (sky::Object o = find(name); live(o) && o.activeInHierarchy()) return o;
    return {};
}

// Climbs from the tool to its topmost parent, since a moving parent carries the tool along even
// when the tool has no tween of its own. A tool without a sprite counts as a single point, and
// touching the edge of the screen is enough.
bool ToolGestures::settled(const sky::Object& tool) {
    if (!tool.exists()) return false;
    for (sky::Object o = tool; o.exists(); o = o.parent())
        if (sky::tween::countOn(o, sky::TweenKind::moveTo) > 0) return false;
    const sky::Bounds screen = finger_.port().visibleArea();
    const sky::Bounds box = tool.hasSprite() ? tool.sprite().worldBounds() : sky::Bounds{{tool.position().x, tool.position().y}, {tool.position().x, tool.position().y}};
    return box.max.x >= screen.min.x && box.min.x <= screen.max.x && box.max.y >= screen.min.y && box.min.y <= screen.max.y;
}

FrameTask ToolGestures::perform(sky::Object tool) {
    while (live(tool) && !settled(tool)) co_await NextFrame{};
    // The wait also ends when the tool stops being due, and then nothing may be pressed.
    if (!live(tool)) co_return;
    const std::string name = tool.name();
    if (name == "tool1" || name == "tool2") {
        co_await sweep(tool, "dust", 54, 4, 1);
    } else if (name == "tool3") {
        co_await sweep(tool, "soapBubble", 16, 26, 1);
    } else if (name == "tool4") {
        co_await shower(tool);
    } else if (name == "tool5") {
        co_await sweep(tool, "drop", 20, 4, 1);
    } else if (name == "tool6") {
        // Three visits to each mark: 4 frames for the first and 7 for each of the others, which
        // first move off it, so 18 frames a mark.
        co_await sweep(tool, "pencildust", 20, 4, 3);
    } else if (name == "tool7" || name == "tool12") {
        co_await dragTo(tool, "char1", 30);
    } else if (name == "tool8") {
        // Screws 1 to 3 sit in the first target, 4 and 5 in the second.
        const std::string target = GameManager::Instance(finger_.port().platform()).screwCount <= 3 ? "rect1" : "rect2";
        // enableFirsttool raises screwCount before it offers the screwdriver, so the count already
        // names the screw being worked on: 3 still goes to rect1, 4 goes to rect2.
        co_await dragTo(tool, target, 30);
    } else if (name == "tool9") {
        co_await dragTo(tool, "rect1", 30);
    } else if (name == "tool11" || name == "cleanedFan" || name == "cleanedUpperFram") {
        co_await dragTo(tool, "fanEmptyFram", 30);
    } else if (name == "fanUpperCover" || name == "fan") {
        co_await liftOff(tool);
    } else if (name == "tool15" || name == "tool14" || name == "tool13") {
        co_await dragTo(tool, "windowRepairDialog", 420);
    } else {
        co_await NextFrame{};
    }
}

FrameTask ToolGestures::shower(sky::Object tool) {
    // The shower washes wherever it is: hold it over the aeroplane and move gently.
    co_await finger_.press(tool.position());
    const sky::Object plane = find("char1");
    const sky::Vec3 centre = plane.exists() ? plane.position() : sky::Vec3{};
    // The x offset steps through -1.5, -0.5, 0.5 and 1.5 and then starts over. With 8 frames a
    // glide this lasts 320 frames at most, and the tool is checked between glides, not within one.
    for (int i = 0; i < 40 && live(tool); ++i)
        co_await finger_.glide({centre.x - 1.5f + static_cast<float>(i % 4), centre.y + 0.8f, 0}, 8);
    co_await finger_.release();
}

FrameTask ToolGestures::liftOff(sky::Object tool) {
    // Lifted off: they go wherever they are let go.
    co_await finger_.press(tool.position());
    co_await finger_.glide(tool.position() + sky::Vec3{0.8f, 0.6f, 0}, 12);
    co_await finger_.release();
}

FrameTask ToolGestures::dragTo(sky::Object tool, std::string targetName, int holdFrames) {
    co_await finger_.press(tool.position());
    sky::Object target = find(targetName);
    if (target.exists()) {
        // Aims at the middle of the drawn sprite, which need not be the object's position. If the
        // target does not exist, the tool is pressed and let go again without moving.
        const sky::Vec3 to = target.hasSprite() ? [&] {
            const sky::Bounds b = target.sprite().worldBounds();
            return sky::Vec3{(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, 0};
        }()
                                                : target.position();
        // Glide there, then hold still until the step takes the tool.
        const sky::Vec3 from = finger_.at();
        // Split into one-frame glides so that the tool is checked on each frame; a single glide of
        // 24 frames would run on after the step had taken it.
        for (int i = 1; i <= 24 && live(tool); ++i) co_await finger_.glide(from + (to - from) * (static_cast<float>(i) / 24), 1);
        for (int i = 0; i < holdFrames && live(tool); ++i) co_await NextFrame{};
    }
    co_await finger_.release();
}

FrameTask ToolGestures::sweep(sky::Object tool, std::string base, int count, int framesPerMark, int visitsPerMark) {
    co_await finger_.press(tool.position());
    for (int i = 1; i <= count && live(tool); ++i) {
        // Marks are looked up one at a time as the finger reaches them, so one that has gone by
        // then is skipped without costing a frame.
        sky::Object mark = find(Behaviour::numbered(base, i));
        if (!mark.exists()) continue;
        const sky::Vec3 at = mark.position();
        for (int visit = 0; visit < visitsPerMark && live(tool) && mark.exists(); ++visit) {
            if (visit > 0) co_await finger_.glide(at + sky::Vec3{0, 0.9f, 0}, 3);  // off the mark, to touch it anew
            co_await finger_.glide(at, 3);
            // The glide has used 3 frames already, so the count starts there: 4 frames a mark
            // leaves 1 of holding still, and the soap's 26 leaves 23.
            for (int f = 3; f < framesPerMark && live(tool); ++f) co_await NextFrame{};
        }
    }
    // Reached even when the tool stopped being due halfway, so the finger is not left down.
    co_await finger_.release();
}

}  // namespace game
