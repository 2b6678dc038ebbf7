#pragma once
// Small value types shared by the game and the engine.
#include <cmath>

namespace sky {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(Vec3, Vec3) = default;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
};

inline float length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Sprite colour, components 0..1. The game only ever writes white with an alpha.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

inline Color white(float alpha) { return {1, 1, 1, alpha}; }

// Axis-aligned box in the xy plane.
struct Bounds {
    Vec2 min, max;
    // Strictly inside in x and y: a point on an edge is outside.
    bool containsStrict(Vec3 p) const { return min.x < p.x && p.x < max.x && min.y < p.y && p.y < max.y; }
    bool contains(Vec3 p) const { return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y; }
    friend bool operator==(Bounds, Bounds) = default;
};

}  // namespace sky
