/*
 * Gets the GameManager from the state store of the given engine and lists its fields by name for a
 * sink.
 */
#include "game/state/game_manager.hpp"

#include <memory>

namespace game {

GameManager& GameManager::Instance(sky::Platform& engine) {
    // Key's constructor is private, so the Key is made here, inside a member, and make_unique
    // merely passes it on.
    return engine.gameState().get<GameManager>([] { return std::make_unique<GameManager>(Key{}); });
}

void GameManager::publish(sky::FieldSink& out) const {
    out.field("i_selectedChar", i_selectedChar);
    out.field("selectedCycle", selectedCycle);
    out.field("selectedSeat", selectedSeat);
    out.field("screwCount", screwCount);
    out.field("isScrewTightning", isScrewTightning);
    out.field("assist", assist);
}

}  // namespace game
