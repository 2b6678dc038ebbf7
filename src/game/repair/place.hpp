#pragma once

namespace game {

// A spot of the repair scene, x and y.
struct Place {
    float x = 0, y = 0;
};

}  // namespace game
