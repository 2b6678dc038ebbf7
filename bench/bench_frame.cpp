// One frame of a busy scene: 300 sprites, 60 trigger colliders (ten of them moving tools),
// a finger dragging one tool over the marks. Prints the cost as a share of the 16.7 ms
// frame budget; the aim is below 0.5 %.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "alloc_counter.hpp"
#include "backends/headless/headless_backend.hpp"
#include "engine/engine.hpp"
#include "platform/api.hpp"

namespace {

// Follows the finger like the game's drag tool does.
class Follower : public sky::Component {
public:
    static constexpr std::string_view kTypeName = "Follower";
    std::string_view typeName() const override { return kTypeName; }
    bool handlesPointer() const override { return true; }
    // Keeps the gap between tool and finger from the moment of the press, so the first drag does
    // not make the tool jump to the finger.
    void onPress() override { offset = gameObject().position() - fingerWorld(); }
    void onDrag() override { gameObject().setPosition(fingerWorld() + offset); }
    void onTriggerEnter(sky::Collider2D partner) override { ++contacts; }
    sky::Vec3 offset{};
    int contacts = 0;
};

// A screen that takes every draw list but shows nothing: the engine's own drawing cost.
class ListOnly : public sky::Screen {
public:
    sky::Vec2 size() const override { return {1920, 1080}; }
    void draw(const sky::DrawList& list) override { benchmark::DoNotOptimize(list.quads.size()); }
    bool captureLastFrame(const std::filesystem::path&, std::string& error) override {
        error = "the benchmark's screen keeps no pictures";
        return false;
    }
};

// Writes a sprite collection, a scene index and the scene itself to a temporary folder. The fixed
// seed repeats the same positions from run to run, so timings compare like with like.
std::filesystem::path writeContent() {
    const auto dir = std::filesystem::temp_directory_path() / "skywrench-bench-frame";
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "sprites");
    std::ofstream(dir / "sprites" / "b.json") << R"({"frames": {"box": {"size": [0.4, 0.4]}, "big": {"size": [1, 1]}}})";
    std::ofstream(dir / "scenes" / "index.json") << R"({"0": "busy.json"})";
    std::ofstream scene(dir / "scenes" / "busy.json");
    scene << R"({"contacts": [[8, 12]], "objects": [)";
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-5, 5), y(-3, 3);
    int colliders = 0;
    // Objects 0 to 9 are dynamic followers on layer 8, 10 to 59 are plain colliders on layer 12,
    // and 60 to 299 are sprites alone.
    for (int i = 0; i < 300; ++i) {
        if (i) scene << ",";
        scene << R"({"name": "s)" << i << R"(", "position": [)" << x(rng) << ", " << y(rng) << R"(, 0], "sprite": {"collection": "b", "frame": "box", "order": )" << (i % 7) << "}";
        if (i < 10) {
            scene << R"(, "layer": 8, "collider": {"dynamic": true}, "components": [{"type": "Follower"}])";
            ++colliders;
        } else if (colliders < 60) {
            scene << R"(, "layer": 12, "collider": {})";
            ++colliders;
        }
        scene << "}";
    }
    scene << "]}";
    // The scene stream closes as the function returns, so the file is whole before an engine reads
    // it.
    return dir;
}

std::unique_ptr<sky::Engine> makeEngine(bool buildDrawList) {
    // Written on the first call only; later engines load the same folder.
    static const auto content = writeContent();
    sky::ComponentRegistry registry;
    registry.add<Follower>();
    sky::EngineOptions options;
    options.contentDir = content;
    options.dataDir = "/tmp/skywrench-bench-data";
    auto backend = sky::makeHeadlessBackend();
    // Takes the place of the headless screen, whose draws() is false.
    if (buildDrawList) backend.screen = std::make_shared<ListOnly>();
    auto engine = std::make_unique<sky::Engine>(options, std::move(backend), std::move(registry));
    engine->loadScene(0);
    engine->frame();
    // The press lands where s0, one of the followers, stands after the first frame. The frame
    // after it runs here too, outside the timed loop.
    engine->queuePointer(sky::Engine::Pointer::down, engine->world().find("s0").position());
    engine->frame();
    return engine;
}

// Times engine frames while the pointer keeps moving. The budget counter works out to 6000 times
// the seconds per frame: a frame of 10 microseconds shows as 0.06 %, and the 0.5 % aim is about 83
// microseconds.
void frame(benchmark::State& state, bool buildDrawList) {
    auto engine = makeEngine(buildDrawList);
    float phase = 0;
    std::size_t allocationsBefore = 0;
    long frames = 0;
    for (auto _ : state) {
        phase += 0.02f;
        // The path stays within 4 units across and 2.5 up or down, inside the area the objects are
        // scattered over. At 0.02 a frame, one sweep across and back takes about 314 frames; the
        // factor 1.3 keeps y from retracing the same loop each time.
        engine->queuePointer(sky::Engine::Pointer::move, {4 * std::cos(phase), 2.5f * std::sin(phase * 1.3f), 0});
        // The first 100 frames are warm-up and stay out of the count: after 1,100 frames the
        // difference is divided by 1,000.
        if (frames == 100) allocationsBefore = bench::allocations();
        engine->frame();
        ++frames;
    }
    // seconds per frame / (1/60 s) * 100, as an inverted rate
    state.counters["budget_%"] = benchmark::Counter(1.0 / 6000.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                      benchmark::Counter::kInvert);
    // With 100 frames or fewer the starting count was never taken, so the counter is left out.
    if (frames > 100)
        state.counters["allocs/frame"] = static_cast<double>(bench::allocations() - allocationsBefore) / static_cast<double>(frames - 100);
}

void BM_FrameSimulation(benchmark::State& state) { frame(state, false); }
void BM_FrameWithDrawList(benchmark::State& state) { frame(state, true); }

}  // namespace

BENCHMARK(BM_FrameSimulation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
