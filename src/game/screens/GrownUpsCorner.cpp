#include "game/screens/GrownUpsCorner.hpp"

#include <string>

#include "game/screens/version_glyphs.hpp"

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
    showVersion();
}

// Small, centred at the bottom: a parent asked for it finds it there. One picture a character,
// copies of the heading made at the first opening (not with the scene: a title whose corner
// is never opened is the same scene, object for object, whatever the version).
void GrownUpsCorner::showVersion() {
    if (!glyphs_.empty() && glyphs_.front().exists()) return;
    glyphs_.clear();
    const std::vector<std::string> frames = versionGlyphs(platform().buildVersion());
    const sky::Object heading = object("cornerTitle");
    const float left = -kVersionAdvance * static_cast<float>(frames.empty() ? 0 : frames.size() - 1) / 2;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        sky::Object glyph = heading.duplicate(numbered("cornerVersion", static_cast<int>(i) + 1));
        glyph.setLocalPosition({left + kVersionAdvance * static_cast<float>(i), kVersionY, 0});
        glyph.sprite().setFrame(frames[i]);
        glyphs_.push_back(glyph);
    }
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
