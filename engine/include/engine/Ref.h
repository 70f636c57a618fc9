#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

template <class T>
class Weak;

// Base of every shared engine object (nodes, actions, textures, listeners...): an intrusive
// reference count. An object starts with a count of 0 and is deleted when the last strong
// reference (`Ref<T>`) lets go. Weak handles (`Weak<T>`) see the deletion and report nullptr.
// Objects are used from the main thread only.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Adds a strong reference.
    void retain() { ++refCount_; }
    // Drops a strong reference; deletes the object when none is left.
    void release();
    // Number of strong references held now.
    int refCount() const { return refCount_; }
    // Keeps the object alive until the end of the current frame (the deferred-release pool), so a
    // freshly created object that nobody attaches is freed then and not earlier.
    void autorelease();

  private:
    template <class T>
    friend class Weak;

    // Shared by the object and its weak handles; outlives the object while handles exist.
    struct WeakBlock {
        Object* object = nullptr;
        int handles = 0;
    };
    WeakBlock* weakBlock();
    // Drops one weak handle of `block`; frees the block when it was the last and the object is gone.
    // Out of line on purpose: inlined into every handle's destructor, the compiler cannot see that
    // the object and its handles free the block only once, and warns of a use after free.
    static void dropWeakHandle(WeakBlock* block);

    int refCount_ = 0;
    WeakBlock* weak_ = nullptr;
};

// A strong reference to an Object (or nullptr). Copying retains, destruction releases.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Takes a strong reference to `p` (objects are intrusive, so any raw pointer may be wrapped).
    Ref(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ref(const Ref& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : p_(o.get()) {
        if (p_) p_->retain();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& o) noexcept : p_(o.detach()) {}
    ~Ref() {
        if (p_) p_->release();
    }

    Ref& operator=(const Ref& o) {
        Ref(o).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        Ref(std::move(o)).swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Drops the reference.
    void reset() { Ref().swap(*this); }
    void swap(Ref& o) noexcept { std::swap(p_, o.p_); }
    // Gives up the pointer without releasing it (the caller takes over that reference).
    T* detach() {
        T* p = p_;
        p_ = nullptr;
        return p;
    }

  private:
    T* p_ = nullptr;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return a.get() == b.get();
}
template <class T, class U>
bool operator!=(const Ref<T>& a, const Ref<U>& b) {
    return a.get() != b.get();
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
    return a.get() == nullptr;
}
template <class T>
bool operator!=(const Ref<T>& a, std::nullptr_t) {
    return a.get() != nullptr;
}
template <class T, class U>
bool operator==(const Ref<T>& a, const U* b) {
    return a.get() == b;
}
template <class T, class U>
bool operator!=(const Ref<T>& a, const U* b) {
    return a.get() != b;
}

// Creates an object and returns the first strong reference to it (not autoreleased).
template <class T, class... Args>
Ref<T> makeRef(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// Checked downcast of a reference; nullptr when the object is not a T.
template <class T, class U>
Ref<T> refCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

// A weak handle to an Object: does not keep it alive and answers nullptr once it is freed,
// so lists of pieces can never read freed memory.
template <class T>
class Weak {
  public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* p) { attach(p); }
    Weak(const Ref<T>& r) { attach(r.get()); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Ref<U>& r) {
        attach(r.get());
    }
    Weak(const Weak& o) : block_(o.block_), ptr_(o.ptr_) {
        if (block_) ++block_->handles;
    }
    Weak(Weak&& o) noexcept : block_(o.block_), ptr_(o.ptr_) {
        o.block_ = nullptr;
        o.ptr_ = nullptr;
    }
    ~Weak() { detach(); }

    Weak& operator=(const Weak& o) {
        Weak(o).swap(*this);
        return *this;
    }
    Weak& operator=(Weak&& o) noexcept {
        Weak(std::move(o)).swap(*this);
        return *this;
    }
    Weak& operator=(T* p) {
        Weak(p).swap(*this);
        return *this;
    }
    Weak& operator=(const Ref<T>& r) {
        Weak(r).swap(*this);
        return *this;
    }
    Weak& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    // The object, or nullptr once it has been freed (or when the handle is empty).
    T* get() const { return (block_ && block_->object) ? ptr_ : nullptr; }
    // A strong reference to the object, or an empty one once it has been freed.
    Ref<T> lock() const { return Ref<T>(get()); }
    // True once the object this handle was made from has been freed (false for an empty handle).
    bool expired() const { return block_ && !block_->object; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    void reset() { detach(); }
    void swap(Weak& o) noexcept {
        std::swap(block_, o.block_);
        std::swap(ptr_, o.ptr_);
    }
    bool operator==(const Weak& o) const { return get() == o.get(); }
    bool operator!=(const Weak& o) const { return get() != o.get(); }

  private:
    void attach(T* p) {
        if (!p) return;
        block_ = static_cast<Object*>(p)->weakBlock();
        ++block_->handles;
        ptr_ = p;
    }
    void detach() {
        Object::WeakBlock* block = block_;
        block_ = nullptr;
        ptr_ = nullptr;
        if (block) Object::dropWeakHandle(block);
    }

    Object::WeakBlock* block_ = nullptr;
    T* ptr_ = nullptr;
};

}  // namespace engine
