// The built-in parts of objects: sprites, audio sources, particle systems, buttons, colliders.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/float_math.hpp"
#include "engine/physics.hpp"
#include "engine/world.hpp"
#include "platform/parts.hpp"

namespace sky {

namespace {

std::string missing(const ObjectData& o, std::string_view part) {
    return "object \"" + o.name + "\" has no " + std::string(part);
}

SpriteData& spriteOf(ObjectData& o) {
    if (!o.sprite) throw AuthoringFault(missing(o, "sprite renderer"));
    return *o.sprite;
}

// Returns a value from 0 up to but not including 1, and advances the caller's state. The low 24
// bits divided by 2^24 fit a float exactly, so the result never rounds up to 1. The state must not
// be zero: the shifts and xors map zero to itself, and every draw would then be 0.
float nextRandom(std::uint32_t& state) {
    // xorshift32: small, fast and the same everywhere
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float between(Vec2 range, std::uint32_t& state) { return range.x + (range.y - range.x) * nextRandom(state); }

// A new particle at the emitter, heading within the spread around the emitter's direction.
void spawn(ParticleData& p, Vec3 origin) {
    // The draws come in a fixed order (angle, speed, x, y, life, size), so swapping two of them
    // changes every particle that follows from the same state. The spread is centred on the
    // direction: with direction 90 and spread 40 the angle falls between 70 and 110 degrees.
    Particle particle;
    const float angle = (p.config.direction + (nextRandom(p.rng) - 0.5f) * p.config.spread) * 3.14159265f / 180;
    const float speed = between(p.config.speed, p.rng);
    particle.position = {origin.x + (nextRandom(p.rng) - 0.5f) * p.config.shape.x,
                         origin.y + (nextRandom(p.rng) - 0.5f) * p.config.shape.y};
    particle.velocity = {fmath::cos(angle) * speed, fmath::sin(angle) * speed};
    particle.life = between(p.config.lifetime, p.rng);
    particle.size = between(p.config.size, p.rng);
    p.live.push_back(particle);
}

}  // namespace

void World::setFrameOf(ObjectId id, std::string_view frame) {
    ObjectData& o = require(id);
    SpriteData& s = spriteOf(o);
    // Checked before anything is written, so after a fault the sprite still shows its former
    // frame.
    if (!sprites_.frame(s.collection, frame))
        throw AuthoringFault("sprite collection \"" + s.collection + "\" of \"" + o.name + "\" has no frame \"" +
                             std::string(frame) + "\"");
    s.frame = std::string(frame);
    traceObjectEvent("sprite", id, "frame", frame);
}

void World::setColorOf(ObjectId id, Color color) {
    ObjectData& o = require(id);
    spriteOf(o).color = color;
    trace_.record("color", [&](JsonLine& line) { line.str("object", o.name).num("a", color.a); });
}

// Starts the source, or starts it over if it is playing already: the end frame is counted again
// from now and the voice stays the same. Playing state and end frame are set on a muted channel
// too; only the command to the sound output is left out.
void World::playAudio(ObjectId id, AudioEnd end) {
    ObjectData& o = require(id);
    if (!o.audio) throw AuthoringFault(missing(o, "audio source"));
    AudioData& a = *o.audio;
    const ClipInfo* clip = clips_.find(a.clip);
    a.playing = true;
    // A looping sound has no end of clip to wait for, so clipEnd has no effect on it.
    a.playsOn = end == AudioEnd::clipEnd && !a.loop;
    a.endFrame = frame_ + framesFor(clip ? clip->length : 0.0);
    // Voices count from 1, so 0 means the source has not been given one yet.
    if (!a.voice) a.voice = nextVoice_++;
    const bool muted = channelMuted(a.channel);
    trace_.record("audio", [&](JsonLine& line) {
        line.str("object", o.name).str("op", "play");
        if (muted) line.boolean("muted", true);
    });
    if (!muted) sendPlay(a);
}

AudioChannel World::audioChannel(ObjectId id) const {
    const ObjectData& o = require(id);
    if (!o.audio) throw AuthoringFault(missing(o, "audio source"));
    return o.audio->channel;
}

void World::setAudioChannel(ObjectId id, AudioChannel channel) {
    ObjectData& o = require(id);
    if (!o.audio) throw AuthoringFault(missing(o, "audio source"));
    AudioData& a = *o.audio;
    if (a.channel == channel) return;
    const bool wasMuted = channelMuted(a.channel);
    a.channel = channel;
    // Only a change between heard and muted matters to the output. Moving a playing source between
    // two channels that are both heard, or both muted, sends no command.
    if (a.playing && wasMuted != channelMuted(channel)) {
        if (channelMuted(channel)) silence(a);
        else resume(a);
    }
}

void World::setChannelMuted(AudioChannel channel, bool muted) {
    // Setting the same state again must stop here, or each looping source on the channel would be
    // sent a second play command.
    if (channelMuted(channel) == muted) return;
    channelMuted_[static_cast<std::size_t>(channel)] = muted;
    for (ObjectData& o : objects_) {
        if (!o.alive || !o.audio || !o.audio->playing || o.audio->channel != channel) continue;
        if (muted) silence(*o.audio);
        else resume(*o.audio);
    }
}

void World::sendPlay(const AudioData& a) {
    const ClipInfo* clip = clips_.find(a.clip);
    // A clip that is unknown or has no file sends nothing, while the source still counts as
    // playing until its end frame.
    if (clip && !clip->file.empty())
        sounds_.push_back({.op = SoundCommand::Op::play, .voice = a.voice, .clip = clip->file, .loop = a.loop, .volume = a.volume});
}

void World::silence(const AudioData& a) {
    // Without a voice no play command was ever sent, so there is nothing to stop. The playing flag
    // is left to the caller, because muting must keep it.
    if (a.voice) sounds_.push_back({.op = SoundCommand::Op::stop, .voice = a.voice});
}

void World::resume(AudioData& a) {
    // Only what loops comes back: a short sound switched on halfway would start from the top.
    if (!a.loop) return;
    // A source marked as playing by some way other than playAudio would have no voice yet, and
    // later stops need one to name.
    if (!a.voice) a.voice = nextVoice_++;
    sendPlay(a);
}

void World::stopAudio(ObjectId id) {
    ObjectData& o = require(id);
    if (!o.audio) throw AuthoringFault(missing(o, "audio source"));
    o.audio->playing = false;
    traceObjectEvent("audio", id, "op", "stop");
    silence(*o.audio);
}

std::vector<std::string> World::soundsPlayingOn() const {
    std::vector<std::string> names;
    for (const PlayingOn& s : playingOn_) names.push_back(s.object);
    return names;
}

// Answers from the engine's own state and not from the sound output: a source on a muted channel
// counts as playing, and one that does not loop turns false in updateParts once its end frame is
// reached.
bool World::audioPlaying(ObjectId id) const {
    const ObjectData& o = require(id);
    if (!o.audio) throw AuthoringFault(missing(o, "audio source"));
    return o.audio->playing;
}

void World::playParticles(ObjectId id) {
    ObjectData& o = require(id);
    if (!o.particles) throw AuthoringFault(missing(o, "particle system"));
    ParticleData& p = *o.particles;
    p.emitting = true;
    p.playFrame = frame_;
    // Drops the fraction of a particle left from an earlier run. Particles still in the air from
    // that run are kept, and the burst is added to them at once.
    p.carry = 0;
    const Vec3 origin = worldPosition(id);
    for (int i = 0; i < p.config.burst; ++i) spawn(p, origin);
    traceObjectEvent("particles", id, "op", "play");
}

void World::stopParticles(ObjectId id) {
    ObjectData& o = require(id);
    if (!o.particles) throw AuthoringFault(missing(o, "particle system"));
    // Ends only the emission. Particles already out go on moving in updateParts until their
    // lifetimes run out.
    o.particles->emitting = false;
    traceObjectEvent("particles", id, "op", "stop");
}

void World::setButtonEnabled(ObjectId id, bool enabled) {
    ObjectData& o = require(id);
    if (!o.button) throw AuthoringFault(missing(o, "button"));
    o.button->enabled = enabled;
    trace_.record("button", [&](JsonLine& line) { line.str("object", o.name).boolean("enabled", enabled); });
}

unsigned World::addCollider(ObjectId id, ColliderData collider) {
    ObjectData& o = require(id);
    // The world hands out the serial and overwrites any the caller filled in. Physics and
    // removeCollider know the collider by this number, so it must be unique across all objects and
    // not just within one.
    collider.serial = nextCollider_++;
    if (collider.removed) collidersRemoved_ = true;
    o.colliders.push_back(collider);
    physics_->addCollider(id, collider.serial);
    return collider.serial;
}

// Only marks the collider, so the object's list does not shift under code that is walking it. An
// object that is already gone is no fault here, unlike in addCollider.
void World::removeCollider(ObjectId id, unsigned serial) {
    ObjectData* o = get(id);
    if (!o) return;
    for (auto& c : o->colliders)
        if (c.serial == serial) {
            c.removed = true;
            collidersRemoved_ = true;
        }
}

void World::refreshButtons() {
    // The list is remade only after objects were made. Destroyed ones stay listed until then, and
    // forEachWithButton skips them because get no longer finds their ids.
    if (buttonsMade_ != objectsMade_) {
        buttonsMade_ = objectsMade_;
        withButtons_.clear();
        forEachLiveObject([this](ObjectId id, ObjectData& o) {
            if (o.button) withButtons_.push_back(id);
        });
    }
    // A button added after the list was made, with no new object since, would be left out without
    // a sign; debug builds stop at once instead.
    if constexpr (kCheckWorldIndexes) {
        forEachLiveObject([this](ObjectId id, ObjectData& o) {
            if (o.button && std::find(withButtons_.begin(), withButtons_.end(), id) == withButtons_.end()) {
                std::fprintf(stderr, "skywrench: \"%s\" got a button after the scene was built\n", o.name.c_str());
                std::abort();
            }
        });
    }
}

void World::setLayer(ObjectId id, int layer) {
    ObjectData& o = require(id);
    // Out of range layers are pulled to the nearest end: 40 becomes 31 and -3 becomes 0.
    o.layer = std::clamp(layer, 0, 31);
    physics_->refilter(id);
}

// Runs once a frame, and the order within matters: finished sounds are dropped, the list of
// objects with parts is brought up to date, and then each object's audio end and particles are
// handled. Particles move and expire before new ones are spawned, so a new particle is first drawn
// at its starting point and ages from the next frame on.
void World::updateParts() {
    std::erase_if(playingOn_, [this](const PlayingOn& s) { return frame_ >= s.endFrame; });
    if (partsMade_ != objectsMade_) {
        partsMade_ = objectsMade_;
        withParts_.clear();
        forEachLiveObject([this](ObjectId id, ObjectData& o) {
            if (o.audio || o.particles) withParts_.push_back(id);
        });
    }
    if constexpr (kCheckWorldIndexes) {
        // The list and the live objects are both in storage order, so one forward walk finds every
        // match. Entries of objects that have gone are stepped over.
        std::size_t listed = 0;
        forEachLiveObject([&](ObjectId id, ObjectData& o) {
            if (!o.audio && !o.particles) return;
            while (listed < withParts_.size() && withParts_[listed] != id) ++listed;
            if (listed == withParts_.size()) {
                std::fprintf(stderr, "skywrench: \"%s\" got a sound or particles after it was made\n", o.name.c_str());
                std::abort();
            }
        });
    }
    for (ObjectId id : withParts_) {
        ObjectData* live = get(id);
        if (!live) continue;
        ObjectData& o = *live;
        if (o.audio && o.audio->playing && !o.audio->loop && frame_ >= o.audio->endFrame) o.audio->playing = false;
        if (o.particles) {
            ParticleData& p = *o.particles;
            const float dt = static_cast<float>(kFrameSeconds);
            // Velocity takes gravity first and the position then uses the new velocity; swapping
            // the two would change every path.
            for (auto& particle : p.live) {
                particle.age += dt;
                particle.velocity.x += p.config.gravity.x * dt;
                particle.velocity.y += p.config.gravity.y * dt;
                particle.position.x += particle.velocity.x * dt;
                particle.position.y += particle.velocity.y * dt;
            }
            std::erase_if(p.live, [](const Particle& q) { return q.age >= q.life; });
            // Tested before spawning, so the frame that reaches the duration emits nothing more.
            if (p.emitting && !p.config.loop &&
                static_cast<double>(frame_ - p.playFrame) * kFrameSeconds >= p.config.duration)
                p.emitting = false;
            // An object waiting for its destruction emits no more, though its live particles were
            // still moved above.
            if (p.emitting && !o.destroyed) {
                // The carry keeps fractions between frames. At 0.4 particles a frame it goes 0.4,
                // 0.8, 1.2, so the third frame spawns one and keeps 0.2. With 512 alive the
                // unspent carry waits until some expire.
                p.carry += p.config.rate * dt;
                const Vec3 origin = worldPosition(id);
                while (p.carry >= 1 && p.live.size() < 512) {
                    p.carry -= 1;
                    spawn(p, origin);
                }
            }
        }
    }
}

void World::traceState(ObjectId id) {
    trace_.record("state", [&](JsonLine& line) {
        ObjectData& o = require(id);
        line.str("object", o.name)
            .vec("position", worldPosition(id))
            .vec("localPosition", o.position)
            .vec("scale", o.scale)
            .vec("rotation", o.rotation);
        // Without a sprite both keys are still written, as null, so every state record has the
        // same keys.
        if (o.sprite) line.num("alpha", o.sprite->color.a).str("frame", o.sprite->frame);
        else line.null("alpha").null("frame");
        line.boolean("active", o.active);
        line.beginObject("components");
        for (auto& c : o.components) {
            // A component can be marked removed and still be listed; it no longer belongs to the
            // state.
            if (c->removed()) continue;
            line.beginObject(c->typeName());
            JsonFields fields(line);
            c->publish(fields);
            line.endObject();
        }
        line.endObject();
    });
}

void World::traceGameState() {
    trace_.record("gamestate", [&](JsonLine& line) {
        if (const auto& publisher = registry_.gameStatePublisher()) {
            JsonFields fields(line);
            publisher(platform(), fields);
        }
    });
}

}  // namespace sky

namespace sky {

void World::stepPhysics() {
    const auto& began = physics_->step();
    // Copied because the handlers below may change colliders while the pairs are being walked.
    const std::vector<ContactPair> contacts(began.begin(), began.end());
    for (const ContactPair& pair : contacts) {
        // Each pair is told to both owners. For colliders 7 and 9, the components on 7's object
        // get 9 as partner, then those on 9's object get 7.
        for (int side = 0; side < 2; ++side) {
            const unsigned mine = side == 0 ? pair.a : pair.b;
            const unsigned theirs = side == 0 ? pair.b : pair.a;
            const ObjectId me = physics_->ownerOf(mine), other = physics_->ownerOf(theirs);
            // A collider removed or an object destroyed earlier this frame raises nothing more.
            const Collider2D myCollider(Object(this, me), mine), partner(Object(this, other), theirs);
            if (!myCollider.exists() || !partner.exists()) continue;
            ObjectData* o = get(me);
            // Gathered before any handler runs, since a handler may attach or detach components
            // and so invalidate a walk over the object's own list.
            std::vector<Component*> receivers;
            for (auto& c : o->components)
                if (!c->removed()) receivers.push_back(c.get());
            for (Component* c : receivers) {
                // Asked again before each call: an earlier receiver may have removed this
                // component or either collider, and c must not be used before componentLive has
                // confirmed it.
                if (!componentLive(c) || !myCollider.exists() || !partner.exists()) continue;
                const std::string handlerName = std::string(c->typeName()) + ".contact (" + get(other)->name + ")";
                runHandler(handlerName, [c, partner] { c->onTriggerEnter(partner); });
            }
        }
    }
}

}  // namespace sky
