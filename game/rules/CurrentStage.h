// Where the rules learn the stage the battle is at. The top bar keeps the
// live copy and installs itself as the source; without one, the stored
// `now_stage` is used, clamped to 1..9 as the top bar loads it.
#pragma once

#include <functional>

class CurrentStage {
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 9;

    static void setSource(std::function<int()> source);
    static bool hasSource();
    // The installed source's stage, clamped to 1..9.
    static int fromSource();
    static int clamp(int stage);
};
