#pragma once
// The grown-ups' corner, behind the door: the music, the sounds and the help for small hands,
// each switched on or off on its own, each with its name written under it, and the build's
// version, small, at the bottom. The choice is a preference of the platform, so it is
// kept in the data folder and holds from the next start on; the help follows it at once. It
// sits on the title's controller object; the panel is the authored, inactive object
// "grownUpsCorner".
#include <string_view>
#include <vector>

#include "game/common/behaviour.hpp"

namespace game {

class GrownUpsCorner : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "GrownUpsCorner";
    std::string_view typeName() const override { return kTypeName; }
    const sky::MethodTable& methods() const override;

    void open();
    void musicSwitchAction() { toggle("musicSwitch", "music"); }
    void soundsSwitchAction() { toggle("soundsSwitch", "sounds"); }
    void assistSwitchAction() { toggle("assistSwitch", "assist"); }
    void cornerCloseAction();
    void cornerPanelAction() {}  // a tap beside a switch changes nothing

private:
    void toggle(std::string_view switchObject, std::string_view preference);
    void showSwitch(std::string_view switchObject, std::string_view preference);
    void showVersion();

    std::vector<sky::Object> glyphs_;  // the version's characters, "cornerVersion1" on
};

}  // namespace game
