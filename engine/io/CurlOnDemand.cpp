// The libcurl functions the HTTP client calls, loaded from the shared
// library the first time one of them is called instead of by the program
// loader at every start: the game speaks HTTP only to redeem a promo code,
// and libcurl brings two dozen libraries of its own (TLS, Kerberos, LDAP,
// SSH) to map and relocate. Built where the build says so (KK_CURL_ON_DEMAND);
// elsewhere the client links libcurl itself. Without the library, calls fail
// as libcurl's own do (null handles, CURLE_FAILED_INIT), so a request is
// answered with an error and nothing else changes.
#define CURL_DISABLE_TYPECHECK  // the wrappers below are the functions themselves
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

// The library's name as the system's loader knows it (its soname).
constexpr const char* kLibrary = "libcurl.so.4";

struct Curl {
    CURLcode (*global_init)(long);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned, int, int*);
    CURLMcode (*multi_wakeup)(CURLM*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLMcode (*multi_cleanup)(CURLM*);
    bool loaded = false;
};

template <class Fn>
bool bind(void* library, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(dlsym(library, name));
    return fn != nullptr;
}

const Curl& curl() {
    static Curl api{};
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            std::fprintf(stderr, "HTTP: %s cannot be loaded: %s\n", kLibrary, dlerror());
            return;
        }
        api.loaded = bind(library, "curl_global_init", api.global_init) &&
                     bind(library, "curl_easy_init", api.easy_init) &&
                     bind(library, "curl_easy_cleanup", api.easy_cleanup) &&
                     bind(library, "curl_easy_setopt", api.easy_setopt) &&
                     bind(library, "curl_easy_getinfo", api.easy_getinfo) &&
                     bind(library, "curl_easy_strerror", api.easy_strerror) &&
                     bind(library, "curl_slist_append", api.slist_append) &&
                     bind(library, "curl_slist_free_all", api.slist_free_all) &&
                     bind(library, "curl_multi_init", api.multi_init) &&
                     bind(library, "curl_multi_add_handle", api.multi_add_handle) &&
                     bind(library, "curl_multi_remove_handle", api.multi_remove_handle) &&
                     bind(library, "curl_multi_perform", api.multi_perform) &&
                     bind(library, "curl_multi_poll", api.multi_poll) &&
                     bind(library, "curl_multi_wakeup", api.multi_wakeup) &&
                     bind(library, "curl_multi_info_read", api.multi_info_read) &&
                     bind(library, "curl_multi_cleanup", api.multi_cleanup);
        if (!api.loaded)
            std::fprintf(stderr, "HTTP: %s lacks a function the game calls\n", kLibrary);
        // Kept loaded to the end: its handles may live as long as the process.
    });
    return api;
}

}  // namespace

CURLcode curl_global_init(long flags) {
    return curl().loaded ? curl().global_init(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() { return curl().loaded ? curl().easy_init() : nullptr; }

void curl_easy_cleanup(CURL* handle) {
    if (handle && curl().loaded) curl().easy_cleanup(handle);
}

// libcurl's own signatures end their fixed arguments with an enum, which a
// compiler may warn about before va_start; these enums are int-sized.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wvarargs"
#endif

// The option's number says the type of its value: pass it on as that type.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    if (!curl().loaded) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = curl().easy_setopt(handle, option, va_arg(args, long));
    } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
        result = curl().easy_setopt(handle, option, va_arg(args, void*));
    } else if (option < CURLOPTTYPE_OFF_T) {
        using Callback = void (*)();
        result = curl().easy_setopt(handle, option, va_arg(args, Callback));
    } else if (option < CURLOPTTYPE_BLOB) {
        result = curl().easy_setopt(handle, option, va_arg(args, curl_off_t));
    } else {
        result = curl().easy_setopt(handle, option, va_arg(args, void*));
    }
    va_end(args);
    return result;
}

// Every kind of information is given back through a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    if (!curl().loaded) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    CURLcode result = curl().easy_getinfo(handle, info, va_arg(args, void*));
    va_end(args);
    return result;
}

const char* curl_easy_strerror(CURLcode code) {
    return curl().loaded ? curl().easy_strerror(code) : "libcurl is not available";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    return curl().loaded ? curl().slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (list && curl().loaded) curl().slist_free_all(list);
}

CURLM* curl_multi_init() { return curl().loaded ? curl().multi_init() : nullptr; }

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle) {
    return curl().loaded ? curl().multi_add_handle(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle) {
    return curl().loaded ? curl().multi_remove_handle(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    return curl().loaded ? curl().multi_perform(multi, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd* extra, unsigned count, int timeoutMs,
                          int* ready) {
    return curl().loaded ? curl().multi_poll(multi, extra, count, timeoutMs, ready)
                         : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
    return curl().loaded ? curl().multi_wakeup(multi) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
    return curl().loaded ? curl().multi_info_read(multi, queued) : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    return curl().loaded ? curl().multi_cleanup(multi) : CURLM_BAD_HANDLE;
}
