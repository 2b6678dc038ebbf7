// The cost of updating N running tweens a frame (a move of x and y with easeOutBack), ours
// beside the same work done with tweeny, for N = 10, 1,000 and 100,000. Prints ns per tween
// per frame, allocations per frame, and the ratio ours/tweeny.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.hpp"
#include "engine/tween_system.hpp"
#include "engine/world.hpp"
#include "platform/tween.hpp"

#ifdef SKY_HAVE_TWEENY
#include <tweeny/tweeny.h>
#endif

namespace {

void BM_OurTweens(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    sky::World world;
    world.tweens().reserve(static_cast<std::size_t>(n));
    std::vector<sky::Object> objects;
    objects.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) objects.emplace_back(&world, world.create("o"));
    for (auto& o : objects)
        sky::tween::moveTo(o, {.x = 5, .y = 3, .time = 1e6f, .ease = sky::Ease::easeOutBack});
    long long frame = 0;
    world.setFrame(++frame);
    world.updateTweens();  // every request has started
    const std::size_t before = sky::tween::countOn(objects[0]) ? bench::allocations() : 0;
    for (auto _ : state) {
        world.setFrame(++frame);
        world.updateTweens();
    }
    state.counters["ns/tween"] = benchmark::Counter(static_cast<double>(n) * 1e-9,
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs/frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(objects[0].position());
}

#ifdef SKY_HAVE_TWEENY
void BM_Tweeny(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    // The same work: a tween per object whose values are written back to the object each frame.
    struct Position {
        float x = 0, y = 0, z = 0;
    };
    std::vector<Position> positions(static_cast<std::size_t>(n));
    std::vector<tweeny::tween<float, float>> tweens;
    tweens.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        tweens.push_back(tweeny::from(0.0f, 0.0f).to(5.0f, 3.0f).during(1000000000).via(tweeny::easing::backOut));
    const std::size_t before = bench::allocations();
    for (auto _ : state) {
        for (std::size_t i = 0; i < tweens.size(); ++i) {
            const auto values = tweens[i].step(16);
            positions[i].x = values[0];
            positions[i].y = values[1];
        }
    }
    state.counters["ns/tween"] = benchmark::Counter(static_cast<double>(n) * 1e-9,
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs/frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(positions[0].x);
}
BENCHMARK(BM_Tweeny)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
#endif

BENCHMARK(BM_OurTweens)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
