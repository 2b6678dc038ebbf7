#include "game/screens/ParentalGate.hpp"

#include <algorithm>
#include <cctype>

#include "game/screens/gate_questions.hpp"

namespace game {

namespace {

constexpr std::string_view kRoot = "parentalGate";
constexpr std::string_view kSlots[kGateAnswerDigits] = {"gateSlot1", "gateSlot2", "gateSlot3", "gateSlot4"};

std::vector<int> digitsOf(int answer) {
    std::vector<int> out(kGateAnswerDigits);
    for (int i = kGateAnswerDigits - 1; i >= 0; --i, answer /= 10) out[static_cast<std::size_t>(i)] = answer % 10;
    return out;
}

}  // namespace

// How likely a child is to pass one opening. Take a child who touches at random: each touch
// lands on one of 13 places, the ten digit keys, the tick, the close key, or beside them (the
// panel or the dimmed screen around it), and at most one of them is right. Every other place
// closes the door: a wrong digit, a tap beside, the close key, the tick before the whole answer
// (holdBegan), a fifth digit. Even a child who only ever touches those 13 places and picks among
// them evenly (a child tapping the whole screen hits the small keys far less often) types the
// four digits with
//     (1/13)^4 = 1 / 28,561 = 3.5e-5,
// and a double tap, one place twice, never types two of them: no answer repeats a digit.
// Then a touch must come down on the tick and stay on it, still, for two seconds. Say one touch
// in h is held like that; a touch on the tick that is let go early is a slip and may be tried
// again, anywhere else closes the door, so from the full answer on it opens with h/13 per touch
// against 12/13: h / (h + 12). Even if one touch in four were a still hold of two seconds (the
// random tester, which presses and waits far more than a tapping child, holds about one in
// twenty), h = 1/4 gives 1/49 and, for the whole opening,
//     3.5e-5 * (1/4) / (12 + 1/4) = 7.1e-7 < 1e-6 (2.9e-7 at h = 1/10; below 1e-6 up to h = 0.35).
// A grown-up reads the sum, types four keys and holds the tick: five or six seconds.

const sky::MethodTable& ParentalGate::methods() const {
    using T = ParentalGate;
    static const auto table = sky::MethodTable::of<T>({
        {"gateKey0", &T::gateKey<0>}, {"gateKey1", &T::gateKey<1>}, {"gateKey2", &T::gateKey<2>},
        {"gateKey3", &T::gateKey<3>}, {"gateKey4", &T::gateKey<4>}, {"gateKey5", &T::gateKey<5>},
        {"gateKey6", &T::gateKey<6>}, {"gateKey7", &T::gateKey<7>}, {"gateKey8", &T::gateKey<8>},
        {"gateKey9", &T::gateKey<9>}, {"gateCloseAction", &T::gateCloseAction},
        {"gatePanelAction", &T::gatePanelAction},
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
    const std::string_view frame = kGateQuestions[static_cast<std::size_t>(question_)].frame;
    sprite("gateQuestion").setFrame(frame);
    makeSlots();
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
    platform().recordGate("open", door_, {}, frame);
    run(timeOut(opening_));
}

// The scene lays out the first two answer slots; the others follow in the same step. Made at
// the first opening, not with the scene: a title whose door is never opened is the same
// scene, object for object, as before the answers grew.
void ParentalGate::makeSlots() {
    const sky::Object first = object(kSlots[0]);
    const sky::Object second = object(kSlots[1]);
    const sky::Vec3 step = second.localPosition() - first.localPosition();
    if (!madeSlots_.empty() && madeSlots_.front().exists()) return;
    madeSlots_.clear();
    sky::Object last = second;
    for (std::size_t i = 2; i < std::size(kSlots); ++i) {
        sky::Object slot = second.duplicate(std::string(kSlots[i]));
        slot.setLocalPosition(last.localPosition() + step);
        madeSlots_.push_back(slot);
        last = slot;
    }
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

void ParentalGate::gatePanelAction() {
    // Beside the keys is a place a random tap lands as often as on a key: it closes the door
    // like a wrong key. A grown-up who missed gets a new sum.
    if (answering_) refuse("beside", true);
}

void ParentalGate::holdBegan() {
    if (!answering_) return;
    // The tick before the whole answer is a guess, like a wrong digit. Only a finger that comes
    // down on the tick starts a hold, so a finger that was down before the answer was whole
    // (it was on a key, or it was this early tick) never counts.
    if (digits_.size() < static_cast<std::size_t>(kGateAnswerDigits)) {
        refuse("wrong", true);
        return;
    }
    holding_ = true;
    held_ = 0;
    lastFelt_ = platform().feltSeconds();
    showHold(0);
}

void ParentalGate::update() {
    if (!answering_ || !holding_) return;
    const double now = platform().feltSeconds();
    held_ += std::clamp(now - lastFelt_, 0.0, kLongestFrameSeconds);
    lastFelt_ = now;
    // A hair under two seconds is two seconds: 120 steps of 1/60 s do not add up exactly.
    if (held_ + 1e-9 >= kHoldSeconds) {
        passed();
        return;
    }
    showHold(held_ / kHoldSeconds);
}

void ParentalGate::holdEnded() {
    // Letting go early is a slip, not an answer: the grown-up may hold again.
    if (holding_) resetHold();
}

void ParentalGate::passed() {
    answering_ = false;
    platform().recordGate("passed", door_, {}, {});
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
    platform().recordGate("refused", door_, reason, {});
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
    held_ = 0;
    showHold(0);
}

void ParentalGate::showHold(double fraction) {
    object("gateHoldFill").setLocalScale({static_cast<float>(std::clamp(fraction, 0.0, 1.0)), 1, 1});
}

Sequence ParentalGate::timeOut(int opening) {
    co_await wait(kAnswerSeconds);
    if (opening != opening_ || !answering_) co_return;
    answering_ = false;
    resetHold();
    platform().recordGate("refused", door_, "timeout", {});
    close();
}

Sequence ParentalGate::closeAfterWrong(int opening) {
    co_await wait(kWrongShownSeconds);
    if (opening == opening_) close();
}

}  // namespace game
