/*
 * Carries the picked-up object along with the finger and puts it back on release. The press stores
 * two things the later events rely on: the offset from finger to object, and the pick-up place
 * shared by the tools of one engine. In each handler the position work comes first, then the
 * repair-scene effects chosen by the object's name, then the notification.
 */
#include "game/tools/Drag.hpp"

#include "game/repair/treatmentScene.hpp"
#include "game/tools/scaleAim.hpp"

namespace game {

void Drag::onPress() {
    const sky::Vec3 at = gameObject().position();
    // Keeps the grabbed point under the finger: object at x 5 and finger at x 3 give 2, so a
    // finger at x 4 puts the object at x 6.
    offset = at - fingerWorld();
    setPosOnUP(platform()) = {at.x, at.y};
    if (inRepairScene()) pressEffects(gameObject().name());
    if (ActionDownEvent.hasSubscribers()) ActionDownEvent.raise();
}

void Drag::onDrag() {
    const sky::Vec3 toolAt = fingerWorld() + offset;
    gameObject().setPosition(toolAt);
    if (inRepairScene()) dragEffects(gameObject().name(), toolAt);
    if (ActionMoveEvent.hasSubscribers()) ActionMoveEvent.raise();
}

void Drag::onRelease() {
    // Back to where it was picked up, even over its target: the steps move tools themselves.
    const sky::Vec2 back = setPosOnUP(platform());
    // Only x and y were stored, so the object comes back with z 0 whatever depth it had.
    gameObject().setPosition({back.x, back.y, 0});
    if (inRepairScene()) releaseEffects(gameObject().name());
    if (ActionUpEvent.hasSubscribers()) ActionUpEvent.raise();
}

void Drag::publish(sky::FieldSink& out) const {
    out.field("offset", offset);
    out.field("setPosOnUP", setPosOnUP(platform()));
    out.field("showerCount", showerCount);
}

bool Drag::inRepairScene() const {
    const int scene = sceneIndex();
    return scene == 3 || scene == 2;
}

treatmentScene& Drag::controller() const { return object("treatmentScene").getComponent<treatmentScene>(); }

bool Drag::inside(std::string_view target, sky::Vec3 toolAt) const {
    return sprite(target).worldBounds().containsStrict(toolAt);
}

void Drag::startSound(std::string_view name) const { sound(name).play(); }

void Drag::pulseRemoved() const {
    gameObject().removeComponent<scaleAim>();
    stopTweens(gameObject());
}

void Drag::pulseReAdded() const { gameObject().addComponent<scaleAim>(); }

}  // namespace game
