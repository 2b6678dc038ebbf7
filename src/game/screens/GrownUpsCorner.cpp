#include "game/screens/GrownUpsCorner.hpp"

#include <string>

namespace game {

const sky::MethodTable& GrownUpsCorner::methods() const {
    using T = GrownUpsCorner;
    static const auto table = sky::MethodTable::of<T>({
        {"musicSwitchAction", &T::musicSwitchAction},
        {"soundsSwitchAction", &T::soundsSwitchAction},
        {"assistSwitchAction", &T::assistSwitchAction},
        {"cornerCloseAction", &T::cornerCloseAction},
        {"cornerPanelAction", &T::cornerPanelAction},
    });
    return table;
}

void GrownUpsCorner::open() {
    object("grownUpsCorner").setActive(true);
    showSwitch("musicSwitch", "music");
    showSwitch("soundsSwitch", "sounds");
    showSwitch("assistSwitch", "assist");
}

void GrownUpsCorner::cornerCloseAction() { object("grownUpsCorner").setActive(false); }

void GrownUpsCorner::toggle(std::string_view switchObject, std::string_view preference) {
    platform().setPreference(preference, !platform().preference(preference));
    showSwitch(switchObject, preference);
}

// The switch's picture is named after its preference: "musicOn", "soundsOff".
void GrownUpsCorner::showSwitch(std::string_view switchObject, std::string_view preference) {
    sprite(switchObject).setFrame(std::string(preference) + (platform().preference(preference) ? "On" : "Off"));
}

}  // namespace game
