// Events pushed into SDL's queue as a window system would, and what the engine is told.
#include <gtest/gtest.h>

#include "sdl/sdl_test_support.hpp"

namespace sky::sdl::test {
namespace {

using Type = InputEvent::Type;

// Builds SDL events by hand, runs them through a headless backend and compares the resulting
// InputEvents, in order and in full, with a written list. The helper functions each fill one
// event, deliver() pushes a batch and polls once, and the fixture gives each test a fresh backend
// so that no press or focus state carries over. Since the whole list is compared, an event that
// should be swallowed is tested simply by being absent from the expected side.
struct Seen {
    Type type;
    // The zero defaults let a key, focus or quit event be expected by type alone, so those events
    // must also arrive with x and y at 0.
    float x = 0, y = 0;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// GoogleTest picks this up to print a mismatch; the type appears as its enum number.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << "{type " << static_cast<int>(seen.type) << ", " << seen.x << ", " << seen.y << "}";
}

// A which of SDL_TOUCH_MOUSEID marks the mouse event SDL makes up from a touch; the default 0
// stands for a real mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, not pixels: in the fixture's 400 by 300
// window, (0.25, 0.5) must come out as (100, 150).
SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 7;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

class SdlInput : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the backend is made, because SDL reads the driver variables when it
        // starts up.
        useHeadlessDrivers();
        backend = makeSdlBackend(headlessOptions(400, 300));
        // Left in the queue, these would head the first deliver() result and break its exact
        // comparison.
        std::vector<InputEvent> startup;
        backend.input->pollEvents(startup);  // whatever opening the window queued
    }

    std::vector<Seen> deliver(std::vector<SDL_Event> events) {
        // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a
        // negative number on error, so anything but 1 would make the later comparison meaningless.
        for (SDL_Event& event : events) EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        std::vector<InputEvent> out;
        backend.input->pollEvents(out);
        std::vector<Seen> seen;
        for (const InputEvent& event : out) seen.push_back({event.type, event.x, event.y});
        return seen;
    }

    Backend backend;
};

// The right button, and motion before the press or after the release, yield nothing. The release
// is at y 45 while the last move was at 40, so pointerUp must carry its own position.
TEST_F(SdlInput, MouseDragIsOnePointerInWindowPixels) {
    EXPECT_EQ(deliver({
                  mouseMotion(5, 5),  // hovering is not dragging
                  mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT),
                  mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
                  mouseMotion(30, 40),
                  mouseButton(SDL_MOUSEBUTTONUP, 30, 45),
                  mouseMotion(50, 50),
              }),
              (std::vector<Seen>{{Type::pointerDown, 10, 20}, {Type::pointerMove, 30, 40}, {Type::pointerUp, 30, 45}}));
}

// Finger 2 goes down, moves and lifts unseen while finger 1 holds the pointer, then is accepted on
// its next press, at 0.75 * 400 = 300 and 1.0 * 300 = 300.
TEST_F(SdlInput, OnlyTheFirstFingerCountsUntilItLifts) {
    EXPECT_EQ(deliver({
                  fingerEvent(SDL_FINGERDOWN, 1, 0.25f, 0.5f),
                  // SDL's mouse copy of the same touch
                  mouseButton(SDL_MOUSEBUTTONDOWN, 100, 150, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                  fingerEvent(SDL_FINGERDOWN, 2, 0.75f, 0.5f),
                  fingerEvent(SDL_FINGERMOTION, 2, 0.8f, 0.5f),
                  fingerEvent(SDL_FINGERMOTION, 1, 0.5f, 0.25f),
                  mouseMotion(200, 75, SDL_TOUCH_MOUSEID),
                  fingerEvent(SDL_FINGERUP, 2, 0.8f, 0.5f),
                  fingerEvent(SDL_FINGERUP, 1, 0.5f, 0.25f),
                  mouseButton(SDL_MOUSEBUTTONUP, 200, 75, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                  fingerEvent(SDL_FINGERDOWN, 2, 0.75f, 1.0f),  // a new touch after the first lifted
              }),
              (std::vector<Seen>{{Type::pointerDown, 100, 150},
                                 {Type::pointerMove, 200, 75},
                                 {Type::pointerUp, 200, 75},
                                 {Type::pointerDown, 300, 300}}));
}

TEST_F(SdlInput, AFingerIsIgnoredWhileTheMouseIsDown) {
    EXPECT_EQ(deliver({
                  mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10),
                  fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
                  fingerEvent(SDL_FINGERUP, 1, 0.5f, 0.5f),
                  mouseButton(SDL_MOUSEBUTTONUP, 12, 12),
              }),
              (std::vector<Seen>{{Type::pointerDown, 10, 10}, {Type::pointerUp, 12, 12}}));
}

// Other keys and auto-repeat are dropped. Losing focus and then being minimized counts as one
// loss, and restore followed by focus gained as one gain, yet minimize and restore alone still
// report both.
TEST_F(SdlInput, EscapeQuitAndFocus) {
    EXPECT_EQ(deliver({
                  key(SDL_KEYDOWN, SDLK_a),
                  key(SDL_KEYDOWN, SDLK_ESCAPE),
                  key(SDL_KEYDOWN, SDLK_ESCAPE, true),
                  key(SDL_KEYUP, SDLK_ESCAPE),
                  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                  windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                  windowEvent(SDL_WINDOWEVENT_RESTORED),
                  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
                  windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                  windowEvent(SDL_WINDOWEVENT_RESTORED),
              }),
              (std::vector<Seen>{{Type::keyDown},
                                 {Type::keyUp},
                                 {Type::focusLost},
                                 {Type::focusGained},
                                 {Type::focusLost},
                                 {Type::focusGained}}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(deliver({quit}), std::vector<Seen>{{Type::quit}});
}

}  // namespace
}  // namespace sky::sdl::test
