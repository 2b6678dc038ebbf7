#pragma once
// The page's touch, mouse, key and visibility events, turned into the engine's input events.
// The first finger down drives the pointer until it lifts; other fingers are ignored, and a
// mouse only counts while no finger is down, as in the desktop window. A hidden page is a
// window that lost focus. A page that is hidden or loses focus lets go of the finger or mouse
// that held it: the browser may never send that touch's end, and a finger still counted as
// down would keep every later touch out.
#include <functional>
#include <string>
#include <vector>

#include <emscripten/html5.h>

#include "engine/backend_input.hpp"

namespace sky::web {

class Input {
public:
    // `onVisibility(visible)` runs inside the browser's event, before the game hears of it:
    // a hidden page gets no more animation frames, so whatever must stop has to stop there.
    Input(std::string canvas, std::function<void(bool visible)> onVisibility, std::function<void()> onGesture);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void poll(std::vector<InputEvent>& out);

private:
    static EM_BOOL touch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL mouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL key(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL visibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static EM_BOOL blur(int type, const EmscriptenFocusEvent* e, void* self);
    void push(InputEvent::Type type, double cssX, double cssY);
    // Ends the press where the finger or mouse was last seen.
    void letGo();

    enum class Owner { none, finger, mouse };
    std::string canvas_;
    std::function<void(bool)> onVisibility_;
    std::function<void()> onGesture_;
    std::vector<InputEvent> events_;
    Owner owner_ = Owner::none;
    long finger_ = 0;
    double lastX_ = 0, lastY_ = 0;  // CSS pixels of the holder's last event
    bool visible_ = true;
    bool releaseWhenShown_ = false;
};

}  // namespace sky::web
