#pragma once
// Tween requests: one animation of one object handed to the tweening facility.
//
//     moveTo(object("tool1"), {.x = -3.851063f, .y = -2.435501f, .ease = Ease::easeInBack,
//                              .delay = 0.1f, .local = true, .onComplete = "enableFirsttool"});
//
// A field left out means the facility's default, as noted on its line.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/math.hpp"
#include "platform/object.hpp"

namespace sky {

enum class Ease : unsigned char {
    easeInQuad, easeOutQuad, easeInOutQuad,
    easeInCubic, easeOutCubic, easeInOutCubic,
    easeInQuart, easeOutQuart, easeInOutQuart,
    easeInQuint, easeOutQuint, easeInOutQuint,
    easeInSine, easeOutSine, easeInOutSine,
    easeInExpo, easeOutExpo, easeInOutExpo,
    easeInCirc, easeOutCirc, easeInOutCirc,
    linear, spring,
    easeInBounce, easeOutBounce, easeInOutBounce,
    easeInBack, easeOutBack, easeInOutBack,
    easeInElastic, easeOutElastic, easeInOutElastic,
    punch,
};
inline constexpr int kEaseCount = 33;

enum class Loop : unsigned char { none, loop, pingPong };

enum class TweenKind : unsigned char { moveTo, scaleTo, rotateTo, rotateBy, punchScale };
inline constexpr int kTweenKindCount = 5;

struct TweenRequest {
    std::optional<float> x;         // axes not given keep their value at the start
    std::optional<float> y;
    std::optional<float> z;
    std::optional<Vec3> rotation;   // a whole vector, for rotate requests
    std::optional<float> time;      // seconds; default 1
    std::optional<float> speed;     // instead of time: units (degrees, scale units) per second
    Ease ease = Ease::easeOutExpo;  // default
    Loop loop = Loop::none;         // a looping request never completes
    float delay = 0;                // seconds before it starts and reads its start values
    bool local = false;             // default: world coordinates
    std::string_view onComplete{};  // method invoked by name when it ends
    Object onCompleteTarget{};      // whose components receive it; default: see the issuing call
};

// A request's keys as a scene file carries them ("x", "time", "easetype", "looptype",
// "islocal", "oncomplete", ...), matched without regard to case.
using TweenValue = std::variant<double, bool, std::string, std::vector<double>>;
using TweenKeys = std::vector<std::pair<std::string, TweenValue>>;

namespace tween {

// The completion target defaults to the tweened object itself.
void moveTo(Object target, const TweenRequest& request);
void scaleTo(Object target, const TweenRequest& request);
void rotateTo(Object target, const TweenRequest& request);  // degrees
void rotateBy(Object target, const TweenRequest& request);  // full turns, 1 = 360 degrees
void punchScale(Object target, const TweenRequest& request);
void start(TweenKind kind, Object target, const TweenRequest& request);
// Ends every running and waiting request on the object at once; it stays where it is.
void stop(Object target);
int countOn(Object target);
// Running and waiting requests of one kind on the object.
int countOn(Object target, TweenKind kind);

// Parses text keys; throws std::invalid_argument naming the bad key. `names` keeps the
// strings a request refers to alive (its onComplete).
TweenRequest fromKeys(const TweenKeys& keys, std::string& completionStorage);
Ease easeFromName(std::string_view name);  // throws std::invalid_argument
std::string_view easeName(Ease ease);

// The curves, t from 0 to 1.
float ease(Ease curve, float t);

}  // namespace tween

}  // namespace sky
