// SoakGrowth: tells a leak from the ordinary ebb and flow of a running game.
// The engine's counts (nodes in the scene, event listeners, timers, running
// actions) go up and down all the time as menus open and soldiers come and
// go; what a leak does is raise the floor they fall back to. The samples of
// one field (a new stage or a prestige starts a new one) are cut in six
// parts, and a count whose lowest value rises from each part to the next
// and ends well above where it began is reported.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace kk::desktop {

class SoakGrowth {
public:
    enum Count { Nodes, Listeners, Timers, Actions, kCounts };
    using Sample = std::array<size_t, kCounts>;

    // Fewer samples than this say nothing yet.
    static constexpr size_t kMinimumSamples = 12;

    // The engine's counts for the running scene, now.
    static Sample takeSample();
    static const char* nameOf(Count count);

    void add(const Sample& sample) { samples_.push_back(sample); }
    // A new field: what came before is no baseline for it.
    void restart() { samples_.clear(); }
    size_t size() const { return samples_.size(); }
    // "" when nothing rises steadily; else which counts do, with their floors.
    std::string steadyRises() const;

private:
    std::vector<Sample> samples_;
};

}  // namespace kk::desktop
