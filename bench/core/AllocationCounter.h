// Counts heap allocations made by the whole program (operator new is
// replaced in AllocationCounter.cpp), so a benchmark can report how many a
// frame makes.
#pragma once

#include <cstdint>

namespace kk::bench {
uint64_t allocationCount();
}
