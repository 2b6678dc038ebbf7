#pragma once
// One generator per case, seeded from the run's seed and the case number, so that a case
// printed by a run is made again byte for byte by `--seed S --only N`.
#include <cstdint>
#include <random>
#include <vector>

namespace fuzz {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t next() { return engine_(); }
    // 0 <= result < n (n > 0).
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    template <class T>
    const T& pick(const std::vector<T>& items) { return items[below(items.size())]; }

private:
    std::mt19937_64 engine_;
};

inline std::uint64_t caseSeed(std::uint64_t runSeed, std::uint64_t index) {
    // splitmix64: neighbouring case numbers give unrelated generators.
    std::uint64_t z = runSeed * 0x9E3779B97F4A7C15ull + index + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace fuzz
