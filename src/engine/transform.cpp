/*
 * Converts between an object's local placement and its place in the world. World methods climb the
 * parent links, and a parent that get does not find ends the climb, so such an object counts as a
 * root. Affine turns and scales x and y only, while z is a plain offset that adds up along the
 * chain.
 */
#include <cmath>
#include <numbers>

#include "engine/float_math.hpp"
#include "engine/world.hpp"

namespace sky {

// (a, b) is where the x axis lands and (c, d) where the y axis lands. A turn of 90 degrees with
// scale (2, 1) gives about (0, 2) and (-1, 0).
Affine Affine::of(Vec3 position, float rotationZ, Vec3 scale) {
    const float r = rotationZ * std::numbers::pi_v<float> / 180.0f;
    const float cs = fmath::cos(r), sn = fmath::sin(r);
    Affine m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    m.tz = position.z;
    m.rotation = rotationZ;
    return m;
}

// The argument is applied first and this transform second, so the order is parent.then(local).
Affine Affine::then(const Affine& l) const {
    Affine m;
    m.a = a * l.a + c * l.b;
    m.b = b * l.a + d * l.b;
    m.c = a * l.c + c * l.d;
    m.d = b * l.c + d * l.d;
    m.tx = a * l.tx + c * l.ty + tx;
    m.ty = b * l.tx + d * l.ty + ty;
    m.tz = tz + l.tz;
    m.rotation = rotation + l.rotation;
    return m;
}

std::optional<Affine> Affine::inverse() const {
    const float det = a * d - b * c;
    // A uniform scale of 1e-7 gives a determinant near 1e-14, which counts as flat and has no
    // inverse.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    Affine m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Uses the inverted a to d set above, so these lines must follow them.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    m.tz = -tz;
    m.rotation = -rotation;
    return m;
}

Affine World::worldTransform(ObjectId id) const {
    const ObjectData& o = require(id);
    Affine local = Affine::of(o.position, o.rotation.z, o.scale);
    if (!get(o.parent)) return local;
    return worldTransform(o.parent).then(local);
}

Vec3 World::worldPosition(ObjectId id) const {
    const ObjectData& o = require(id);
    if (!get(o.parent)) return o.position;
    return worldTransform(o.parent).apply(o.position);
}

void World::setWorldPosition(ObjectId id, Vec3 position) {
    ObjectData& o = require(id);
    if (!get(o.parent)) {
        o.position = position;
        return;
    }
    const Affine parent = worldTransform(o.parent);
    if (auto inv = parent.inverse()) {
        o.position = inv->apply(position);
    } else {
        o.position.z = position.z - parent.tz;  // a parent scaled to nothing keeps x and y
    }
}

Vec3 World::worldRotation(ObjectId id) const {
    const ObjectData& o = require(id);
    Vec3 r = o.rotation;
    // Angles are added axis by axis, and the scales of the parents play no part.
    for (const ObjectData* p = get(o.parent); p; p = get(p->parent)) r = r + p->rotation;
    return r;
}

void World::setWorldRotation(ObjectId id, Vec3 rotation) {
    ObjectData& o = require(id);
    Vec3 parentRotation{};
    for (const ObjectData* p = get(o.parent); p; p = get(p->parent)) parentRotation = parentRotation + p->rotation;
    o.rotation = rotation - parentRotation;
}

Bounds World::spriteLocalBounds(const SpriteData& sprite) const {
    Bounds b{{-0.5f, -0.5f}, {0.5f, 0.5f}};
    if (const FrameInfo* f = sprites_.frame(sprite.collection, sprite.frame)) b = f->bounds;
    Bounds out{{b.min.x * sprite.scale.x, b.min.y * sprite.scale.y}, {b.max.x * sprite.scale.x, b.max.y * sprite.scale.y}};
    // A negative scale swaps the two edges; they are put back so that min stays below max.
    if (out.min.x > out.max.x) std::swap(out.min.x, out.max.x);
    if (out.min.y > out.max.y) std::swap(out.min.y, out.max.y);
    return out;
}

Bounds World::spriteWorldBounds(ObjectId id) const {
    const ObjectData& o = require(id);
    if (!o.sprite) throw AuthoringFault("object \"" + o.name + "\" has no sprite renderer");
    Bounds local = spriteLocalBounds(*o.sprite);
    // Mirrors around the object's own origin, not the middle of the sprite: x from -1 to 3 becomes
    // -3 to 1.
    if (o.sprite->flipX) local = {{-local.max.x, local.min.y}, {-local.min.x, local.max.y}};
    const Affine m = worldTransform(id);
    // All four corners are needed because a rotation can make any of them the outermost: a unit
    // square turned 45 degrees needs a box about 1.41 wide.
    const Vec3 corners[4] = {m.apply({local.min.x, local.min.y, 0}), m.apply({local.max.x, local.min.y, 0}),
                             m.apply({local.max.x, local.max.y, 0}), m.apply({local.min.x, local.max.y, 0})};
    Bounds out{{corners[0].x, corners[0].y}, {corners[0].x, corners[0].y}};
    for (const auto& p : corners) {
        out.min.x = std::min(out.min.x, p.x);
        out.min.y = std::min(out.min.y, p.y);
        out.max.x = std::max(out.max.x, p.x);
        out.max.y = std::max(out.max.y, p.y);
    }
    return out;
}

}  // namespace sky
