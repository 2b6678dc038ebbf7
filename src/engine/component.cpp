// The helpers every component has, on the world it sits in.
#include "engine/sequence_runner.hpp"
#include "engine/tween_system.hpp"
#include "engine/world.hpp"
#include "platform/methods.hpp"
#include "platform/parts.hpp"

namespace sky {

namespace {

// Helpers below that need the world reach it through here, so calling one on a component that sits
// on no object, for instance from its constructor, throws an AuthoringFault naming the component
// type instead of following a missing world.
World& worldOf(const Component& c) {
    if (!c.attached()) throw AuthoringFault(std::string(c.typeName()) + " is attached to no object");
    return *c.gameObject().world();
}

}  // namespace

// Returns one shared empty table, built on the first call and kept until the program ends, so the
// reference stays valid for the caller.
const MethodTable& Component::methods() const {
    static const MethodTable none;
    return none;
}

void Component::onTriggerEnter(Collider2D) {}

// The four lookups below start from this one, so a name that finds nothing is dealt with in a
// single place, findOrFault.
Object Component::object(std::string_view name) const { return worldOf(*this).findOrFault(name); }
Sprite Component::sprite(std::string_view name) const { return object(name).sprite(); }
AudioSource Component::sound(std::string_view name) const { return object(name).audio(); }
ParticleSystem Component::particles(std::string_view name) const { return object(name).particles(); }
Button Component::button(std::string_view name) const { return object(name).button(); }

int Component::sceneIndex() const { return worldOf(*this).sceneIndex(); }
void Component::loadScene(int index) const { worldOf(*this).requestLoad(index); }

void Component::log(std::string_view text) const { worldOf(*this).log(LogLevel::info, text); }
void Component::logWarning(std::string_view text) const { worldOf(*this).log(LogLevel::warning, text); }
void Component::logError(std::string_view text) const { worldOf(*this).log(LogLevel::error, text); }

Vec3 Component::fingerWorld() const { return worldOf(*this).fingerWorld(); }
Platform& Component::platform() const { return worldOf(*this).platform(); }

// The five tween starters differ only in their TweenKind. The last argument is this component's
// own object, passed beside the target because the two may differ.
void Component::moveTo(Object target, TweenRequest r) const {
    worldOf(*this).tweens().start(TweenKind::moveTo, target, r, gameObject());
}
void Component::scaleTo(Object target, TweenRequest r) const {
    worldOf(*this).tweens().start(TweenKind::scaleTo, target, r, gameObject());
}
void Component::rotateTo(Object target, TweenRequest r) const {
    worldOf(*this).tweens().start(TweenKind::rotateTo, target, r, gameObject());
}
void Component::rotateBy(Object target, TweenRequest r) const {
    worldOf(*this).tweens().start(TweenKind::rotateBy, target, r, gameObject());
}
void Component::punchScale(Object target, TweenRequest r) const {
    worldOf(*this).tweens().start(TweenKind::punchScale, target, r, gameObject());
}
// Only the target's id is passed on: neither a kind nor the component that started a tween narrows
// what is stopped.
void Component::stopTweens(Object target) const { worldOf(*this).tweens().stop(target.id()); }

// The component hands itself over as the owner and gives the sequence away.
void Component::run(Sequence sequence) { worldOf(*this).sequences().start(*this, std::move(sequence)); }

void runSequenceFor(Component& owner, Sequence sequence) { owner.run(std::move(sequence)); }

}  // namespace sky
