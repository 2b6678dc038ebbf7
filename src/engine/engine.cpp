/*
 * Runs the game one frame at a time between a backend and a World: input events go in, the world
 * is stepped in a fixed order, and the frame's sounds and a sorted list of quads come out.
 * Components reach the outside through Services, which answers from the engine's options,
 * settings, preferences and random source or passes the request to the backend's host, leaving
 * trace records on the way. The constructor wires the world up before a scene is loaded, and its
 * scene loader also tells the screen which sheets the new scene uses. Preferences are read on
 * first use and then applied to the sound channels and registered switches. Captures wait in a
 * list until draw has put the picture on the screen.
 */
#include "engine/engine.hpp"
#include "engine/engine_finger.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <system_error>

#include "engine/file_write.hpp"
#include "engine/physics.hpp"
#include "engine/sequence_runner.hpp"
#include "engine/text_file.hpp"
#include "engine/tween_system.hpp"
#include "engine/web_address.hpp"

namespace sky {

// Nested so that it can use the engine's private members. It keeps a plain reference to the
// engine, which owns it, and the world is given a raw pointer to it, so it has to stay in place as
// long as the world uses it.
class Engine::Services : public Platform {
public:
    explicit Services(Engine& engine) : engine_(engine) {}

    std::string platformName() const override {
        // A name given in the options wins over the one the backend reports.
        return engine_.options_.platformName.empty() ? engine_.backend_.host->platformName() : engine_.options_.platformName;
    }
    // Only raises a flag: the frame under way still runs through all its steps.
    void quit() override {
        engine_.world_.trace().record("quit");
        engine_.quit_ = true;
    }
    void openUrl(std::string_view url) override {
        // A refused address ends here with a logged error: the trace gets no url record and the
        // host is not asked.
        if (!cleanWebAddress(url)) {
            engine_.world_.log(LogLevel::error, "not opened: \"" + printableAddress(url) + "\" is not a plain http(s) web address");
            return;
        }
        engine_.world_.trace().record("url", [&](JsonLine& line) { line.str("url", url); });
        engine_.backend_.host->openUrl(url);
    }
    std::string applicationIdentifier() const override { return engine_.options_.applicationId; }
    // A folder from the options wins over the platform's. An empty result means there is none, and
    // callers must test for it before joining a file name, or the file would land in the current
    // folder. A folder that cannot be created is logged but still returned, so the write that
    // follows reports its own failure.
    std::filesystem::path persistentDataPath() override {
        std::filesystem::path dir = engine_.options_.dataDir.empty()
                                        ? engine_.backend_.host->preferencePath("Tinkerloft", "SkyWrench")
                                        : engine_.options_.dataDir;
        if (dir.empty()) {
            engine_.world_.log(LogLevel::error,
                               "no folder for the game's data: the platform offers none (without --data DIR the simulator "
                               "uses XDG_DATA_HOME, else HOME, else TMPDIR, and none of them is usable)");
            return dir;
        }
        std::error_code ec;
        // Creating a folder that already exists is no error, so this can run on every call.
        std::filesystem::create_directories(dir, ec);
        if (ec) engine_.world_.log(LogLevel::error, "cannot create the data directory " + dir.string() + ": " + ec.message());
        return dir;
    }
    void captureScreenshot(std::string_view fileName) override {
        const std::filesystem::path dir = persistentDataPath();
        if (dir.empty()) {
            engine_.traceCaptureFailed(std::string(fileName), "no folder for the game's data");
            return;
        }
        // Nothing is written yet: pictures are saved in draw, after the frame's quads have gone to
        // the screen.
        engine_.requestCapture(dir / std::string(fileName));
    }
    // Returns whether the line was written. The line and its newline go to appendWhole as one
    // string.
    bool appendLine(std::string_view fileName, std::string_view line) override {
        const std::filesystem::path dir = persistentDataPath();
        const std::string name(fileName);
        // This text is the reason given when there is no folder, because appendWhole is then
        // skipped and cannot set one.
        std::string error = "no folder for the game's data";
        const bool ok = !dir.empty() && appendWhole(dir / name, std::string(line) + "\n", error);
        if (ok) {
            failing_.erase(name);
        } else if (failing_.insert(name).second) {
            engine_.world_.log(LogLevel::error, name + " is not being written (" + error + "); the game goes on without it");
        }
        return ok;
    }
    bool keyHeld(Key key) const override { return engine_.keyHeld(key); }
    void setCursorVisible(bool visible) override {
        engine_.world_.trace().record("cursor", [&](JsonLine& line) { line.boolean("visible", visible); });
        engine_.backend_.host->setCursorVisible(visible);
    }
    void log(LogLevel level, std::string_view text) override { engine_.world_.log(level, text); }
    std::optional<std::string> setting(std::string_view key) const override { return engine_.settings_.get(key); }
    bool preference(std::string_view name) override { return engine_.preferences().get(name); }
    void setPreference(std::string_view name, bool on) override { engine_.setPreference(name, on); }
    // For n of 1 or less the answer is 0 and no number is drawn, so the random sequence does not
    // move on.
    int randomBelow(int n) override {
        if (n <= 1) return 0;
        return engine_.random_.between(0, n - 1);
    }
    // With a paced backend this is the wall clock; otherwise it is the world's own time, so a run
    // at full speed measures game time rather than the speed of the machine.
    double feltSeconds() const override {
        const Clock& clock = *engine_.backend_.clock;
        return clock.realtime() ? clock.seconds() : engine_.world_.seconds();
    }
    std::string buildVersion() const override { return engine_.options_.version; }
    void recordGate(std::string_view op, std::string_view door, std::string_view reason,
                    std::string_view question) override {
        engine_.world_.trace().record("gate", [&](JsonLine& line) {
            line.str("op", op).str("door", door);
            // Empty texts are left out of the record rather than written as empty strings.
            if (!reason.empty()) line.str("reason", reason);
            if (!question.empty()) line.str("question", question);
        });
    }
    void recordAd(std::string_view network, std::string_view op) override {
        engine_.world_.trace().record("ad", [&](JsonLine& line) { line.str("network", network).str("op", op); });
    }
    void recordAnalytics(std::string_view op, std::string_view status, std::string_view name,
                         std::optional<int> score) override {
        engine_.world_.trace().record("analytics", [&](JsonLine& line) {
            line.str("op", op).str("status", status).str("name", name);
            // The field is present either way, so a score of 0 stays distinct from no score.
            if (score) line.integer("score", *score);
            else line.null("score");
        });
    }
    GameState& gameState() override { return gameState_; }

private:
    Engine& engine_;
    std::set<std::string, std::less<>> failing_;  // files whose last write failed, told once
    // Held here rather than in the world: Services is made once per engine, so the same state
    // serves one scene after another.
    GameState gameState_;
};

namespace {

// Called from the constructor's initialiser list, so a backend with a part missing throws before
// anything uses it.
Backend checked(Backend backend) {
    if (!backend.complete())
        throw std::invalid_argument("the engine needs a backend with every part (clock, input, screen, sound, host)");
    return backend;
}

}  // namespace

// scenes_ reads the member options_, since the parameter has been moved from by then. The services
// must exist before setPlatform, and the registry is read back from the world because it was moved
// there.
Engine::Engine(EngineOptions options, Backend backend, ComponentRegistry registry)
    : options_(std::move(options)), backend_(checked(std::move(backend))), scenes_(options_.contentDir) {
    services_ = std::make_unique<Services>(*this);
    world_.setRegistry(std::move(registry));
    world_.setPlatform(services_.get());
    world_.setSeed(options_.seed);
    // Draws made through randomBelow have their own generator. A separate drawSeed changes them
    // while the world keeps its seed; without one both start from the same seed.
    random_ = Random(options_.drawSeed.value_or(options_.seed));
    world_.sprites().load(options_.contentDir, options_.assetsDir);
    world_.clips().load(options_.contentDir, options_.assetsDir);
    if (!options_.settingsFile.empty()) settings_.load(options_.settingsFile);
    // The sheets are collected after build because sheetsOf walks the objects that build has put
    // into the world.
    world_.setSceneLoader([this](World& w, int index) {
        scenes_.build(w, index);
        backend_.screen->useTextures(sheetsOf(w));
    });
    driverFinger_ = std::make_unique<Finger>(*this, Finger::Mode::queued);
    routingFinger_ = std::make_unique<Finger>(*this, Finger::Mode::routed);
    // The filter is optional, and it is made last so that the services it receives already have
    // the settings and the sprite and clip libraries behind them.
    if (const auto& make = world_.registry().pointerFilterMaker()) pointerFilter_ = make(*services_);
}

// Defined here because destroying the pointer to Services needs the complete class, which only
// this file has.
Engine::~Engine() = default;

namespace {

struct ChannelSwitch {
    std::string_view name;
    AudioChannel channel;
};
// The names serve both as preference names and as what applySwitch compares.
constexpr ChannelSwitch kChannelSwitches[] = {{"music", AudioChannel::music}, {"sounds", AudioChannel::sounds}};

}  // namespace

// Built on the first call. Each switch starts from a default, which a setting of the same name can
// override; the stored file is loaded after that, and the outcome is applied to the channels and
// switches.
Preferences& Engine::preferences() {
    if (!preferences_) {
        std::map<std::string, bool, std::less<>> defaults;
        // A setting that cannot be read as on or off leaves the default in place and logs a
        // warning.
        const auto take = [&](const std::string& name, bool byDefault) {
            bool on = byDefault;
            if (auto text = settings_.get(name)) {
                if (auto parsed = parseSwitch(*text)) on = *parsed;
                else world_.log(LogLevel::warning, "setting " + name + ": expected on or off, not \"" + *text + "\"; it stays " + (on ? "on" : "off"));
            }
            defaults[name] = on;
        };
        for (const std::string& name : options_.switches) take(name, true);
        // These come second, so for a name in both lists the registry's default replaces the plain
        // "on" given above.
        for (const auto& s : world_.registry().switches()) take(s.name, s.on);
        // Without a data folder there is no file: "preferences.json" alone would be read from,
        // and written into, whatever folder the game was started in.
        const std::filesystem::path dir = services_->persistentDataPath();
        preferences_ = std::make_unique<Preferences>(dir.empty() ? std::filesystem::path() : dir / "preferences.json", std::move(defaults),
                                                     [this](std::string_view line) { world_.log(LogLevel::warning, line); });
        preferences_->load();
        // preferences_ is already set at this point, so a switch's apply function that asks for a
        // preference gets this object instead of starting the loading again.
        for (const auto& s : kChannelSwitches) applySwitch(s.name, preferences_->get(s.name));
        for (const auto& s : world_.registry().switches()) applySwitch(s.name, preferences_->get(s.name));
    }
    return *preferences_;
}

// preferences() comes first so that the stored values are loaded before one of them changes. The
// switch is applied even when the value is the same as before.
void Engine::setPreference(std::string_view name, bool on) {
    preferences().set(name, on);
    world_.trace().record("preference", [&](JsonLine& line) { line.str("name", name).boolean("on", on); });
    applySwitch(name, on);
}

// "On" means not muted, hence the negation. Both lists are searched to the end, so a name found in
// both takes effect in both, and a registered switch without an apply function is only stored.
void Engine::applySwitch(std::string_view name, bool on) {
    for (const auto& s : kChannelSwitches)
        if (s.name == name) world_.setChannelMuted(s.channel, !on);
    for (const auto& s : world_.registry().switches())
        if (s.name == name && s.apply) s.apply(*services_, on);
}

SceneSheets Engine::sheetsOf(World& world) {
    SceneSheets sheets;
    auto add = [&](std::vector<std::string>& into, std::string_view collection, std::string_view frame) {
        const FrameInfo* info = world.sprites().frame(collection, frame);
        // Frames that are unknown or whose picture is not built have no file to prepare.
        if (!info || info->texture.empty()) return;
        if (std::find(into.begin(), into.end(), info->texture) == into.end()) into.push_back(info->texture);
    };
    // Hidden objects too: they are the scene's, and show later; but the first frame waits
    // only for what it draws.
    world.forEachObject([&](ObjectId id, ObjectData& o) {
        if (o.destroyed) return;
        std::vector<std::string>& into = world.activeInHierarchy(id) ? sheets.shown : sheets.hidden;
        if (o.sprite) {
            add(into, o.sprite->collection, o.sprite->frame);
            // An animation's frames may lie on other pages than the still frame, so each is looked
            // up.
            for (const std::string& frame : o.sprite->animation.frames) add(into, o.sprite->collection, frame);
        }
        if (o.particles) add(into, o.particles->config.collection, o.particles->config.frame);
    });
    // A file can be collected on both sides. Shown {a, b} and hidden {b, c} leave hidden {c}, so
    // nothing is listed twice.
    std::erase_if(sheets.hidden, [&](const std::string& file) {
        return std::find(sheets.shown.begin(), sheets.shown.end(), file) != sheets.shown.end();
    });
    return sheets;
}

void Engine::loadScene(int index) {
    world_.loadScene(index);
}

namespace {

struct Fit {
    float pixelsPerUnit;
    Vec2 screenCenter;
};

// The smaller ratio keeps the whole safe area visible. A 1280 by 960 screen with the default view
// gives min(120, 160) = 120 pixels per unit, so 8 world units fit in height instead of 6. A screen
// without size gives a scale of 1, which keeps screenToWorld from dividing by zero.
Fit fitOf(const View& view, Vec2 screen) {
    const float s = std::min(screen.x / view.safeSize.x, screen.y / view.safeSize.y);
    return {s > 0 ? s : 1.0f, {screen.x / 2, screen.y / 2}};
}

// The corners of a sheet region in the quad's corner order (bottom-left first), mirrored when
// the sprite is flipped.
void setUv(Quad& q, const FrameInfo& f, bool flip) {
    const float u0 = static_cast<float>(f.x), v0 = static_cast<float>(f.y);
    const float u1 = u0 + static_cast<float>(f.w), v1 = v0 + static_cast<float>(f.h);
    // Rows in the sheet count downwards while world y points up, so the bottom corners take the
    // larger v.
    q.uv[0] = {flip ? u1 : u0, v1};
    q.uv[1] = {flip ? u0 : u1, v1};
    q.uv[2] = {flip ? u0 : u1, v0};
    q.uv[3] = {flip ? u1 : u0, v0};
}

}  // namespace

// Screen y grows downwards, hence the minus. On a 1280 by 720 screen with the default view centred
// on the origin, pixel (760, 240) becomes world (1, 1). The const_cast is there only to read the
// view.
Vec3 Engine::screenToWorld(Vec2 p) const {
    const View& view = const_cast<World&>(world_).view();
    const Fit fit = fitOf(view, backend_.screen->size());
    return {view.center.x + (p.x - fit.screenCenter.x) / fit.pixelsPerUnit,
            view.center.y - (p.y - fit.screenCenter.y) / fit.pixelsPerUnit, 0};
}

// The inverse of screenToWorld, using the same fit; a change to one needs the same change in the
// other. World (1, 1) goes back to pixel (760, 240).
Vec2 Engine::worldToScreen(Vec3 w) const {
    const View& view = const_cast<World&>(world_).view();
    const Fit fit = fitOf(view, backend_.screen->size());
    return {fit.screenCenter.x + (w.x - view.center.x) * fit.pixelsPerUnit,
            fit.screenCenter.y - (w.y - view.center.y) * fit.pixelsPerUnit};
}

void Engine::setKeyHeld(Key key, bool held) {
    if (held) keysHeld_.insert(key);
    else keysHeld_.erase(key);
}

void Engine::handleBackendEvents() {
    // The list is a member reused from frame to frame, so the last frame's events must go before
    // new ones are added.
    events_.clear();
    backend_.input->pollEvents(events_);
    for (const InputEvent& e : events_) {
        switch (e.type) {
            // Pointer positions are converted at once, with the view as it stands before this
            // frame's updates, but wait in the queue until routePointer. Key changes count
            // immediately.
            case InputEvent::Type::pointerDown: queuePointer(Pointer::down, screenToWorld({e.x, e.y})); break;
            case InputEvent::Type::pointerMove: queuePointer(Pointer::move, screenToWorld({e.x, e.y})); break;
            case InputEvent::Type::pointerUp: queuePointer(Pointer::up, screenToWorld({e.x, e.y})); break;
            case InputEvent::Type::keyDown: setKeyHeld(e.key, true); break;
            case InputEvent::Type::keyUp: setKeyHeld(e.key, false); break;
            case InputEvent::Type::quit: quit_ = true; break;
            case InputEvent::Type::focusLost:
                // The test makes the sound output hear only real changes, so a second focusLost in
                // a row does not pause it again.
                if (!paused_) backend_.sound->pause(true);
                paused_ = true;
                break;
            case InputEvent::Type::focusGained:
                if (paused_) backend_.sound->pause(false);
                paused_ = false;
                break;
        }
    }
}

// The order of the steps is part of how the game behaves: drive runs before the world's steps and
// can still feed this frame, physics follows the component updates, and sounds and picture go out
// once everything has settled.
void Engine::frame(const std::function<void()>& drive, bool shown) {
    handleBackendEvents();
    // Without focus the world stands still and frameNumber_ does not advance, so sprite animations
    // hold too. Queued pointer events are dropped so that they do not act on return, while the
    // sound output still gets its call for the frame.
    if (paused_) {
        pointerQueue_.clear();
        sendSounds();
        draw();
        return;
    }
    world_.setFrame(frameNumber_);
    if (drive) drive();
    // 1. starts
    world_.startPending();
    // 2. pointer
    routePointer();
    world_.updateComponents();
    // 3. physics and contacts
    world_.stepPhysics();
    // 4. sequences, 5. tweens
    world_.runSequences();
    world_.updateTweens();
    world_.updateParts();
    // 6. end of frame
    world_.endFrame();
    // 7. sound and picture
    sendSounds();
    // A waiting capture forces a picture even in a frame that would otherwise be skipped.
    if (shown || !captureFiles_.empty()) draw();
    ++frameNumber_;
}

void Engine::sendSounds() {
    // Every frame, shown or not: a loop catching up skips pictures, never sounds.
    backend_.sound->play(world_.sounds());
    // Cleared so that nothing is played again next frame. The output was given a reference to this
    // list, so it must have taken what it needs before play returns.
    world_.sounds().clear();
}

// Collects a quad for each visible sprite and particle, sorts them, hands the list to the screen
// and then writes the waiting captures. A capture has the list built even for a screen that says
// it draws nothing.
void Engine::draw() {
    const bool capture = !captureFiles_.empty();
    if (backend_.screen->draws() || capture) {
        drawList_.view = world_.view();
        drawList_.quads.clear();
        drawList_.textures.clear();
        // Carries the sort keys beside the quad, which has no place for them.
        struct Item {
            int order;
            float z;
            std::size_t sequence;
            Quad quad;
        };
        std::vector<Item> items;
        // Gives each file one index in order of first use. The table is rebuilt with every list,
        // so an index means nothing outside it.
        auto textureIndex = [this](const std::string& path) -> int {
            if (path.empty()) return -1;
            auto it = std::find(drawList_.textures.begin(), drawList_.textures.end(), path);
            if (it != drawList_.textures.end()) return static_cast<int>(it - drawList_.textures.begin());
            drawList_.textures.push_back(path);
            return static_cast<int>(drawList_.textures.size() - 1);
        };
        std::size_t sequence = 0;
        world_.forEachObject([&](ObjectId id, ObjectData& o) {
            if (o.destroyed || !world_.activeInHierarchy(id)) return;
            const Affine m = world_.worldTransform(id);
            if (o.sprite) {
                const SpriteData& s = *o.sprite;
                std::string frameName = s.frame;
                // Elapsed time times fps, rounded down, gives the step. After 0.55 seconds at 12
                // fps that is 6: with 4 frames a looping animation shows index 6 % 4 = 2, while
                // one that does not loop stays on the last, index 3.
                if (s.animationPlaying && !s.animation.frames.empty()) {
                    const long long step = static_cast<long long>(
                        static_cast<double>(world_.frame() - s.animationStartFrame) * kFrameSeconds * s.animation.fps);
                    const long long n = static_cast<long long>(s.animation.frames.size());
                    frameName = s.animation.frames[static_cast<std::size_t>(s.animation.loop ? step % n : std::min(step, n - 1))];
                }
                const Collection* collection = world_.sprites().find(s.collection);
                const FrameInfo* info = world_.sprites().frame(s.collection, frameName);
                // A frame the library does not know draws nothing, whereas a known one without a
                // picture becomes a plain coloured quad through texture -1.
                if (info) {
                    Bounds b = info->bounds;
                    // The sprite's own scale is applied to the local box before the object's
                    // transform, so it follows the object's axes when that is rotated.
                    b = {{b.min.x * s.scale.x, b.min.y * s.scale.y}, {b.max.x * s.scale.x, b.max.y * s.scale.y}};
                    Quad q;
                    const Vec3 corners[4] = {m.apply({b.min.x, b.min.y, 0}), m.apply({b.max.x, b.min.y, 0}),
                                             m.apply({b.max.x, b.max.y, 0}), m.apply({b.min.x, b.max.y, 0})};
                    for (int i = 0; i < 4; ++i) q.corners[i] = {corners[i].x, corners[i].y};
                    // Moving the box and swapping the uv in setUv are both needed. A box from -1
                    // to 3 in x moves to -3 to 1, and the swap mirrors the picture inside it.
                    if (s.flipX) {
                        // Mirror about the object's own vertical axis.
                        const Vec3 fc[4] = {m.apply({-b.max.x, b.min.y, 0}), m.apply({-b.min.x, b.min.y, 0}),
                                            m.apply({-b.min.x, b.max.y, 0}), m.apply({-b.max.x, b.max.y, 0})};
                        for (int i = 0; i < 4; ++i) q.corners[i] = {fc[i].x, fc[i].y};
                    }
                    setUv(q, *info, s.flipX);
                    q.texture = (collection && info->w > 0) ? textureIndex(info->texture) : -1;
                    q.color = s.color;
                    // All three must hold, since the screen may skip what lies behind an opaque
                    // quad: a tint with alpha 0.5 lets the background through even over a solid
                    // picture.
                    q.opaque = info->opaque && q.texture >= 0 && s.color.a >= 1;
                    items.push_back({s.order, m.tz, sequence++, q});
                }
            }
            if (o.particles) {
                const ParticleData& p = *o.particles;
                // With no frame name the particles are drawn as plain coloured squares.
                const FrameInfo* info = p.config.frame.empty() ? nullptr : world_.sprites().frame(p.config.collection, p.config.frame);
                const Collection* collection = p.config.collection.empty() ? nullptr : world_.sprites().find(p.config.collection);
                const int texture = (info && collection && info->w > 0) ? textureIndex(info->texture) : -1;
                for (const Particle& particle : p.live) {
                    // A particle with no lifetime counts as finished, which also avoids dividing
                    // by zero.
                    const float life = particle.life > 0 ? std::clamp(particle.age / particle.life, 0.0f, 1.0f) : 1.0f;
                    const auto& colors = p.config.colors;
                    // The list of colours must hold at least one entry.
                    Color c = colors.front();
                    if (colors.size() > 1) {
                        // Spreads the colours evenly over the lifetime. With three colours and
                        // life 0.75, at is 1.5, so the result lies halfway between the second and
                        // third. The cap at size - 2 keeps i + 1 in range when life is 1; f is
                        // then 1 and gives the last colour.
                        const float at = life * static_cast<float>(colors.size() - 1);
                        const std::size_t i = std::min(static_cast<std::size_t>(at), colors.size() - 2);
                        const float f = at - static_cast<float>(i);
                        const Color a = colors[i], bb = colors[i + 1];
                        c = {a.r + (bb.r - a.r) * f, a.g + (bb.g - a.g) * f, a.b + (bb.b - a.b) * f, a.a + (bb.a - a.a) * f};
                    }
                    // Corners come straight from the particle's position without the object's
                    // transform, so the squares stay upright and positions are taken as world
                    // coordinates. Only the depth comes from the object.
                    const float h = particle.size / 2;
                    Quad q;
                    q.corners[0] = {particle.position.x - h, particle.position.y - h};
                    q.corners[1] = {particle.position.x + h, particle.position.y - h};
                    q.corners[2] = {particle.position.x + h, particle.position.y + h};
                    q.corners[3] = {particle.position.x - h, particle.position.y + h};
                    if (info) setUv(q, *info, false);
                    q.texture = texture;
                    q.color = c;
                    items.push_back({p.order, m.tz, sequence++, q});
                }
            }
        });
        // Lower sorting order first; within an order, farther (larger z) first; then scene order.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;
            return a.sequence < b.sequence;
        });
        drawList_.quads.reserve(items.size());
        for (auto& item : items) drawList_.quads.push_back(item.quad);
        backend_.screen->draw(drawList_);
    }
    // The list is taken over before writing starts, so a capture requested from here on waits for
    // a later picture.
    const std::vector<std::filesystem::path> files = std::move(captureFiles_);
    captureFiles_.clear();
    for (const auto& file : files) {
        // Checked here, not only where the picture is written: every backend writes by rename,
        // which would put a picture in the place of whatever is at the path.
        std::string error;
        if (const auto notAFile = notRegularFile(file)) {
            traceCaptureFailed(file.string(), *notAFile + "; it is left as it is");
        } else if (backend_.screen->captureLastFrame(file, error)) {
            world_.trace().record("capture", [&](JsonLine& line) { line.str("path", file.string()); });
        } else {
            traceCaptureFailed(file.string(), error);
        }
    }
}

// Reports a failure twice: as a log line for a person, and as a trace record of the same kind as a
// success, told apart by its failed field.
void Engine::traceCaptureFailed(const std::string& file, const std::string& error) {
    world_.log(LogLevel::error, "capture of " + file + " failed: " + error);
    world_.trace().record("capture", [&](JsonLine& line) {
        line.str("path", file).boolean("failed", true).str("error", error);
    });
}

}  // namespace sky
