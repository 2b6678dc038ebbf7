// The free tween functions and requests written as text keys.
#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/tween_system.hpp"
#include "engine/world.hpp"

namespace sky::tween {

namespace {

// Throws for a handle without a world, so the result can be used without a check.
World& worldOf(const Object& o) {
    if (!o.world()) throw AuthoringFault("no object to tween");
    return *o.world();
}

// The characters pass as unsigned char because tolower is undefined for negative values, which
// bytes above 0x7F can be.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Only a double is accepted. The key is passed just for the message, in the caller's own spelling.
double number(const TweenValue& v, const std::string& key) {
    if (const double* d = std::get_if<double>(&v)) return *d;
    throw std::invalid_argument(key + ": expected a number");
}

}  // namespace

// A target without a world is ignored quietly, before worldOf could throw. The target is passed
// twice: the second time as the object told of completion when the request names no other.
void start(TweenKind kind, Object target, const TweenRequest& request) {
    if (!target.world()) return;
    worldOf(target).tweens().start(kind, target, request, target);
}

void moveTo(Object target, const TweenRequest& r) { start(TweenKind::moveTo, target, r); }
void scaleTo(Object target, const TweenRequest& r) { start(TweenKind::scaleTo, target, r); }
void rotateTo(Object target, const TweenRequest& r) { start(TweenKind::rotateTo, target, r); }
void rotateBy(Object target, const TweenRequest& r) { start(TweenKind::rotateBy, target, r); }
void punchScale(Object target, const TweenRequest& r) { start(TweenKind::punchScale, target, r); }

// Like start, the calls from here on accept a target without a world: stop does nothing and
// countOn gives 0.
void stop(Object target) {
    if (target.world()) target.world()->tweens().stop(target.id());
}

int countOn(Object target) { return target.world() ? target.world()->tweens().countOn(target.id()) : 0; }
int countOn(Object target, TweenKind kind) {
    return target.world() ? target.world()->tweens().countOn(target.id(), kind) : 0;
}

// Turns loosely typed keys into a request. Names match in any letter case, and the first bad key
// or value throws, so no partly filled request is returned. Where two spellings set the same
// field, such as "ease" and "easetype", the one later in keys wins.
TweenRequest fromKeys(const TweenKeys& keys, std::string& completionStorage) {
    TweenRequest r;
    for (const auto& [rawKey, value] : keys) {
        const std::string key = lower(rawKey);
        if (key == "x") r.x = static_cast<float>(number(value, rawKey));
        else if (key == "y") r.y = static_cast<float>(number(value, rawKey));
        else if (key == "z") r.z = static_cast<float>(number(value, rawKey));
        else if (key == "time") r.time = static_cast<float>(number(value, rawKey));
        else if (key == "speed") r.speed = static_cast<float>(number(value, rawKey));
        else if (key == "delay") r.delay = static_cast<float>(number(value, rawKey));
        else if (key == "rotation" || key == "amount") {
            // Needs exactly three numbers. This fills rotation as a whole, apart from x, y and z,
            // which TweenSystem::start lays over it.
            const auto* v = std::get_if<std::vector<double>>(&value);
            if (!v || v->size() != 3) throw std::invalid_argument(rawKey + ": expected 3 numbers");
            r.rotation = Vec3{static_cast<float>((*v)[0]), static_cast<float>((*v)[1]), static_cast<float>((*v)[2])};
        } else if (key == "easetype" || key == "ease") {
            if (const auto* s = std::get_if<std::string>(&value)) r.ease = easeFromName(*s);
            else {
                const double n = number(value, rawKey);
                // The range is tested before the cast, and the last test refuses fractions: 2.5
                // becomes 2, which differs.
                if (n < 0 || n >= kEaseCount || n != static_cast<int>(n))
                    throw std::invalid_argument(rawKey + ": no ease number " + std::to_string(n));
                r.ease = static_cast<Ease>(static_cast<int>(n));
            }
        } else if (key == "looptype" || key == "loop") {
            if (const auto* s = std::get_if<std::string>(&value)) {
                const std::string name = lower(*s);
                if (name == "none") r.loop = Loop::none;
                else if (name == "loop") r.loop = Loop::loop;
                else if (name == "pingpong") r.loop = Loop::pingPong;
                else throw std::invalid_argument(rawKey + ": unknown loop \"" + *s + "\"");
            } else {
                const double n = number(value, rawKey);
                // Compared exactly, so 1.5 is refused. The number is then cast straight to Loop,
                // which ties the enum's values to what callers write.
                if (n != 0 && n != 1 && n != 2) throw std::invalid_argument(rawKey + ": loop is 0, 1 or 2");
                r.loop = static_cast<Loop>(static_cast<int>(n));
            }
        } else if (key == "islocal") {
            // A number does not pass for a bool, so 1 is refused here.
            const bool* b = std::get_if<bool>(&value);
            if (!b) throw std::invalid_argument(rawKey + ": expected true or false");
            r.local = *b;
        } else if (key == "oncomplete") {
            const auto* s = std::get_if<std::string>(&value);
            if (!s) throw std::invalid_argument(rawKey + ": expected a method name");
            // onComplete is set from the caller's string, which outlives this call, and not from
            // the entry in keys.
            completionStorage = *s;
            r.onComplete = completionStorage;
        } else {
            // A misspelt key stops the request instead of being passed over.
            throw std::invalid_argument("unknown tween key \"" + rawKey + "\"");
        }
    }
    return r;
}

}  // namespace sky::tween
