#pragma once
// A small game in a temporary content folder, driven frame by frame with the headless
// backend, its trace kept as parsed JSON for the assertions.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "platform/api.hpp"

namespace test {

using Json = nlohmann::json;

class Harness {
public:
    // `content`: an existing content folder to use; empty makes a fresh one with the test
    // sprite collection "test" (frames box 1x1, small 0.5x0.5, wide 4x2, other 1x1) and clips
    // "beep" (0.5 s) and "tone" (2 s).
    // `backend`: the engine's; the parts it leaves empty are the headless backend's. `version`: the build's, as the app
    // would give it. `assets`: built sprite sheets and sounds; empty, none.
    explicit Harness(sky::ComponentRegistry registry = {}, std::string platform = "Linux",
                     std::filesystem::path content = {}, sky::Backend backend = {},
                     std::string version = {}, std::filesystem::path assets = {});
    ~Harness();

    // Writes a scene file for the index (the object list alone, or a whole scene object).
    void scene(int index, const std::string& json);
    void load(int index);
    void frame();
    void frames(int n);
    void seconds(double s);  // runs framesFor(s) frames

    sky::World& world() { return engine_->world(); }
    sky::Engine& engine() { return *engine_; }
    sky::Object find(std::string_view name) { return world().find(name); }
    const std::filesystem::path& content() const { return content_; }
    const std::filesystem::path& dataDir() const { return data_; }

    // Pointer in world coordinates: each call queues the event for the next frame and runs it.
    void press(sky::Vec3 at);
    void press(std::string_view name);
    void move(sky::Vec3 at);
    void release();
    void tap(std::string_view name);
    // Press on the object, drag it to `to` in `steps` frames, release.
    void drag(std::string_view name, sky::Vec3 to, int steps = 10);

    const std::vector<Json>& trace() const { return trace_; }
    std::vector<Json> events(std::string_view ev) const;
    std::vector<std::string> logs() const;
    std::vector<std::string> faults() const;
    void clearTrace() { trace_.clear(); }
    long long frameNumber() const { return engine_->frameNumber(); }

private:
    std::filesystem::path content_;
    std::filesystem::path data_;
    bool ownsContent_ = false;
    std::unique_ptr<sky::Engine> engine_;
    std::vector<Json> trace_;
    sky::Vec3 finger_{};
};

}  // namespace test
