#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class TouchListener;

// A node of the scene graph.
//
// Geometry: position (in the parent's space), content size, anchor point (0..1 of the content
// size), scale, rotation in degrees (positive turns clockwise on screen). The local transform is
// translate(position) * rotate * scale * translate(-anchor in points); the last term is left out
// when the anchor is ignored for positioning (then the bottom-left corner sits at the position).
// Plain nodes and sprites honour the anchor; layers and scenes ignore it by default.
//
// Children are kept in drawing order: ascending z, equal z in order of arrival. Children with a
// negative z draw before the node's own content, the others after it. Changing a child's z gives
// it a new arrival, so it goes last among its new equals.
//
// Lifetime: a parent holds strong references to its children. Actions, schedules and touch
// listeners belong to the node and are active only while it is part of the running scene.
class Node : public Object {
  public:
    static constexpr int kNoTag = -1;

    // A new empty node (autoreleased: freed at the end of the frame unless attached or held).
    static Ref<Node> create();
    ~Node() override;

    // --- geometry -------------------------------------------------------------------------
    const Vec2& position() const { return position_; }
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }

    const Size& contentSize() const { return contentSize_; }
    // Sets the content size (virtual: some nodes lay out their content again).
    virtual void setContentSize(const Size& size);

    const Vec2& anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(const Vec2& anchor);
    // The anchor in points: anchor x content size.
    Vec2 anchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    // True when the node's bottom-left corner, not its anchor, sits at the position.
    bool isAnchorIgnored() const { return anchorIgnored_; }
    void setAnchorIgnored(bool ignored);

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The x scale (the uniform scale when both are equal).
    float scale() const { return scaleX_; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }

    // Rotation in degrees; positive turns clockwise on screen.
    float rotation() const { return rotation_; }
    void setRotation(float degrees);

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) {
        if (visible_ == visible) return;
        visible_ = visible;
        markChanged();
    }

    // --- colour and opacity ----------------------------------------------------------------
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) {
        if (opacity_ == opacity) return;
        opacity_ = opacity;
        markChanged();
    }
    const Color3B& color() const { return color_; }
    virtual void setColor(const Color3B& color) {
        if (color_ == color) return;
        color_ = color;
        markChanged();
    }
    // Opacity as drawn: own x parent's displayed / 255 when the parent cascades its opacity.
    uint8_t displayedOpacity() const;
    // Colour as drawn: per channel own x parent's displayed / 255 when the parent cascades colour.
    Color3B displayedColor() const;
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool enabled) {
        cascadeOpacity_ = enabled;
        markChanged();
    }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool enabled) {
        cascadeColor_ = enabled;
        markChanged();
    }

    // --- tree -------------------------------------------------------------------------------
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Local drawing order among the siblings.
    int localZOrder() const { return z_; }
    void setLocalZOrder(int z);

    // Adds a child (keeping its z and tag, or giving new ones). A child that already has a parent
    // is refused with a log line. Adding to a running node makes the child enter the stage.
    void addChild(const Ref<Node>& child);
    void addChild(const Ref<Node>& child, int z);
    void addChild(const Ref<Node>& child, int z, int tag);
    // Removes a child; with clean-up its actions and schedules and those of its subtree stop.
    void removeChild(Node* child, bool cleanup = true);
    // Removes the first child with the tag (log line when there is none).
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Removes this node from its parent (nothing when it has none).
    void removeFromParent(bool cleanup = true);
    // Moves a child to a new z (it becomes the last among its new equals).
    void reorderChild(Node* child, int z);

    // First child with the tag, in drawing order (nullptr when none).
    Node* childByTag(int tag) const;
    // First child with the tag that is a T, or nullptr.
    template <class T>
    T* childByTag(int tag) const {
        return dynamic_cast<T*>(childByTag(tag));
    }
    // The children in drawing order.
    const std::vector<Ref<Node>>& children() const;
    size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    // The scene at the root of this node's tree, or nullptr when the root is no scene.
    Scene* scene() const;
    // True while the node is part of the running scene (between onEnter and onExit).
    bool isRunning() const { return running_; }

    // --- transforms ---------------------------------------------------------------------------
    // Node space to parent space.
    const AffineTransform& localTransform() const;
    // Node space to world (design / screen) space.
    AffineTransform worldTransform() const;
    // World space to node space.
    AffineTransform worldToNodeTransform() const { return worldTransform().inverse(); }
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const { return worldTransform().apply(nodePoint); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
    // Like convertToWorldSpace, with the point measured from the anchor.
    Vec2 convertToWorldSpaceAR(const Vec2& p) const { return convertToWorldSpace(p + anchorPointInPoints()); }
    // Like convertToNodeSpace, with the result measured from the anchor.
    Vec2 convertToNodeSpaceAR(const Vec2& p) const { return convertToNodeSpace(p) - anchorPointInPoints(); }
    // The content rectangle mapped into the parent's space (axis-aligned).
    Rect boundingBox() const;

    // --- stage ------------------------------------------------------------------------------------
    // Called when the node joins the running scene (children follow, after the node itself).
    virtual void onEnter();
    // Called when the node leaves the running scene (children first).
    virtual void onExit();
    // Stops the actions and schedules of this node and of its whole subtree.
    virtual void cleanup();

    // --- actions ------------------------------------------------------------------------------
    // Starts an action on this node; returns it. It advances only while the node is running.
    Action* runAction(const Ref<Action>& action);
    // Stops every action where it is (each one's stop() still runs).
    void stopAllActions();
    void stopAction(Action* action);
    // Stops the first action with the tag.
    void stopActionByTag(int tag);
    // First running action with the tag, or nullptr.
    Action* actionByTag(int tag) const;
    // Number of actions not yet done.
    size_t runningActionCount() const;

    // --- schedules ------------------------------------------------------------------------------
    // Calls `fn(dt)` every frame; a key already scheduled on this node is replaced in place.
    void scheduleEveryFrame(const std::string& key, std::function<void(float)> fn);
    // Calls `fn(elapsed)` every `interval` seconds, first one interval from now; `elapsed` is the
    // time since the previous call. An interval of 0 calls it every frame (after per-frame updates).
    void scheduleInterval(const std::string& key, float interval, std::function<void(float)> fn);
    // Calls `fn(elapsed)` once, `delay` seconds from now.
    void scheduleOnce(const std::string& key, float delay, std::function<void(float)> fn);
    // Stops one schedule (safe inside any callback, including its own).
    void unschedule(const std::string& key);
    // Stops every schedule of this node.
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // --- touches --------------------------------------------------------------------------------
    // Registers a touch listener with this node's scene-graph priority.
    void addTouchListener(const Ref<TouchListener>& listener);
    void removeTouchListener(TouchListener* listener);
    void removeAllTouchListeners();

    // --- drawing --------------------------------------------------------------------------------
    // Draws this node and its subtree: children with negative z, own content, the other children.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
                       const Color3B& parentColor);
    // Draws the node's own content (nothing for a plain node). Uses drawTransform() and friends.
    virtual void draw(Renderer& renderer);

  protected:
    Node();

    // World transform, opacity and colour of the current visit (valid inside draw()).
    const AffineTransform& drawTransform() const { return drawTransform_; }
    uint8_t drawOpacity() const { return drawOpacity_; }
    const Color3B& drawColor() const { return drawColor_; }
    // Computes the world transform, opacity and colour of this visit from the parent's.
    void updateDrawState(const AffineTransform& parentWorld, uint8_t parentOpacity,
                         const Color3B& parentColor);
    // Visits the children in drawing order: negative z first, then draw() when `drawSelf`, then the rest.
    void visitChildren(Renderer& renderer, bool drawSelf);
    // Sorts the children when their order changed.
    void sortChildren() const;
    // Tells the director that what this node shows has changed (when it is on the stage), so the
    // next frame is drawn. Every change of what a node shows goes through here.
    void markChanged() const;

  private:
    friend class ActionManager;
    friend class EventDispatcher;
    friend class Scheduler;

    void markTransformDirty() {
        transformDirty_ = true;
        markChanged();
    }

    Vec2 position_;
    Size contentSize_;
    Vec2 anchorPoint_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool anchorIgnored_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    int tag_ = kNoTag;
    int z_ = 0;
    uint64_t arrival_ = 0;
    bool running_ = false;

    Node* parent_ = nullptr;
    mutable std::vector<Ref<Node>> children_;
    mutable bool childrenDirty_ = false;

    mutable AffineTransform localTransform_;
    mutable bool transformDirty_ = true;

    AffineTransform drawTransform_;
    uint8_t drawOpacity_ = 255;
    Color3B drawColor_;

    // Actions running on this node; see ActionManager for how they advance.
    std::vector<Ref<Action>> actions_;
    int actionSlot_ = -1;  // index in the action manager's node list, -1 when not listed
    int listenerCount_ = 0;
    bool scheduled_ = false;  // has (or had) schedules in the scheduler
};

}  // namespace engine
