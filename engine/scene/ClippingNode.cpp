/*
 * Passes the clipping node's scene events on to its stencil, and tests points against a clipping
 * rectangle. On entering the base class goes first and on leaving the stencil does, so the stencil
 * runs only within its owner's time on stage.
 */
#include "engine/scene/ClippingNode.h"

namespace engine {

Ptr<ClippingNode> ClippingNode::create()
{
    return std::make_shared<ClippingNode>();
}

Ptr<ClippingNode> ClippingNode::create(const Ptr<Node>& stencil)
{
    auto node = create();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(const Ptr<Node>& stencil)
{
    if (stencil == stencil_)
        return;
    // A stencil replaced while the node is running must get both exit steps, in this order, or it
    // would never learn that it has left the scene.
    if (stencil_ && isRunning()) {
        stencil_->exitTransitionDidStartGuarded();
        stencil_->exitGuarded();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) {
        stencil_->enterGuarded();
        // During a transition this event is left to onEnterTransitionDidFinish, so the new stencil
        // does not get it early or twice.
        if (transitionFinished())
            stencil_->enterTransitionDidFinishGuarded();
    }
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (stencil_)
        stencil_->enterGuarded();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (stencil_)
        stencil_->enterTransitionDidFinishGuarded();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (stencil_)
        stencil_->exitTransitionDidStartGuarded();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (stencil_)
        stencil_->exitGuarded();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (stencil_)
        stencil_->cleanupGuarded();
    Node::cleanup();
}

Ptr<ClippingRectangleNode> ClippingRectangleNode::create()
{
    return std::make_shared<ClippingRectangleNode>();
}

Ptr<ClippingRectangleNode> ClippingRectangleNode::create(const Rect& region)
{
    auto node = create();
    node->setClippingRegion(region);
    return node;
}

bool ClippingRectangleNode::showsWorldPoint(Vec2 world) const
{
    // The region is in the node's own coordinates, so the clip follows the node as it moves.
    return !enabled_ || region_.contains(convertToNodeSpace(world));
}

} // namespace engine
