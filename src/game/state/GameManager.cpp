/*
 * Keeps one GameManager for the whole process in a function-local static, created on first use.
 */
#include "game/state/GameManager.hpp"

#include <memory>

namespace game {

namespace {
std::unique_ptr<GameManager>& slot() {
    static std::unique_ptr<GameManager> instance;
    return instance;
}
}  // namespace

GameManager& GameManager::Instance() {
    auto& s = slot();
    if (!s) s.reset(new GameManager());
    return *s;
}

// Destroys the object, so references taken from Instance() earlier must not be used again; the
// next Instance() call builds a new one.
void GameManager::resetForTests() { slot().reset(); }

void GameManager::publish(sky::FieldSink& out) const {
    out.field("i_selectedChar", i_selectedChar);
    out.field("selectedCycle", selectedCycle);
    out.field("selectedSeat", selectedSeat);
    out.field("screwCount", screwCount);
    out.field("isScrewTightning", isScrewTightning);
    out.field("assist", assist);
}

}  // namespace game
