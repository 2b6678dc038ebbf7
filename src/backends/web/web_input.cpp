/*
 * Browser callbacks, each handed this object as its user data, turn page events into input events
 * and queue them in events_ until poll() takes them. owner_ says who holds the pointer: a press is
 * taken only while nobody does, and moves and releases count only from the holder. Losing focus
 * ends a press at once, while hiding the page frees the pointer at once but queues the release for
 * when the page is shown again. The visibility and gesture functions are called straight from the
 * browser's event, not from poll().
 */
#include "backends/web/web_input.hpp"

#include <cstring>

#include "backends/web/page.hpp"

namespace sky::web {

Input::Input(std::string canvas, std::function<void(bool)> onVisibility, std::function<void()> onGesture)
    : canvas_(std::move(canvas)), onVisibility_(std::move(onVisibility)), onGesture_(std::move(onGesture)) {
    // The browser keeps the raw this pointer from here on, so the object must stay at one address
    // until the destructor has run.
    const char* target = canvas_.c_str();
    emscripten_set_touchstart_callback(target, this, true, &Input::touch);
    emscripten_set_touchmove_callback(target, this, true, &Input::touch);
    emscripten_set_touchend_callback(target, this, true, &Input::touch);
    emscripten_set_touchcancel_callback(target, this, true, &Input::touch);
    emscripten_set_mousedown_callback(target, this, true, &Input::mouse);
    // A drag that leaves the canvas still ends where the button comes up.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &Input::mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &Input::mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &Input::key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &Input::key);
    emscripten_set_visibilitychange_callback(this, true, &Input::visibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &Input::blur);
}

// Each handler set in the constructor has to be cleared here on the same target, or the browser
// would go on calling into a destroyed object. A new event registered there needs its line here
// too.
Input::~Input() {
    const char* target = canvas_.c_str();
    emscripten_set_touchstart_callback(target, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, true, nullptr);
    emscripten_set_touchend_callback(target, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
}

// Appends in the order the events came, leaving what is already in the list, and empties the queue
// so that each event is handed over once.
void Input::poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), events_.begin(), events_.end());
    events_.clear();
}

// Events come in CSS pixels of the canvas; the game's screen is its drawing buffer.
void Input::push(InputEvent::Type type, double cssX, double cssY) {
    // Kept in CSS pixels, before scaling, so a release made up later from this place is converted
    // with the canvas size and insets of that moment.
    lastX_ = cssX;
    lastY_ = cssY;
    double pw = 0, ph = 0, cw = 0, ch = 0;
    canvasSizes(canvas_.c_str(), pw, ph, cw, ch);
    const double sx = cw > 0 ? pw / cw : 1, sy = ch > 0 ? ph / ch : 1;
    // The game's screen is the canvas within the safe-area insets (see screenSize()).
    const sdl::Insets insets = screenInsets(canvas_.c_str());
    // With 1170 pixels shown at 390 and a left inset of 141, a touch at CSS 100 gives 300 - 141 =
    // 159. One at 40 gives -21: places inside the inset are passed on, not clamped.
    events_.push_back({.type = type, .x = static_cast<float>(cssX * sx - insets.left), .y = static_cast<float>(cssY * sy - insets.top)});
}

EM_BOOL Input::touch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& in = *static_cast<Input*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event lists the other fingers on the screen as well; only the changed ones are what
        // it is about.
        if (!t.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // Also settles two fingers landing in one event: the first in the list takes the
            // pointer and the second is passed over.
            if (in.owner_ != Owner::none) continue;
            in.owner_ = Owner::finger;
            in.finger_ = t.identifier;
            in.push(InputEvent::Type::pointerDown, t.targetX, t.targetY);
            continue;
        }
        if (in.owner_ != Owner::finger || t.identifier != in.finger_) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            in.push(InputEvent::Type::pointerMove, t.targetX, t.targetY);
        } else {
            // Both an ended and a cancelled touch come here, so a touch the browser takes away
            // still releases the pointer.
            in.owner_ = Owner::none;
            in.push(InputEvent::Type::pointerUp, t.targetX, t.targetY);
        }
    }
    // Sound may only start from the end of a touch on some phones.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) in.onGesture_();
    // Handled here: the browser makes no mouse events of it, and neither scrolls nor zooms.
    return true;
}

EM_BOOL Input::mouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& in = *static_cast<Input*>(self);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (e->button != 0 || in.owner_ != Owner::none) return false;
        in.owner_ = Owner::mouse;
        in.push(InputEvent::Type::pointerDown, e->targetX, e->targetY);
        in.onGesture_();
        return true;
    }
    // Without a press that began on the canvas, moves over the document give no events, so there
    // is no hovering.
    if (in.owner_ != Owner::mouse) return false;
    // Document events: page coordinates, which are the canvas' own as it fills the page.
    const double x = e->targetX, y = e->targetY;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        in.push(InputEvent::Type::pointerMove, x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) {
        in.owner_ = Owner::none;
        in.push(InputEvent::Type::pointerUp, x, y);
    }
    return false;
}

EM_BOOL Input::key(int type, const EmscriptenKeyboardEvent* e, void* self) {
    if (std::strcmp(e->key, "Escape") != 0) return false;
    auto& in = *static_cast<Input*>(self);
    // The repeats of a held key add no event, but still return true below, so the browser does not
    // act on them either.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->repeat) in.events_.push_back({.type = InputEvent::Type::keyDown, .key = Key::escape});
    if (type == EMSCRIPTEN_EVENT_KEYUP) in.events_.push_back({.type = InputEvent::Type::keyUp, .key = Key::escape});
    return true;
}

// Hiding a page can bring both a blur and a visibility event. Whichever comes first clears owner_,
// so the other finds nobody holding and the press gets one release, not two.
void Input::letGo() {
    if (owner_ == Owner::none) return;
    owner_ = Owner::none;
    push(InputEvent::Type::pointerUp, lastX_, lastY_);
}

EM_BOOL Input::visibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto& in = *static_cast<Input*>(self);
    const bool visible = !e->hidden;
    // A report of the state already known is dropped, so focusLost and focusGained take turns.
    if (visible == in.visible_) return false;
    in.visible_ = visible;
    in.onVisibility_(visible);
    if (!visible && in.owner_ != Owner::none) {
        // A paused game drops the pointer events of its frames, so the release waits for the
        // game to run again; the next touch counts at once.
        in.owner_ = Owner::none;
        in.releaseWhenShown_ = true;
    }
    // Focus goes into the queue ahead of the held-back release, so the game is running again by
    // the time it reads the pointerUp.
    in.events_.push_back({.type = visible ? InputEvent::Type::focusGained : InputEvent::Type::focusLost});
    if (visible && in.releaseWhenShown_) {
        in.releaseWhenShown_ = false;
        in.push(InputEvent::Type::pointerUp, in.lastX_, in.lastY_);
    }
    return false;
}

EM_BOOL Input::blur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<Input*>(self)->letGo();
    return false;
}

}  // namespace sky::web
