#include "engine/core/Clock.h"

#include <chrono>

namespace engine {
namespace {
std::shared_ptr<Clock>& installedClock() {
    static std::shared_ptr<Clock> clock;
    return clock;
}
}  // namespace

const Clock& Clock::current() {
    static SystemClock system;
    const auto& installed = installedClock();
    return installed ? *installed : static_cast<const Clock&>(system);
}

void Clock::install(std::shared_ptr<Clock> clock) { installedClock() = std::move(clock); }

int64_t SystemClock::unixSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
