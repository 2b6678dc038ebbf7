#pragma once
// The base of every behaviour placed on a scene object.
//
// Life cycle: awake() runs when the component is created (scene load or addComponent);
// start() runs at the beginning of the next frame, before input, in the order components
// were added; update() runs once a frame after the pointer events for those that want it. Pointer events reach components whose handlesPointer() is true on the object
// that was pressed; trigger contacts reach every component of both objects.
//
// The helpers below reach the engine through the object the component sits on; lookups of
// names that the scene lacks throw an AuthoringFault, which ends the running handler.
#include <string_view>

#include "platform/fields.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/sequence.hpp"

namespace sky {

class MethodTable;
class Platform;
class Sprite;
class AudioSource;
class ParticleSystem;
class Button;
class Collider2D;
struct TweenRequest;

class Component {
public:
    virtual ~Component() = default;

    virtual std::string_view typeName() const = 0;
    virtual const MethodTable& methods() const;  // default: none
    virtual void awake() {}
    virtual void start() {}
    // Work that must look every frame (the title screen's back key). Most components have
    // none: they say so with wantsUpdate() false and cost nothing per frame. The engine asks
    // once, when the component is added: the answer holds for the component's whole life.
    virtual bool wantsUpdate() const { return false; }
    virtual void update() {}
    virtual bool handlesPointer() const { return false; }
    virtual void onPress() {}
    virtual void onDrag() {}
    virtual void onRelease() {}
    virtual void onTriggerEnter(Collider2D partner);
    virtual void publish(FieldSink&) const {}

    Object gameObject() const { return Object(world_, owner_); }
    bool attached() const { return world_ != nullptr; }
    bool removed() const { return removed_; }

    // Scene lookups by exact name, at every use.
    Object object(std::string_view name) const;
    Sprite sprite(std::string_view name) const;
    AudioSource sound(std::string_view name) const;
    ParticleSystem particles(std::string_view name) const;
    Button button(std::string_view name) const;

    int sceneIndex() const;
    // Takes effect at the end of the frame; the rest of the running handler still runs.
    void loadScene(int index) const;

    void log(std::string_view text) const;
    void logWarning(std::string_view text) const;
    void logError(std::string_view text) const;

    // The finger's world position (main camera, depth 0).
    Vec3 fingerWorld() const;
    Platform& platform() const;

    // Tween requests whose completion target defaults to this component's object.
    void moveTo(Object target, TweenRequest request) const;
    void scaleTo(Object target, TweenRequest request) const;
    void rotateTo(Object target, TweenRequest request) const;
    void rotateBy(Object target, TweenRequest request) const;
    void punchScale(Object target, TweenRequest request) const;
    void stopTweens(Object target) const;

    // Hands a timed sequence to the engine; it runs at once up to its first wait and ends
    // with this component at the latest.
    void run(Sequence sequence);

private:
    friend class World;
    World* world_ = nullptr;
    ObjectId owner_{};
    bool removed_ = false;
    bool started_ = false;
};

}  // namespace sky
