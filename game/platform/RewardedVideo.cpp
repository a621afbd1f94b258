// The battlefield as the rewarded-video kit's listener: the field stands still
// while a video plays, and the prize the player accepted the video for is
// handed out a second after the video's window closes, once, and only when
// the video ran to its end. A video that failed, or a window closed before
// the end, loses the prize like a declined offer.
#include "game/platform/RewardedVideo.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/platform/ADFMovieReward.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/Battlefield.h"

namespace RewardedVideo {

namespace {

constexpr const char* kTriggerKey = "trigger";
constexpr float kTriggerDelay = 1.0f;

void resumeField() {
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();
}

std::string& installedAppId() {
    static std::string id;
    return id;
}

}  // namespace

void startPlaying() {
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    director->stopAnimation();
}

void finishedPlaying(Battlefield& scene) {
    resumeField();
    if (scene.videoPrizePending) scene.videoWatched = true;
}

void failedPlaying(Battlefield& scene) {
    resumeField();
    scene.videoWatched = false;
}

void adClose(Battlefield& scene) {
    engine::AudioEngine::instance().resumeBackgroundMusic();
    // The timer goes with the field's layer: the field outlives it.
    scene.layer().scheduleOnce(
        [&scene](float) {
            if (!scene.videoPrizePending) return;
            scene.videoPrizePending = false;
            if (!scene.videoWatched) {
                scene.dropItemPrize();
                return;
            }
            scene.videoWatched = false;
            engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(
                events::trigger_item_func);
        },
        kTriggerDelay, kTriggerKey);
}

void setAppId(std::string appId) { installedAppId() = std::move(appId); }

const std::string& appId() { return installedAppId(); }

bool ready() { return !appId().empty() && Adfurikun::ADFMovieReward::isPrepared(appId().c_str()); }

void play(Battlefield& scene) {
    scene.videoPrizePending = true;
    scene.videoWatched = false;
    Adfurikun::ADFMovieReward::play(appId().c_str());
    engine::AudioEngine::instance().pauseBackgroundMusic();
}

}  // namespace RewardedVideo
