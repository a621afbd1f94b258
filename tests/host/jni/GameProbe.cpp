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
#include "game/platform/NativeSupport.h"
#include "game/rules/SavedKeys.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The events the bridge raises.
constexpr const char* kBridgeEvents[] = {
    events::tokuten_get,      events::proc_share,           events::store_result,
    events::sns_share_result, events::sns_share_result_txt, events::unity_ads_video_completed,
};

std::vector<std::string> heardEvents;
std::string dataFolder;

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

// Key names are plain ASCII here, so JNI's own conversion serves.
std::string keyName(JNIEnv* env, jstring key) {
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
    dataFolder = keyName(env, folder);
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
    store.setBool(keyName(env, key), value);
    store.flush();
}

JNIEXPORT void JNICALL Java_kk_jnitest_GameProbe_setStringAndFlush(JNIEnv* env, jclass, jstring key,
                                                                   jbyteArray value) {
    auto& store = engine::KeyValueStore::shared();
    store.setString(keyName(env, key), fromBytes(env, value));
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

}  // extern "C"
