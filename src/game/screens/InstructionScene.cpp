/*
 * Brings the screen in as a chain of tweens: start slides the dialog in, and its completion calls
 * showButtons by its name in the method table, which slides in the next button.
 */
#include "game/screens/InstructionScene.hpp"

namespace game {

using sky::Ease;
using sky::Loop;

const sky::MethodTable& InstructionScene::methods() const {
    using T = InstructionScene;
    static const auto table = sky::MethodTable::of<T>({
        {"showButtons", &T::showButtons},
        {"nextBtnAction", &T::nextBtnAction},
        {"backBTNAction", &T::backBTNAction},
    });
    return table;
}

void InstructionScene::start() {
    moveTo(object("dialogeoiImage"), {.y = -0.1247413f, .ease = Ease::easeOutBack, .delay = 0.1f, .local = true,
                                      .onComplete = "showButtons"});
    // The pulse changes only the scale and showButtons only the position, so it can already run
    // before the button slides in.
    scaleTo(object("nextBtn"), {.x = 1.08f, .time = 0.5f, .ease = Ease::linear, .loop = Loop::pingPong});
}

void InstructionScene::showButtons() {
    moveTo(object("nextBtn"), {.y = -2.586389f, .ease = Ease::easeOutBack, .delay = 0.1f, .local = true});
}

void InstructionScene::nextBtnAction() { loadScene(3); }
void InstructionScene::backBTNAction() { loadScene(1); }

}  // namespace game
