// The laser mends the three scratches by itself: it flies in, sweeps each scratch twice while
// the scratch fades, flies off and offers the fan button. Each link of the chain is started by
// the completion of the previous move of "tool10".
#include <optional>
#include <string_view>

#include "game/repair/treatmentScene.hpp"

namespace game {

namespace {

struct Point {
    float x, y;
};

void moveLaser(treatmentScene& scene, Point to, sky::Ease ease, float delay, std::string_view then,
               std::optional<float> time = {}) {
    scene.moveTo(scene.object("tool10"), {.x = to.x, .y = to.y, .time = time, .ease = ease, .delay = delay,
                                          .local = true, .onComplete = then});
}

// Both sweeps are issued at once; the second waits until the first has ended.
void firePass(treatmentScene& scene, Point first, Point second, std::string_view then) {
    scene.particles("tool10Particles").play();
    scene.sound("electricitySound2").play();
    scene.sprite("tool10").playAnimation();
    moveLaser(scene, first, sky::Ease::linear, 0.1f, {}, 2.0f);
    moveLaser(scene, second, sky::Ease::linear, 2.2f, then, 2.0f);
}

void ceaseFire(treatmentScene& scene, Point next, std::string_view then) {
    scene.particles("tool10Particles").stop();
    scene.sound("electricitySound2").stop();
    scene.sprite("tool10").stopAnimation();
    moveLaser(scene, next, sky::Ease::easeOutBack, 0.1f, then);
}

// One fade step; true while the scratch is still visible enough for another. The arithmetic
// stays in float: from alpha 1 the fifth step leaves a tiny remainder and the sixth clears it,
// so a scratch is gone 3 s after its pass began, well before the laser moves on.
bool fadeScratch(treatmentScene& scene, std::string_view scratch) {
    const float a = scene.alpha(scratch);
    if (a > 0.1f) {
        scene.setAlpha(scratch, a - 0.2f);
        return true;
    }
    scene.setAlpha(scratch, 0.0f);
    return false;
}

}  // namespace

void treatmentScene::backtyreAction() {
    moveLaser(*this, {6.211891f, 0.990569f}, sky::Ease::easeOutBack, 0.6f, "lazerAction");
}

void treatmentScene::lazerAction() {
    firePass(*this, {5.905898f, 1.777408f}, {5.920469f, 0.9177136f}, "lazerAction2");
    run(sacrachesAction1());
}

void treatmentScene::lazerAction2() { ceaseFire(*this, {2.554548f, 1.063424f}, "lazerAction3"); }

void treatmentScene::lazerAction3() {
    firePass(*this, {2.437979f, 1.864834f}, {2.335981f, 1.034282f}, "lazerAction4");
    run(sacrachesAction2());
}

void treatmentScene::lazerAction4() { ceaseFire(*this, {0.7331613f, 1.019711f}, "lazerAction7"); }

void treatmentScene::lazerAction7() {
    firePass(*this, {0.6020215f, 1.923119f}, {0.514595f, 0.8594291f}, "lazerAction6");
    run(sacrachesAction5());
}

void treatmentScene::lazerAction6() {
    ceaseFire(*this, {9.470961f, 2.927742f}, "lazerAction8");
    celebrate();
}

void treatmentScene::lazerAction8() {
    buttonOn("fanbtn");
    handAt(-1.233848f, 0.3480326f);
}

Sequence treatmentScene::sacrachesAction1() {
    co_await wait(0.5f);
    if (fadeScratch(*this, "cracke1")) run(sacrachesAction1());
}

Sequence treatmentScene::sacrachesAction2() {
    co_await wait(0.5f);
    if (fadeScratch(*this, "cracke2")) run(sacrachesAction2());
}

Sequence treatmentScene::sacrachesAction5() {
    co_await wait(0.5f);
    if (fadeScratch(*this, "cracke3")) run(sacrachesAction5());
}

}  // namespace game
