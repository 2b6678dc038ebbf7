#include "game/game.hpp"

#include "game/assist/Assist.hpp"

#include "game/registration.hpp"
#include "game/state/GameManager.hpp"

namespace game {

void registerGame(sky::ComponentRegistry& registry) {
    registerRepair(registry);
    registerTools(registry);
    registerRubbing(registry);
    registerCounters(registry);
    registerScreens(registry);
    registerEffects(registry);
    registerServices(registry);
    registry.setGameStatePublisher([](sky::FieldSink& out) { GameManager::Instance().publish(out); });
    registry.setPointerFilter([](sky::Platform& platform) -> std::unique_ptr<sky::PointerFilter> {
        GameManager::Instance().assist = Assist::fromSettings(platform);
        return std::make_unique<Assist>();
    });
}

}  // namespace game
