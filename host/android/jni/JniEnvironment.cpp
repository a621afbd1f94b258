#include "host/android/jni/JniEnvironment.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <vector>

#include "host/android/jni/JavaText.h"

namespace jni {
namespace {

std::atomic<JavaVM*> javaVM{nullptr};
// The app's class loader and its loadClass, kept from JNI_OnLoad.
jobject classLoader = nullptr;
jmethodID loadClassMethod = nullptr;

// Detaches, when its thread ends, a thread that currentEnv attached.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

// The app's classes found at load time, by class path; written only then.
std::map<std::string, jclass, std::less<>>& keptClasses() {
    static std::map<std::string, jclass, std::less<>> classes;
    return classes;
}

void keepClassLoader(JNIEnv* env, jclass anchor) {
    LocalRef<jclass> classClass(env, env->GetObjectClass(anchor));
    jmethodID getClassLoader =
        env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (clearException(env) || !getClassLoader) return;
    LocalRef<jobject> loader(env, env->CallObjectMethod(anchor, getClassLoader));
    if (clearException(env) || !loader) return;
    LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    if (clearException(env) || !loaderClass) return;
    loadClassMethod =
        env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (clearException(env) || !loadClassMethod) return;
    classLoader = env->NewGlobalRef(loader.get());
}

void keepAppClasses(JNIEnv* env, std::initializer_list<const char*> appClasses) {
    for (const char* classPath : appClasses) {
        if (keptClasses().count(classPath)) continue;
        LocalRef<jclass> found(env, env->FindClass(classPath));
        if (clearException(env) || !found) continue;
        if (!classLoader) keepClassLoader(env, found.get());
        keptClasses()[classPath] = static_cast<jclass>(env->NewGlobalRef(found.get()));
    }
}

LocalRef<jclass> loadThroughAppLoader(JNIEnv* env, const char* classPath) {
    if (!classLoader) return {};
    std::string binaryName(classPath);
    std::replace(binaryName.begin(), binaryName.end(), '/', '.');
    LocalRef<jstring> name = newString(env, binaryName);
    if (!name) return {};
    auto found =
        static_cast<jclass>(env->CallObjectMethod(classLoader, loadClassMethod, name.get()));
    if (clearException(env)) return {};
    return LocalRef<jclass>(env, found);
}

bool getInfo(MethodInfo& info, const char* classPath, const char* name, const char* signature,
             bool isStatic) {
    JNIEnv* env = currentEnv();
    if (!env) return false;
    LocalRef<jclass> found = findClass(env, classPath);
    if (!found) return false;
    jmethodID method = isStatic ? env->GetStaticMethodID(found.get(), name, signature)
                                : env->GetMethodID(found.get(), name, signature);
    if (clearException(env) || !method) return false;
    info.env = env;
    info.classRef = std::move(found);
    info.method = method;
    return true;
}

// The strings of a call as Java strings, held until the call is done.
struct StringArguments {
    std::vector<LocalRef<jstring>> strings;
    std::vector<jvalue> values;

    bool make(JNIEnv* env, std::initializer_list<std::string_view> texts) {
        for (std::string_view text : texts) {
            LocalRef<jstring> made = newString(env, text);
            if (!made) return false;
            jvalue value;
            value.l = made.get();
            values.push_back(value);
            strings.push_back(std::move(made));
        }
        return true;
    }
};

}  // namespace

bool callStaticVoid(const char* classPath, const JavaMethod& method,
                    std::initializer_list<std::string_view> texts) {
    MethodInfo info;
    if (!getStaticMethodInfo(info, classPath, method.name, method.descriptor)) return false;
    StringArguments arguments;
    if (!arguments.make(info.env, texts)) return false;
    info.env->CallStaticVoidMethodA(info.classRef.get(), info.method, arguments.values.data());
    return !clearException(info.env);
}

bool callStaticBoolean(const char* classPath, const JavaMethod& method,
                       std::initializer_list<std::string_view> texts, bool fallback) {
    MethodInfo info;
    if (!getStaticMethodInfo(info, classPath, method.name, method.descriptor)) return fallback;
    StringArguments arguments;
    if (!arguments.make(info.env, texts)) return fallback;
    jboolean answer =
        info.env->CallStaticBooleanMethodA(info.classRef.get(), info.method, arguments.values.data());
    if (clearException(info.env)) return fallback;
    return answer == JNI_TRUE;
}

void setJavaVM(JavaVM* vm, JNIEnv* loadingEnv, std::initializer_list<const char*> appClasses) {
    javaVM.store(vm);
    if (loadingEnv) keepAppClasses(loadingEnv, appClasses);
}

JNIEnv* currentEnv() {
    JavaVM* vm = javaVM.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    attachedThread.vm = vm;
    return env;
}

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

LocalRef<jclass> findClass(JNIEnv* env, const char* classPath) {
    auto kept = keptClasses().find(classPath);
    if (kept != keptClasses().end())
        return LocalRef<jclass>(env, static_cast<jclass>(env->NewLocalRef(kept->second)));
    if (LocalRef<jclass> found = loadThroughAppLoader(env, classPath)) return found;
    LocalRef<jclass> found(env, env->FindClass(classPath));
    if (clearException(env)) return {};
    return found;
}

bool getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* name,
                         const char* signature) {
    return getInfo(info, classPath, name, signature, true);
}

bool getMethodInfo(MethodInfo& info, const char* classPath, const char* name,
                   const char* signature) {
    return getInfo(info, classPath, name, signature, false);
}

LocalRef<jstring> newString(JNIEnv* env, std::string_view utf8) {
    std::u16string units = java_text::toUtf16(utf8);
    static_assert(sizeof(char16_t) == sizeof(jchar));
    jstring made = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                  static_cast<jsize>(units.size()));
    if (clearException(env)) return {};
    return LocalRef<jstring>(env, made);
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearException(env)) return {};
    return java_text::toUtf8(units);
}

}  // namespace jni
