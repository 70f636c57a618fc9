#include "engine/ActionInterval.h"

#include <algorithm>

namespace engine {

namespace {
// Sums of float frame times fall a hair short of round durations; this much left counts as done.
constexpr float kDoneTolerance = 1e-5f;
}  // namespace

ActionInterval::ActionInterval(float duration) : duration_(std::max(0.0f, duration)) {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0f;
    stepped_ = false;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    stepped_ = true;
    const bool done = elapsed_ + kDoneTolerance >= duration_;
    const float t = (done || duration_ <= 0.0f) ? 1.0f : std::min(1.0f, elapsed_ / duration_);
    update(t);
}

bool ActionInterval::isDone() const {
    return stepped_ && elapsed_ + kDoneTolerance >= duration_;
}

}  // namespace engine
