#pragma once
// The state carried from scene to scene while the program runs. In memory only: a new start
// of the program begins with these initial values.
#include "platform/fields.hpp"

namespace game {

class GameManager {
public:
    // The one game state, created with its initial values on the first call.
    static GameManager& Instance();

    int i_selectedChar = 1;  // the chosen aeroplane; readers test for 1, anything else is aeroplane 2
    int selectedCycle = 1;   // body frame "body<N>" chosen in the repair scene
    int selectedSeat = 1;    // tail frame "tail<N>" chosen in the repair scene
    int screwCount = 0;      // the screw being removed, 1 to 5
    bool isScrewTightning = false;  // false: the fan screwdriver loosens; true: it tightens
    // Help for small hands: a tap on the live tool makes it do its step by itself. Read at
    // each tap, so the grown-ups' switch changes it at once; it follows the kept preference
    // "assist" from the start (whose default is the setting `assist`).
    bool assist = false;

    void publish(sky::FieldSink& out) const;

    // For tests: back to the values of a fresh program.
    static void resetForTests();

private:
    GameManager() = default;
};

}  // namespace game
