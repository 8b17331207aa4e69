#pragma once

// Counts every allocation the process makes through operator new, so that a benchmark can tell how
// many one frame or one step makes. Link bench_allocation_count into a benchmark to use it.

#include <cstddef>

namespace benchsupport {

// Allocations made so far in the whole run.
std::size_t Allocations();

}  // namespace benchsupport
