#pragma once
// The runtime behind the platform API: the scene graph with its objects, components and
// parts, and the subsystems that act on it each frame. The game never sees this header.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets.hpp"
#include "engine/backend_screen.hpp"
#include "engine/backend_sound.hpp"
#include "engine/handler_guard.hpp"
#include "engine/scene_data.hpp"
#include "engine/trace.hpp"
#include "platform/clock.hpp"
#include "platform/component.hpp"
#include "platform/fault.hpp"
#include "platform/object.hpp"
#include "platform/registry.hpp"
#include "platform/services.hpp"
#include "platform/tween.hpp"

namespace sky {

class TweenSystem;
class SequenceRunner;
class Physics;

struct ObjectData {
    // Hot fields first: tweens and transforms touch these every frame.
    std::uint32_t generation = 0;
    bool alive = false;
    bool destroyed = false;  // destruction requested; gone at the end of the frame
    bool active = true;
    bool persistent = false;
    ObjectId parent{};
    Vec3 position{};
    Vec3 scale{1, 1, 1};
    Vec3 rotation{};
    std::array<std::uint32_t, kTweenKindCount> runningTween{};
    int layer = 0;
    std::string name;
    std::vector<ObjectId> children;
    std::vector<std::unique_ptr<Component>> components;
    // Parts live on the heap so that the array of objects stays dense for the per-frame work.
    std::unique_ptr<SpriteData> sprite;
    std::unique_ptr<AudioData> audio;
    std::unique_ptr<ParticleData> particles;
    std::unique_ptr<ButtonData> button;
    std::vector<ColliderData> colliders;
};

// A 2D affine transform with a z offset: world = M * local.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    float rotation = 0;  // accumulated z rotation, degrees
    Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine then(const Affine& local) const;  // this * local
    static Affine of(Vec3 position, float rotationZ, Vec3 scale);
    std::optional<Affine> inverse() const;
};

struct PointerState {
    bool down = false;
    Vec3 world{};
    Object pressed{};
    bool pressedHandlers = false;  // the pressed object had pointer components at the press
};

// Debug builds check the world's indexes against plain searches as they are used.
#ifdef NDEBUG
inline constexpr bool kCheckWorldIndexes = false;
#else
inline constexpr bool kCheckWorldIndexes = true;
#endif

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- Objects -------------------------------------------------------------------------
    ObjectId create(std::string name, ObjectId parent = {});
    ObjectData* get(ObjectId id);
    const ObjectData* get(ObjectId id) const;
    // Like get, but an authoring fault when the object is gone.
    ObjectData& require(ObjectId id);
    const ObjectData& require(ObjectId id) const;
    Object handle(ObjectId id) { return Object(this, id); }
    // The first object of that name in scene order, or none. Answered from an index the world
    // keeps as objects come and go; it returns exactly what searchByName does.
    Object find(std::string_view name);
    // The plain depth-first search by name, the reference the index is checked against.
    Object searchByName(std::string_view name);
    // Whether a comes before b in scene order (depth first: a parent before its children,
    // earlier siblings and their subtrees before later ones). Both must be live.
    bool precedes(ObjectId a, ObjectId b) const;
    // Fault when missing.
    Object findOrFault(std::string_view name);
    void destroy(ObjectId id);
    // Marks the object to survive scene loads; a child is lifted to the top first.
    void keepAcrossLoads(ObjectId id);
    bool activeInHierarchy(ObjectId id) const;
    template <class F>
    void forEachObject(F&& f);  // scene order, depth first; f(ObjectId, ObjectData&)
    template <class F>
    void forEachLiveObject(F&& f);  // every live object in storage order (no scene order), f(ObjectId, ObjectData&)
    // Every live object with a button, in storage order; f(ObjectId, ObjectData&).
    template <class F>
    void forEachWithButton(F&& f);

    // --- Transforms ----------------------------------------------------------------------
    Affine worldTransform(ObjectId id) const;
    Vec3 worldPosition(ObjectId id) const;
    void setWorldPosition(ObjectId id, Vec3 position);
    Vec3 worldRotation(ObjectId id) const;
    void setWorldRotation(ObjectId id, Vec3 rotation);
    Bounds spriteWorldBounds(ObjectId id) const;
    Bounds spriteLocalBounds(const SpriteData& sprite) const;

    // --- Components ----------------------------------------------------------------------
    Component& attach(ObjectId id, std::unique_ptr<Component> component);
    void detach(Component& component);

    // --- Messages and faults -------------------------------------------------------------
    // Runs fn as one handler under the policy of engine/handler_guard.hpp.
    void runHandler(std::string_view handlerName, const std::function<void()>& fn,
                    HandlerNesting nesting = HandlerNesting::joinRunning);
    void reportFault(std::string_view handlerName, std::string_view what);
    // The named method on every component of the object; logs when none has it.
    void send(ObjectId target, std::string_view method, const Object* argument);
    int internName(std::string_view name);
    const std::string& nameOf(int id) const { return names_[static_cast<std::size_t>(id)]; }

    // --- Scenes --------------------------------------------------------------------------
    int sceneIndex() const { return sceneIndex_; }
    void requestLoad(int index) { pendingLoad_ = index; }
    std::optional<int> pendingLoad() const { return pendingLoad_; }
    // Replaces the scene now (the engine calls it at the end of a frame).
    void loadScene(int index);
    void setSceneLoader(std::function<void(World&, int)> loader) { sceneLoader_ = std::move(loader); }
    std::uint32_t sceneGeneration() const { return sceneGeneration_; }
    View& view() { return view_; }

    // --- Frame phases, in the order the engine runs them ---------------------------------
    void startPending();
    void pointerDown(Vec3 world);
    void pointerMove(Vec3 world) { pointer_.world = world; }
    void pointerHeld();  // one drag event for the pressed object
    void pointerUp(Vec3 world);
    void updateComponents();  // the per-frame work of those that want it
    void stepPhysics();
    void runSequences();
    void updateTweens();
    void updateParts();  // audio ends, animations, particles
    void endFrame();

    const PointerState& pointer() const { return pointer_; }
    Vec3 fingerWorld() const { return pointer_.world; }
    // The topmost object under the point that takes pointer events or carries a button.
    Object hitTest(Vec3 world);

    // --- Clock ---------------------------------------------------------------------------
    long long frame() const { return frame_; }
    double seconds() const { return static_cast<double>(frame_) * kFrameSeconds; }
    void setFrame(long long frame);

    // --- Logging and trace ---------------------------------------------------------------
    void log(LogLevel level, std::string_view text);
    void setLogEcho(std::function<void(LogLevel, std::string_view)> echo) { logEcho_ = std::move(echo); }
    Trace& trace() { return trace_; }
    void traceObjectEvent(std::string_view event, ObjectId id, std::string_view key, std::string_view value);
    void traceState(ObjectId id);
    void traceGameState();
    std::vector<std::string>& recentLog() { return recent_; }

    // --- Parts ---------------------------------------------------------------------------
    void setFrameOf(ObjectId id, std::string_view frame);
    void setColorOf(ObjectId id, Color color);
    // How long a sound may play: while its object lives, or to the end of its clip.
    enum class AudioEnd { withObject, clipEnd };
    void playAudio(ObjectId id, AudioEnd end = AudioEnd::withObject);
    void stopAudio(ObjectId id);
    bool audioPlaying(ObjectId id) const;
    // The objects, by name, whose sounds play on after them (AudioSource::playToEnd), in the order they went.
    std::vector<std::string> soundsPlayingOn() const;
    AudioChannel audioChannel(ObjectId id) const;
    void setAudioChannel(ObjectId id, AudioChannel channel);
    // A muted channel keeps its sources' state (playing, ending) as if heard, so the game
    // behaves the same; only the sound output is left without voices for it.
    void setChannelMuted(AudioChannel channel, bool muted);
    bool channelMuted(AudioChannel channel) const { return channelMuted_[static_cast<std::size_t>(channel)]; }
    void playParticles(ObjectId id);
    void stopParticles(ObjectId id);
    void setButtonEnabled(ObjectId id, bool enabled);
    unsigned addCollider(ObjectId id, ColliderData collider);
    void removeCollider(ObjectId id, unsigned serial);
    void setLayer(ObjectId id, int layer);

    // --- Subsystems ----------------------------------------------------------------------
    TweenSystem& tweens() { return *tweens_; }
    SequenceRunner& sequences() { return *sequences_; }
    Physics& physics() { return *physics_; }
    SpriteLibrary& sprites() { return sprites_; }
    ClipLibrary& clips() { return clips_; }
    ComponentRegistry& registry() { return registry_; }
    // The engine's own component types join the game's.
    void setRegistry(ComponentRegistry registry);
    Platform& platform() { return *platform_; }
    void setPlatform(Platform* platform) { platform_ = platform; }
    // The sound commands of this frame so far, in the order they were asked for; the engine
    // hands them to the sound output at the end of the frame and clears them.
    SoundList& sounds() { return sounds_; }
    std::uint64_t seed() const { return seed_; }
    void setSeed(std::uint64_t seed) { seed_ = seed; }

    // Roots in scene order.
    const std::vector<ObjectId>& roots() const { return roots_; }

private:
    void destroyNow(ObjectId id);
    void removeFromParent(ObjectId id);
    void forgetName(ObjectId id);
    // The ancestors of id from its root down, then id itself.
    void chainOf(ObjectId id, std::vector<ObjectId>& chain) const;
    // Into the frame's sound list: what the sound output is to play or stop for a source.
    void sendPlay(const AudioData& audio);
    void silence(const AudioData& audio);
    void resume(AudioData& audio);
    void deliverPointer(Object target, void (Component::*event)(), std::string_view what);
    bool componentLive(const Component* c) const;

    std::vector<ObjectData> objects_;
    std::vector<std::uint32_t> free_;
    std::vector<ObjectId> roots_;
    std::vector<Component*> pendingStart_;
    std::vector<ObjectId> pendingDestroy_;
    // Objects made so far, and how many of them the last start of the frame had seen: parts
    // authored to play are made with their objects, so when none is new there are none to start.
    std::uint64_t objectsMade_ = 0, objectsSeenAtStart_ = 0;
    bool collidersRemoved_ = false;  // some collider is marked removed and still listed
    // The live objects with a sound or particles, in storage order, as of objectsMade_ ==
    // partsMade_: parts come with their objects, so the list changes only when objects are made.
    std::vector<ObjectId> withParts_;
    std::uint64_t partsMade_ = 0;
    // Likewise the objects with a button (added by the scene's builder once all its objects are made).
    std::vector<ObjectId> withButtons_;
    std::uint64_t buttonsMade_ = 0;
    void refreshButtons();
    // The components that want a call every frame, in the order the frame calls them (objects
    // in storage order, each one's components as attached), remade after any component was
    // added or taken away. Which components want it is their type's answer, fixed.
    std::vector<Component*> wantUpdate_;
    std::uint64_t componentsChanged_ = 0, wantUpdateAt_ = 0;
    std::vector<Component*> dueForUpdate();
    std::vector<Component*> pendingRemoval_;
    std::optional<int> pendingLoad_;
    int sceneIndex_ = -1;
    std::uint32_t sceneGeneration_ = 0;
    std::function<void(World&, int)> sceneLoader_;

    PointerState pointer_;
    View view_;
    long long frame_ = 0;
    std::uint64_t seed_ = 1;
    int handlerDepth_ = 0;

    std::vector<std::string> names_;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> nameIndex_;
    // Every live object by its name, in no particular order: find picks the first in scene
    // order among them, so moves within the scene need no update here.
    std::unordered_map<std::string, std::vector<ObjectId>, NameHash, std::equal_to<>> byName_;

    Trace trace_;
    std::function<void(LogLevel, std::string_view)> logEcho_;
    std::vector<std::string> recent_;

    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<SequenceRunner> sequences_;
    std::unique_ptr<Physics> physics_;
    SpriteLibrary sprites_;
    ClipLibrary clips_;
    ComponentRegistry registry_;
    Platform* platform_ = nullptr;
    SoundList sounds_;
    int nextVoice_ = 1;
    // Sounds let finish after their objects went; the sound output plays them on by themselves.
    struct PlayingOn {
        std::string object;
        long long endFrame;
    };
    std::vector<PlayingOn> playingOn_;
    std::array<bool, 2> channelMuted_{};
    unsigned nextCollider_ = 1;
};

template <class F>
void World::forEachObject(F&& f) {
    std::vector<ObjectId> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        ObjectId id = stack.back();
        stack.pop_back();
        ObjectData* data = get(id);
        if (!data) continue;
        f(id, *data);
        for (auto it = data->children.rbegin(); it != data->children.rend(); ++it) stack.push_back(*it);
    }
}

template <class F>
void World::forEachWithButton(F&& f) {
    refreshButtons();
    for (ObjectId id : withButtons_)
        if (ObjectData* o = get(id); o && o->button) f(id, *o);
}

template <class F>
void World::forEachLiveObject(F&& f) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        ObjectData& o = objects_[i];
        if (o.alive) f(ObjectId{static_cast<std::uint32_t>(i), o.generation}, o);
    }
}

}  // namespace sky
