#include "host/android/jni/JniNativeHost.h"

#include "host/android/jni/JavaClasses.h"
#include "host/android/jni/JniEnvironment.h"

namespace {

constexpr const char* kVoid = "()V";
constexpr const char* kInt = "()I";
constexpr const char* kOneString = "(Ljava/lang/String;)V";
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";

// The running activity, as the host activity class hands it out; null when
// the class, rtnActivity or the activity itself is missing.
jni::LocalRef<jobject> runningActivity() {
    jni::MethodInfo info;
    if (!jni::getStaticMethodInfo(info, java_classes::host_activity, "rtnActivity",
                                  "()Ljava/lang/Object;"))
        return {};
    jobject activity = info.env->CallStaticObjectMethod(info.classRef.get(), info.method);
    if (jni::clearException(info.env)) return {};
    return jni::LocalRef<jobject>(info.env, activity);
}

// Finds an instance method of the host activity and the object to call it
// on; false when either is missing.
bool activityMethod(jni::MethodInfo& info, jni::LocalRef<jobject>& activity, const char* name,
                    const char* signature) {
    activity = runningActivity();
    if (!activity) return false;
    return jni::getMethodInfo(info, java_classes::host_activity, name, signature);
}

}  // namespace

void JniNativeHost::openShare(const std::string& imagePath, const std::string& text) {
    jni::MethodInfo info;
    if (!jni::getStaticMethodInfo(info, java_classes::support_library, "openShare", kTwoStrings))
        return;
    jni::LocalRef<jstring> javaPath = jni::newString(info.env, imagePath);
    jni::LocalRef<jstring> javaText = jni::newString(info.env, text);
    if (!javaPath || !javaText) return;
    info.env->CallStaticVoidMethod(info.classRef.get(), info.method, javaPath.get(),
                                   javaText.get());
    jni::clearException(info.env);
}

bool JniNativeHost::checkSharePermission() {
    jni::MethodInfo info;
    jni::LocalRef<jobject> activity;
    if (!activityMethod(info, activity, "checkSharePermission", kInt)) return false;
    jint answer = info.env->CallIntMethod(activity.get(), info.method);
    if (jni::clearException(info.env)) return false;
    return answer != 0;
}

void JniNativeHost::grantPermission() {
    jni::MethodInfo info;
    jni::LocalRef<jobject> activity;
    if (!activityMethod(info, activity, "grantPermission", kVoid)) return;
    info.env->CallVoidMethod(activity.get(), info.method);
    jni::clearException(info.env);
}

void JniNativeHost::openReview() {
    jni::MethodInfo info;
    if (!jni::getStaticMethodInfo(info, java_classes::support_library, "openReview", kVoid)) return;
    info.env->CallStaticVoidMethod(info.classRef.get(), info.method);
    jni::clearException(info.env);
}

void JniNativeHost::sendAnalyticsScreen(const std::string& screenName) {
    jni::MethodInfo info;
    if (!jni::getStaticMethodInfo(info, java_classes::support_library, "sendAnalyticsScreen",
                                  kOneString))
        return;
    jni::LocalRef<jstring> javaName = jni::newString(info.env, screenName);
    if (!javaName) return;
    info.env->CallStaticVoidMethod(info.classRef.get(), info.method, javaName.get());
    jni::clearException(info.env);
}
