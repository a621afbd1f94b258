// SoakGrowth: tells a leak from the ordinary ebb and flow of a running game.
// The engine's counts (nodes in the scene, event listeners, timers, running
// actions) go up and down all the time as menus open and soldiers come and
// go; what a leak does is raise the floor they fall back to. A count read at
// one moment says little of its floor (a sample taken while thirty heads
// are flying holds sixty actions more than one taken a second later), so
// the counts are noted after every move and each minute keeps the lowest
// of each. The minutes of one field (a new stage or a prestige starts a new
// one) are cut in six parts, and a count whose floor rises from each part
// to the next and ends well above where it began, and above the second
// part as well (a field starts low while its soldiers walk in, or while
// they are away for a boss), is reported.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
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

    // The counts after one move of the current minute.
    void note(const Sample& sample);
    // The minute is over: its floors become the field's next sample
    // (nothing when no move was noted in it).
    void endMinute();
    // One minute's floors, as endMinute adds them.
    void add(const Sample& sample) { samples_.push_back(sample); }
    // A new field: what came before is no baseline for it.
    void restart() {
        samples_.clear();
        minute_.reset();
    }
    size_t size() const { return samples_.size(); }
    // "" when nothing rises steadily; else which counts do, with their floors.
    std::string steadyRises() const;

private:
    std::vector<Sample> samples_;
    std::optional<Sample> minute_;
};

}  // namespace kk::desktop
