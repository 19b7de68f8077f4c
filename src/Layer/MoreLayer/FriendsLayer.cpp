/*
 * Loads the panel's layout into a new layer and wires the close button, found by MoreLayer's
 * shared tags, to remove that layer.
 */
#include "Layer/MoreLayer/FriendsLayer.h"

#include "Layer/MoreLayer/MoreButtons.h"
#include "Layer/MoreLayer/MoreLayer.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"

engine::Ptr<FriendsLayer> FriendsLayer::create()
{
    auto layer = std::make_shared<FriendsLayer>();
    layer->root_ = ui::loadLayout("MoreUI_4.json");
    layer->addChild(layer->root_);
    more::closes(ui::requireByTag<ui::Widget>(layer->root_, MoreLayer::kPanelTag), MoreLayer::kCloseTag, *layer);
    return layer;
}
