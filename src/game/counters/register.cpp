/*
 * Adds the eight counter components to the engine's registry in one call. The first four added
 * report a finished step to the repair controller; the other four only change marks, sounds and
 * effects by themselves.
 */
#include "game/counters/CollisionScript.hpp"
#include "game/counters/LaserGunCollision.hpp"
#include "game/counters/brownCatWoundRemover.hpp"
#include "game/counters/cutCollision.hpp"
#include "game/counters/dust1Collision.hpp"
#include "game/counters/dust2Collision.hpp"
#include "game/counters/pencileDustCollision.hpp"
#include "game/counters/waterDropCollision.hpp"
#include "game/registration.hpp"

namespace game {

void registerCounters(sky::ComponentRegistry& registry) {
    registry.add<dust1Collision>();
    registry.add<dust2Collision>();
    registry.add<waterDropCollision>();
    registry.add<pencileDustCollision>();
    registry.add<cutCollision>();
    registry.add<LaserGunCollision>();
    registry.add<brownCatWoundRemover>();
    registry.add<CollisionScript>();
}

}  // namespace game
