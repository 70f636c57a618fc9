// The instant actions: call-back, show, hide, place, remove-self, and the plain delay.
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Hide.h"
#include "engine/Node.h"
#include "engine/Place.h"
#include "engine/RemoveSelf.h"
#include "engine/Show.h"

namespace engine {

namespace {
template <class T>
Ref<T> autoreleased(T* object) {
    Ref<T> ref(object);
    ref->autorelease();
    return ref;
}
}  // namespace

Ref<DelayTime> DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

Ref<CallFunc> CallFunc::create(std::function<void()> fn) {
    return autoreleased(new CallFunc(std::move(fn)));
}

void CallFunc::update(float /*t*/) {
    if (!fn_) return;
    Ref<CallFunc> keep(this);  // the call may stop or drop the sequence holding this action
    fn_();
}

Ref<Show> Show::create() {
    return autoreleased(new Show());
}

void Show::update(float /*t*/) {
    if (target_) target_->setVisible(true);
}

Ref<Hide> Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(float /*t*/) {
    if (target_) target_->setVisible(false);
}

Ref<Place> Place::create(const Vec2& position) {
    return autoreleased(new Place(position));
}

void Place::update(float /*t*/) {
    if (target_) target_->setPosition(position_);
}

Ref<RemoveSelf> RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}

void RemoveSelf::update(float /*t*/) {
    if (!target_) return;
    Ref<Node> keep(target_);
    keep->removeFromParent(true);
}

}  // namespace engine
