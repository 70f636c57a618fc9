/*
 * Builds the action, moves the function into it and marks it autoreleased.
 */
#include "board/EveryFrameAction.h"

engine::Ref<EveryFrameAction> EveryFrameAction::create(std::function<void(float)> fn) {
    engine::Ref<EveryFrameAction> action(new EveryFrameAction(std::move(fn)));
    action->autorelease();
    return action;
}
