#pragma once
// The game's component types, with the test probe beside them.
#include "game/game.hpp"
#include "support/probe.hpp"

namespace test {

inline sky::ComponentRegistry gameWithProbe() {
    sky::ComponentRegistry r;
    game::registerGame(r);
    r.add<Probe>();
    return r;
}

}  // namespace test
