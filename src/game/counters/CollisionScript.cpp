/*
 * Bursts each numbered germ that enters the trigger, marks its flag, and stops the spray sound
 * when the last flag is set.
 */
#include "game/counters/CollisionScript.hpp"

#include <algorithm>
#include <string>

#include "game/counters/mark_number.hpp"

namespace game {

void CollisionScript::onTriggerEnter(sky::Collider2D partner) {
    sky::Object germ = partner.object();
    if (const auto n = markNumber(germ.name(), "germ", 4)) {
        sound("germKill").play();
        // The position is read before the germ is destroyed, and the burst is placed there at z 0.
        const sky::Vec3 at = germ.position();
        object("germParticles").setPosition({at.x, at.y, 0});
        particles("germParticles").play();
        germ.destroy();
        isGermRemove[static_cast<std::size_t>(*n - 1)] = true;
    }
    // Tested on every contact, so a later touch by anything stops the sound again.
    if (std::all_of(isGermRemove.begin(), isGermRemove.end(), [](bool killed) { return killed; })) sound("spraySound").stop();
}

void CollisionScript::publish(sky::FieldSink& out) const {
    for (std::size_t i = 0; i < isGermRemove.size(); ++i)
        out.field("isGerm" + std::to_string(i + 1) + "Remove", isGermRemove[i]);
}

}  // namespace game
