// The natives of the app's service classes, under their JNI names (static
// natives: the class comes second). The Java side calls them on its own
// threads; each only hands its arguments to the service, which carries the
// work onto the game's main thread.
#include <jni.h>

#include "host/android/jni/JavaClasses.h"
#include "host/android/jni/JniEnvironment.h"
#include "host/android/jni/JniMovieRewardKit.h"
#include "host/android/jni/JniPurchaseService.h"

extern "C" {

// --- the purchase service ---

JNIEXPORT void JNICALL KK_PURCHASE_SERVICE_NATIVE(nativePurchaseSucceeded)(JNIEnv* env, jclass,
                                                                          jstring storeProductId,
                                                                          jstring token) {
    JniPurchaseService::succeeded(jni::toUtf8(env, storeProductId), jni::toUtf8(env, token));
}

JNIEXPORT void JNICALL KK_PURCHASE_SERVICE_NATIVE(nativePurchaseFailed)(JNIEnv* env, jclass,
                                                                       jstring storeProductId,
                                                                       jstring message) {
    JniPurchaseService::failed(jni::toUtf8(env, storeProductId), jni::toUtf8(env, message));
}

JNIEXPORT void JNICALL KK_PURCHASE_SERVICE_NATIVE(nativePurchaseCancelled)(JNIEnv* env, jclass,
                                                                          jstring storeProductId) {
    JniPurchaseService::cancelled(jni::toUtf8(env, storeProductId));
}

// --- the rewarded-video kit ---

JNIEXPORT void JNICALL KK_MOVIE_REWARD_NATIVE(nativePrepareSuccess)(JNIEnv* env, jclass,
                                                                   jstring appId) {
    JniMovieRewardKit::prepareSuccess(jni::toUtf8(env, appId));
}

JNIEXPORT void JNICALL KK_MOVIE_REWARD_NATIVE(nativeStartPlaying)(JNIEnv* env, jclass,
                                                                 jstring appId,
                                                                 jstring adNetworkName) {
    JniMovieRewardKit::startPlaying(jni::toUtf8(env, appId), jni::toUtf8(env, adNetworkName));
}

JNIEXPORT void JNICALL KK_MOVIE_REWARD_NATIVE(nativeFinishedPlaying)(JNIEnv* env, jclass,
                                                                    jstring appId) {
    JniMovieRewardKit::finishedPlaying(jni::toUtf8(env, appId));
}

JNIEXPORT void JNICALL KK_MOVIE_REWARD_NATIVE(nativeFailedPlaying)(JNIEnv* env, jclass,
                                                                  jstring appId) {
    JniMovieRewardKit::failedPlaying(jni::toUtf8(env, appId));
}

JNIEXPORT void JNICALL KK_MOVIE_REWARD_NATIVE(nativeAdClose)(JNIEnv* env, jclass, jstring appId) {
    JniMovieRewardKit::adClose(jni::toUtf8(env, appId));
}

}  // extern "C"
