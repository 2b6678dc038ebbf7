#pragma once
// The counters report a finished step to the repair controller, which sits on the scene
// object "treatmentScene"; it is looked up at the moment of the report, never kept.
#include "game/repair/treatmentScene.hpp"

namespace game {

inline treatmentScene& repairController(const sky::Component& asking) {
    return asking.object("treatmentScene").getComponent<treatmentScene>();
}

}  // namespace game
