// Test-only native methods of kk.jnitest.GameProbe, in a library of their own
// beside the game library (they use its engine and bridge, so there is one
// store, one main thread queue and one Director). The test's Java main thread
// plays the game's main thread.
#include <jni.h>

#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "game/menus/PackPurchases.h"
#include "game/platform/ADFMovieReward.h"
#include "game/platform/BannerAdService.h"
#include "game/platform/NativeSupport.h"
#include "game/platform/PurchaseService.h"
#include "game/rules/SavedKeys.h"
#include "game/ui/TopBarLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The events the bridge raises.
constexpr const char* kBridgeEvents[] = {
    events::tokuten_get,      events::proc_share,           events::store_result,
    events::sns_share_result, events::sns_share_result_txt, events::unity_ads_video_completed,
};

std::vector<std::string> heardEvents;
std::string dataFolder;

// Hears the rewarded-video kit as the game scene does: a playing video stops
// the drawing loop, its end starts it again. Each report is heard as an event
// "video.<report>(<arguments>)".
class VideoListener : public Adfurikun::ADFMovieRewardDelegate {
public:
    void prepareSuccess(const char* appId) override { heard("prepareSuccess", appId); }
    void startPlaying(const char* appId, const char* adNetworkName) override {
        heard("startPlaying", std::string(appId) + "|" + adNetworkName);
        engine::Director::getInstance()->stopAnimation();
    }
    void finishedPlaying(const char* appId) override {
        heard("finishedPlaying", appId);
        engine::Director::getInstance()->startAnimation();
    }
    void failedPlaying(const char* appId) override {
        heard("failedPlaying", appId);
        engine::Director::getInstance()->startAnimation();
    }
    void adClose(const char* appId) override { heard("adClose", appId); }

private:
    static void heard(const char* report, const std::string& arguments) {
        heardEvents.push_back(std::string("video.") + report + "(" + arguments + ")");
    }
};

VideoListener videoListener;

std::string fromBytes(JNIEnv* env, jbyteArray bytes) {
    if (!bytes) return {};
    std::string text(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                            reinterpret_cast<jbyte*>(text.data()));
    return text;
}

jbyteArray toBytes(JNIEnv* env, const std::string& text) {
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                            reinterpret_cast<const jbyte*>(text.data()));
    return bytes;
}

// Key names, products and app identifiers are plain ASCII here, so JNI's own
// conversion serves.
std::string plainText(JNIEnv* env, jstring key) {
    const char* chars = env->GetStringUTFChars(key, nullptr);
    std::string name(chars);
    env->ReleaseStringUTFChars(key, chars);
    return name;
}

std::string dump(const engine::KeyValueStore& store) {
    std::string out;
    for (const auto& [key, value] : store.values()) {
        out += key + "=";
        if (auto* b = std::get_if<bool>(&value)) out += std::string("b:") + (*b ? "true" : "false");
        if (auto* i = std::get_if<int32_t>(&value)) out += "i:" + std::to_string(*i);
        if (auto* d = std::get_if<double>(&value)) out += "d:" + std::to_string(*d);
        if (auto* s = std::get_if<std::string>(&value)) out += "s:" + *s;
        out += "\n";
    }
    return out;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_start(JNIEnv* env, jclass, jstring folder) {
    dataFolder = plainText(env, folder);
    engine::Director::destroyInstance();
    engine::MainThreadQueue::instance().clear();
    auto store = std::make_unique<engine::KeyValueStore>(dataFolder);
    store->load();
    engine::KeyValueStore::installShared(std::move(store));
    auto* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    director->mainLoop(kFrame);
    for (const char* event : kBridgeEvents)
        director->getEventDispatcher().addCustomEventListener(
            event, [event](engine::EventCustom*) { heardEvents.emplace_back(event); });
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_stop(JNIEnv*, jclass) {
    // What a process keeps in memory goes with it.
    TopBarLayer::destroyInstance();
    PackPurchases::reset();
    engine::Director::destroyInstance();
    engine::MainThreadQueue::instance().clear();
    engine::KeyValueStore::installShared(std::make_unique<engine::KeyValueStore>());
    heardEvents.clear();
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_stepFrames(JNIEnv*, jclass, jint frames) {
    for (jint i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame);
}

JNIEXPORT jobjectArray JNICALL Java_kk_jnitest_GameProbe_takeEvents(JNIEnv* env, jclass) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray heard =
        env->NewObjectArray(static_cast<jsize>(heardEvents.size()), stringClass, nullptr);
    for (size_t i = 0; i < heardEvents.size(); ++i) {
        jstring name = env->NewStringUTF(heardEvents[i].c_str());
        env->SetObjectArrayElement(heard, static_cast<jsize>(i), name);
        env->DeleteLocalRef(name);
    }
    env->DeleteLocalRef(stringClass);
    heardEvents.clear();
    return heard;
}

JNIEXPORT jbyteArray JNICALL Java_kk_jnitest_GameProbe_storeDump(JNIEnv* env, jclass,
                                                                 jboolean onDisk) {
    if (!onDisk) return toBytes(env, dump(engine::KeyValueStore::shared()));
    engine::KeyValueStore disk(dataFolder);
    disk.load();
    return toBytes(env, dump(disk));
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_setBoolAndFlush(JNIEnv* env, jclass, jstring key,
                                                                 jboolean value) {
    auto& store = engine::KeyValueStore::shared();
    store.setBool(plainText(env, key), value);
    store.flush();
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_setStringAndFlush(JNIEnv* env, jclass, jstring key,
                                                                   jbyteArray value) {
    auto& store = engine::KeyValueStore::shared();
    store.setString(plainText(env, key), fromBytes(env, value));
    store.flush();
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_openShare(JNIEnv* env, jclass, jbyteArray path,
                                                           jbyteArray text) {
    NativeSupport::getInstance()->openShare(fromBytes(env, path), fromBytes(env, text));
}

JNIEXPORT jboolean JNICALL Java_kk_jnitest_GameProbe_checkSharePermission(JNIEnv*, jclass) {
    return NativeSupport::getInstance()->checkSharePermission() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_grantPermission(JNIEnv*, jclass) {
    NativeSupport::getInstance()->grantPermission();
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_openReview(JNIEnv*, jclass) {
    NativeSupport::getInstance()->openReview();
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_sendAnalyticsScreen(JNIEnv* env, jclass,
                                                                     jbyteArray name) {
    NativeSupport::getInstance()->sendAnalyticsScreen(fromBytes(env, name));
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_openReviewFromNativeThread(JNIEnv*, jclass) {
    std::thread([] { NativeSupport::getInstance()->openReview(); }).join();
}

// --- the services ---

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_launchPurchases(JNIEnv*, jclass) {
    PackPurchases::install();
    PurchaseService::shared().initialize();
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_buy(JNIEnv* env, jclass, jstring product) {
    PackPurchases::request(PackPurchases::packOf(plainText(env, product)));
}

JNIEXPORT jboolean JNICALL Java_kk_jnitest_GameProbe_isAwaited(JNIEnv* env, jclass,
                                                               jstring product) {
    return PackPurchases::isAwaited(PackPurchases::packOf(plainText(env, product))) ? JNI_TRUE
                                                                                  : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_initializeVideos(JNIEnv* env, jclass,
                                                                  jstring appId) {
    Adfurikun::ADFMovieReward::initializeWithAppID(plainText(env, appId).c_str());
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_listenToVideos(JNIEnv* env, jclass,
                                                                jstring appId) {
    Adfurikun::ADFMovieReward::setDelegate(plainText(env, appId).c_str(), &videoListener);
}

JNIEXPORT jboolean JNICALL Java_kk_jnitest_GameProbe_isVideoPrepared(JNIEnv* env, jclass,
                                                                     jstring appId) {
    return Adfurikun::ADFMovieReward::isPrepared(plainText(env, appId).c_str()) ? JNI_TRUE
                                                                              : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_playVideo(JNIEnv* env, jclass, jstring appId) {
    Adfurikun::ADFMovieReward::play(plainText(env, appId).c_str());
}

JNIEXPORT jboolean JNICALL Java_kk_jnitest_GameProbe_isDrawing(JNIEnv*, jclass) {
    return engine::Director::getInstance()->isAnimating() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_launchBanners(JNIEnv* env, jclass,
                                                               jstring placement) {
    BannerAdService::shared().initialize();
    BannerAdService::shared().cache(plainText(env, placement));
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_showBanner(JNIEnv* env, jclass,
                                                            jstring placement) {
    BannerAdService::shared().show(plainText(env, placement));
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_showBannerFromNativeThread(JNIEnv* env, jclass,
                                                                            jstring placement) {
    std::thread([name = plainText(env, placement)] { BannerAdService::shared().show(name); })
        .join();
}

}  // extern "C"
