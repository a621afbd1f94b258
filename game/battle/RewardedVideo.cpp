// The game scene as the rewarded-video kit's listener: the field stands still
// while a video plays, and the prize the player accepted the video for is
// handed out a second after the video's window closes, once, and only when
// the video ran to its end. A video that failed, or a window closed before
// the end, loses the prize like a declined offer.
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "game/battle/GameScene.h"
#include "game/rules/SavedKeys.h"

namespace {

constexpr const char* kTriggerKey = "trigger";
constexpr float kTriggerDelay = 1.0f;

void resumeField() {
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();
}

}  // namespace

void GameScene::startPlaying(const char*, const char*) {
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    director->stopAnimation();
}

void GameScene::finishedPlaying(const char*) {
    resumeField();
    if (videoPrizePending) videoWatched = true;
}

void GameScene::failedPlaying(const char*) {
    resumeField();
    videoWatched = false;
}

void GameScene::adClose(const char*) {
    engine::AudioEngine::instance().resumeBackgroundMusic();
    scheduleOnce(
        [this](float) {
            if (!videoPrizePending) return;
            videoPrizePending = false;
            if (!videoWatched) {
                dropItemPrize();
                return;
            }
            videoWatched = false;
            engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(
                events::trigger_item_func);
        },
        kTriggerDelay, kTriggerKey);
}
