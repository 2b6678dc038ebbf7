#pragma once
// The instruction screen: a dialog slides in, then its next button; next leads to the repair
// scene of aeroplane 1, back to the selection.
#include <string_view>

#include "game/common/behaviour.hpp"

namespace game {

class InstructionScene : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "InstructionScene";
    std::string_view typeName() const override { return kTypeName; }
    const sky::MethodTable& methods() const override;
    void start() override;

    void showButtons();  // tween completion
    void nextBtnAction();
    void backBTNAction();
};

}  // namespace game
