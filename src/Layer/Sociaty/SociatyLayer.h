// The guild screen, content layer 7: no widgets of its own, one child, the
// hall while the player belongs to a guild and the join page otherwise,
// swapped on "getClub" (type 1 reloads the guild first, 2 only rebuilds).
// Unloaded whenever another screen is shown, so each visit builds anew.
#pragma once

#include "Layer/MainLayer/ContentLayer.h"

class SociatyLayer : public ContentLayer {
public:
    static engine::Ptr<SociatyLayer> create();

    void setLayer() override;
    void unInit() override;
    void onShow() override;

    // Replaces the child by a new hall or join page, by User.joinClub.
    void refreshLayer();
    // Loads the guild on the common channel, then rebuilds.
    void request();

    engine::Ptr<engine::Node> page() const { return page_; }

private:
    void dropListener();

    int listener_ = -1;
    bool fresh_ = false;
    engine::Ptr<engine::Node> page_;
};
