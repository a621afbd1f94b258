// ADFMovieReward: the native side of the Adfurikun rewarded-video kit. The
// game calls its static operations with the app's advertising identifier
// (build_settings::adfurikun_app_id); the kit reports through the listener
// registered for that identifier. A newer registration replaces an older
// one; listeners are not owned.
//
// The calls go to the installed MovieRewardKit (one that never has a video
// until the host installs its own). The kit's reports come in through the notify
// functions, which find the listener by identifier and do nothing for an
// identifier without one.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/platform/ADFMovieRewardDelegate.h"
#include "game/platform/MovieRewardKit.h"

namespace Adfurikun {

class ADFMovieReward {
public:
    static void initializeWithAppID(const char* appId);
    // Registers the listener; when a video is already prepared it hears prepareSuccess at once.
    static void setDelegate(const char* appId, ADFMovieRewardDelegate* delegate);
    static void detachDelegate(const char* appId);
    // True only when play() will show a video now.
    static bool isPrepared(const char* appId);
    static void play(const char* appId);
    static void dispose();

    // The kit's reports.
    static void notifyPrepareSuccess(const char* appId);
    static void notifyStartPlaying(const char* appId, const char* adNetworkName);
    static void notifyFinishedPlaying(const char* appId);
    static void notifyFailedPlaying(const char* appId);
    static void notifyAdClose(const char* appId);

    static MovieRewardKit& kit();
    // Null puts back the kit that never has a video and forgets every listener.
    static void installKit(std::unique_ptr<MovieRewardKit> kit);
    static ADFMovieRewardDelegate* delegateFor(const char* appId);

private:
    static std::map<std::string, ADFMovieRewardDelegate*, std::less<>>& listeners();
};

}  // namespace Adfurikun
