// The platform's object handle, on the world's data.
#include "engine/physics.hpp"
#include "engine/world.hpp"
#include "platform/parts.hpp"

namespace sky {

namespace {
// Shared empty result for name(), which returns a reference and so needs a string that outlives
// the call.
const std::string kNoName;
}

// Never throws, unlike the accessors that go through worldOf(). The world can still hold the data
// of an object already marked destroyed, so finding the id is not enough: the flag must be clear
// too.
bool Object::exists() const {
    if (!world_) return false;
    const ObjectData* o = world_->get(id_);
    return o && !o->destroyed;
}

// The destroyed flag is not looked at, so a destroyed object keeps its name for as long as the
// world still has its data. The reference points into that data: copy the string before creating
// objects, since the array may grow and move it.
const std::string& Object::name() const {
    if (!world_) return kNoName;
    const ObjectData* o = world_->get(id_);
    return o ? o->name : kNoName;
}

// Turns a handle without a world into an AuthoringFault instead of a null dereference. The queries
// that must answer for an empty handle, such as exists(), name() and componentCount(), test world_
// themselves and do not come through here.
static World& worldOf(World* w) {
    if (!w) throw AuthoringFault("no object");
    return *w;
}

// World-space values are worked out by the world from the id, while the local ones are the stored
// fields, read and written directly. Physics needs no word of a local write: its step asks for
// each live object's world transform anew.
Vec3 Object::position() const { return worldOf(world_).worldPosition(id_); }
void Object::setPosition(Vec3 p) { worldOf(world_).setWorldPosition(id_, p); }
Vec3 Object::localPosition() const { return worldOf(world_).require(id_).position; }
void Object::setLocalPosition(Vec3 p) { worldOf(world_).require(id_).position = p; }
Vec3 Object::localScale() const { return worldOf(world_).require(id_).scale; }
void Object::setLocalScale(Vec3 s) { worldOf(world_).require(id_).scale = s; }
Vec3 Object::rotation() const { return worldOf(world_).worldRotation(id_); }
void Object::setRotation(Vec3 r) { worldOf(world_).setWorldRotation(id_, r); }
Vec3 Object::localRotation() const { return worldOf(world_).require(id_).rotation; }
void Object::setLocalRotation(Vec3 r) { worldOf(world_).require(id_).rotation = r; }

bool Object::active() const { return worldOf(world_).require(id_).active; }
bool Object::activeInHierarchy() const { return worldOf(world_).activeInHierarchy(id_); }
// Sets only the object's own flag; activeInHierarchy() is the separate question put to the world.
// A trace record is written on each call, even when the flag already had this value.
void Object::setActive(bool active) {
    World& w = worldOf(world_);
    w.require(id_).active = active;
    w.trace().record("active", [&](JsonLine& line) { line.str("object", name()).boolean("active", active); });
}

int Object::layer() const { return worldOf(world_).require(id_).layer; }
// The layer also decides contacts, as the filter in Physics looks it up for both owners of a pair,
// so change it through the world rather than by writing the field.
void Object::setLayer(int layer) { worldOf(world_).setLayer(id_, layer); }

Object Object::parent() const {
    World& w = worldOf(world_);
    return Object(world_, w.require(id_).parent);
}

void Object::keepAcrossSceneLoads() { worldOf(world_).keepAcrossLoads(id_); }

void Object::destroy() { worldOf(world_).destroy(id_); }

// The copy gets the same parent, so the local position, scale and rotation can be taken over
// unchanged. Colliders, audio, particles, button, components and children are not copied.
Object Object::duplicate(std::string name) const {
    World& w = worldOf(world_);
    const ObjectId parent = w.require(id_).parent;
    const ObjectId copy = w.create(std::move(name), parent);
    // Looked up again after create: the world's array of objects may have grown.
    const ObjectData& from = w.require(id_);
    ObjectData& to = w.require(copy);
    to.active = from.active;
    to.position = from.position;
    to.scale = from.scale;
    to.rotation = from.rotation;
    to.layer = from.layer;
    // A sprite of its own, so that a later change of colour or frame on one object leaves the
    // other alone.
    if (from.sprite) to.sprite = std::make_unique<SpriteData>(*from.sprite);
    return Object(world_, copy);
}

// The check made here is what lets the Sprite methods dereference the sprite without testing it. A
// Sprite holds just the object handle and looks the data up on each call. audio(), particles() and
// button() follow the same pattern.
Sprite Object::sprite() const {
    const ObjectData& o = worldOf(world_).require(id_);
    if (!o.sprite) throw AuthoringFault("object \"" + o.name + "\" has no sprite renderer");
    return Sprite(*this);
}

AudioSource Object::audio() const {
    const ObjectData& o = worldOf(world_).require(id_);
    if (!o.audio) throw AuthoringFault("object \"" + o.name + "\" has no audio source");
    return AudioSource(*this);
}

ParticleSystem Object::particles() const {
    const ObjectData& o = worldOf(world_).require(id_);
    if (!o.particles) throw AuthoringFault("object \"" + o.name + "\" has no particle system");
    return ParticleSystem(*this);
}

Button Object::button() const {
    const ObjectData& o = worldOf(world_).require(id_);
    if (!o.button) throw AuthoringFault("object \"" + o.name + "\" has no button");
    return Button(*this);
}

bool Object::hasSprite() const {
    const ObjectData* o = world_ ? world_->get(id_) : nullptr;
    return o && o->sprite != nullptr;
}

// Without a sprite the collider keeps ColliderData's default size and offset. The box is in local
// units, because Physics::step applies the object's scale when it builds the shape.
Collider2D Object::addBoxCollider() {
    World& w = worldOf(world_);
    const ObjectData& o = w.require(id_);
    ColliderData c;
    if (o.sprite) {
        const Bounds b = w.spriteLocalBounds(*o.sprite);
        // Bounds from -1 to 3 across give a width of 4 and an offset of 1, the middle of the
        // sprite measured from the object's origin.
        c.size = {b.max.x - b.min.x, b.max.y - b.min.y};
        c.offset = {(b.max.x + b.min.x) / 2, (b.max.y + b.min.y) / 2};
    }
    const unsigned serial = w.addCollider(id_, c);
    return Collider2D(*this, serial);
}

// Removed colliders can stay in the list with their flag set, so its size would count too many.
int Object::colliderCount() const {
    int n = 0;
    for (const auto& c : worldOf(world_).require(id_).colliders)
        if (!c.removed) ++n;
    return n;
}

Component& Object::attach(std::unique_ptr<Component> component) { return worldOf(world_).attach(id_, std::move(component)); }

// Counts removed components as well, because it is the upper limit for componentAt()'s index. A
// loop over the components must expect null for some of them.
int Object::componentCount() const {
    const ObjectData* o = world_ ? world_->get(id_) : nullptr;
    return o ? static_cast<int>(o->components.size()) : 0;
}

// Null for an index out of range and for a removed component, whose place in the list still
// counts.
Component* Object::componentAt(int index) const {
    const ObjectData* o = world_ ? world_->get(id_) : nullptr;
    if (!o || index < 0 || index >= static_cast<int>(o->components.size())) return nullptr;
    Component* c = o->components[static_cast<std::size_t>(index)].get();
    return c->removed() ? nullptr : c;
}

void Object::detach(Component& component) { worldOf(world_).detach(component); }

void Object::send(std::string_view method) const {
    if (world_) world_->send(id_, method, nullptr);
}

// The argument's address is that of this call's own parameter, so it is valid only until the call
// returns.
void Object::send(std::string_view method, Object argument) const {
    if (world_) world_->send(id_, method, &argument);
}

// --- Parts -----------------------------------------------------------------------------------

Color Sprite::color() const { return worldOf(owner_.world()).require(owner_.id()).sprite->color; }
void Sprite::setColor(Color c) { worldOf(owner_.world()).setColorOf(owner_.id(), c); }
// The reference points into the sprite's data, which the object holds by pointer, and must not be
// kept beyond the life of the sprite.
const std::string& Sprite::frame() const { return worldOf(owner_.world()).require(owner_.id()).sprite->frame; }
void Sprite::setFrame(std::string_view f) { worldOf(owner_.world()).setFrameOf(owner_.id(), f); }
const std::string& Sprite::collection() const {
    return worldOf(owner_.world()).require(owner_.id()).sprite->collection;
}
int Sprite::sortingOrder() const { return worldOf(owner_.world()).require(owner_.id()).sprite->order; }
void Sprite::setSortingOrder(int order) { worldOf(owner_.world()).require(owner_.id()).sprite->order = order; }
bool Sprite::flipX() const { return worldOf(owner_.world()).require(owner_.id()).sprite->flipX; }
void Sprite::setFlipX(bool flip) { worldOf(owner_.world()).require(owner_.id()).sprite->flipX = flip; }
Bounds Sprite::localBounds() const {
    World& w = worldOf(owner_.world());
    return w.spriteLocalBounds(*w.require(owner_.id()).sprite);
}
Bounds Sprite::worldBounds() const { return worldOf(owner_.world()).spriteWorldBounds(owner_.id()); }

// Calling this while the animation already plays starts it over, since the start frame is set to
// the current one each time.
void Sprite::playAnimation() {
    World& w = worldOf(owner_.world());
    SpriteData& s = *w.require(owner_.id()).sprite;
    s.animationPlaying = true;
    s.animationStartFrame = w.frame();
    w.traceObjectEvent("animation", owner_.id(), "op", "play");
}

// The start frame is left as it was, but playAnimation() overwrites it, so stopping is not a pause
// that can be resumed.
void Sprite::stopAnimation() {
    World& w = worldOf(owner_.world());
    w.require(owner_.id()).sprite->animationPlaying = false;
    w.traceObjectEvent("animation", owner_.id(), "op", "stop");
}

bool Sprite::animationPlaying() const { return worldOf(owner_.world()).require(owner_.id()).sprite->animationPlaying; }

void AudioSource::play() { worldOf(owner_.world()).playAudio(owner_.id()); }
void AudioSource::playToEnd() { worldOf(owner_.world()).playAudio(owner_.id(), World::AudioEnd::clipEnd); }
void AudioSource::stop() { worldOf(owner_.world()).stopAudio(owner_.id()); }
bool AudioSource::isPlaying() const { return worldOf(owner_.world()).audioPlaying(owner_.id()); }
const std::string& AudioSource::clip() const { return worldOf(owner_.world()).require(owner_.id()).audio->clip; }
AudioChannel AudioSource::channel() const { return worldOf(owner_.world()).audioChannel(owner_.id()); }
void AudioSource::setChannel(AudioChannel channel) { worldOf(owner_.world()).setAudioChannel(owner_.id(), channel); }

void ParticleSystem::play() { worldOf(owner_.world()).playParticles(owner_.id()); }
void ParticleSystem::stop() { worldOf(owner_.world()).stopParticles(owner_.id()); }
// Playing means emitting: a stopped system's last particles live on, but it no longer plays.
bool ParticleSystem::isPlaying() const { return worldOf(owner_.world()).require(owner_.id()).particles->emitting; }
int ParticleSystem::sortingOrder() const { return worldOf(owner_.world()).require(owner_.id()).particles->order; }
void ParticleSystem::setSortingOrder(int order) {
    worldOf(owner_.world()).require(owner_.id()).particles->order = order;
}

void Button::setEnabled(bool enabled) { worldOf(owner_.world()).setButtonEnabled(owner_.id(), enabled); }
bool Button::enabled() const { return worldOf(owner_.world()).require(owner_.id()).button->enabled; }

// Looks the collider up by serial, not by position in the list, and asks the owner first: a
// collider of a destroyed object counts as gone even if its own flag is clear.
bool Collider2D::exists() const {
    const World* w = owner_.world();
    if (!w) return false;
    const ObjectData* o = w->get(owner_.id());
    if (!o || o->destroyed) return false;
    for (const auto& c : o->colliders)
        if (c.serial == serial_) return !c.removed;
    return false;
}

void Collider2D::destroy() {
    if (World* w = owner_.world()) w->removeCollider(owner_.id(), serial_);
}

}  // namespace sky
