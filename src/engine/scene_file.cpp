/*
 * Turns a JSON scene file into live objects in a World, in two stages. Reader first parses and
 * validates the whole file, includes and all, into a SceneDesc of plain values, looking up
 * sprites, clips and component types in the world as it goes. buildFile then sets the view and the
 * layer contacts, creates the objects parent before child, resolves button targets by name, and
 * attaches the components last. A refused file therefore stops in the first stage, before
 * buildFile has changed anything. The build stage keeps pointers into the SceneDesc, so that must
 * stay alive and unmoved until the last component is attached.
 */
#include "engine/scene_file.hpp"

#include <cfloat>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/physics.hpp"
#include "engine/scene_include.hpp"
#include "engine/scene_json.hpp"
#include "engine/text.hpp"
#include "engine/world.hpp"
#include "platform/box_collider.hpp"

namespace sky {

namespace {

using Json = nlohmann::json;

using Where = SceneWhere;

// A number a float holds; 1e300 would become infinity on the way in.
float real(const Json& j, const Where& w, const std::string& field, const char* expected) {
    // The readers here count on fail not returning: the lines after a failed test go on as if it
    // had passed.
    if (!j.is_number()) w.fail(field, expected);
    const double v = j.get<double>();
    // Compared as a double, before the cast: 3.5e38 is a finite double but too large for a float,
    // so it has to be caught here.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) w.fail(field, "number out of range (at most 3.4e38 either way)");
    return static_cast<float>(v);
}

// Tests the composed placement, since seven finite inputs can still multiply or add up to
// infinity.
bool finite(const Affine& m) {
    for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty, m.tz})
        if (!std::isfinite(v)) return false;
    return true;
}

float number(const Json& j, const Where& w, const std::string& field) { return real(j, w, field, "expected a number"); }

// Strict on purpose of type: 0, 1 and "true" are refused, as only a JSON boolean passes.
bool flag(const Json& j, const Where& w, const std::string& field) {
    if (!j.is_boolean()) w.fail(field, "expected true or false");
    return j.get<bool>();
}

std::string text(const Json& j, const Where& w, const std::string& field) {
    if (!j.is_string()) w.fail(field, "expected a text");
    return j.get<std::string>();
}

// Both ends are included, and hi must not be negative because it is cast to unsigned below.
int integer(const Json& j, const Where& w, const std::string& field, int lo, int hi) {
    // The test is on how the number is written: 3 passes, while 3.0 is parsed as a real and
    // refused.
    if (!j.is_number_integer()) w.fail(field, "expected a whole number");
    // Large unsigned values are caught before the signed read, which would wrap them.
    // 18446744073709551615 would come out as -1 and pass for a field that allows -32768 to 32767.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(hi))
        w.fail(field, "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    const long long v = j.get<long long>();
    if (v < lo || v > hi) w.fail(field, "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(v);
}

Vec3 vec3(const Json& j, const Where& w, const std::string& field) {
    if (!j.is_array() || j.size() != 3) w.fail(field, "expected 3 numbers");
    return {real(j[0], w, field, "expected 3 numbers"), real(j[1], w, field, "expected 3 numbers"),
            real(j[2], w, field, "expected 3 numbers")};
}

Vec2 vec2(const Json& j, const Where& w, const std::string& field) {
    if (!j.is_array() || j.size() != 2) w.fail(field, "expected 2 numbers");
    return {real(j[0], w, field, "expected 2 numbers"), real(j[1], w, field, "expected 2 numbers")};
}

// A number or a [low, high] range.
Vec2 range(const Json& j, const Where& w, const std::string& field) {
    // A single number becomes a range with equal ends, so 0.5 gives {0.5, 0.5} and the emitter
    // needs no separate case for a fixed value.
    const char* expected = "expected a number or 2 numbers";
    if (j.is_number()) {
        const float v = real(j, w, field, expected);
        return {v, v};
    }
    if (!j.is_array() || j.size() != 2) w.fail(field, expected);
    return {real(j[0], w, field, expected), real(j[1], w, field, expected)};
}

// With three numbers the alpha is 1, so [1, 0, 0] reads as {1, 0, 0, 1}.
Color color(const Json& j, const Where& w, const std::string& field) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) w.fail(field, "expected 3 or 4 numbers");
    const char* expected = "expected 3 or 4 numbers";
    return {real(j[0], w, field, expected), real(j[1], w, field, expected), real(j[2], w, field, expected),
            j.size() == 4 ? real(j[3], w, field, expected) : 1.0f};
}

// Makes a misspelt key an error instead of a setting that silently keeps its default. An empty
// `field` means the object itself, so the message names the bare key; otherwise it reads like
// "camera.centre". A new key must be added to the caller's list as well as read.
void onlyKeys(const Json& j, const Where& w, const std::string& field, std::initializer_list<const char*> allowed) {
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) w.fail(field.empty() ? key : field + "." + key, "unknown key");
    }
}

// One component as written, checked but not yet made. The entry and the fields are borrowed from
// the registry; the JSON values are copies, because the parsed document is gone by the time
// buildFile applies them.
struct ComponentDesc {
    const ComponentRegistry::Entry* entry = nullptr;
    std::vector<std::pair<const SettingField*, Json>> settings;
};

// One object with its whole subtree, held by value. An empty optional means the key was absent, so
// buildObject creates no such part.
struct ObjectDesc {
    std::string name;
    Vec3 position{}, rotation{}, scale{1, 1, 1};
    bool active = true;
    int layer = 0;
    std::optional<SpriteData> sprite;
    std::optional<ColliderData> collider;
    bool box3d = false;
    std::optional<AudioData> audio;
    std::optional<EmitterConfig> particles;
    int particleOrder = 0;
    std::optional<ButtonData> button;
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
};

// An absent contacts list and an empty one differ: without the key all layers touch, with [] none
// do.
struct SceneDesc {
    View view;
    std::optional<std::vector<std::pair<int, int>>> contacts;
    std::vector<ObjectDesc> objects;
};

// Used for one read only: names_ and colliders_ build up over the scene and are not reset.
// collectNames must finish before the first call to object, which depends on both its names and
// its depth check.
class Reader {
public:
    Reader(World& world, SceneIncludes& includes) : world_(world), includes_(includes) {}

    SceneDesc read(const Json& root) {
        Where w{includes_.scene().file, ""};
        if (!root.is_object()) w.fail("", "expected an object at the top");
        onlyKeys(root, w, "", {"camera", "contacts", "objects", "name"});
        SceneDesc scene;
        if (root.contains("camera")) {
            const Json& cam = root["camera"];
            if (!cam.is_object()) w.fail("camera", "expected an object");
            onlyKeys(cam, w, "camera", {"center", "safeSize", "background"});
            if (cam.contains("center")) scene.view.center = vec2(cam["center"], w, "camera.center");
            if (cam.contains("safeSize")) {
                scene.view.safeSize = vec2(cam["safeSize"], w, "camera.safeSize");
                // Zero is refused along with negative sizes, and the test sits inside the branch
                // because the default view is not the file's doing.
                if (scene.view.safeSize.x <= 0 || scene.view.safeSize.y <= 0) w.fail("camera.safeSize", "must be positive");
            }
            if (cam.contains("background")) scene.view.background = color(cam["background"], w, "camera.background");
        }
        if (root.contains("contacts")) {
            const Json& c = root["contacts"];
            if (!c.is_array()) w.fail("contacts", "expected a list of layer pairs");
            std::vector<std::pair<int, int>> pairs;
            for (std::size_t i = 0; i < c.size(); ++i) {
                const std::string field = "contacts[" + std::to_string(i) + "]";
                if (!c[i].is_array() || c[i].size() != 2) w.fail(field, "expected 2 layers");
                // Layers run from 0 to 31, matching the 32 by 32 table that buildFile clears
                // before it applies these pairs.
                pairs.emplace_back(integer(c[i][0], w, field, 0, 31), integer(c[i][1], w, field, 0, 31));
            }
            // Assigned even when the list is empty, which is what lets buildFile tell "nothing
            // touches" from "not specified".
            scene.contacts = std::move(pairs);
        }
        // The one required key at the top; an empty list is accepted and gives a scene without
        // objects.
        if (!root.contains("objects") || !root["objects"].is_array()) w.fail("objects", "expected a list of objects");
        const auto& top = includes_.expand(root["objects"], includes_.scene(), "objects");
        // A button or component may name an object that comes later in the file or sits in another
        // branch, so the names are gathered in a pass of their own first.
        collectNames(top, 1);
        for (const auto& entry : top) scene.objects.push_back(object(entry, Affine{}));
        // Checked once the total over all objects and includes is known, which is still before
        // anything is built.
        if (colliders_ > kMaxColliders)
            w.fail("", std::to_string(colliders_) + " colliders; a scene may have at most " + std::to_string(kMaxColliders));
        return scene;
    }

private:
    // Runs before the objects are read, so it meets the nesting first: the depth is checked
    // here before it can take the stack.
    // Includes are expanded here, so that the names of included objects are known too.
    void collectNames(const std::vector<SceneEntry>& list, int depth) {
        for (const auto& entry : list) {
            const Json& o = *entry.object;
            // Malformed entries are passed over quietly here; object meets them again and reports
            // them with the proper field.
            if (!o.is_object()) continue;
            const bool named = o.contains("name") && o["name"].is_string();
            if (named) names_.insert(o["name"].get<std::string>());
            if (!o.contains("children") || !o["children"].is_array() || o["children"].empty()) continue;
            // The top list is depth 1, so if the limit were 3, an object on the third level could
            // not have children. An empty children list never gets this far and costs no level.
            if (depth >= kMaxNesting)
                Where{entry.source->file, named ? o["name"].get<std::string>() : entry.path, entry.source->includedFrom}.fail(
                    "children", "nested deeper than " + std::to_string(kMaxNesting) + " levels");
            collectNames(includes_.expand(o["children"], *entry.source, entry.path + ".children"), depth + 1);
        }
    }

    // Recursive, over a depth that collectNames has bounded. `parent`: where the parents put
    // the object, composed as the world composes it.
    ObjectDesc object(const SceneEntry& entry, const Affine& parent) {
        const Json& j = *entry.object;
        const std::string& path = entry.path;
        ObjectDesc d;
        // Errors carry the entry's path until the name has been read; after that the name takes
        // its place, as it is easier to find in the file.
        Where w{entry.source->file, path, entry.source->includedFrom};
        if (!j.is_object()) w.fail("", "expected an object");
        if (!j.contains("name")) w.fail("name", "missing");
        d.name = text(j["name"], w, "name");
        w.object = d.name;
        onlyKeys(j, w, "", {"name", "position", "rotation", "scale", "active", "layer", "sprite", "collider", "box3d",
                            "audio", "particles", "button", "components", "children"});
        if (j.contains("position")) d.position = vec3(j["position"], w, "position");
        if (j.contains("rotation")) d.rotation = vec3(j["rotation"], w, "rotation");
        if (j.contains("scale")) d.scale = vec3(j["scale"], w, "scale");
        // Each number may be in range and their product not: a parent's scale of 3e38 times a
        // position of 3e38 puts the object at infinity, which no drawing, contact or trace can hold.
        const Affine placed = parent.then(Affine::of(d.position, d.rotation.z, d.scale));
        // Blames the position if the object has one, else its scale, else the object as a whole.
        // Only the z rotation enters the placement, so x and y rotations cannot cause this.
        if (!finite(placed))
            w.fail(j.contains("position") ? "position" : j.contains("scale") ? "scale" : "",
                   "the object's place in the world is out of range (its parents' scale and position times its own pass 3.4e38)");
        if (j.contains("active")) d.active = flag(j["active"], w, "active");
        if (j.contains("layer")) d.layer = integer(j["layer"], w, "layer", 0, 31);
        if (j.contains("sprite")) d.sprite = sprite(j["sprite"], w);
        if (j.contains("collider")) d.collider = collider(j["collider"], w);
        if (j.contains("box3d")) d.box3d = flag(j["box3d"], w, "box3d");
        // Counts what buildObject and buildFile will create: an object with both a collider and
        // box3d set to true adds 2, and "box3d": false adds nothing.
        colliders_ += (d.collider ? 1 : 0) + (d.box3d ? 1 : 0);
        if (j.contains("audio")) d.audio = audio(j["audio"], w);
        // Fills in two members of the description, the emitter and its drawing order, so it takes
        // the description instead of returning a value.
        if (j.contains("particles")) particles(j["particles"], w, d);
        if (j.contains("button")) d.button = button(j["button"], w);
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) w.fail("components", "expected a list");
            for (std::size_t i = 0; i < list.size(); ++i) d.components.push_back(component(list[i], w, i));
        }
        if (j.contains("children")) {
            const Json& list = j["children"];
            if (!list.is_array()) w.fail("children", "expected a list of objects");
            // Children are placed relative to this object's composed placement, and includes among
            // them are resolved from the file this entry came from.
            for (const auto& child : includes_.expand(list, *entry.source, path + ".children"))
                d.children.push_back(object(child, placed));
        }
        return d;
    }

    SpriteData sprite(const Json& j, const Where& w) {
        if (!j.is_object()) w.fail("sprite", "expected an object");
        onlyKeys(j, w, "sprite", {"collection", "frame", "color", "order", "flipX", "scale", "animation"});
        SpriteData s;
        if (!j.contains("collection")) w.fail("sprite.collection", "missing");
        if (!j.contains("frame")) w.fail("sprite.frame", "missing");
        s.collection = text(j["collection"], w, "sprite.collection");
        s.frame = text(j["frame"], w, "sprite.frame");
        // The collection is tested before the frame so that a wrong collection is not reported as
        // a missing frame.
        if (!world_.sprites().find(s.collection)) w.fail("sprite.collection", "no sprite collection \"" + shortText(s.collection) + "\"");
        if (!world_.sprites().frame(s.collection, s.frame))
            w.fail("sprite.frame", "collection \"" + shortText(s.collection) + "\" has no frame \"" + shortText(s.frame) + "\"");
        if (j.contains("color")) s.color = color(j["color"], w, "sprite.color");
        if (j.contains("order")) s.order = integer(j["order"], w, "sprite.order", -32768, 32767);
        if (j.contains("flipX")) s.flipX = flag(j["flipX"], w, "sprite.flipX");
        if (j.contains("scale")) s.scale = vec3(j["scale"], w, "sprite.scale");
        if (j.contains("animation")) {
            const Json& a = j["animation"];
            if (!a.is_object()) w.fail("sprite.animation", "expected an object");
            onlyKeys(a, w, "sprite.animation", {"frames", "fps", "loop", "playing"});
            if (!a.contains("frames") || !a["frames"].is_array() || a["frames"].empty())
                w.fail("sprite.animation.frames", "expected a list of frame names");
            // Animation frames come from the sprite's own collection. All are looked up now, so a
            // wrong name shows at load and not when the animation reaches it.
            for (const auto& f : a["frames"]) {
                const std::string frame = text(f, w, "sprite.animation.frames");
                if (!world_.sprites().frame(s.collection, frame))
                    w.fail("sprite.animation.frames", "collection \"" + shortText(s.collection) + "\" has no frame \"" + shortText(frame) + "\"");
                s.animation.frames.push_back(frame);
            }
            if (a.contains("fps")) s.animation.fps = number(a["fps"], w, "sprite.animation.fps");
            // Stands outside the branch above, so it also covers the default of 8. 60 is accepted
            // and 0 is not.
            if (s.animation.fps <= 0 || s.animation.fps > 60) w.fail("sprite.animation.fps", "expected 0 to 60");
            if (a.contains("loop")) s.animation.loop = flag(a["loop"], w, "sprite.animation.loop");
            if (a.contains("playing")) s.animationPlaying = flag(a["playing"], w, "sprite.animation.playing");
        }
        return s;
    }

    ColliderData collider(const Json& j, const Where& w) {
        if (!j.is_object()) w.fail("collider", "expected an object");
        onlyKeys(j, w, "collider", {"size", "offset", "dynamic"});
        ColliderData c;
        // Replaces the struct's own default of 1 by 1. The size cannot be settled yet, as it
        // depends on the sprite's bounds, so buildObject works it out; writing [0, 0] in the file
        // asks for the same fit.
        c.size = {0, 0};  // 0: fit the sprite
        if (j.contains("size")) c.size = vec2(j["size"], w, "collider.size");
        if (j.contains("offset")) c.offset = vec2(j["offset"], w, "collider.offset");
        if (j.contains("dynamic")) c.dynamic = flag(j["dynamic"], w, "collider.dynamic");
        return c;
    }

    AudioData audio(const Json& j, const Where& w) {
        if (!j.is_object()) w.fail("audio", "expected an object");
        onlyKeys(j, w, "audio", {"clip", "loop", "volume", "playOnAwake"});
        AudioData a;
        if (!j.contains("clip")) w.fail("audio.clip", "missing");
        a.clip = text(j["clip"], w, "audio.clip");
        if (!world_.clips().find(a.clip)) w.fail("audio.clip", "no sound clip \"" + shortText(a.clip) + "\"");
        if (j.contains("loop")) a.loop = flag(j["loop"], w, "audio.loop");
        if (j.contains("volume")) a.volume = number(j["volume"], w, "audio.volume");
        if (j.contains("playOnAwake")) a.playOnAwake = flag(j["playOnAwake"], w, "audio.playOnAwake");
        return a;
    }

    void particles(const Json& j, const Where& w, ObjectDesc& d) {
        if (!j.is_object()) w.fail("particles", "expected an object");
        onlyKeys(j, w, "particles", {"order", "playing", "loop", "duration", "rate", "burst", "lifetime", "speed", "size",
                                     "gravity", "spread", "direction", "shape", "colors", "collection", "frame"});
        EmitterConfig e;
        if (j.contains("order")) d.particleOrder = integer(j["order"], w, "particles.order", -32768, 32767);
        if (j.contains("playing")) e.playing = flag(j["playing"], w, "particles.playing");
        if (j.contains("loop")) e.loop = flag(j["loop"], w, "particles.loop");
        if (j.contains("duration")) e.duration = number(j["duration"], w, "particles.duration");
        if (j.contains("rate")) e.rate = number(j["rate"], w, "particles.rate");
        if (j.contains("burst")) e.burst = integer(j["burst"], w, "particles.burst", 0, 512);
        if (j.contains("lifetime")) e.lifetime = range(j["lifetime"], w, "particles.lifetime");
        if (j.contains("speed")) e.speed = range(j["speed"], w, "particles.speed");
        if (j.contains("size")) e.size = range(j["size"], w, "particles.size");
        if (j.contains("gravity")) e.gravity = vec2(j["gravity"], w, "particles.gravity");
        if (j.contains("spread")) e.spread = number(j["spread"], w, "particles.spread");
        if (j.contains("direction")) e.direction = number(j["direction"], w, "particles.direction");
        if (j.contains("shape")) e.shape = vec2(j["shape"], w, "particles.shape");
        if (j.contains("colors")) {
            if (!j["colors"].is_array() || j["colors"].empty()) w.fail("particles.colors", "expected a list of colours");
            // The file's colours replace the default white fade instead of being added after it.
            e.colors.clear();
            for (const auto& c : j["colors"]) e.colors.push_back(color(c, w, "particles.colors"));
        }
        // True when exactly one of the two is present. With neither, both names stay empty.
        if (j.contains("collection") != j.contains("frame")) w.fail("particles.frame", "collection and frame go together");
        if (j.contains("collection")) {
            e.collection = text(j["collection"], w, "particles.collection");
            e.frame = text(j["frame"], w, "particles.frame");
            if (!world_.sprites().frame(e.collection, e.frame))
                w.fail("particles.frame", "collection \"" + shortText(e.collection) + "\" has no frame \"" + shortText(e.frame) + "\"");
        }
        // Zero is allowed for both, for instance a rate of 0 with a burst that emits everything at
        // once.
        if (e.rate < 0 || e.duration < 0) w.fail("particles", "rate and duration must not be negative");
        d.particles = e;
    }

    ButtonData button(const Json& j, const Where& w) {
        if (!j.is_object()) w.fail("button", "expected an object");
        onlyKeys(j, w, "button", {"target", "method", "enabled"});
        ButtonData b;
        if (j.contains("target")) {
            b.targetName = text(j["target"], w, "button.target");
            // Only the name is checked and kept; the object does not exist yet, and buildFile
            // fills in the target later.
            if (!names_.count(b.targetName)) w.fail("button.target", "no object named \"" + shortText(b.targetName) + "\" in this scene");
        }
        if (j.contains("method")) b.method = text(j["method"], w, "button.method");
        if (j.contains("enabled")) b.enabled = flag(j["enabled"], w, "button.enabled");
        return b;
    }

    // Checks the type and each setting against the registry without making the component. Settings
    // the file leaves out are not listed, so the component keeps whatever values it was made with.
    ComponentDesc component(const Json& j, const Where& w, std::size_t index) {
        const std::string field = "components[" + std::to_string(index) + "]";
        if (!j.is_object() || !j.contains("type")) w.fail(field, "expected an object with a type");
        const std::string type = text(j["type"], w, field + ".type");
        ComponentDesc c;
        c.entry = world_.registry().find(type);
        if (!c.entry) w.fail(field + ".type", "unknown component type \"" + shortText(type) + "\"");
        for (const auto& [key, value] : j.items()) {
            if (key == "type") continue;
            const SettingField* s = c.entry->findSetting(key);
            // Messages name the setting by type, as in "Type.key", not by its place in the list.
            const std::string where = type + "." + key;
            if (!s) w.fail(where, "unknown setting");
            // Only validates; the conversion is in valueOf, which trusts these checks. A new kind
            // needs a case in both.
            switch (s->kind) {
                case SettingKind::number: inRange(number(value, w, where), s->range, w, where); break;
                case SettingKind::integer:
                    if (!value.is_number_integer()) w.fail(where, "expected a whole number");
                    // An unsigned value goes straight to double, since reading it as long long
                    // could wrap. 18446744073709551615 stays about 1.8e19 and fails the upper
                    // limit instead of turning into -1.
                    inRange(value.is_number_unsigned() ? value.get<double>() : static_cast<double>(value.get<long long>()),
                            s->range, w, where);
                    break;
                case SettingKind::flag: flag(value, w, where); break;
                case SettingKind::text: text(value, w, where); break;
                case SettingKind::object:
                    // null is a valid way to say "no object", and valueOf turns it into an empty
                    // Object.
                    if (!value.is_null()) {
                        const std::string name = text(value, w, where);
                        if (!names_.count(name)) w.fail(where, "no object named \"" + shortText(name) + "\" in this scene");
                    }
                    break;
            }
            c.settings.emplace_back(s, value);
        }
        return c;
    }

    // The upper end is always included, the lower one unless lowOpen is set. With low 0, a value
    // of 0 passes a closed range and fails an open one with "expected more than 0".
    static void inRange(double v, const SettingRange& r, const Where& w, const std::string& where) {
        const bool below = r.lowOpen ? v <= r.low : v < r.low;
        if (!below && v <= r.high) return;
        std::string problem = r.lowOpen ? "expected more than " : "expected at least ";
        w.fail(where, problem + shortNumber(r.low) + " and at most " + shortNumber(r.high) + ", not " + shortNumber(v));
    }
    static std::string shortNumber(double v) {
        // Whole values print without decimals, so 5.0 gives "5" while 0.25 goes through the format
        // below. The 1e18 bound keeps the cast within long long.
        if (v == std::floor(v) && std::fabs(v) < 1e18) return std::to_string(static_cast<long long>(v));
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", v);
        return buf;
    }

    World& world_;
    SceneIncludes& includes_;
    // A set, so objects sharing a name count once; it answers whether a name exists, not which
    // object it means.
    std::set<std::string> names_;
    int colliders_ = 0;
};

// A component to attach once all objects exist. A null desc stands for the BoxCollider that box3d
// asks for; any other points into the SceneDesc.
struct PendingComponent {
    ObjectId owner;
    const ComponentDesc* desc;
};

// Creates an object, then its children, so a parent's id exists before it is needed. Colliders are
// added at once, but buttons and components are only queued, because they may refer to objects not
// yet created. Recursion is bounded by the depth check in collectNames.
void buildObject(World& world, const ObjectDesc& d, ObjectId parent, std::vector<PendingComponent>& components,
           std::vector<std::pair<ObjectId, const ButtonData*>>& buttons) {
    const ObjectId id = world.create(d.name, parent);
    ObjectData& o = *world.get(id);
    o.position = d.position;
    o.rotation = d.rotation;
    o.scale = d.scale;
    o.active = d.active;
    o.layer = d.layer;
    if (d.sprite) o.sprite = std::make_unique<SpriteData>(*d.sprite);
    // Starts the animation at the current frame, so a scene built at frame 500 begins with its
    // first picture instead of 500 frames in.
    if (o.sprite && o.sprite->animationPlaying) o.sprite->animationStartFrame = world.frame();
    if (d.audio) o.audio = std::make_unique<AudioData>(*d.audio);
    if (d.particles) {
        ParticleData p;
        p.config = *d.particles;
        p.order = d.particleOrder;
        // Mixes the world's seed with the object's index, so emitters differ from each other yet
        // repeat for the same seed and index. The final | 1 keeps the state from being zero: seed
        // 0 with index 1 gives 40504, stored as 40505.
        p.rng = static_cast<std::uint32_t>(world.seed() * 2654435761u + id.index * 40503u + 1u) | 1u;
        o.particles = std::make_unique<ParticleData>(std::move(p));
    }
    if (d.button) buttons.emplace_back(id, &*d.button);
    if (d.collider) {
        ColliderData c = *d.collider;
        // Needs the sprite set above. Bounds from -0.5 to 1.5 give a width of 2 and move the
        // centre by (1.5 - 0.5) / 2 = 0.5, on top of any offset from the file. Without a sprite
        // the collider is 1 by 1.
        if (c.size.x == 0 && c.size.y == 0) {
            if (o.sprite) {
                const Bounds b = world.spriteLocalBounds(*o.sprite);
                c.size = {b.max.x - b.min.x, b.max.y - b.min.y};
                c.offset = {c.offset.x + (b.max.x + b.min.x) / 2, c.offset.y + (b.max.y + b.min.y) / 2};
            } else {
                c.size = {1, 1};
            }
        }
        world.addCollider(id, c);
    }
    // Queued ahead of the object's own components, so the BoxCollider is already attached when
    // they are.
    if (d.box3d) components.push_back({id, nullptr});
    for (const auto& c : d.components) components.push_back({id, &c});
    for (const auto& child : d.children) buildObject(world, child, id, components, buttons);
}

// The get calls rely on Reader::component having checked each value's kind. Object names are
// looked up in the world, so this may run only after every object has been created.
SettingValue valueOf(World& world, const SettingField& s, const Json& v) {
    switch (s.kind) {
        case SettingKind::number: return v.get<double>();
        case SettingKind::integer: return v.get<long long>();
        case SettingKind::flag: return v.get<bool>();
        case SettingKind::text: return v.get<std::string>();
        case SettingKind::object: return v.is_null() ? Object{} : world.find(v.get<std::string>());
    }
    return {};
}

// Includes are found in the scene folder, wherever the scene file itself is.
SceneDesc readScene(World& world, const std::filesystem::path& contentDir, const std::filesystem::path& file) {
    // The parsed document lives only as long as this call; the SceneDesc returned holds copies of
    // the values it needs.
    const Json root = readSceneJson(file);
    SceneIncludes includes(contentDir / "scenes", file);  // points into `root`, which outlives it
    return Reader(world, includes).read(root);
}

}  // namespace

std::filesystem::path SceneFiles::fileFor(int index) const {
    const auto indexFile = contentDir_ / "scenes" / "index.json";
    const Json j = readSceneJson(indexFile);
    // Scenes are keyed by number written as text, so index 3 looks up "3".
    const std::string key = std::to_string(index);
    if (!j.is_object() || !j.contains(key) || !j[key].is_string())
        throw SceneError(indexFile.string() + ": no scene " + key);
    // The entry is outside input too: held inside the scene folder by its text, and refused
    // before anything at the path it names is opened, so that no other file's bytes show up
    // in a message.
    const std::string entry = j[key].get<std::string>();
    if (const auto problem = scenePathProblem(entry))
        throw SceneError(indexFile.string() + ": scene " + key + ": " + quotedScenePath(entry) +
                         " is not a path inside the scene folder (it " + *problem +
                         "; a path may not be empty, start with /, hold .. or a NUL byte)");
    return contentDir_ / "scenes" / entry;
}

// Runs the same reading and checks as buildFile and drops the result, so a scene can be tested
// without creating its objects.
void SceneFiles::check(World& world, const std::filesystem::path& file) const { readScene(world, contentDir_, file); }

void SceneFiles::build(World& world, int index) const { buildFile(world, fileFor(index)); }

void SceneFiles::buildFile(World& world, const std::filesystem::path& file) const {
    // Reads everything before the first change below, so an error in the file leaves the view,
    // contacts and objects as they were.
    const SceneDesc scene = readScene(world, contentDir_, file);
    world.view() = scene.view;
    if (scene.contacts) {
        // Clears the whole table first, so pairs allowed by an earlier scene do not linger; the
        // listed pairs are then switched on.
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) world.physics().setTouching(a, b, false);
        for (auto [a, b] : *scene.contacts) world.physics().setTouching(a, b, true);
    } else {
        world.physics().setAllLayersTouch();
    }
    std::vector<PendingComponent> components;
    std::vector<std::pair<ObjectId, const ButtonData*>> buttons;
    for (const auto& o : scene.objects) buildObject(world, o, {}, components, buttons);
    // Waits until all objects exist, so a target further down the file is found. It comes before
    // the components, which may destroy objects, and so does not test whether the owner is still
    // there.
    for (auto& [id, data] : buttons) {
        ButtonData b = *data;
        if (!b.targetName.empty()) b.target = world.find(b.targetName);
        world.get(id)->button = std::make_unique<ButtonData>(std::move(b));
    }
    // Components are created once every object exists, so that they may find each other.
    for (const auto& pending : components) {
        if (!world.get(pending.owner)) continue;  // an earlier component destroyed it
        if (!pending.desc) {
            world.attach(pending.owner, std::make_unique<BoxCollider>());
            continue;
        }
        auto component = pending.desc->entry->make();
        // Settings go in before attach, so the component already has its values when the world
        // receives it.
        for (const auto& [setting, value] : pending.desc->settings) setting->apply(*component, valueOf(world, *setting, value));
        world.attach(pending.owner, std::move(component));
    }
}

}  // namespace sky
