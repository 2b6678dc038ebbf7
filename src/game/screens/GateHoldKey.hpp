#pragma once
// The tick key of the grown-ups' door: it reports the finger coming down on it and going
// away (lifted, or slid off the key) to the door on the title's controller object.
#include "game/common/behaviour.hpp"

namespace game {

class GateHoldKey : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "GateHoldKey";
    std::string_view typeName() const override { return kTypeName; }
    bool handlesPointer() const override { return true; }
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
};

}  // namespace game
