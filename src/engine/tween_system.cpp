/*
 * Runs tweens from request to completion. start turns a request into a record, and update, called
 * as frames pass, begins each record after its delay, applies its eased value and finishes it. The
 * object's runningTween holds, for each kind, the serial of the tween begun last, and a started
 * tween that no longer finds its own serial there gives way. Ended records are only marked dead,
 * and update removes them after its loop.
 */
#include "engine/tween_system.hpp"

#include <cmath>

#include "engine/world.hpp"

namespace sky {

namespace {

// Allows for rounding in the time sums, so that a delay or an end is not missed by a frame.
constexpr double kEpsilon = 1e-5;
// Indexed by TweenKind, so the order must match the enum.
constexpr const char* kKindNames[] = {"moveTo", "scaleTo", "rotateTo", "rotateBy", "punchScale"};

float& axis(Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

}  // namespace

// Only stores the request; the start value is read later, in begin. During an update the record
// goes to pending_, because growing records_ could move the records that update holds references
// to.
void TweenSystem::start(TweenKind kind, Object target, const TweenRequest& request, Object defaultCompletionTarget) {
    if (!target.exists()) return;  // aimed at an object that has gone: nothing happens
    TweenRecord r;
    r.target = target.id();
    r.kind = kind;
    r.ease = request.ease;
    r.loop = request.loop;
    r.local = request.local;
    // The separate axes come after rotation and override it: rotation (0, 0, 90) with x = 10 gives
    // (10, 0, 90).
    if (request.rotation) {
        r.to = *request.rotation;
        r.axes = 0b111;
    }
    if (request.x) r.to.x = *request.x, r.axes |= 0b001;
    if (request.y) r.to.y = *request.y, r.axes |= 0b010;
    if (request.z) r.to.z = *request.z, r.axes |= 0b100;
    r.time = static_cast<float>(clampSeconds(request.time.value_or(1.0f)));
    // A speed that is zero, negative or not finite becomes -1, which makes begin use the time
    // instead.
    r.speed = request.speed && *request.speed > 0 && std::isfinite(*request.speed) ? *request.speed : -1.0f;
    r.delay = static_cast<float>(clampSeconds(request.delay));
    r.issuedFrame = world_.frame();
    r.serial = nextSerial_++;
    // Serial 0 is skipped when the counter wraps, since 0 in runningTween means that none is
    // running.
    if (nextSerial_ == 0) nextSerial_ = 1;
    r.onComplete = world_.internName(request.onComplete);
    r.completionTarget = request.onCompleteTarget.id().generation ? request.onCompleteTarget.id()
                                                                  : defaultCompletionTarget.id();
    (updating_ ? pending_ : records_).push_back(r);
}

// Leaves the object at its present value and sends no completion message. Tweens still waiting for
// their delay are stopped too, but without a trace line, as no start was recorded for them.
void TweenSystem::stop(ObjectId target) {
    for (auto* list : {&records_, &pending_})
        for (auto& r : *list)
            if (!r.dead && r.target == target) {
                r.dead = true;
                if (r.started)
                    world_.trace().record("tween", [&](JsonLine& line) {
                        line.str("object", world_.require(target).name).str("kind", kKindNames[static_cast<int>(r.kind)]).str("op", "stop");
                    });
            }
    if (ObjectData* o = world_.get(target)) o->runningTween.fill(0);
}

// Counts tweens that still wait for their delay, and those started during the current update.
int TweenSystem::countOn(ObjectId target) const {
    int n = 0;
    for (const auto* list : {&records_, &pending_})
        for (const auto& r : *list)
            if (!r.dead && r.target == target) ++n;
    return n;
}

int TweenSystem::countOn(ObjectId target, TweenKind kind) const {
    int n = 0;
    for (const auto* list : {&records_, &pending_})
        for (const auto& r : *list)
            if (!r.dead && r.target == target && r.kind == kind) ++n;
    return n;
}

// Unlike stop, this writes no trace and does not look the object up, so it also works when the
// object can no longer be found.
void TweenSystem::dropFor(ObjectId target) {
    for (auto* list : {&records_, &pending_})
        for (auto& r : *list)
            if (r.target == target) r.dead = true;
}

void TweenSystem::clear() {
    records_.clear();
    pending_.clear();
}

// Reads the start value now and not when the request was made, so changes made to the object
// during the delay count.
bool TweenSystem::begin(TweenRecord& r) {
    ObjectData& o = world_.require(r.target);
    switch (r.kind) {
        case TweenKind::moveTo: r.from = r.local ? o.position : world_.worldPosition(r.target); break;
        case TweenKind::scaleTo:
        case TweenKind::punchScale: r.from = o.scale; break;
        case TweenKind::rotateTo:
        case TweenKind::rotateBy: r.from = r.local ? o.rotation : world_.worldRotation(r.target); break;
    }
    // Axes the request does not give keep their start value.
    r.end = r.from;
    for (int i = 0; i < 3; ++i) {
        if (!(r.axes & (1 << i))) continue;
        switch (r.kind) {
            // The request gives whole turns: 0.25 from 10 degrees ends at 100.
            case TweenKind::rotateBy: axis(r.end, i) = axis(r.from, i) + axis(r.to, i) * 360.0f; break;
            case TweenKind::punchScale: break;  // a punch swings around its start and returns to it
            default: axis(r.end, i) = axis(r.to, i); break;
        }
    }
    if (r.speed > 0 && r.kind != TweenKind::punchScale) {
        // Distance over speed: 6 units at speed 3 take 2 seconds. A tween already at its end gets
        // a duration of 0.
        r.duration = clampSeconds(static_cast<double>(length(r.end - r.from)) / r.speed);
    } else {
        r.duration = r.time;
    }
    r.started = true;
    // Takes the place of an earlier tween of this kind, which update drops when it next reaches
    // it.
    o.runningTween[static_cast<int>(r.kind)] = r.serial;
    world_.trace().record("tween", [&](JsonLine& line) {
        line.str("object", o.name).str("kind", kKindNames[static_cast<int>(r.kind)]).str("op", "start");
    });
    return true;
}

void TweenSystem::apply(TweenRecord& r, ObjectData& o, float eased) {
    // Most tweened objects sit at the top of the scene, where world and local agree.
    const bool root = world_.get(o.parent) == nullptr;
    // Decides for position and rotation only; scale is written locally whatever the request says.
    const bool worldSpace = !r.local && !root;
    Vec3* direct = nullptr;
    switch (r.kind) {
        case TweenKind::moveTo: direct = worldSpace ? nullptr : &o.position; break;
        case TweenKind::scaleTo:
        case TweenKind::punchScale: direct = &o.scale; break;
        case TweenKind::rotateTo:
        case TweenKind::rotateBy: direct = worldSpace ? nullptr : &o.rotation; break;
    }
    Vec3 value;
    // Starts from the present value, so axes outside the mask are not set back to what they were
    // at the start.
    if (direct) value = *direct;
    else value = r.kind == TweenKind::moveTo ? world_.worldPosition(r.target) : world_.worldRotation(r.target);
    const bool punch = r.kind == TweenKind::punchScale;
    for (int i = 0; i < 3; ++i) {
        if (!(r.axes & (1 << i))) continue;
        // For a punch, r.to is the size of the swing: from 1 with 0.5 and an eased value of 0.4
        // gives 1.2.
        axis(value, i) = punch ? axis(r.from, i) + axis(r.to, i) * eased
                               : axis(r.from, i) + (axis(r.end, i) - axis(r.from, i)) * eased;
    }
    if (direct) *direct = value;
    else if (r.kind == TweenKind::moveTo) world_.setWorldPosition(r.target, value);
    else world_.setWorldRotation(r.target, value);
}

void TweenSystem::finish(TweenRecord& r) {
    // Marked before the completion message, so a receiver that counts or stops tweens no longer
    // meets this one.
    r.dead = true;
    ObjectData& o = world_.require(r.target);
    // A newer tween of the same kind may have put its serial here, and that must stay.
    if (o.runningTween[static_cast<int>(r.kind)] == r.serial) o.runningTween[static_cast<int>(r.kind)] = 0;
    // Land exactly on the target.
    for (int i = 0; i < 3; ++i)
        if (r.axes & (1 << i)) {
            if (r.kind == TweenKind::punchScale) axis(r.end, i) = axis(r.from, i);
        }
    // A factor of 0 leaves a punch at its start value, while 1 puts the other kinds at their end.
    apply(r, o, r.kind == TweenKind::punchScale ? 0.0f : 1.0f);
    world_.trace().record("tween", [&](JsonLine& line) {
        line.str("object", o.name).str("kind", kKindNames[static_cast<int>(r.kind)]).str("op", "complete");
    });
    if (r.onComplete > 0) {
        const ObjectId receiver = r.completionTarget;
        const int method = r.onComplete;
        if (world_.get(receiver)) world_.send(receiver, world_.nameOf(method), nullptr);
        else world_.log(LogLevel::warning, "completion target of " + world_.nameOf(method) + " is gone");
    }
}

void TweenSystem::update() {
    updating_ = true;
    const long long now = world_.frame();
    for (std::size_t i = 0; i < records_.size(); ++i) {
        TweenRecord& r = records_[i];
        if (r.dead) continue;
        ObjectData* o = world_.get(r.target);
        if (!o || o->destroyed) {
            r.dead = true;
            continue;
        }
        // Computed from the frame numbers each time, not summed up, so rounding does not build up
        // over a long tween.
        const double elapsed = static_cast<double>(now - r.issuedFrame) * kFrameSeconds;
        if (!r.started) {
            if (elapsed + kEpsilon < r.delay) continue;
            // Goes on to the code below, so the first value is applied in the frame the delay
            // ends.
            begin(r);
        } else if (o->runningTween[static_cast<int>(r.kind)] != r.serial) {
            // A request of the same kind started on the object: this one is dropped.
            r.dead = true;
            world_.trace().record("tween", [&](JsonLine& line) {
                line.str("object", o->name).str("kind", kKindNames[static_cast<int>(r.kind)]).str("op", "stop");
            });
            continue;
        }
        const double run = elapsed - r.delay;
        if (r.loop == Loop::none) {
            // Tested before the division below, so a duration of 0 finishes here and is never
            // divided by.
            if (run + kEpsilon >= r.duration) {
                finish(records_[i]);
                continue;
            }
            const float t = static_cast<float>(run / r.duration);
            // A punch uses its own curve and ignores the ease of the request.
            apply(r, *o, r.kind == TweenKind::punchScale ? tween::ease(Ease::punch, t) : tween::ease(r.ease, t));
            continue;
        }
        // Looping tweens never reach finish, so they send no completion message. With a duration
        // of 0, t stays 0.
        float t = 0;
        if (r.duration > 0) {
            const double cycles = run / r.duration;
            if (r.loop == Loop::loop) {
                // Keeps the fraction of the cycle: 2.25 cycles give 0.25, a jump back to the start
                // each time.
                t = static_cast<float>(cycles - std::floor(cycles));
            } else {
                // Two cycles make one trip there and back: 1.25 gives 0.75 on the way back, and
                // 2.25 gives 0.25 going out again.
                const double phase = std::fmod(cycles, 2.0);
                t = static_cast<float>(phase <= 1 ? phase : 2 - phase);
            }
        }
        apply(r, *o, r.kind == TweenKind::punchScale ? tween::ease(Ease::punch, t) : tween::ease(r.ease, t));
    }
    // Removal waits until the loop is over, as it shifts the records. Those from pending_ then
    // join and are first looked at in the next update, with their time still counted from the
    // frame of issue.
    std::erase_if(records_, [](const TweenRecord& r) { return r.dead; });
    for (auto& r : pending_)
        if (!r.dead) records_.push_back(r);
    pending_.clear();
    updating_ = false;
}

}  // namespace sky
