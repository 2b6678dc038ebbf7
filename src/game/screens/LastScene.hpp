#pragma once
// The finale (scene 4): the chosen aeroplane, in its chosen colour and tail, rolls in with
// its wheels turning; home and replay.
#include <array>
#include <string_view>

#include "game/common/behaviour.hpp"

namespace game {

class LastScene : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "LastScene";
    std::string_view typeName() const override { return kTypeName; }
    const sky::MethodTable& methods() const override;
    void start() override;

    void CallBack();  // tween completion: the body has arrived
    Sequence playSound();
    void homeBtnAction();
    void replayBtnAction();

    // The objects of the aeroplane that GameManager.i_selectedChar names.
    struct Aeroplane {
        std::string_view body;
        std::string_view tail;
        std::array<std::string_view, 3> wheels;
    };
    Aeroplane chosenAeroplane() const;
};

}  // namespace game
