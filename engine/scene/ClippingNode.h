// Clipping containers. A ClippingNode shows its children only where its
// stencil node draws pixels with alpha above the threshold (or only outside,
// when inverted); the stencil is not a child but enters and leaves the scene
// with the clipping node, so its actions run. A ClippingRectangleNode clips
// its children to a rectangle of its own coordinates.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static Ptr<ClippingNode> create();
    static Ptr<ClippingNode> create(const Ptr<Node>& stencil);

    void setStencil(const Ptr<Node>& stencil);
    const Ptr<Node>& getStencil() const { return stencil_; }
    // 1 (the default) clips to the stencil's shape however transparent;
    // lower values keep only pixels whose alpha is above it.
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    std::string describe() const override { return "ClippingNode"; }

private:
    Ptr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

class ClippingRectangleNode : public Node {
public:
    static Ptr<ClippingRectangleNode> create();
    static Ptr<ClippingRectangleNode> create(const Rect& region);

    const Rect& getClippingRegion() const { return region_; }
    void setClippingRegion(const Rect& region) { region_ = region; }
    bool isClippingEnabled() const { return enabled_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    // True when a world point falls inside the clip (or clipping is off).
    bool showsWorldPoint(Vec2 world) const;
    std::string describe() const override { return "ClippingRectangleNode"; }

private:
    Rect region_;
    bool enabled_ = true;
};

} // namespace engine
