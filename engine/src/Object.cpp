#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace engine {

Object::~Object() {
    if (weak_) {
        weak_->object = nullptr;
        if (weak_->handles == 0) delete weak_;
    }
}

void Object::release() {
    if (refCount_ <= 0) {
        log("Object::release: object %p released more often than retained; ignored",
            static_cast<void*>(this));
        return;
    }
    if (--refCount_ == 0) {
        // Weak handles must report the object gone before any destructor runs. The object lets go
        // of the shared block now: a child freed by the destructors below may drop the last handle
        // and free the block, which the object must not touch afterwards.
        if (weak_) {
            weak_->object = nullptr;
            if (weak_->handles == 0) delete weak_;
            weak_ = nullptr;
        }
        delete this;
    }
}

void Object::autorelease() {
    AutoreleasePool::shared().add(this);
}

Object::WeakBlock* Object::weakBlock() {
    if (!weak_) weak_ = new WeakBlock{this, 0};
    return weak_;
}

void Object::dropWeakHandle(WeakBlock* block) {
    if (--block->handles == 0 && !block->object) delete block;
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool* pool = new AutoreleasePool();  // never destroyed: outlives every object
    return *pool;
}

void AutoreleasePool::add(Object* object) {
    if (object) objects_.emplace_back(object);
}

void AutoreleasePool::drain() {
    std::vector<Ref<Object>> held;
    held.swap(objects_);
    held.clear();  // frees what nobody else holds; objects autoreleased meanwhile wait for the next drain
}

}  // namespace engine
