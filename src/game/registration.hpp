#pragma once
// Each subsystem registers the component types that scene files may name.
#include "platform/registry.hpp"

namespace game {

void registerRepair(sky::ComponentRegistry& registry);    // repair/
void registerTools(sky::ComponentRegistry& registry);     // tools/: the drag tool and its pulse
void registerRubbing(sky::ComponentRegistry& registry);   // tools/: the rubbing tools
void registerCounters(sky::ComponentRegistry& registry);  // counters/
void registerScreens(sky::ComponentRegistry& registry);   // screens/
void registerEffects(sky::ComponentRegistry& registry);   // effects/
void registerServices(sky::ComponentRegistry& registry);  // services/

}  // namespace game
