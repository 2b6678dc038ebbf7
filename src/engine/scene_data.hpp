#pragma once
// The parts a scene object may carry besides its components.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/parts.hpp"

class b2Body;

namespace sky {

struct SpriteAnimation {
    std::vector<std::string> frames;
    float fps = 8;
    bool loop = true;
};

struct SpriteData {
    std::string collection;
    std::string frame;
    Color color;
    int order = 0;
    bool flipX = false;
    Vec3 scale{1, 1, 1};
    SpriteAnimation animation;
    bool animationPlaying = false;
    long long animationStartFrame = 0;
};

struct AudioData {
    std::string clip;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;
    bool playing = false;
    long long endFrame = 0;  // for clips that do not loop
    int voice = 0;
    bool playsOn = false;  // this play is let finish after the object has gone
    AudioChannel channel = AudioChannel::sounds;
};

struct EmitterConfig {
    bool loop = true;
    float duration = 1;
    float rate = 10;  // per second while emitting
    int burst = 0;    // at once on play
    Vec2 lifetime{1, 1};
    Vec2 speed{0.5f, 1.5f};
    Vec2 size{0.1f, 0.2f};
    Vec2 gravity{0, 0};
    float spread = 360;    // degrees around the direction
    float direction = 90;  // degrees, 90 is up
    Vec2 shape{0, 0};      // emitter box
    std::vector<Color> colors{{1, 1, 1, 1}, {1, 1, 1, 0}};
    std::string collection;
    std::string frame;
    bool playing = false;  // authored state
};

struct Particle {
    Vec2 position, velocity;
    float age = 0, life = 1, size = 0.1f;
};

struct ParticleData {
    EmitterConfig config;
    int order = 0;
    bool emitting = false;
    long long playFrame = 0;
    float carry = 0;
    std::uint32_t rng = 1;
    std::vector<Particle> live;
};

struct ButtonData {
    bool enabled = true;
    std::string targetName;
    Object target;
    std::string method;
};

struct ColliderData {
    unsigned serial = 0;
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    bool dynamic = false;
    bool removed = false;
    b2Body* body = nullptr;  // owned by the physics world
    Vec2 builtSize{0, 0};    // the size its fixture was made with
};

}  // namespace sky
