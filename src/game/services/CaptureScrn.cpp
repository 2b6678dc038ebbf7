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

CaptureScrn& CaptureScrn::Instance() {
    static std::unique_ptr<CaptureScrn> instance;
    if (!instance) instance = std::make_unique<CaptureScrn>();
    return *instance;
}

void CaptureScrn::start() { BtnHome = object("buttons"); }

void CaptureScrn::CaptureButtonUp() { CaptureScreen(); }

void CaptureScrn::CaptureScreen() {
    log("hello");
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
