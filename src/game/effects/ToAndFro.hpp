#pragma once
// Walks its object to an offset and back, facing the way it goes.
#include "game/common/behaviour.hpp"

namespace game {

class ToAndFro : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "ToAndFro";
    std::string_view typeName() const override { return kTypeName; }
    void start() override { run(toandfro()); }

    sky::Sequence toandfro();
    // Makes the gem "gm<i>" fully transparent.
    void onGems(int i) const { sprite(numbered("gm", i)).setColor(sky::white(0)); }

    float xAxis = 0, yAxis = 0;  // one leg
    float time = 1;              // seconds per leg
};

}  // namespace game
