#pragma once
// A cloud that drifts to its final position and, as it arrives, jumps back to its initial one
// to drift again, without end.
#include "game/common/behaviour.hpp"

namespace game {

class CloudEffect : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "CloudEffect";
    std::string_view typeName() const override { return kTypeName; }
    void start() override { cycle(); }

    sky::Sequence reposition();

    float finalx = 0, finaly = 0;      // world position it drifts to
    float initialx = 0, initialy = 0;  // world position it jumps back to
    float time = 1;                    // seconds per drift

private:
    void cycle();
};

}  // namespace game
