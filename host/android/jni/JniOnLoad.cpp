// The Java VM loads the library: the bridge keeps the VM and the host's
// class loader, and the game's outbound calls and its services go to the
// Java side from now on.
#include <jni.h>

#include <memory>

#include "game/platform/ADFMovieReward.h"
#include "game/platform/BannerAdService.h"
#include "game/platform/NativeSupport.h"
#include "game/platform/PurchaseService.h"
#include "host/android/jni/JavaClasses.h"
#include "host/android/jni/JniBannerAds.h"
#include "host/android/jni/JniEnvironment.h"
#include "host/android/jni/JniMovieRewardKit.h"
#include "host/android/jni/JniNativeHost.h"
#include "host/android/jni/JniPurchaseService.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // Here, on the thread that loads the library, the app's class loader is
    // at hand; the game's main thread is attached from native code later and
    // would only see the system's classes.
    jni::setJavaVM(vm, env,
                   {java_classes::host_activity, java_classes::app_activity,
                    java_classes::support_library, java_classes::purchase_service,
                    java_classes::movie_reward, java_classes::banner_service});
    // Loaded before the game's main thread starts, so no call is under way.
    NativeSupport::installHost(std::make_unique<JniNativeHost>());
    PurchaseService::install(std::make_unique<JniPurchaseService>());
    Adfurikun::ADFMovieReward::installKit(std::make_unique<JniMovieRewardKit>());
    BannerAdService::install(std::make_unique<JniBannerAds>());
    return JNI_VERSION_1_6;
}
