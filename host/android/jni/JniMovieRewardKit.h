// JniMovieRewardKit: the rewarded-video kit of the Android host. The
// wrapper's calls go to the kit's Java bridge (java_classes::movie_reward);
// its reports come back through that class's natives, on the kit's threads,
// and reach the listener on the main thread through ADFMovieReward's notify
// functions. A missing class or method makes each call do nothing, and
// isPrepared answer false, so no video is ever offered.
#pragma once

#include <string>

#include "game/platform/MovieRewardKit.h"

class JniMovieRewardKit : public MovieRewardKit {
public:
    void initialize(const std::string& appId) override;
    bool isPrepared(const std::string& appId) const override;
    void play(const std::string& appId) override;

    // The kit's reports, from any thread.
    static void prepareSuccess(std::string appId);
    static void startPlaying(std::string appId, std::string adNetworkName);
    static void finishedPlaying(std::string appId);
    static void failedPlaying(std::string appId);
    static void adClose(std::string appId);
};
