#include "host/android/jni/JniNativeHost.h"

#include "host/android/jni/JavaClasses.h"
#include "host/android/jni/JniEnvironment.h"

namespace {

// The running activity, as the host activity class hands it out; null when
// the class, rtnActivity or the activity itself is missing.
jni::LocalRef<jobject> runningActivity() {
    jni::MethodInfo info;
    if (!jni::getStaticMethodInfo(info, java_classes::host_activity,
                                  java_methods::rtn_activity.name,
                                  java_methods::rtn_activity.descriptor))
        return {};
    jobject activity = info.env->CallStaticObjectMethod(info.classRef.get(), info.method);
    if (jni::clearException(info.env)) return {};
    return jni::LocalRef<jobject>(info.env, activity);
}

// Finds an instance method of the host activity and the object to call it
// on; false when either is missing.
bool activityMethod(jni::MethodInfo& info, jni::LocalRef<jobject>& activity,
                    const JavaMethod& method) {
    activity = runningActivity();
    if (!activity) return false;
    return jni::getMethodInfo(info, java_classes::host_activity, method.name, method.descriptor);
}

}  // namespace

void JniNativeHost::openShare(const std::string& imagePath, const std::string& text) {
    jni::callStaticVoid(java_classes::support_library, java_methods::open_share, {imagePath, text});
}

bool JniNativeHost::checkSharePermission() {
    jni::MethodInfo info;
    jni::LocalRef<jobject> activity;
    if (!activityMethod(info, activity, java_methods::check_share_permission)) return false;
    jint answer = info.env->CallIntMethod(activity.get(), info.method);
    if (jni::clearException(info.env)) return false;
    return answer != 0;
}

void JniNativeHost::grantPermission() {
    jni::MethodInfo info;
    jni::LocalRef<jobject> activity;
    if (!activityMethod(info, activity, java_methods::grant_permission)) return;
    info.env->CallVoidMethod(activity.get(), info.method);
    jni::clearException(info.env);
}

void JniNativeHost::openReview() {
    jni::callStaticVoid(java_classes::support_library, java_methods::open_review);
}

void JniNativeHost::sendAnalyticsScreen(const std::string& screenName) {
    jni::callStaticVoid(java_classes::support_library, java_methods::send_analytics_screen,
                        {screenName});
}
