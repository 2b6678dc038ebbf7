#pragma once
// The built-in parts of a scene object, reached through Object::sprite(), audio(), particles(),
// button(): sprites of the sprite toolkit, audio sources, particle systems, buttons, and 2D
// trigger colliders. Each handle is a view of its object; it is not kept across frames.
#include <string>
#include <string_view>

#include "platform/math.hpp"
#include "platform/object.hpp"

namespace sky {

// What a parent can switch off on its own: the background music, or every other sound.
enum class AudioChannel { sounds, music };

class Sprite {
public:
    explicit Sprite(Object owner) : owner_(owner) {}
    Object object() const { return owner_; }

    Color color() const;
    void setColor(Color color);
    float alpha() const { return color().a; }

    const std::string& frame() const;
    // Switches to the named frame of the sprite's own collection; an unknown name is an
    // authoring fault.
    void setFrame(std::string_view frameName);
    const std::string& collection() const;

    int sortingOrder() const;
    void setSortingOrder(int order);
    bool flipX() const;
    void setFlipX(bool flip);

    // The frame's box times the sprite's own scale setting, in the sprite's own coordinates
    // (the object's transform is not applied).
    Bounds localBounds() const;
    // The axis-aligned world box of the drawn sprite under the object's transform.
    Bounds worldBounds() const;

    // The default animation clip.
    void playAnimation();
    void stopAnimation();
    bool animationPlaying() const;

private:
    Object owner_;
};

class AudioSource {
public:
    explicit AudioSource(Object owner) : owner_(owner) {}
    Object object() const { return owner_; }
    void play();
    // Plays like play(), and lets the clip finish even when the object goes first, with its
    // scene or destroyed: a sound that answers a scene change is heard in the next scene.
    // A looping clip still ends with its object, and stop() still stops it while the object lives.
    void playToEnd();
    void stop();
    bool isPlaying() const;
    const std::string& clip() const;
    AudioChannel channel() const;
    void setChannel(AudioChannel channel);

private:
    Object owner_;
};

class ParticleSystem {
public:
    explicit ParticleSystem(Object owner) : owner_(owner) {}
    Object object() const { return owner_; }
    void play();
    void stop();
    bool isPlaying() const;
    int sortingOrder() const;  // of its renderer
    void setSortingOrder(int order);

private:
    Object owner_;
};

class Button {
public:
    explicit Button(Object owner) : owner_(owner) {}
    Object object() const { return owner_; }
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    void setEnabled(bool enabled);
    bool enabled() const;

private:
    Object owner_;
};

// One 2D trigger collider of an object (an object may carry several).
class Collider2D {
public:
    Collider2D() = default;
    Collider2D(Object owner, unsigned serial) : owner_(owner), serial_(serial) {}
    Object object() const { return owner_; }
    unsigned serial() const { return serial_; }
    bool exists() const;
    // Takes effect at the end of the frame; from now on it raises no contact.
    void destroy();

private:
    Object owner_;
    unsigned serial_ = 0;
};

}  // namespace sky
