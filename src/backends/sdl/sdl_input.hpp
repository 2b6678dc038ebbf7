#pragma once
// SDL's events as the engine wants them: one pointer at a time, in drawable pixels.
#include <SDL.h>

#include <vector>

#include "engine/backend_input.hpp"
#include "platform/math.hpp"

namespace sky::sdl {

// What the window measures, to bring every pointer into the engine's pixels.
struct PointerSpace {
    Vec2 pixels{1, 1};          // drawable size; touch positions come as 0..1 of the window
    Vec2 pixelsPerPoint{1, 1};  // mouse positions come in window coordinates
};

class InputTranslator {
public:
    // Appends what the event means to the game, if anything.
    void translate(const SDL_Event& event, const PointerSpace& space, std::vector<InputEvent>& out);

private:
    void mouse(const SDL_Event& event, const PointerSpace& space, std::vector<InputEvent>& out);
    void finger(const SDL_Event& event, const PointerSpace& space, std::vector<InputEvent>& out);
    void window(const SDL_WindowEvent& event, std::vector<InputEvent>& out);
    void focus(bool focused, std::vector<InputEvent>& out);

    // The game is played with one finger: whichever pointer went down first owns the
    // gesture until it lifts, and everything else is ignored meanwhile.
    enum class Owner { none, mouse, finger };
    Owner owner_ = Owner::none;
    SDL_TouchID touch_ = 0;
    SDL_FingerID finger_ = 0;

    // Losing focus and minimising usually come together; the game hears of it once.
    bool focused_ = true;
};

}  // namespace sky::sdl
