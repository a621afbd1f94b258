/*
 * Looks for engine counts whose low points keep climbing while one field is played. Samples noted
 * after moves are folded into the lowest values of the current minute, endMinute turns those into
 * one entry of the field's history, and steadyRises judges that history. The caller sets the
 * rhythm: it ends the minutes, and it must call restart when the field changes, or two fields
 * would be compared with each other.
 */
#include "host/desktop/SoakGrowth.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace kk::desktop {

namespace {

// With the minimum of 12 samples each part holds at least two.
constexpr size_t kParts = 6;
// A last floor this much above the first and at least kLeastRise above the
// second is growth: a rise only from a low first part is a field filling up.
constexpr double kRiseRatio = 1.25;
// Keeps small counts quiet: a climb from 4 to 9 passes the ratio but is only five more.
constexpr size_t kLeastRise = 16;

// Actions are asked for node by node, so the sum covers the tree below the given node. The entries
// are added to, so the sample has to start at zero.
void countNodes(const engine::Node& node, const engine::ActionManager& actions,
                SoakGrowth::Sample& sample) {
    ++sample[SoakGrowth::Nodes];
    sample[SoakGrowth::Actions] += actions.runningActionCount(&node);
    for (const auto& child : node.getChildren()) countNodes(*child, actions, sample);
}

}  // namespace

SoakGrowth::Sample SoakGrowth::takeSample() {
    Sample sample{};
    engine::Director* director = engine::Director::getInstance();
    if (const engine::Scene* scene = director->getRunningScene())
        countNodes(*scene, director->getActionManager(), sample);
    sample[Listeners] = director->getEventDispatcher().listenerCount();
    sample[Timers] = director->getScheduler().timerCount();
    return sample;
}

// The first sample opens the minute as it is; starting from zeros would pin each floor at 0. Node
// counts of 210, 180 and 240 leave 180.
void SoakGrowth::note(const Sample& sample) {
    if (!minute_) {
        minute_ = sample;
        return;
    }
    for (int c = 0; c < kCounts; ++c) (*minute_)[c] = std::min((*minute_)[c], sample[c]);
}

void SoakGrowth::endMinute() {
    if (minute_) add(*minute_);
    minute_.reset();
}

const char* SoakGrowth::nameOf(Count count) {
    switch (count) {
        case Nodes:
            return "nodes";
        case Listeners:
            return "listeners";
        case Timers:
            return "timers";
        case Actions:
            return "actions";
        case kCounts:
            break;
    }
    return "?";
}

// The last part also takes the remainder: 13 samples make five parts of two and one of three.
// Floors 100 104 110 118 125 130 are reported, since 130 reaches both 104 + 16 and 100 * 1.25.
std::string SoakGrowth::steadyRises() const {
    if (samples_.size() < kMinimumSamples) return "";
    std::ostringstream found;
    const size_t part = samples_.size() / kParts;
    for (int c = 0; c < kCounts; ++c) {
        std::array<size_t, kParts> floors{};
        for (size_t q = 0; q < kParts; ++q) {
            const auto begin = samples_.begin() + long(q * part);
            const auto end = q + 1 == kParts ? samples_.end() : begin + long(part);
            floors[q] = (*std::min_element(
                begin, end, [c](const Sample& a, const Sample& b) { return a[c] < b[c]; }))[c];
        }
        // adjacent_find looks for a neighbour pair that does not climb, so reaching the end means
        // the floors rise strictly.
        const bool rising = std::adjacent_find(floors.begin(), floors.end(),
                                               std::greater_equal<>()) == floors.end() &&
                            floors.back() >= floors[1] + kLeastRise &&
                            double(floors.back()) >= double(floors.front()) * kRiseRatio;
        if (!rising) continue;
        found << nameOf(Count(c)) << " rose steadily, its floor";
        for (size_t floor : floors) found << " " << floor;
        found << " over " << samples_.size() << " samples; ";
    }
    return found.str();
}

}  // namespace kk::desktop
