/*
 * Feeds one program-wide counter that only goes up, and lets a probe report how far it has moved
 * since the probe was made. Under the address sanitizer a hook also sees direct malloc calls; in
 * other builds only allocations through the replaced operator new are counted.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KK_PROBE_WITH_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KK_PROBE_WITH_SANITIZER 1
#endif

#ifdef KK_PROBE_WITH_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace {

// Initialised at compile time, so allocations made by static constructors before main are counted
// too. Relaxed order is enough because the number guards no other data.
std::atomic<uint64_t> allocations{0};

}  // namespace

#ifdef KK_PROBE_WITH_SANITIZER

namespace {

void countAllocation(const volatile void*, size_t) {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

void ignoreFree(const volatile void*) {}

// The sanitizer takes the pair or neither: without a free hook it installs
// nothing, and every count would read 0.
const bool hookInstalled =
    __sanitizer_install_malloc_and_free_hooks(countAllocation, ignoreFree) != 0;

}  // namespace

#else

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#endif

namespace kk::testing {

uint64_t allocationCount() {
#ifdef KK_PROBE_WITH_SANITIZER
    (void)hookInstalled;
#endif
    return allocations.load(std::memory_order_relaxed);
}

AllocationProbe::AllocationProbe() : startCount_(allocationCount()) {
#ifdef KK_PROBE_WITH_SANITIZER
    (void)hookInstalled;
#endif
}

AllocationProbe::~AllocationProbe() = default;

// With 100 allocations at the start and 103 now this gives 3, whichever threads made them.
uint64_t AllocationProbe::count() const { return allocationCount() - startCount_; }

}  // namespace kk::testing
