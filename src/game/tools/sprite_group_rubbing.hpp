#pragma once
// A tool that rubs a group of sprites: each sprite fades on its own while its test point is
// over it, and each finished sprite bursts the stars and sends its own message. Sound, stars
// and the message are optional. What a slot tests, how fast it goes and which way it fades is
// the slot's rule, given by the tool.
#include <string>
#include <vector>

#include "game/common/behaviour.hpp"
#include "platform/notification.hpp"

namespace game {

struct SlotRule {
    enum class Point { rubbingPoint, tool };  // the position of `rectSpr`, or the tool's own
    enum class Fade { out, in };
    enum class Message { plain, spriteIfAsked };  // spriteIfAsked: carries the sprite when `sendObj`
    Point point;
    float step;
    Fade fade;
    Message message;
};

class SpriteGroupRubbing : public Behaviour {
public:
    struct Slot {
        sky::Object spr;     // from the scene file; an empty slot is skipped
        float alphaVar = 0;  // progress; the sprite is done once it passes 1
        bool chk = false;    // done
    };

    bool handlesPointer() const override { return true; }
    void onDrag() override;
    void publish(sky::FieldSink& out) const override;

    // From the scene file.
    sky::Object rectSpr;       // its position is the rubbing point
    sky::Object sound;         // optional
    sky::Object stars;         // optional
    sky::Object targetObject;  // optional
    std::string actionName;    // may be empty: no message
    bool sendObj = false;

    std::vector<Slot> slots;
    sky::Vec3 offset{};     // tool position minus the finger at the press
    sky::Vec2 setPosOnUP{};  // where this tool goes back to on release

    sky::Notification ActionDownEvent;
    sky::Notification ActionMoveEvent;
    sky::Notification ActionUpEvent;

protected:
    explicit SpriteGroupRubbing(int slotCount) : slots(static_cast<std::size_t>(slotCount)) {}
    // Slots count from 0 here, from 1 in the scene file.
    virtual SlotRule ruleFor(std::size_t slot) const = 0;

    void grab();

private:
    bool over(sky::Object spr, sky::Vec3 point) const;
    void rub(Slot& slot, const SlotRule& rule);
    void complete(Slot& slot, const SlotRule& rule);
};

}  // namespace game
