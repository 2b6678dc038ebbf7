/*
 * Turns a finger on this key into holdBegan and holdEnded calls on the ParentalGate of "mainMenu",
 * which times the hold itself.
 */
#include "game/screens/GateHoldKey.hpp"

#include "game/screens/ParentalGate.hpp"

namespace game {

namespace {

ParentalGate& door(const Behaviour& key) { return key.object("mainMenu").getComponent<ParentalGate>(); }

}  // namespace

void GateHoldKey::onPress() { door(*this).holdBegan(); }

// Sliding back onto the key starts no new hold; only a fresh press does.
void GateHoldKey::onDrag() {
    if (!gameObject().sprite().worldBounds().contains(fingerWorld())) door(*this).holdEnded();
}

void GateHoldKey::onRelease() { door(*this).holdEnded(); }

}  // namespace game
