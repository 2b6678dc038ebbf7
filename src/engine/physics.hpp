#pragma once
// 2D trigger contacts on Box2D. Every collider is a sensor fixture on a body of its own.
// Bodies follow their objects (set before each step); moving objects are dynamic bodies
// without gravity that never sleep, marks are static, because Box2D reports a sensor contact
// only when one of the two bodies is dynamic and awake.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/object.hpp"

namespace sky {

class World;

struct ContactPair {
    unsigned a = 0, b = 0;  // collider serials
};

class Physics {
public:
    explicit Physics(World& world);
    ~Physics();

    // Which layers touch: touches(a, b) is the matrix of the loaded scene.
    void setAllLayersTouch();
    void setTouching(int a, int b, bool touching);
    bool touches(int a, int b) const;

    void addCollider(ObjectId owner, unsigned serial);
    void removeCollider(unsigned serial);
    void refilter(ObjectId owner);
    // Moves the bodies to their objects, steps, and returns the contacts that began.
    const std::vector<ContactPair>& step();
    ObjectId ownerOf(unsigned serial) const;
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    World& world_;
    std::array<std::uint32_t, 32> matrix_{};
};

}  // namespace sky
