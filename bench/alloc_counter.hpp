#pragma once
// Counts heap allocations, so a benchmark can show that a steady frame allocates nothing.
#include <cstddef>

namespace bench {
std::size_t allocations();
}
