/*
 * Draws a stencil node and then the children between the renderer's stencil calls; the stencil is
 * held apart from the child list, so enter, exit and cleanup are passed on to it here.
 */
#include "engine/ClippingNode.h"

#include "engine/Renderer.h"

namespace engine {

Ref<ClippingNode> ClippingNode::create() {
    Ref<ClippingNode> node(new ClippingNode());
    node->autorelease();
    return node;
}

Ref<ClippingNode> ClippingNode::create(const Ref<Node>& stencil) {
    Ref<ClippingNode> node = create();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(const Ref<Node>& stencil) {
    if (stencil_ == stencil) return;
    markChanged();
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    stencil_ = stencil;
    // A stencil set before this node runs enters later, from onEnter.
    if (stencil_ && isRunning() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (stencil_) stencil_->cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
                         const Color3B& parentColor) {
    if (!stencil_) {
        Node::visit(renderer, parentWorld, parentOpacity, parentColor);
        return;
    }
    if (!isVisible()) return;
    // Has to run before drawTransform() is read for the stencil below.
    updateDrawState(parentWorld, parentOpacity, parentColor);
    renderer.beginStencil();
    // Full opacity and white keep the fade and tint of this node and its parents off the stencil.
    stencil_->visit(renderer, drawTransform(), 255, Color3B::white());
    renderer.beginStencilContent();
    visitChildren(renderer, true);
    renderer.endStencil();
}

}  // namespace engine
