#pragma once
// A handle to a scene object. Handles carry a generation, so a handle to an object that has
// been destroyed (or whose scene has been left) is detected instead of followed: operations on
// it throw an AuthoringFault, and tweens, sequences, buttons or contacts aimed at it do nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fault.hpp"
#include "platform/math.hpp"

namespace sky {

class World;
class Component;
class Sprite;
class AudioSource;
class ParticleSystem;
class Button;
class Collider2D;

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never a live generation
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object() = default;
    Object(World* world, ObjectId id) : world_(world), id_(id) {}

    // True while the object lives and has not been destroyed.
    bool exists() const;
    explicit operator bool() const { return exists(); }
    friend bool operator==(const Object& a, const Object& b) { return a.world_ == b.world_ && a.id_ == b.id_; }

    const std::string& name() const;

    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 local);
    Vec3 localScale() const;
    void setLocalScale(Vec3 scale);
    Vec3 rotation() const;  // world Euler angles in degrees (z is the one the game turns)
    void setRotation(Vec3 world);
    Vec3 localRotation() const;
    void setLocalRotation(Vec3 local);

    bool active() const;  // own flag
    bool activeInHierarchy() const;
    void setActive(bool active);

    int layer() const;
    void setLayer(int layer);  // 0..31

    Object parent() const;
    void keepAcrossSceneLoads();
    // Takes effect at the end of the frame; from now on the object gets no events.
    void destroy();
    // A new object beside this one (same parent, after it), named `name`, with this one's
    // transform, active flag, layer and a copy of its sprite, and nothing else: no components,
    // button, sound, particles, colliders or children. It goes with the scene like the others.
    // For a row of pictures whose length is known only at run time.
    Object duplicate(std::string name) const;

    // Built-in parts. Each throws an AuthoringFault when the object has none.
    Sprite sprite() const;
    AudioSource audio() const;
    ParticleSystem particles() const;
    Button button() const;
    bool hasSprite() const;

    // A new 2D box trigger collider sized to the sprite's bounds (or 1 by 1 without a sprite).
    Collider2D addBoxCollider();
    int colliderCount() const;

    // Components. getComponent throws an AuthoringFault when the object has none of that type;
    // findComponent returns nullptr instead. Removal takes effect at the end of the frame, but the
    // removed component gets no event and is not found from the moment of the call.
    template <class T>
    T& addComponent();
    template <class T>
    T* findComponent() const;
    template <class T>
    T& getComponent() const;
    template <class T>
    bool removeComponent();  // removes the first of that type; false when there is none

    // Runs the named method on every component of this object that has it.
    // A name that no component has is logged.
    void send(std::string_view method) const;
    void send(std::string_view method, Object argument) const;

    World* world() const { return world_; }
    ObjectId id() const { return id_; }

    // Type-erased plumbing behind the templates above.
    Component& attach(std::unique_ptr<Component> component);
    int componentCount() const;
    Component* componentAt(int index) const;  // nullptr for removed components
    void detach(Component& component);

private:
    World* world_ = nullptr;
    ObjectId id_{};
};

}  // namespace sky

#include "platform/component.hpp"

namespace sky {

template <class T>
T& Object::addComponent() {
    return static_cast<T&>(attach(std::make_unique<T>()));
}

template <class T>
T* Object::findComponent() const {
    const int count = componentCount();
    for (int i = 0; i < count; ++i)
        if (auto* typed = dynamic_cast<T*>(componentAt(i))) return typed;
    return nullptr;
}

template <class T>
T& Object::getComponent() const {
    if (auto* found = findComponent<T>()) return *found;
    throw AuthoringFault("object \"" + name() + "\" has no " + std::string(T::kTypeName) + " component");
}

template <class T>
bool Object::removeComponent() {
    if (auto* found = findComponent<T>()) {
        detach(*found);
        return true;
    }
    return false;
}

}  // namespace sky
