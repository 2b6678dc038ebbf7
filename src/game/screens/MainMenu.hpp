#pragma once
// The title screen (scene 0): buttons and title slide in, then pulse; play, the two store
// pages (shown only when a real store address is set), and on Android and in a browser the
// held back key quits. The store pages and the grown-ups' corner open
// only through the grown-ups' door (ParentalGate) unless the setting `parentalGate` is off.
#include <string_view>

#include "game/common/behaviour.hpp"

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
    void grownUpsAction();

    // What the door lets through.
    void openDeveloperPage();
    void openAppPage();
    void openGrownUpsCorner();

    // Tween completions.
    void showPlayBtn();
    void playBtnAnim();

private:
    void logStoreMissing() const;
    void throughDoor(std::string_view door, std::string_view method);
};

}  // namespace game
