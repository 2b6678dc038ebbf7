#pragma once
// Makes a repair tool draggable and turns its arrival at its target into the matching repair
// step. One component serves every tool and tells them apart by the name of its object.
// Everywhere the object follows the finger and jumps back on release; only in the two repair
// scenes (3 and 2) do the tools also show hints, play sounds and test their targets.
//   Drag.cpp          the common mechanism: follow, jump back, the notifications
//   Drag_press.cpp    what each tool does when it is picked up
//   Drag_drag.cpp     what each tool tests while it is dragged
//   Drag_rules.cpp    the longer drag rules: soap, shower, screws, the window dialog
//   Drag_release.cpp  what each tool does when it is put down
#include <string_view>

#include "game/common/behaviour.hpp"
#include "game/tools/pick_up_place.hpp"
#include "platform/notification.hpp"

namespace game {

class treatmentScene;

class Drag : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Drag";
    std::string_view typeName() const override { return kTypeName; }
    bool handlesPointer() const override { return true; }
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void publish(sky::FieldSink& out) const override;

    sky::Vec3 offset{};  // tool position minus the finger's world position at the press
    // Where the last pressed tool of that engine was picked up; one value for all its tools,
    // as only one is held.
    static sky::Vec2& setPosOnUP(sky::Platform& engine) { return PickUpPlace<Drag>::of(engine); }
    int showerCount = 0;  // drag events received as the shower, over all presses

    // Raised at the end of each handler; nothing in the game listens, but tools may.
    sky::Notification ActionDownEvent;
    sky::Notification ActionMoveEvent;
    sky::Notification ActionUpEvent;

private:
    // The window tools' sorting orders: above the window dialog while held, just below after.
    static constexpr int kHeldOrder = 106;
    static constexpr int kPutDownOrder = 105;

    bool inRepairScene() const;
    treatmentScene& controller() const;
    // The tool's pivot strictly inside the target's drawn box, x and y only.
    bool inside(std::string_view target, sky::Vec3 toolAt) const;
    void startSound(std::string_view name) const;
    void pulseRemoved() const;
    void pulseReAdded() const;

    void pressEffects(std::string_view tool);
    void dragEffects(std::string_view tool, sky::Vec3 toolAt);
    void releaseEffects(std::string_view tool);

    void soapRule(sky::Vec3 toolAt);
    void showerRule();
    void screwRule(sky::Vec3 toolAt);
    void windowSoapRule(sky::Vec3 toolAt);
    void windowShowerRule(sky::Vec3 toolAt);
    void windowTowelRule(sky::Vec3 toolAt);
};

}  // namespace game
