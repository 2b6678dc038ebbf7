/*
 * Hides a group of buttons and asks the platform for a screenshot. The buttons are reached through
 * BtnHome, which start() looks up, so start() has to run before a capture.
 */
#include "game/services/CaptureScrn.hpp"

#include <memory>

namespace game {

const sky::MethodTable& CaptureScrn::methods() const {
    using T = CaptureScrn;
    static const auto table = sky::MethodTable::of<T>({
        {"CaptureButtonUp", &T::CaptureButtonUp},
        {"CaptureScreen", &T::CaptureScreen},
        {"disableButtons", &T::disableButtons},
        {"enableButtons", &T::enableButtons},
    });
    return table;
}

CaptureScrn& CaptureScrn::Instance(sky::Platform& engine) {
    return engine.gameState().get<CaptureScrn>([] { return std::make_unique<CaptureScrn>(); });
}

void CaptureScrn::start() { BtnHome = object("buttons"); }

void CaptureScrn::CaptureButtonUp() { CaptureScreen(); }

void CaptureScrn::CaptureScreen() {
    log("hello");
    // Nothing below switches the buttons back on: that takes a separate enableButtons call, and
    // one made before the frame has been taken would put them back in the picture.
    disableButtons();
    log("Inside the capture screen");
    // The engine takes the frame drawn at the end of this one, so the buttons are already gone.
    platform().captureScreenshot("screenshot.png");
    log("Application Data-->" + platform().persistentDataPath().string());
}

void CaptureScrn::disableButtons() { BtnHome.setActive(false); }

void CaptureScrn::enableButtons() {
    log("btn visible");
    BtnHome.setActive(true);
}

}  // namespace game
