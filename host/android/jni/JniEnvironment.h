// JniEnvironment: our small helper over the Java Native Interface. It keeps
// the Java VM the library was loaded into, attaches a calling thread that the
// VM does not know (and detaches it when the thread ends), finds classes and
// methods with any Java exception cleared, converts strings, and holds local
// references so that each is deleted when the call is done.
#pragma once

#include <jni.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "host/android/jni/JavaClasses.h"

namespace jni {

// A local reference deleted when it goes out of scope.
template <typename T>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    LocalRef(LocalRef&& other) noexcept
        : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            env_ = other.env_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef() { reset(); }

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    void reset() {
        if (ref_) env_->DeleteLocalRef(ref_);
        ref_ = nullptr;
    }

private:
    JNIEnv* env_ = nullptr;
    T ref_ = nullptr;
};

// A method found on a class, with the environment of the calling thread.
struct MethodInfo {
    JNIEnv* env = nullptr;
    LocalRef<jclass> classRef;
    jmethodID method = nullptr;
};

// Called from JNI_OnLoad, where the app's class loader is at hand: keeps the
// VM, a global reference to each of the app's classes found, and the class
// loader of the first, since a thread attached from native code later sees
// only the system's classes. findClass looks in the same order.
void setJavaVM(JavaVM* vm, JNIEnv* loadingEnv, std::initializer_list<const char*> appClasses);
// The calling thread's environment, attaching the thread if needed; null
// when the library was not loaded by a VM.
JNIEnv* currentEnv();

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env);
// Null (with the exception cleared) when the class cannot be found.
LocalRef<jclass> findClass(JNIEnv* env, const char* classPath);
// False when the class or the method cannot be found.
bool getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* name,
                         const char* signature);
bool getMethodInfo(MethodInfo& info, const char* classPath, const char* name,
                   const char* signature);

// Calls a static method whose arguments are all strings, with a Java
// exception cleared; false when the class or method is missing, a string
// cannot be made or the method threw.
bool callStaticVoid(const char* classPath, const JavaMethod& method,
                    std::initializer_list<std::string_view> texts = {});
// The answer of a static boolean method of strings; fallback as above.
bool callStaticBoolean(const char* classPath, const JavaMethod& method,
                       std::initializer_list<std::string_view> texts, bool fallback);

LocalRef<jstring> newString(JNIEnv* env, std::string_view utf8);
// Empty for a null string.
std::string toUtf8(JNIEnv* env, jstring text);

}  // namespace jni
