#pragma once
// Saves a picture of the screen without the on-screen buttons, which the scene groups under
// the object "buttons".
#include <string_view>

#include "game/common/behaviour.hpp"

namespace game {

class CaptureScrn : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "CaptureScrn";
    std::string_view typeName() const override { return kTypeName; }
    const sky::MethodTable& methods() const override;
    void start() override;

    // A component of its own, attached to no object, made on the engine's first use and held by
    // that engine like the game's other singletons. Nothing in the game reads it; placing the
    // component in a scene does not fill it.
    static CaptureScrn& Instance(sky::Platform& engine);

    sky::Object BtnHome;  // "buttons", found when the scene starts

    void CaptureButtonUp();
    void CaptureScreen();
    void disableButtons();
    void enableButtons();
};

}  // namespace game
