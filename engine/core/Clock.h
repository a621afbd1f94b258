// The wall clock seam: UNIX seconds for timers that outlive the process.
// The game reads it through Clock::now(); tests install a ManualClock and move
// it explicitly.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Whole seconds since the UNIX epoch.
    virtual int64_t unixSeconds() const = 0;

    // The process-wide clock (the system clock unless one was installed).
    static const Clock& current();
    static int64_t now() { return current().unixSeconds(); }
    // Installs a clock for the whole process; null restores the system clock.
    static void install(std::shared_ptr<Clock> clock);
};

class SystemClock : public Clock {
public:
    int64_t unixSeconds() const override;
};

// A clock that only moves when told to.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t start = 1'700'000'000) : seconds_(start) {}
    int64_t unixSeconds() const override { return seconds_; }
    void set(int64_t seconds) { seconds_ = seconds; }
    void advance(int64_t seconds) { seconds_ += seconds; }

private:
    int64_t seconds_;
};

}  // namespace engine
