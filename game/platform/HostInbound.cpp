#include "game/platform/HostInbound.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "game/rules/SavedKeys.h"

namespace {

constexpr const char* kGrantTimerKey = "trigger";
constexpr float kGrantDelaySeconds = 1.0f;

void onMainThread(std::function<void()> job) {
    engine::MainThreadQueue::instance().post(std::move(job));
}

void dispatch(const char* event) {
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(event);
}

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

}  // namespace

namespace HostInbound {

void tokutencode(std::string code) {
    onMainThread([code = std::move(code)] {
        store().setBool(keys::tokuten_code_flg, true);
        store().setString(keys::tokuten_code, code);
        // A code the player typed survives a crash before the field looks at it.
        store().flush();
        dispatch(events::tokuten_get);
    });
}

void ongrantcheck() {
    onMainThread([] {
        auto* director = engine::Director::getInstance();
        engine::Scene* scene = director->getRunningScene();
        if (!scene) return;
        // Set to repeat once, yet unscheduled at its first firing: one share only.
        director->getScheduler().schedule(
            scene,
            [](float) {
                auto* d = engine::Director::getInstance();
                if (engine::Scene* running = d->getRunningScene())
                    d->getScheduler().unschedule(running, kGrantTimerKey);
                dispatch(events::proc_share);
            },
            kGrantTimerKey, kGrantDelaySeconds, 1, 0.0f);
    });
}

void storeresult() {
    onMainThread([] { dispatch(events::store_result); });
}

void setbuy() {
    onMainThread([] { store().setBool(keys::shop_item_buy, true); });
}

void videoCompleted() {
    onMainThread([] {
        if (!store().getBool(keys::here_check, false)) return;
        store().setBool(keys::here_check, false);
        store().flush();
        dispatch(events::unity_ads_video_completed);
    });
}

void snsResult() {
    onMainThread([] { dispatch(events::sns_share_result); });
}

void snsResultTxt() {
    onMainThread([] { dispatch(events::sns_share_result_txt); });
}

}  // namespace HostInbound
