#include "host/android/jni/JniMovieRewardKit.h"

#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "game/platform/ADFMovieReward.h"
#include "host/android/jni/JavaClasses.h"
#include "host/android/jni/JniEnvironment.h"

using Adfurikun::ADFMovieReward;

namespace {

// The listener takes no lock: every report waits for the main thread.
void onMainThread(std::string appId, void (*notify)(const char*)) {
    engine::MainThreadQueue::instance().post(
        [appId = std::move(appId), notify] { notify(appId.c_str()); });
}

}  // namespace

void JniMovieRewardKit::initialize(const std::string& appId) {
    jni::callStaticVoid(java_classes::movie_reward, java_methods::movie_initialize, {appId});
}

bool JniMovieRewardKit::isPrepared(const std::string& appId) const {
    return jni::callStaticBoolean(java_classes::movie_reward, java_methods::movie_is_prepared,
                                  {appId}, false);
}

void JniMovieRewardKit::play(const std::string& appId) {
    jni::callStaticVoid(java_classes::movie_reward, java_methods::movie_play, {appId});
}

void JniMovieRewardKit::prepareSuccess(std::string appId) {
    onMainThread(std::move(appId), ADFMovieReward::notifyPrepareSuccess);
}

void JniMovieRewardKit::startPlaying(std::string appId, std::string adNetworkName) {
    engine::MainThreadQueue::instance().post(
        [appId = std::move(appId), adNetworkName = std::move(adNetworkName)] {
            ADFMovieReward::notifyStartPlaying(appId.c_str(), adNetworkName.c_str());
        });
}

void JniMovieRewardKit::finishedPlaying(std::string appId) {
    onMainThread(std::move(appId), ADFMovieReward::notifyFinishedPlaying);
}

void JniMovieRewardKit::failedPlaying(std::string appId) {
    onMainThread(std::move(appId), ADFMovieReward::notifyFailedPlaying);
}

void JniMovieRewardKit::adClose(std::string appId) {
    onMainThread(std::move(appId), ADFMovieReward::notifyAdClose);
}
