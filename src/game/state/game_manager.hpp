#pragma once
// The state carried from scene to scene while the program runs. In memory only: a new start
// of the program begins with these initial values. It belongs to one engine and goes with it,
// so a second engine in the same process begins with them too.
#include "platform/fields.hpp"
#include "platform/services.hpp"

namespace game {

class GameManager {
public:
    // The game state of the engine behind that platform (a component's own platform()),
    // created with its initial values on the engine's first call.
    static GameManager& Instance(sky::Platform& engine);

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

    // Only the engine's slot makes one: the key keeps the state single per engine.
    class Key {
        friend class GameManager;
        Key() = default;
    };
    explicit GameManager(Key) {}
};

}  // namespace game
