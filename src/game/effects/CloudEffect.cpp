#include "game/effects/CloudEffect.hpp"

namespace game {

void CloudEffect::cycle() {
    run(reposition());
    moveTo(gameObject(), {.x = finalx, .y = finaly, .time = time, .ease = sky::Ease::linear});
}

sky::Sequence CloudEffect::reposition() {
    co_await sky::wait(time);
    // The drift ends on this same frame, but after this step: left to finish, it would put the
    // cloud back at the end and the next drift would start from there.
    stopTweens(gameObject());
    gameObject().setPosition({initialx, initialy, 0});
    cycle();
}

}  // namespace game
