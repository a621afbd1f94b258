// MovieRewardKit: what ADFMovieReward forwards its calls to: the kit's own
// side on a phone, the simulation on the desktop. An implementation reports
// back through ADFMovieReward's notify functions, on the main thread.
#pragma once

#include <string>

class MovieRewardKit {
public:
    virtual ~MovieRewardKit() = default;

    virtual void initialize(const std::string& appId) = 0;
    virtual bool isPrepared(const std::string& appId) const = 0;
    virtual void play(const std::string& appId) = 0;
    virtual void dispose() {}
    // Real time that passed in the host, whether or not the game's frame
    // loop runs (a playing video stops it).
    virtual void advanceHostTime(float /*seconds*/) {}
};
