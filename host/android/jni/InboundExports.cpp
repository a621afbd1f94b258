// The native methods the Java side calls, under their JNI names. The host
// calls them on its own threads; each hands its argument to HostInbound,
// which carries the work onto the game's main thread.
#include <jni.h>

#include "game/platform/HostInbound.h"
#include "host/android/jni/JavaClasses.h"
#include "host/android/jni/JniEnvironment.h"

extern "C" {

// --- the engine's default host activity ---

JNIEXPORT void JNICALL KK_HOST_ACTIVITY_NATIVE(tokutencode)(JNIEnv* env, jobject, jstring code) {
    HostInbound::tokutencode(jni::toUtf8(env, code));
}

JNIEXPORT void JNICALL KK_HOST_ACTIVITY_NATIVE(ongrantcheck)(JNIEnv*, jobject) {
    HostInbound::ongrantcheck();
}

// --- the app's own activity ---

JNIEXPORT void JNICALL Java_com_tavrilon_lumbrake_AppActivity_storeresult(JNIEnv*, jobject) {
    HostInbound::storeresult();
}

JNIEXPORT void JNICALL Java_com_tavrilon_lumbrake_AppActivity_setbuy(JNIEnv*, jobject) {
    HostInbound::setbuy();
}

JNIEXPORT void JNICALL Java_com_tavrilon_lumbrake_AppActivity_unityconversion(JNIEnv*, jobject) {
    HostInbound::videoCompleted();
}

JNIEXPORT void JNICALL Java_com_tavrilon_lumbrake_AppActivity_interclose(JNIEnv*, jobject) {
    HostInbound::videoCompleted();
}

JNIEXPORT void JNICALL Java_com_tavrilon_lumbrake_AppActivity_drawanswer(JNIEnv*, jobject) {
    HostInbound::videoCompleted();
}

// --- the maker's support library ---

JNIEXPORT void JNICALL Java_jp_tavrilon_library_NativeSupport_onShareResult(JNIEnv*, jobject) {
    HostInbound::videoCompleted();
}

JNIEXPORT void JNICALL Java_jp_tavrilon_library_NativeSupport_onSnsResult(JNIEnv*, jobject) {
    HostInbound::snsResult();
}

JNIEXPORT void JNICALL Java_jp_tavrilon_library_NativeSupport_onSnsResultTxt(JNIEnv*, jobject) {
    HostInbound::snsResultTxt();
}

}  // extern "C"
