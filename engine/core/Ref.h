// Reference counting for every object the engine owns: nodes, actions,
// textures, data records. Counts start at zero; the first RefPtr takes the
// first reference, so a factory can hand back a RefPtr and a failed init
// frees the object by simply returning null.
#pragma once

#include <cstdint>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) : refCount_(0) {}
    Ref& operator=(const Ref&) { return *this; }
    virtual ~Ref() = default;

    void retain() const { ++refCount_; }
    // Deletes the object when the last reference goes.
    void release() const {
        if (--refCount_ == 0) delete this;
    }
    uint32_t referenceCount() const { return refCount_; }

private:
    mutable uint32_t refCount_ = 0;
};

// Intrusive owning pointer. Converts from RefPtr<Derived> and from a raw
// pointer (which it retains), so both can be handed to addChild and friends.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(static_cast<T*>(o.detach())) {}
    ~RefPtr() {
        if (p_) p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Gives up ownership without releasing; used by the converting move.
    T* detach() { return std::exchange(p_, nullptr); }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.p_ == b; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

// Constructs T and runs its init(args...); null when init fails.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    RefPtr<T> object(new T());
    if (!object->init(std::forward<Args>(args)...)) return nullptr;
    return object;
}

}  // namespace engine
