// The Java VM loads the library: the bridge keeps the VM and the host's
// class loader, and the game's outbound calls go to the Java side from now on.
#include <jni.h>

#include <memory>

#include "game/platform/NativeSupport.h"
#include "host/android/jni/JavaClasses.h"
#include "host/android/jni/JniEnvironment.h"
#include "host/android/jni/JniNativeHost.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    jni::setJavaVM(vm, env, java_classes::host_activity);
    // Loaded before the game's main thread starts, so no call is under way.
    NativeSupport::installHost(std::make_unique<JniNativeHost>());
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    NativeSupport::installHost(nullptr);
    jni::forgetJavaVM();
}
