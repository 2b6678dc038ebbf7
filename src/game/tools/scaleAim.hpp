#pragma once
// The pulse of a tool that may be picked up: it grows by 0.1 from whatever scale the tool has
// when the pulse starts, and back, until somebody stops the tool's tweens.
#include <string_view>

#include "game/common/behaviour.hpp"

namespace game {

class scaleAim : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "scaleAim";
    std::string_view typeName() const override { return kTypeName; }
    void start() override;
};

}  // namespace game
