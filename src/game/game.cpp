/*
 * Runs the subsystems' register functions, then gives the registry callbacks that look up
 * GameManager or build an Assist when they are called, not during registration.
 */
#include "game/game.hpp"

#include "game/assist/assist.hpp"

#include "game/registration.hpp"
#include "game/state/game_manager.hpp"

namespace game {

void registerGame(sky::ComponentRegistry& registry) {
    registerRepair(registry);
    registerTools(registry);
    registerRubbing(registry);
    registerCounters(registry);
    registerScreens(registry);
    registerEffects(registry);
    registerServices(registry);
    // The lambda captures nothing and finds the manager through the engine it is given, so it
    // holds no pointer that could outlive a run.
    registry.setGameStatePublisher([](sky::Platform& engine, sky::FieldSink& out) { GameManager::Instance(engine).publish(out); });
    registry.setPointerFilter([](sky::Platform&) -> std::unique_ptr<sky::PointerFilter> { return std::make_unique<Assist>(); });
    // Off unless a grown-up turns it on; the help itself reads only GameManager's flag.
    registry.addSwitch({.name = "assist", .on = false, .apply = [](sky::Platform& engine, bool on) { GameManager::Instance(engine).assist = on; }});
}

}  // namespace game
