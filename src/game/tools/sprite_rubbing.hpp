#pragma once
// A tool that rubs one sprite while it is dragged inside a fixed rectangle of the world: the
// sprite fades a little on every drag event, a rubbing sound runs, and once it is done stars
// burst and a message goes to the target. Progress is kept across presses; the tool completes
// once and afterwards only follows the finger.
//
// `DragAlphaDEC` (fades out) and `DragAlphaIN` (fades in) are this tool with a different style.
#include <string>

#include "game/common/behaviour.hpp"
#include "platform/notification.hpp"

namespace game {

// Where the two single-sprite tools differ.
struct RubbingStyle {
    enum class Fade { out, in };
    Fade fade = Fade::out;
    // Held above the scene (own order 20, the stars 200) and put down at order 10.
    bool liftedWhileHeld = false;
    // Where, in the tool's engine, the press position is kept for the return on release;
    // none: the tool stays where it is released.
    sky::Vec2& (*returnsTo)(sky::Platform& engine) = nullptr;
};

class SpriteRubbing : public Behaviour {
public:
    bool handlesPointer() const override { return true; }
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void publish(sky::FieldSink& out) const override;

    // From the scene file.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;  // the rubbing rectangle, world units
    sky::Object spr;                               // the sprite that fades
    sky::Object sound;                             // the rubbing sound
    sky::Object stars;                             // the burst when the sprite is done
    sky::Object targetObject;                      // receives `actionName`; may be absent
    std::string actionName;                        // may be empty: no message

    float alphaVar = 0;  // progress; the sprite is done once it passes 1
    bool chk = false;    // done
    sky::Vec3 offset{};  // tool position minus the finger at the press

    sky::Notification ActionDownEvent;
    sky::Notification ActionMoveEvent;
    sky::Notification ActionUpEvent;

protected:
    explicit SpriteRubbing(RubbingStyle style) : style_(style) {}

private:
    static constexpr float kStep = 0.005f;

    bool insideRectangle(sky::Vec3 p) const;
    void rub();
    void complete();

    RubbingStyle style_;
};

}  // namespace game
