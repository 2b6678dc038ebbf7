#pragma once
// The title screen (scene 0): buttons and title slide in, then pulse; play, the two store
// pages, and on Android the back key quits.
#include <string_view>

#include "game/common/Behaviour.hpp"

namespace game {

class MainMenu : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "MainMenu";
    std::string_view typeName() const override { return kTypeName; }
    const sky::MethodTable& methods() const override;
    void start() override;

    // The back key is tested every frame while the title is up.
    bool wantsUpdate() const override { return true; }
    void update() override;

    void playButtonAction();
    void moreGameAction();
    void rateGameAction();

    // Tween completions.
    void showPlayBtn();
    void playBtnAnim();

private:
    void logStoreMissing() const;
};

}  // namespace game
