/*
 * Keeps the objects of a scene in reusable slots, with a parent and child tree and an index by
 * name beside them, and drives their components through the phases of a frame. Awake, start,
 * update, pointer events and methods called by name go through runHandler(), which passes faults
 * to reportFault(). Removal has two stages: destroy() and detach() mark and queue, and endFrame()
 * frees, so component code may remove its own component while it runs. Several lists hold plain
 * pointers to components, so whatever frees one has to keep those lists in step.
 */
#include "engine/world.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/physics.hpp"
#include "engine/sequence_runner.hpp"
#include "engine/tween_system.hpp"
#include "platform/box_collider.hpp"
#include "platform/methods.hpp"

namespace sky {

double clampSeconds(double seconds) {
    // The negated test also catches NaN, for which any comparison is false. NaN, zero and negative
    // times give 0, and infinity gives kLongestSeconds.
    if (!(seconds > 0)) return 0;
    return std::min(seconds, kLongestSeconds);
}

long long framesFor(double seconds) {
    seconds = clampSeconds(seconds);
    if (seconds == 0) return 0;
    // Part frames round up, but the 1e-4 keeps a quotient that rounding has pushed just above a
    // whole number from costing one more frame: 3.00001 gives 3, while 3.2 gives 4.
    return static_cast<long long>(std::ceil(seconds / kFrameSeconds - 1e-4));
}

World::World()
    : tweens_(std::make_unique<TweenSystem>(*this)),
      sequences_(std::make_unique<SequenceRunner>(*this)),
      physics_(std::make_unique<Physics>(*this)) {
    names_.emplace_back();  // id 0 is the empty name
}

World::~World() {
    // Components may hold sequences and handles; end them before the subsystems go.
    sequences_->clear();
    tweens_->clear();
    for (auto& o : objects_) o.components.clear();
    physics_->clear();
}

void World::setRegistry(ComponentRegistry registry) {
    registry_ = std::move(registry);
    // Added after the move, which replaces whatever registry_ held before.
    registry_.add<BoxCollider>();
}

// --- Objects ---------------------------------------------------------------------------------

ObjectId World::create(std::string name, ObjectId parent) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(objects_.size());
        objects_.emplace_back();
    }
    ObjectData& o = objects_[index];
    // The generation survives the reset of the slot and goes up by one on each reuse, so old ids
    // stop matching: once slot 5 has gone from generation 2 to 3, get({5, 2}) gives null.
    const std::uint32_t generation = o.generation + 1;
    o = ObjectData{};
    o.generation = generation;
    o.alive = true;
    o.name = std::move(name);
    o.parent = parent;
    ++objectsMade_;
    ObjectId id{index, generation};
    // A parent that does not resolve makes this object a root. removeFromParent() uses the same
    // test, so it looks in the list chosen here.
    if (ObjectData* p = get(parent)) p->children.push_back(id);
    else roots_.push_back(id);
    if (auto it = byName_.find(o.name); it != byName_.end()) it->second.push_back(id);
    else byName_.emplace(o.name, std::vector<ObjectId>{id});
    return id;
}

// Null for an empty id, an index out of range, a freed slot or an id from an earlier use of the
// slot. An object that destroy() has marked still resolves until destroyNow(), so callers to whom
// that matters test destroyed themselves.
ObjectData* World::get(ObjectId id) {
    if (id.generation == 0 || id.index >= objects_.size()) return nullptr;
    ObjectData& o = objects_[id.index];
    return (o.alive && o.generation == id.generation) ? &o : nullptr;
}

const ObjectData* World::get(ObjectId id) const { return const_cast<World*>(this)->get(id); }

ObjectData& World::require(ObjectId id) {
    if (ObjectData* o = get(id)) return *o;
    throw AuthoringFault("the object is gone");
}

const ObjectData& World::require(ObjectId id) const { return const_cast<World*>(this)->require(id); }

// Names need not be unique, and byName_ does not list their holders in scene order, so the list is
// scanned for the one that comes first in the scene. With kCheckWorldIndexes set, a full walk must
// find the same object or the program aborts.
Object World::find(std::string_view name) {
    Object found;
    if (auto it = byName_.find(name); it != byName_.end()) {
        ObjectId best = it->second.front();
        for (ObjectId id : it->second)
            if (id != best && precedes(id, best)) best = id;
        found = Object(this, best);
    }
    if constexpr (kCheckWorldIndexes) {
        if (found.id() != searchByName(name).id()) {
            std::fprintf(stderr, "skywrench: the name index and the scene disagree on \"%.*s\"\n",
                         static_cast<int>(name.size()), name.data());
            std::abort();
        }
    }
    return found;
}

Object World::searchByName(std::string_view name) {
    // Depth-first in scene order; stop at the first match.
    std::vector<ObjectId> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        ObjectId id = stack.back();
        stack.pop_back();
        ObjectData* o = get(id);
        if (!o) continue;
        if (o->name == name) return Object(this, id);
        // Pushed in reverse so that the first child is popped first: A and B go on as B, A, and
        // the whole subtree of A is searched before B.
        for (auto it = o->children.rbegin(); it != o->children.rend(); ++it) stack.push_back(*it);
    }
    return {};
}

// Fills chain with the ids from the root down to id itself, or leaves it empty when id is gone.
// The climb yields them the other way round, hence the reversal.
void World::chainOf(ObjectId id, std::vector<ObjectId>& chain) const {
    chain.clear();
    for (const ObjectData* o = get(id); o; o = get(o->parent)) {
        chain.push_back(id);
        id = o->parent;
    }
    std::reverse(chain.begin(), chain.end());
}

// True when a depth-first walk meets a before b, found from their two chains without walking the
// scene. With chains R, A, X and R, B they part at index 1, so the children of R decide: if A
// stands before B, a leads.
bool World::precedes(ObjectId a, ObjectId b) const {
    if (a == b) return false;
    std::vector<ObjectId> ca, cb;
    chainOf(a, ca);
    chainOf(b, cb);
    std::size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
    if (i == ca.size()) return true;  // a is an ancestor of b
    if (i == cb.size()) return false;
    // Siblings under the last shared ancestor (or both roots): the earlier one leads.
    const std::vector<ObjectId>& siblings = i == 0 ? roots_ : require(ca[i - 1]).children;
    for (ObjectId s : siblings) {
        if (s == ca[i]) return true;
        if (s == cb[i]) return false;
    }
    return false;
}

Object World::findOrFault(std::string_view name) {
    Object o = find(name);
    if (!o.id().generation) throw AuthoringFault("no object named \"" + std::string(name) + "\"");
    return o;
}

// The destroyed flag keeps an object from being queued twice. An object is queued ahead of the
// children marked by the same call, so destroyNow() takes them along with it, and their own
// entries then resolve to nothing and do no harm.
void World::destroy(ObjectId id) {
    ObjectData* o = get(id);
    if (!o || o->destroyed) return;
    o->destroyed = true;
    traceObjectEvent("destroy", id, {}, {});
    pendingDestroy_.push_back(id);
    for (ObjectId child : o->children) destroy(child);
}

void World::keepAcrossLoads(ObjectId id) {
    ObjectData& o = require(id);
    // loadScene() spares persistent roots, so a child has to become a root to survive. Its world
    // position is read while the parent link still stands and then becomes its own position.
    if (get(o.parent)) {
        const Vec3 p = worldPosition(id);
        std::erase(require(o.parent).children, id);
        o.parent = {};
        o.position = p;
        roots_.push_back(id);
    }
    o.persistent = true;
}

bool World::activeInHierarchy(ObjectId id) const {
    for (const ObjectData* o = get(id); o; o = get(o->parent))
        if (!o->active || o->destroyed) return false;
    // For an id that is gone the loop body does not run, and this test turns that case into false.
    return get(id) != nullptr;
}

void World::removeFromParent(ObjectId id) {
    ObjectData& o = objects_[id.index];
    if (ObjectData* p = get(o.parent)) std::erase(p->children, id);
    else std::erase(roots_, id);
}

// Relies on the object still bearing the name it is filed under, so a rename has to move the id in
// byName_ as well. An emptied list is dropped at once because find() takes its front().
void World::forgetName(ObjectId id) {
    auto it = byName_.find(objects_[id.index].name);
    if (it == byName_.end()) return;
    std::erase(it->second, id);
    if (it->second.empty()) byName_.erase(it);
}

void World::destroyNow(ObjectId id) {
    ObjectData* o = get(id);
    if (!o) return;
    // Walks a copy, since each child erases itself from o->children through removeFromParent().
    for (ObjectId child : std::vector<ObjectId>(o->children)) destroyNow(child);
    o = get(id);
    // Sequences and both pending lists know components by plain pointer, so they let go before
    // components.clear() frees them.
    for (auto& c : o->components) {
        sequences_->dropOwner(c.get());
        std::erase(pendingStart_, c.get());
        std::erase(pendingRemoval_, c.get());
    }
    for (auto& col : o->colliders) physics_->removeCollider(col.serial);
    if (o->audio && o->audio->playing) {
        if (o->audio->playsOn) {
            // The sound output's voice is left alone; nothing else will ever use its number.
            playingOn_.push_back({o->name, o->audio->endFrame});
            traceObjectEvent("audio", id, "op", "playOn");
        } else {
            stopAudio(id);
        }
    }
    tweens_->dropFor(id);
    // Ends a press on this object, so that no later drag or release is aimed at it.
    if (pointer_.pressed.id() == id) pointer_.pressed = {};
    // Out of the scene, and so out of reach by name, before its components end.
    removeFromParent(id);
    forgetName(id);
    o = get(id);
    o->components.clear();
    // Makes dueForUpdate() rebuild wantUpdate_, which may still point to the components just
    // freed.
    ++componentsChanged_;
    // Set only after the components have ended, so their destructors can still resolve this id.
    // The slot joins free_ last, so an object created by such a destructor cannot land in it.
    o->alive = false;
    o->children.clear();
    free_.push_back(id.index);
}

// --- Components ------------------------------------------------------------------------------

Component& World::attach(ObjectId id, std::unique_ptr<Component> component) {
    ObjectData& o = require(id);
    // Stays valid when o.components grows, because the component itself sits on the heap behind
    // its unique_ptr.
    Component& c = *component;
    c.world_ = this;
    c.owner_ = id;
    o.components.push_back(std::move(component));
    ++componentsChanged_;
    pendingStart_.push_back(&c);
    trace_.record("component", [&](JsonLine& line) { line.str("object", o.name).str("type", c.typeName()).str("op", "add"); });
    // Awake runs inside attach(), with world_ and owner_ already set, while start() waits for
    // startPending(). If awake() detaches the component, the returned reference still holds, as
    // endFrame() does the freeing.
    runHandler(std::string(c.typeName()) + ".awake", [&c] { c.awake(); });
    return c;
}

void World::detach(Component& component) {
    if (component.removed_) return;
    // The mark makes a second call return early, so a component enters pendingRemoval_ once and
    // endFrame() does not meet it again after freeing it.
    component.removed_ = true;
    sequences_->dropOwner(&component);
    std::erase(pendingStart_, &component);
    pendingRemoval_.push_back(&component);
    trace_.record("component", [&](JsonLine& line) {
        const ObjectData* o = get(component.owner_);
        line.str("object", o ? o->name : "").str("type", component.typeName()).str("op", "remove");
    });
}

// Reads the component itself, so c must point to one not yet freed. Lists collected within a phase
// can be tested this way, since detach() and destroy() leave the memory in place.
bool World::componentLive(const Component* c) const {
    if (!c || c->removed_) return false;
    const ObjectData* o = get(c->owner_);
    return o && !o->destroyed;
}

// --- Messages and faults ---------------------------------------------------------------------

void World::runHandler(std::string_view handlerName, const std::function<void()>& fn, HandlerNesting nesting) {
    HandlerGuard guard(handlerDepth_, nesting);
    guard.run(fn, [&](std::string_view what) { reportFault(handlerName, what); });
}

void World::reportFault(std::string_view handlerName, std::string_view what) {
    std::string text = "authoring fault in " + std::string(handlerName) + ": " + std::string(what);
    trace_.record("fault", [&](JsonLine& line) { line.str("text", text); });
    if (logEcho_) logEcho_(LogLevel::error, text);
    recent_.push_back(text);
    // recent_ is shared with log() and keeps the last 64 texts, oldest first.
    if (recent_.size() > 64) recent_.erase(recent_.begin());
}

void World::send(ObjectId target, std::string_view method, const Object* argument) {
    ObjectData* o = get(target);
    if (!o || o->destroyed) return;  // a message to an object that has gone finds nothing
    const std::string objectName = o->name;
    trace_.record("call", [&](JsonLine& line) { line.str("object", objectName).str("method", method); });
    // Collect first: a method may add or remove components.
    std::vector<Component*> receivers;
    for (auto& c : o->components)
        if (!c->removed_ && c->methods().find(method)) receivers.push_back(c.get());
    if (receivers.empty()) {
        log(LogLevel::warning, "no component of \"" + objectName + "\" has a method \"" + std::string(method) + "\"");
        return;
    }
    for (Component* c : receivers) {
        // An earlier receiver may have detached this component or destroyed the object, so each is
        // tested again just before its call.
        if (!componentLive(c)) continue;
        const auto* thunk = c->methods().find(method);
        const std::string handlerName = std::string(c->typeName()) + "." + std::string(method);
        // Each method reached by name is a handler of its own.
        runHandler(handlerName, [&] { (*thunk)(*c, argument); }, HandlerNesting::ownBoundary);
    }
}

int World::internName(std::string_view name) {
    if (name.empty()) return 0;
    auto it = nameIndex_.find(name);
    if (it != nameIndex_.end()) return it->second;
    // The id is the name's position in names_, so both containers must grow together. The entry
    // made by the constructor keeps 0 for the empty name.
    const int id = static_cast<int>(names_.size());
    names_.emplace_back(name);
    nameIndex_.emplace(std::string(name), id);
    return id;
}

// --- Scenes ----------------------------------------------------------------------------------

void World::loadScene(int index) {
    // Reset before anything else, so that a load requested while this one runs, say by the scene
    // loader, stays pending for a later endFrame().
    pendingLoad_.reset();
    // Everything of the old scene ends, except objects marked to survive.
    tweens_->clear();
    // Collected first because destroyNow() edits roots_.
    std::vector<ObjectId> doomed;
    for (ObjectId root : roots_)
        if (ObjectData* o = get(root); o && !o->persistent) doomed.push_back(root);
    for (ObjectId id : doomed) {
        if (ObjectData* o = get(id)) {
            // Marked before it ends, so that componentLive() answers false for its components if
            // their ending leads back here.
            o->destroyed = true;
            destroyNow(id);
        }
    }
    // Sequences of surviving components end too: they belong to the scene that was left.
    sequences_->clear();
    pendingDestroy_.clear();
    pointer_.pressed = {};
    pointer_.down = false;
    ++sceneGeneration_;
    sceneIndex_ = index;
    trace_.record("scene", [&](JsonLine& line) { line.integer("index", index); });
    // Comes last, so the new scene is built after the old one has gone and sceneIndex_ has been
    // set.
    if (sceneLoader_) sceneLoader_(*this, index);
}

// --- Frame phases ----------------------------------------------------------------------------

void World::startPending() {
    // Sounds and particle systems authored to play start with their scene, before
    // the components that may stop them start. Those flags come with new objects only and are
    // spent here, so a frame that made no object has none to look for.
    const bool made = objectsMade_ != objectsSeenAtStart_;
    // Noted before the start() calls below, so objects made by them count as new on the next call.
    objectsSeenAtStart_ = objectsMade_;
    for (std::size_t i = 0; made && i < objects_.size(); ++i) {
        ObjectData& o = objects_[i];
        if (!o.alive || o.destroyed) continue;
        const ObjectId id{static_cast<std::uint32_t>(i), o.generation};
        if (o.audio && o.audio->playOnAwake) {
            // Spent before the test for being active, so an inactive object loses its turn:
            // activating it later does not start the sound from here.
            o.audio->playOnAwake = false;
            if (activeInHierarchy(id)) playAudio(id);
        }
        if (o.particles && o.particles->config.playing) {
            o.particles->config.playing = false;
            if (activeInHierarchy(id)) playParticles(id);
        }
    }
    // Starting may add components; those start in this phase too, in the order added.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!componentLive(c) || c->started_) continue;
        // Set before start() runs, so a start() that faults is not tried again, and the component
        // still becomes due for updates.
        c->started_ = true;
        runHandler(std::string(c->typeName()) + ".start", [c] { c->start(); });
    }
    pendingStart_.clear();
}

Object World::hitTest(Vec3 p) {
    Object best;
    int bestOrder = 0;
    float bestZ = 0;
    forEachObject([&](ObjectId id, ObjectData& o) {
        if (o.destroyed || !activeInHierarchy(id)) return;
        bool takesPointer = o.button != nullptr;
        for (auto& c : o.components)
            if (!c->removed_ && c->handlesPointer()) takesPointer = true;
        if (!takesPointer) return;
        bool inside = false;
        const Affine m = worldTransform(id);
        for (const auto& col : o.colliders) {
            if (col.removed) continue;
            // The point in the object's own space against the box.
            if (auto inv = m.inverse()) {
                const Vec3 local = inv->apply(p);
                // size is the full extent: offset 1 and size 2 take local x from 0 to 2, edges
                // included. The depth plays no part.
                if (std::fabs(local.x - col.offset.x) <= col.size.x / 2 && std::fabs(local.y - col.offset.y) <= col.size.y / 2)
                    inside = true;
            }
        }
        // The sprite's bounds are a second chance when no collider holds the point.
        if (!inside && o.sprite) inside = spriteWorldBounds(id).contains(p);
        if (!inside) return;
        const int order = o.sprite ? o.sprite->order : 0;
        const float z = worldPosition(id).z;
        // Higher sprite order wins, then lower z, and on a full tie the object visited later.
        // Order 5 beats order 2 whatever their z; at equal order, z -3 beats z 1.
        if (!best.id().generation || order > bestOrder || (order == bestOrder && z <= bestZ)) {
            best = Object(this, id);
            bestOrder = order;
            bestZ = z;
        }
    });
    return best;
}

void World::deliverPointer(Object target, void (Component::*event)(), std::string_view what) {
    ObjectData* o = get(target.id());
    if (!o || o->destroyed) return;
    std::vector<Component*> receivers;
    for (auto& c : o->components)
        if (!c->removed_ && c->handlesPointer()) receivers.push_back(c.get());
    for (Component* c : receivers) {
        if (!componentLive(c)) continue;
        const std::string handlerName = std::string(c->typeName()) + "." + std::string(what) + " (" + o->name + ")";
        runHandler(handlerName, [c, event] { (c->*event)(); });
        // Looked up again because the handler may have ended the object, and the next round reads
        // o->name.
        o = get(target.id());
        if (!o) return;
    }
}

void World::pointerDown(Vec3 p) {
    pointer_.world = p;
    pointer_.down = true;
    // The object hit here is remembered until the release, so drags and the release reach it even
    // after the pointer has moved off it.
    pointer_.pressed = hitTest(p);
    trace_.record("input", [&](JsonLine& line) {
        line.str("op", "press").vec("at", p);
        if (const ObjectData* o = get(pointer_.pressed.id())) line.str("object", o->name);
    });
    if (pointer_.pressed.id().generation) deliverPointer(pointer_.pressed, &Component::onPress, "press");
}

void World::pointerHeld() {
    if (!pointer_.down || !pointer_.pressed.id().generation) return;
    deliverPointer(pointer_.pressed, &Component::onDrag, "drag");
}

void World::pointerUp(Vec3 p) {
    pointer_.world = p;
    if (!pointer_.down) return;
    pointer_.down = false;
    // Taken over and cleared first, so that onRelease() already finds no press in progress.
    Object target = pointer_.pressed;
    pointer_.pressed = {};
    trace_.record("input", [&](JsonLine& line) { line.str("op", "release").vec("at", p); });
    if (!target.id().generation) return;
    deliverPointer(target, &Component::onRelease, "release");
    // A tap: pressed and released inside the same enabled button.
    ObjectData* o = get(target.id());
    if (!o || o->destroyed || !o->button || !activeInHierarchy(target.id())) return;
    // The topmost hit at the release point must be the pressed object itself, so sliding off it,
    // or something now lying over it, cancels the tap.
    if (hitTest(p).id() != target.id() || !o->button->enabled) return;
    // A copy, since the method called through send() may change or remove the button.
    ButtonData button = *o->button;
    const ObjectData* receiver = get(button.target.id());
    if (!receiver || button.method.empty()) return;
    send(button.target.id(), button.method, nullptr);
}

std::vector<Component*> World::dueForUpdate() {
    // The list is rebuilt only when componentsChanged_ has moved, so any code that adds or frees a
    // component must raise that count, or stale pointers stay in wantUpdate_. wantsUpdate() is
    // asked only at a rebuild, so a component's answer has to stay the same in between.
    if (wantUpdateAt_ != componentsChanged_) {
        wantUpdateAt_ = componentsChanged_;
        wantUpdate_.clear();
        for (auto& o : objects_) {
            if (!o.alive) continue;
            for (auto& c : o.components)
                if (c->wantsUpdate()) wantUpdate_.push_back(c.get());
        }
    }
    std::vector<Component*> due;
    for (Component* c : wantUpdate_) {
        const ObjectData* o = get(c->owner_);
        // These marks can change without componentsChanged_ moving, so they are tested on each
        // call and not stored in the list.
        if (o && !o->destroyed && !c->removed_ && c->started_) due.push_back(c);
    }
    if constexpr (kCheckWorldIndexes) {
        std::vector<Component*> scanned;
        for (auto& o : objects_) {
            if (!o.alive || o.destroyed) continue;
            for (auto& c : o.components)
                if (!c->removed_ && c->started_ && c->wantsUpdate()) scanned.push_back(c.get());
        }
        if (scanned != due) {
            std::fprintf(stderr, "skywrench: the components due for an update are not the ones listed\n");
            std::abort();
        }
    }
    return due;
}

void World::updateComponents() {
    // Loops over a list of its own, so components attached by an update do not disturb it. One
    // that an earlier update detached or destroyed is still in the list and is passed over below.
    for (Component* c : dueForUpdate()) {
        if (!componentLive(c)) continue;
        runHandler(std::string(c->typeName()) + ".update", [c] { c->update(); });
    }
}

void World::runSequences() { sequences_->run(); }
void World::updateTweens() { tweens_->update(); }

void World::endFrame() {
    // Detached components go first, while their owners still resolve; destroyNow() would otherwise
    // free them along with the object.
    for (Component* c : pendingRemoval_) {
        ObjectData* o = get(c->owner_);
        if (!o) continue;
        sequences_->dropOwner(c);
        std::erase_if(o->components, [c](const auto& p) { return p.get() == c; });
        ++componentsChanged_;
    }
    pendingRemoval_.clear();
    // Moved out before the loop, so that a destroy() called while components end joins a fresh
    // queue for the next frame and leaves this loop alone.
    auto doomed = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (ObjectId id : doomed) destroyNow(id);
    // Removed colliders are only marked until now, and the flag spares a scan of all objects in
    // frames without any. Physics is told the serial before the record that holds it is erased.
    if (collidersRemoved_) {
        collidersRemoved_ = false;
        for (auto& o : objects_) {
            if (!o.alive) continue;
            std::erase_if(o.colliders, [this](const ColliderData& c) {
                if (c.removed) physics_->removeCollider(c.serial);
                return c.removed;
            });
        }
    }
    // Comes last, after the queued removals above, so the load does not meet components or objects
    // still waiting in those queues.
    if (pendingLoad_) loadScene(*pendingLoad_);
}

void World::setFrame(long long frame) {
    frame_ = frame;
    trace_.setClock(frame_, seconds());
}

// --- Logging ---------------------------------------------------------------------------------

void World::log(LogLevel level, std::string_view text) {
    // Indexed by the value of LogLevel, so the order of these names must match that enum.
    static constexpr const char* kLevels[] = {"info", "warning", "error"};
    trace_.record("log", [&](JsonLine& line) { line.str("level", kLevels[static_cast<int>(level)]).str("text", text); });
    if (logEcho_) logEcho_(level, text);
    recent_.emplace_back(text);
    if (recent_.size() > 64) recent_.erase(recent_.begin());
}

// An object that is gone is written with an empty name, and an empty key leaves out the extra
// pair, as destroy() does.
void World::traceObjectEvent(std::string_view event, ObjectId id, std::string_view key, std::string_view value) {
    trace_.record(event, [&](JsonLine& line) {
        const ObjectData* o = get(id);
        line.str("object", o ? o->name : "");
        if (!key.empty()) line.str(key, value);
    });
}

}  // namespace sky
