#pragma once
// The game's base for controllers and tool components: short names for what the game does
// over and over (show and hide by scale, white sprites with an alpha, the celebration).
#include <string>
#include <string_view>

#include "platform/api.hpp"

namespace game {
using sky::Sequence;
using sky::wait;
}  // namespace game

namespace game {

class Behaviour : public sky::Component {
public:
    // "soapBubble" and 3 -> "soapBubble3".
    static std::string numbered(std::string_view base, int i) { return std::string(base) + std::to_string(i); }

    // Hint and effect objects are shown and hidden by scale.
    void show(std::string_view name) const { object(name).setLocalScale({1, 1, 1}); }
    void hide(std::string_view name) const { object(name).setLocalScale({0, 0, 1}); }
    void setScale(std::string_view name, sky::Vec3 scale) const { object(name).setLocalScale(scale); }

    // Every colour the game writes is white with an alpha.
    float alpha(std::string_view name) const { return sprite(name).alpha(); }
    void setAlpha(std::string_view name, float a) const { sprite(name).setColor(sky::white(a)); }

    void buttonOn(std::string_view name) const { button(name).enable(); }
    void buttonOff(std::string_view name) const { button(name).disable(); }

    // The short reward at the end of a step.
    void celebrate() const {
        particles("starParticles").play();
        sound("endSound").play();
    }
};

}  // namespace game
