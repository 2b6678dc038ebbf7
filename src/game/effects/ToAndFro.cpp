#include "game/effects/ToAndFro.hpp"

// Clang takes the walk starting its next round for endless recursion; the call only makes a new
// sequence, suspended until the runner steps it, and this one ends right after.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif

namespace game {

sky::Sequence ToAndFro::toandfro() {
    co_await sky::wait(0.1f);
    const sky::Vec3 start = gameObject().position();
    // The way back starts where the first leg ends.
    const sky::Vec3 reached{start.x + xAxis, start.y + yAxis, start.z};
    moveTo(gameObject(), {.x = reached.x, .y = reached.y, .time = time, .ease = sky::Ease::linear});
    co_await sky::wait(time);
    sky::Sprite look = gameObject().sprite();
    look.setFlipX(!look.flipX());
    moveTo(gameObject(), {.x = reached.x - xAxis, .y = reached.y - yAxis, .time = time, .ease = sky::Ease::linear});
    co_await sky::wait(time);
    look = gameObject().sprite();
    look.setFlipX(!look.flipX());
    run(toandfro());
}

}  // namespace game
