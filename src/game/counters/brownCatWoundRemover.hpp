#pragma once
// On the cotton stick: whatever wound it touches shrinks away, and the stick shows the blood.
#include "game/common/behaviour.hpp"

namespace game {

class brownCatWoundRemover : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "brownCatWoundRemover";
    std::string_view typeName() const override { return kTypeName; }
    void onTriggerEnter(sky::Collider2D partner) override;
};

}  // namespace game
