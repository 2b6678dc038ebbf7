/*
 * Turns SDL events into the engine's, merging mouse and touch into a single pointer. Whichever
 * presses first becomes the owner, and presses from the other are ignored until the owner lets go.
 * Owner, finger and focus are remembered between calls, so events must be passed in the order they
 * arrived.
 */
#include "backends/sdl/sdl_input.hpp"

namespace sky::sdl {

namespace {

InputEvent pointerEvent(InputEvent::Type type, float x, float y) { return {.type = type, .x = x, .y = y}; }

}  // namespace

void InputTranslator::translate(const SDL_Event& event, const PointerSpace& space, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: mouse(event, space, out); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: finger(event, space, out); break;
        case SDL_KEYDOWN:
            // Held keys repeat; the game wants the press.
            if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat)
                out.push_back({.type = InputEvent::Type::keyDown, .key = Key::escape});
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE) out.push_back({.type = InputEvent::Type::keyUp, .key = Key::escape});
            break;
        case SDL_QUIT: out.push_back({.type = InputEvent::Type::quit}); break;
        case SDL_WINDOWEVENT: window(event.window, out); break;
        default: break;
    }
}

void InputTranslator::mouse(const SDL_Event& event, const PointerSpace& space, std::vector<InputEvent>& out) {
    // SDL mirrors every touch as a mouse event too; the finger itself is already counted.
    const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
    if (which == SDL_TOUCH_MOUSEID) return;
    const Vec2 scale = space.pixelsPerPoint;

    if (event.type == SDL_MOUSEMOTION) {
        // Movement counts only while the mouse holds the pointer, so moving without a press
        // reports nothing.
        if (owner_ == Owner::mouse)
            out.push_back(pointerEvent(InputEvent::Type::pointerMove, event.motion.x * scale.x, event.motion.y * scale.y));
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    const float x = event.button.x * scale.x, y = event.button.y * scale.y;
    // A press made while a finger owns the pointer is dropped. Its release is dropped too, since
    // the mouse did not become the owner, so the game sees no pointerUp without its pointerDown.
    if (event.type == SDL_MOUSEBUTTONDOWN && owner_ == Owner::none) {
        owner_ = Owner::mouse;
        out.push_back(pointerEvent(InputEvent::Type::pointerDown, x, y));
    } else if (event.type == SDL_MOUSEBUTTONUP && owner_ == Owner::mouse) {
        owner_ = Owner::none;
        out.push_back(pointerEvent(InputEvent::Type::pointerUp, x, y));
    }
}

void InputTranslator::finger(const SDL_Event& event, const PointerSpace& space, std::vector<InputEvent>& out) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    // Where SDL is told to turn the mouse into touches, those would double the mouse's own events.
    if (touch.touchId == SDL_MOUSE_TOUCHID) return;
    // SDL gives finger positions as fractions of the window, not in points, so they scale by the
    // full pixel size: 0.5 across 2560 pixels is 1280.
    const float x = touch.x * space.pixels.x, y = touch.y * space.pixels.y;

    if (event.type == SDL_FINGERDOWN) {
        if (owner_ != Owner::none) return;
        owner_ = Owner::finger;
        // Both ids are kept because a finger id is matched together with its touch device.
        touch_ = touch.touchId;
        finger_ = touch.fingerId;
        out.push_back(pointerEvent(InputEvent::Type::pointerDown, x, y));
        return;
    }
    // Moves and releases of a second finger end here, so lifting it does not end the first one's
    // press.
    if (owner_ != Owner::finger || touch.touchId != touch_ || touch.fingerId != finger_) return;
    if (event.type == SDL_FINGERMOTION) {
        out.push_back(pointerEvent(InputEvent::Type::pointerMove, x, y));
    } else {
        // translate passes on just three finger events, and the press and the move are handled
        // above, so this is the release.
        owner_ = Owner::none;
        out.push_back(pointerEvent(InputEvent::Type::pointerUp, x, y));
    }
}

// Losing focus and being minimised both count as leaving, and regaining focus and being restored
// as coming back.
void InputTranslator::window(const SDL_WindowEvent& event, std::vector<InputEvent>& out) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: focus(false, out); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: focus(true, out); break;
        default: break;
    }
}

void InputTranslator::focus(bool focused, std::vector<InputEvent>& out) {
    // One action can raise two window events: a focus loss followed by a minimise sends a single
    // focusLost, as the second finds the state unchanged.
    if (focused == focused_) return;
    focused_ = focused;
    out.push_back({.type = focused ? InputEvent::Type::focusGained : InputEvent::Type::focusLost});
}

}  // namespace sky::sdl
