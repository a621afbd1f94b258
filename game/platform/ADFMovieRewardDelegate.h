// The rewarded-video kit's listener: the game scene implements it. Every
// notification names the app identifier it belongs to, as zero-terminated
// text, on the main thread.
#pragma once

namespace Adfurikun {

class ADFMovieRewardDelegate {
public:
    virtual ~ADFMovieRewardDelegate() = default;

    virtual void prepareSuccess(const char* appId) = 0;
    virtual void startPlaying(const char* appId, const char* adNetworkName) = 0;
    virtual void finishedPlaying(const char* appId) = 0;
    virtual void failedPlaying(const char* appId) = 0;
    // The video window has closed.
    virtual void adClose(const char* appId) = 0;
};

}  // namespace Adfurikun
