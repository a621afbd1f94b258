#include "host/android/jni/JniBannerAds.h"

#include "host/android/jni/JavaClasses.h"
#include "host/android/jni/JniEnvironment.h"

void JniBannerAds::initialize() {
    jni::callStaticVoid(java_classes::banner_service, java_methods::banner_initialize);
}

void JniBannerAds::cache(const std::string& placement) {
    jni::callStaticVoid(java_classes::banner_service, java_methods::banner_cache, {placement});
}

void JniBannerAds::show(const std::string& placement) {
    jni::callStaticVoid(java_classes::banner_service, java_methods::banner_show, {placement});
}
