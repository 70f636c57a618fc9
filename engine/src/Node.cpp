/*
 * Keeps a tree of positioned, tinted nodes and links each one to the director's shared services
 * for actions, schedules and touches. Parents hold their children by counted reference, while a
 * child points back with a plain pointer that is cleared on removal and on destruction. Local
 * matrices and the child order are brought up to date lazily, when something asks for them.
 * Entering and leaving the stage spreads down the tree, and only running nodes ask for a redraw.
 * Drawing also goes from the root down: visit stores the combined transform, opacity and colour in
 * each node, then draws the children around the node itself.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"

namespace engine {

namespace {
uint64_t gNextArrival = 0;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Treats 255 as one and rounds down: 128 times 128 gives 16384 / 255 = 64, while any value times
// 255 is unchanged. The product is formed in a wider type, so it cannot wrap.
uint8_t mulByte(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(static_cast<unsigned>(a) * b / 255u);
}
}  // namespace

Node::Node() = default;

Ref<Node> Node::create() {
    Ref<Node> node(new Node());
    node->autorelease();
    return node;
}

Node::~Node() {
    // Others may still hold references to the children, so their plain back pointers must not
    // outlive this node.
    for (auto& child : children_) child->parent_ = nullptr;
    for (auto& action : actions_) {
        // Stopped actions leave empty slots behind, hence the check.
        if (action) action->target_ = nullptr;
    }
    Director& director = Director::shared();
    // The slot is negative while the node is not listed with the manager. The three tests spare
    // nodes that never used a service a search through it.
    if (actionSlot_ >= 0) director.actionManager().remove(this);
    if (scheduled_) director.scheduler().forgetOwner(this);
    if (listenerCount_ > 0) director.eventDispatcher().removeListenersOf(this);
}

void Node::markChanged() const {
    if (running_) Director::shared().setNeedsRedraw();
}

// --- geometry --------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    if (position_ == position) return;
    position_ = position;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (contentSize_ == size) return;
    contentSize_ = size;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchorPoint_ == anchor) return;
    anchorPoint_ = anchor;
    markTransformDirty();
}

void Node::setAnchorIgnored(bool ignored) {
    if (anchorIgnored_ == ignored) return;
    anchorIgnored_ = ignored;
    markTransformDirty();
}

void Node::setScale(float sx, float sy) {
    if (scaleX_ == sx && scaleY_ == sy) return;
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    markTransformDirty();
}

// Rebuilds the cached matrix only after a change. With rotation 90 and scale 1, cs is 0 and sn is
// 1, so the x axis maps to (0, -1): a clockwise turn where y points up.
const AffineTransform& Node::localTransform() const {
    if (transformDirty_) {
        // translate(position) * rotate(clockwise) * scale * translate(-anchor in points)
        float cs = 1.0f, sn = 0.0f;
        if (rotation_ != 0.0f) {
            const float r = rotation_ * kDegreesToRadians;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        AffineTransform t;
        t.a = cs * scaleX_;
        t.b = -sn * scaleX_;
        t.c = sn * scaleY_;
        t.d = cs * scaleY_;
        const Vec2 anchor = anchorIgnored_ ? Vec2{} : anchorPointInPoints();
        // Chosen so that the anchor lands exactly on position_. With position (100, 50), scale 2,
        // no rotation and the anchor at (10, 5), tx is 100 - 20 = 80 and ty is 50 - 10 = 40, and
        // the point (10, 5) maps back to (100, 50).
        t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
        localTransform_ = t;
        transformDirty_ = false;
    }
    return localTransform_;
}

AffineTransform Node::worldTransform() const {
    AffineTransform t = localTransform();
    // Each ancestor multiplies from the left, so a point passes through the node's own matrix
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->localTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    // The result is in the parent's coordinates, and for a rotated node it encloses the turned
    // rectangle.
    return localTransform().apply(Rect{0.0f, 0.0f, contentSize_.width, contentSize_.height});
}

// --- colour ------------------------------------------------------------------------------------

uint8_t Node::displayedOpacity() const {
    // The recursion climbs until it meets a parent that does not cascade. A node at 128 under a
    // cascading root at 128 shows 64.
    if (parent_ && parent_->cascadeOpacity_) return mulByte(opacity_, parent_->displayedOpacity());
    return opacity_;
}

Color3B Node::displayedColor() const {
    if (parent_ && parent_->cascadeColor_) {
        const Color3B p = parent_->displayedColor();
        return {mulByte(color_.r, p.r), mulByte(color_.g, p.g), mulByte(color_.b, p.b)};
    }
    return color_;
}

// --- tree ----------------------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (parent_) {
        // Going through the parent also hands out a new arrival number, so even setting the same z
        // again moves the node behind its equals in the order, that is, drawn after them.
        parent_->reorderChild(this, z);
    } else {
        z_ = z;
    }
}

void Node::addChild(const Ref<Node>& child) {
    if (child) addChild(child, child->z_, child->tag_);
}

void Node::addChild(const Ref<Node>& child, int z) {
    if (child) addChild(child, z, child->tag_);
}

void Node::addChild(const Ref<Node>& child, int z, int tag) {
    if (!child) {
        log("Node::addChild: no child given; ignored");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: the child (tag %d) already has a parent; ignored", child->tag_);
        return;
    }
    // Starts at this node itself, so adding a node to itself is caught too. A cycle would make
    // every walk along parent_ endless.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child.get()) {
            log("Node::addChild: a node cannot become its own descendant (tag %d); ignored", child->tag_);
            return;
        }
    }
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    // The counter is shared by all nodes and grows with each add or reorder, which keeps siblings
    // of equal z in the order they came.
    child->arrival_ = ++gNextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    markChanged();
    // If this node is not on stage yet, its own onEnter will reach the child later.
    if (running_ && !child->running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    // The list may hold the last reference, and the child is still used after being erased from
    // it.
    Ref<Node> keep(child);
    markChanged();
    // Leaves the stage first, while the child still has its parent, and only then loses its
    // actions and schedules.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have changed the children, so look the child up again.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const Ref<Node>& c) { return c.get() == child; });
    if (it != children_.end()) children_.erase(it);
    // A callback may already have moved the child to another parent, whose link must stay.
    if (child->parent_ == this) child->parent_ = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // The lookup follows the sorted order, so among equal tags the child drawn first is the one
    // removed.
    Node* child = childByTag(tag);
    if (!child) {
        log("Node::removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Ref<Node>> old;
    // After the swap, callbacks can change children_ without disturbing the loop, and the old list
    // keeps each child alive until its turn is done.
    old.swap(children_);
    if (!old.empty()) markChanged();
    for (auto& child : old) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        if (child->parent_ == this) child->parent_ = nullptr;
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    child->arrival_ = ++gNextArrival;
    childrenDirty_ = true;
    markChanged();
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::sort(children_.begin(), children_.end(), [](const Ref<Node>& l, const Ref<Node>& r) {
        // std::sort does not keep equal elements in order, so the arrival number decides ties.
        // Pairs (z, arrival) of (0, 5), (-1, 9) and (0, 7) sort to (-1, 9), (0, 5), (0, 7).
        return l->z_ != r->z_ ? l->z_ < r->z_ : l->arrival_ < r->arrival_;
    });
    childrenDirty_ = false;
}

Node* Node::childByTag(int tag) const {
    sortChildren();
    for (const auto& child : children_) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

const std::vector<Ref<Node>>& Node::children() const {
    sortChildren();
    return children_;
}

Scene* Node::scene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // Yields null when the topmost node is not a Scene, as in a subtree that is not attached to
    // one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- stage ---------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are visited, so a child added from a callback enters at once through
    // addChild. The running_ test in the loop then keeps it from entering twice.
    running_ = true;
    markChanged();
    // Iterate over a copy: a child's onEnter may add or remove nodes.
    const std::vector<Ref<Node>> kids = children();
    for (const auto& child : kids) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    const std::vector<Ref<Node>> kids = children();
    for (const auto& child : kids) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    // Must come before the flag is cleared, because markChanged ignores nodes that are not
    // running.
    markChanged();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    const std::vector<Ref<Node>> kids = children_;
    for (const auto& child : kids) child->cleanup();
}

// --- actions ---------------------------------------------------------------------------------------

Action* Node::runAction(const Ref<Action>& action) {
    if (!action) {
        log("Node::runAction: no action given; ignored");
        return nullptr;
    }
    ActionManager& manager = Director::shared().actionManager();
    // Records the number of the manager's pass under way, or 0 when the action is started outside
    // one.
    action->startedInPass_ = manager.updating_ ? manager.pass_ : 0;
    // Stored before it starts, so code run by startWithTarget already finds the action on this
    // node.
    actions_.push_back(action);
    action->startWithTarget(this);
    if (actionSlot_ < 0) manager.add(this);
    return action.get();
}

void Node::stopAllActions() {
    // Null the slots first (the manager may be stepping this list), then run each stop().
    std::vector<Ref<Action>> stopped;
    for (auto& slot : actions_) {
        if (slot) stopped.push_back(std::move(slot));
        slot = nullptr;
    }
    for (auto& action : stopped) {
        // The stop of an earlier action may have changed this one's target, in which case it is
        // left alone.
        if (action->target_ == this) action->stop();
    }
    // During a pass the emptied slots stay, so that positions in the list remain valid for the
    // manager.
    if (!Director::shared().actionManager().updating_) actions_.clear();
}

void Node::stopAction(Action* action) {
    for (auto& slot : actions_) {
        if (slot.get() == action) {
            // Holds the action while stop() runs, since the slot may have been its last owner. The
            // slot is emptied first, so a lookup made from stop() no longer finds it.
            Ref<Action> keep = std::move(slot);
            slot = nullptr;
            if (keep->target_ == this) keep->stop();
            return;
        }
    }
}

void Node::stopActionByTag(int tag) {
    if (Action* action = actionByTag(tag)) stopAction(action);
}

Action* Node::actionByTag(int tag) const {
    for (const auto& slot : actions_) {
        if (slot && slot->tag() == tag) return slot.get();
    }
    return nullptr;
}

size_t Node::runningActionCount() const {
    return static_cast<size_t>(
        std::count_if(actions_.begin(), actions_.end(), [](const Ref<Action>& a) { return a != nullptr; }));
}

// --- schedules -------------------------------------------------------------------------------------

void Node::scheduleEveryFrame(const std::string& key, std::function<void(float)> fn) {
    // Stays set after unscheduling, so it means that the scheduler may know this node; the
    // destructor relies on it.
    scheduled_ = true;
    Director::shared().scheduler().scheduleEveryFrame(this, key, std::move(fn));
}

void Node::scheduleInterval(const std::string& key, float interval, std::function<void(float)> fn) {
    scheduled_ = true;
    Director::shared().scheduler().scheduleTimer(this, key, interval, std::move(fn));
}

void Node::scheduleOnce(const std::string& key, float delay, std::function<void(float)> fn) {
    scheduled_ = true;
    Director::shared().scheduler().scheduleTimer(this, key, delay, std::move(fn), 0, delay);
}

void Node::unschedule(const std::string& key) {
    if (scheduled_) Director::shared().scheduler().unschedule(this, key);
}

void Node::unscheduleAll() {
    if (scheduled_) Director::shared().scheduler().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduled_ && Director::shared().scheduler().isScheduled(this, key);
}

// --- touches ---------------------------------------------------------------------------------------

void Node::addTouchListener(const Ref<TouchListener>& listener) {
    Director::shared().eventDispatcher().addListener(listener, this);
}

void Node::removeTouchListener(TouchListener* listener) {
    // A listener attached to another node is left in place.
    if (listener && listener->node() == this) Director::shared().eventDispatcher().removeListener(listener);
}

void Node::removeAllTouchListeners() {
    if (listenerCount_ > 0) Director::shared().eventDispatcher().removeListenersOf(this);
}

// --- drawing ---------------------------------------------------------------------------------------

void Node::updateDrawState(const AffineTransform& parentWorld, uint8_t parentOpacity,
                           const Color3B& parentColor) {
    // Stored for draw(), which can use the finished values without climbing the parents. The
    // parent must have been updated first.
    drawTransform_ = parentWorld * localTransform();
    drawOpacity_ = mulByte(opacity_, parentOpacity);
    drawColor_ = {mulByte(color_.r, parentColor.r), mulByte(color_.g, parentColor.g),
                  mulByte(color_.b, parentColor.b)};
}

void Node::visitChildren(Renderer& renderer, bool drawSelf) {
    sortChildren();
    // 255 and white are neutral in mulByte, so children of a node that does not cascade keep their
    // own values.
    const uint8_t childOpacity = cascadeOpacity_ ? drawOpacity_ : 255;
    const Color3B childColor = cascadeColor_ ? drawColor_ : Color3B::white();
    size_t i = 0;
    // Relies on the sort above, which puts all negative z values in front. Children with z -1, 0
    // and 2 give the order -1, this node, 0, 2.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) {
        children_[i]->visit(renderer, drawTransform_, childOpacity, childColor);
    }
    if (drawSelf) draw(renderer);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, drawTransform_, childOpacity, childColor);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
                 const Color3B& parentColor) {
    // Returning here hides the whole subtree, and the stored draw values keep their earlier state.
    if (!visible_) return;
    updateDrawState(parentWorld, parentOpacity, parentColor);
    visitChildren(renderer, true);
}

void Node::draw(Renderer& /*renderer*/) {}

}  // namespace engine
