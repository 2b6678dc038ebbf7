#pragma once
// After a step the tool swings back to its place in the tray, and its arrival calls the
// controller method that carries the repair on (usually "enableFirsttool").
#include <string_view>

#include "game/repair/tray_places.hpp"
#include "game/repair/treatmentScene.hpp"

namespace game {

inline void returnToTray(const treatmentScene& scene, std::string_view tool, Place place,
                         std::string_view onComplete, float delay = 0.1f) {
    scene.moveTo(scene.object(tool), {.x = place.x, .y = place.y, .ease = sky::Ease::easeInBack, .delay = delay,
                                      .local = true, .onComplete = onComplete});
}

}  // namespace game
