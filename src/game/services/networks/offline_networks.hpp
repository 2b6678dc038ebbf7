#pragma once
// The networks players get on this desktop build: no ad is ever shown. Each answers
// truthfully that nothing is loaded or ready, and records every request in the trace.
#include "game/services/ad_networks.hpp"
#include "platform/services.hpp"

namespace game {

// The second network's credentials come from the settings; they go nowhere else.
AdNetworks offlineNetworks(sky::Platform& platform);

}  // namespace game
