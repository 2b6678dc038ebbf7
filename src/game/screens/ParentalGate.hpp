#pragma once
// The grown-ups' door over the title: before anything that leaves the game (the store pages)
// or changes it for good (the grown-ups' corner). It asks a sum written in words, drawn afresh
// at each opening; the four-digit answer is typed on ten keys and then confirmed by holding
// the tick key for two seconds. Reading words and holding still are what a three-to-six-year-
// old does not do; mashing types wrong digits and taps, which close the door at once.
//
// Nothing traps the child: the close key, a tap beside the keys, a wrong digit and the
// time-out all close it and open nothing, and the title carries on behind it.
//
// It sits on the title's controller object; the dialog is the authored, inactive object
// "parentalGate" (backdrop, panel, question, four answer slots, keys, tick key, close key).
#include <string>
#include <string_view>
#include <vector>

#include "game/common/behaviour.hpp"

namespace game {

class ParentalGate : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "ParentalGate";
    std::string_view typeName() const override { return kTypeName; }
    const sky::MethodTable& methods() const override;

    // The hold is timed on the clock a person feels (Platform::feltSeconds), so a slow device
    // whose game clock falls behind does not make a grown-up hold longer.
    static constexpr double kHoldSeconds = 2.0;
    // A longer gap between two frames is a pause (a hidden page), not a slow device: it counts
    // this much of the hold at most, so a hold never completes while nobody could see it.
    static constexpr double kLongestFrameSeconds = 0.25;
    static constexpr float kAnswerSeconds = 20.0f;  // from opening to a closed door
    static constexpr float kWrongShownSeconds = 1.5f;

    // On unless the setting `parentalGate` says false/off/no/0.
    static bool wanted(sky::Platform& platform);

    // Shows the dialog; when it is passed, `method` is sent to `requester`. `door` names what
    // it guards in the trace. Ignored while the dialog is up.
    void ask(std::string_view door, sky::Object requester, std::string_view method);
    bool isOpen() const { return open_; }

    // Button actions.
    template <int Digit>
    void gateKey() { typed(Digit); }
    void gateCloseAction();
    void gatePanelAction();  // a tap beside the keys

    // The tick key (GateHoldKey).
    void holdBegan();
    void holdEnded();

    // Asked once when the component is added, so it says yes for good; update() returns at
    // once while nobody holds the tick.
    bool wantsUpdate() const override { return true; }
    void update() override;

private:
    void makeSlots();
    void typed(int digit);
    void passed();
    void refuse(std::string_view reason, bool showWrong);
    void close();
    void resetHold();
    void showHold(double fraction);
    Sequence timeOut(int opening);
    Sequence closeAfterWrong(int opening);

    bool open_ = false;
    bool answering_ = false;  // open and still taking input
    bool holding_ = false;
    double held_ = 0;         // felt seconds of the current hold
    double lastFelt_ = 0;     // the felt clock at the hold's last frame
    int opening_ = 0;
    int question_ = 0;
    std::vector<int> digits_;
    std::vector<sky::Object> madeSlots_;  // the answer slots after the scene's two
    std::string door_;
    std::string method_;
    sky::Object requester_;
};

}  // namespace game
