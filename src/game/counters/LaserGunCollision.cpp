/*
 * Shrinks each numbered fat mark that enters the beam's trigger, sets its flag, and stops the
 * laser sound once no flag is missing.
 */
#include "game/counters/LaserGunCollision.hpp"

#include <algorithm>
#include <string>

#include "game/counters/mark_number.hpp"
#include "platform/box_collider.hpp"

namespace game {

void LaserGunCollision::onTriggerEnter(sky::Collider2D partner) {
    sky::Object mark = partner.object();
    log("Trigger " + mark.name());
    if (const auto n = markNumber(mark.name(), "outerFat", 10)) {
        sound("fatBurnSound").play();
        const sky::Vec3 at = mark.position();
        object("fatBurnParticles").setPosition({at.x, at.y, 0});
        particles("fatBurnParticles").play();
        // The 2D trigger stays, so a shrinking mark can still be burned again.
        mark.removeComponent<sky::BoxCollider>();
        scaleTo(mark, {.x = 0, .y = 0, .time = 0.5f, .ease = sky::Ease::easeInBounce});
        // Set at the first contact, not after the half-second shrink; burning the same mark again
        // changes nothing here. Numbers start at 1 and the array at 0, so "outerFat10" sets index
        // 9.
        isGermRemove[static_cast<std::size_t>(*n - 1)] = true;
    }
    if (std::all_of(isGermRemove.begin(), isGermRemove.end(), [](bool burned) { return burned; })) sound("lazerGunSound").stop();
}

void LaserGunCollision::publish(sky::FieldSink& out) const {
    for (std::size_t i = 0; i < isGermRemove.size(); ++i)
        out.field("isGerm" + std::to_string(i + 1) + "Remove", isGermRemove[i]);
}

}  // namespace game
