/*
 * Looks up each slot's rubbing rule in a fixed table and handles picking up and putting down. The
 * place is stored and restored in local coordinates, so both handlers must stay in the same space;
 * if the parent moves meanwhile, the return place moves with it.
 */
#include "game/tools/DragAlphaINCMulti.hpp"

#include <array>

namespace game {

namespace {

using enum SlotRule::Point;
using enum SlotRule::Fade;
using enum SlotRule::Message;

// Indexed from 0, so slot 0 is spr1. Change the rows together with kSlots: too many do not
// compile, but too few leave value-initialized rules at the end without an error.
constexpr std::array<SlotRule, DragAlphaINCMulti::kSlots> kSlotTable{{
    {rubbingPoint, 0.005f, in, spriteIfAsked},  // spr1
    {rubbingPoint, 0.005f, in, plain},          // spr2
    {tool, 0.009f, in, plain},                  // spr3
    {tool, 0.005f, out, plain},                 // spr4
    {tool, 0.005f, out, plain},                 // spr5
    {tool, 0.005f, out, plain},                 // spr6
    {tool, 0.005f, out, plain},                 // spr7
    {tool, 0.005f, out, plain},                 // spr8
    {tool, 0.005f, out, plain},                 // spr9
}};

}  // namespace

void DragAlphaINCMulti::onPress() {
    gameObject().sprite().setSortingOrder(20);
    grab();
    const sky::Vec3 at = gameObject().localPosition();
    setPosOnUP = {at.x, at.y};
    ActionDownEvent.raise();
}

void DragAlphaINCMulti::onRelease() {
    gameObject().sprite().setSortingOrder(10);
    gameObject().setLocalPosition({setPosOnUP.x, setPosOnUP.y, 0});
    platform().setCursorVisible(true);
    ActionUpEvent.raise();
}

// No bounds check: slot must be below kSlots, so 0 to 8.
SlotRule DragAlphaINCMulti::ruleFor(std::size_t slot) const { return kSlotTable[slot]; }

}  // namespace game
