// Counts the heap allocations of the whole program, for tests and benchmarks
// that hold a frame to "no allocation". In a sanitizer build the count comes
// from the sanitizer's allocation hook; otherwise AllocationCounter.cpp
// replaces the global operator new. Only programs that link this library
// count.
#pragma once

#include <cstdint>

namespace kk::testing {

// Allocations since the program started.
uint64_t allocationCount();

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    // Allocations since the probe was made.
    uint64_t count() const;

private:
    uint64_t startCount_;
};

}  // namespace kk::testing
