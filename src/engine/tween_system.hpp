#pragma once
// The tweening facility. Requests live in one flat array updated once a frame; finished and
// dropped ones are compacted away at the end of the update, so the array keeps its order and
// completions fire in the order the requests were issued. Nothing allocates per frame once
// the array has grown to its working size.
#include <cstdint>
#include <vector>

#include "platform/tween.hpp"

namespace sky {

class World;
struct ObjectData;

struct TweenRecord {
    ObjectId target;
    ObjectId completionTarget;
    TweenKind kind = TweenKind::moveTo;
    Ease ease = Ease::easeOutExpo;
    Loop loop = Loop::none;
    bool local = false;
    bool started = false;
    bool dead = false;
    std::uint8_t axes = 0;  // bit 0 x, 1 y, 2 z
    Vec3 to{};
    Vec3 from{};
    Vec3 end{};  // the value reached at progress 1
    float time = 1;
    float speed = -1;  // > 0: the duration comes from the distance at the start
    float delay = 0;
    double duration = 1;
    long long issuedFrame = 0;
    std::uint32_t serial = 0;
    int onComplete = -1;  // interned method name
};

class TweenSystem {
public:
    explicit TweenSystem(World& world) : world_(world) {}

    void start(TweenKind kind, Object target, const TweenRequest& request, Object defaultCompletionTarget);
    void stop(ObjectId target);
    int countOn(ObjectId target) const;
    int countOn(ObjectId target, TweenKind kind) const;
    void update();
    void clear();  // a scene load
    void dropFor(ObjectId target);  // the object is gone
    std::size_t size() const { return records_.size() + pending_.size(); }
    void reserve(std::size_t n) { records_.reserve(n); }

private:
    bool begin(TweenRecord& r);
    void apply(TweenRecord& r, ObjectData& o, float eased);
    void finish(TweenRecord& r);

    World& world_;
    std::vector<TweenRecord> records_;
    std::vector<TweenRecord> pending_;  // issued while updating: they join next frame
    std::vector<std::uint32_t> completions_;
    bool updating_ = false;
    std::uint32_t nextSerial_ = 1;
};

}  // namespace sky
