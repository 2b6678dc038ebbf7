/*
 * Fades a numbered cut by a fixed step per contact, and destroys it on the contact that finds its
 * alpha at 0.1 or less.
 */
#include "game/counters/cutCollision.hpp"

#include "game/counters/mark_number.hpp"

namespace game {

void cutCollision::onTriggerEnter(sky::Collider2D partner) {
    const std::string& name = partner.object().name();
    if (!markNumber(name, "cut", 5)) return;
    sky::Object cut = object(name);
    const float a = cut.sprite().alpha();
    // From alpha 1 a cut goes to 0.6, 0.2 and -0.2, and the fourth touch removes it; "cut4" needs
    // a sixth.
    if (a > 0.1f) {
        // Left unclamped: a cut can go below zero on its last fading touch.
        const float step = name == "cut4" ? 0.2f : 0.4f;
        cut.sprite().setColor(sky::white(a - step));
        if (!sound("clothRubbingSound").isPlaying()) sound("clothRubbingSound").play();
        return;
    }
    cut.sprite().setColor(sky::white(0));
    const sky::Vec3 at = partner.object().position();
    object("germParticles").setPosition({at.x, at.y, 0});
    particles("germParticles").play();
    sound("sparkSound").play();
    partner.object().destroy();
}

}  // namespace game
