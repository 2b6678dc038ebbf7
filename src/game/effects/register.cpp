/*
 * Adds the effect components to the registry and lists the members that can be set from outside.
 * Each setting ties a text key to a member pointer, and the compiler does not check that the two
 * names agree. Effects whose motion is fixed in start() are added without settings.
 */
#include "game/effects/ArrowEffect.hpp"
#include "game/effects/BgSoundController.hpp"
#include "game/effects/ButtonEffect.hpp"
#include "game/effects/CloudEffect.hpp"
#include "game/effects/CloudMovement.hpp"
#include "game/effects/IndicatorEffect.hpp"
#include "game/effects/RotationAnim.hpp"
#include "game/effects/ToAndFro.hpp"
#include "game/effects/punchScale.hpp"
#include "game/registration.hpp"

namespace game {

void registerEffects(sky::ComponentRegistry& registry) {
    registry.add<punchScale>({sky::setting("x", &punchScale::x), sky::setting("y", &punchScale::y),
                              sky::setting("time", &punchScale::time, sky::kSeconds)});
    registry.add<RotationAnim>();
    registry.add<CloudMovement>();
    registry.add<ArrowEffect>();
    registry.add<ButtonEffect>();
    // These are offsets from the starting position, unlike CloudEffect's settings below, which are
    // world positions.
    registry.add<IndicatorEffect>({sky::setting("xAxis", &IndicatorEffect::xAxis),
                                   sky::setting("yAxis", &IndicatorEffect::yAxis),
                                   sky::setting("time", &IndicatorEffect::time, sky::kSeconds)});
    // One time setting serves both the drift and the wait before the jump back, which keeps the
    // two in step.
    registry.add<CloudEffect>({sky::setting("finalx", &CloudEffect::finalx), sky::setting("finaly", &CloudEffect::finaly),
                               sky::setting("initialx", &CloudEffect::initialx),
                               sky::setting("initialy", &CloudEffect::initialy), sky::setting("time", &CloudEffect::time, sky::kSeconds)});
    registry.add<ToAndFro>({sky::setting("xAxis", &ToAndFro::xAxis), sky::setting("yAxis", &ToAndFro::yAxis),
                            sky::setting("time", &ToAndFro::time, sky::kSeconds)});
    registry.add<BgSoundController>();
}

}  // namespace game
