#include "game/screens/ParentalGate.hpp"

#include <algorithm>
#include <cctype>

#include "game/screens/gateQuestions.hpp"

namespace game {

namespace {

constexpr std::string_view kRoot = "parentalGate";
constexpr std::string_view kSlots[] = {"gateSlot1", "gateSlot2"};

std::vector<int> digitsOf(int answer) { return {answer / 10, answer % 10}; }

}  // namespace

const sky::MethodTable& ParentalGate::methods() const {
    using T = ParentalGate;
    static const auto table = sky::MethodTable::of<T>({
        {"gateKey0", &T::gateKey<0>}, {"gateKey1", &T::gateKey<1>}, {"gateKey2", &T::gateKey<2>},
        {"gateKey3", &T::gateKey<3>}, {"gateKey4", &T::gateKey<4>}, {"gateKey5", &T::gateKey<5>},
        {"gateKey6", &T::gateKey<6>}, {"gateKey7", &T::gateKey<7>}, {"gateKey8", &T::gateKey<8>},
        {"gateKey9", &T::gateKey<9>}, {"gateCloseAction", &T::gateCloseAction},
        {"gatePanelAction", &T::gatePanelAction}, {"gateHeld", &T::gateHeld},
    });
    return table;
}

bool ParentalGate::wanted(sky::Platform& platform) {
    auto value = platform.setting("parentalGate");
    if (!value) return true;
    std::string v = *value;
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return !(v == "false" || v == "off" || v == "no" || v == "0");
}

void ParentalGate::ask(std::string_view door, sky::Object requester, std::string_view method) {
    if (open_) return;
    // The dialog first: a scene without it is an authoring fault that leaves the door shut.
    question_ = platform().randomBelow(static_cast<int>(kGateQuestions.size()));
    sprite("gateQuestion").setFrame(kGateQuestions[static_cast<std::size_t>(question_)].frame);
    for (auto slot : kSlots) sprite(slot).setFrame("gateSlot");
    sprite("gateHoldBtn").setFrame("gateHold");
    resetHold();
    object(kRoot).setActive(true);
    open_ = true;
    answering_ = true;
    ++opening_;
    door_ = door;
    method_ = method;
    requester_ = requester;
    digits_.clear();
    platform().recordGate("open", door_, {});
    run(timeOut(opening_));
}

void ParentalGate::typed(int digit) {
    if (!answering_) return;
    const std::vector<int> answer = digitsOf(kGateQuestions[static_cast<std::size_t>(question_)].answer);
    if (digits_.size() >= answer.size() || answer[digits_.size()] != digit) {
        refuse("wrong", true);
        return;
    }
    sprite(kSlots[digits_.size()]).setFrame("gateDigit" + std::to_string(digit));
    digits_.push_back(digit);
    if (digits_.size() == answer.size()) sprite("gateHoldBtn").setFrame("gateHoldReady");
}

void ParentalGate::holdBegan() {
    if (!answering_) return;
    // The tick before the whole answer is a guess, like a wrong digit.
    if (digits_.size() < 2) {
        refuse("wrong", true);
        return;
    }
    holding_ = true;
    scaleTo(object("gateHoldFill"), {.x = 1, .time = kHoldSeconds, .ease = sky::Ease::linear, .onComplete = "gateHeld"});
}

void ParentalGate::holdEnded() {
    // Letting go early is a slip, not an answer: the grown-up may hold again.
    if (holding_) resetHold();
}

void ParentalGate::gateHeld() {
    if (!answering_ || !holding_) return;
    answering_ = false;
    platform().recordGate("passed", door_, {});
    const sky::Object requester = requester_;
    const std::string method = method_;
    close();
    if (requester.exists()) requester.send(method);
}

void ParentalGate::gateCloseAction() {
    if (answering_) refuse("closed", false);
}

void ParentalGate::refuse(std::string_view reason, bool showWrong) {
    answering_ = false;
    resetHold();
    platform().recordGate("refused", door_, reason);
    if (!showWrong) {
        close();
        return;
    }
    // Long enough to see that it was not right, short enough that the child is not kept waiting.
    sprite("gateHoldBtn").setFrame("gateWrong");
    punchScale(object("gateQuestion"), {.x = 0.15f, .y = 0.15f, .time = 0.6f});
    run(closeAfterWrong(opening_));
}

void ParentalGate::close() {
    open_ = false;
    answering_ = false;
    holding_ = false;
    ++opening_;  // the waits of this opening find nothing to do
    stopTweens(object("gateQuestion"));
    object("gateQuestion").setLocalScale({1, 1, 1});
    object(kRoot).setActive(false);
}

void ParentalGate::resetHold() {
    holding_ = false;
    sky::Object fill = object("gateHoldFill");
    stopTweens(fill);
    fill.setLocalScale({0, 1, 1});
}

Sequence ParentalGate::timeOut(int opening) {
    co_await wait(kAnswerSeconds);
    if (opening != opening_ || !answering_) co_return;
    answering_ = false;
    resetHold();
    platform().recordGate("refused", door_, "timeout");
    close();
}

Sequence ParentalGate::closeAfterWrong(int opening) {
    co_await wait(kWrongShownSeconds);
    if (opening == opening_) close();
}

}  // namespace game
