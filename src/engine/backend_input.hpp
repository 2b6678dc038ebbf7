#pragma once
// What the player does to the window, as the backend reports it.
#include <vector>

#include "platform/services.hpp"

namespace sky {

struct InputEvent {
    enum class Type { pointerDown, pointerMove, pointerUp, keyDown, keyUp, quit, focusLost, focusGained };
    Type type;
    float x = 0, y = 0;  // screen pixels, origin top left, for pointer events
    Key key = Key::escape;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Events since the last call, in the order they happened.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
};

}  // namespace sky
