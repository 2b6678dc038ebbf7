#include "game/tools/scaleAim.hpp"

namespace game {

void scaleAim::start() {
    // Read at start, not when added: a tool released at its pressed scale (0.9) pulses 0.9..1.0.
    const sky::Vec3 scale = gameObject().localScale();
    scaleTo(gameObject(), {.x = scale.x + 0.1f, .y = scale.y + 0.1f, .time = 0.7f, .ease = sky::Ease::easeOutElastic,
                           .loop = sky::Loop::pingPong});
}

}  // namespace game
