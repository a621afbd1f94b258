// Counts the heap allocations a stretch of code makes. In a sanitizer build
// the count comes from the sanitizer's allocation hook; otherwise this file's
// replacement of the global operator new does the counting.
#pragma once

#include <cstdint>

namespace battle_testing {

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

}  // namespace battle_testing
