#pragma once
// The aeroplane selection screen (scene 1). The aeroplane buttons are held off while they
// slide in; the choice goes into the game state. Analytics and ads have their hooks here.
#include <memory>
#include <string_view>

#include "game/common/behaviour.hpp"
#include "platform/analytics.hpp"

namespace game {

class selectionScene : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "selectionScene";
    std::string_view typeName() const override { return kTypeName; }
    const sky::MethodTable& methods() const override;
    void awake() override;
    void start() override;

    void charater1Action();
    void charcater2Action();
    void backBTNAction();

    Sequence disableBtns();
    void showButtons();
    void enableBtns();  // tween completion

private:
    void chooseAeroplane(int aeroplane, int scene);
    std::unique_ptr<sky::Analytics> analytics_;
};

}  // namespace game
