/*
 * Loads the siege tab's static layout once, with built_ as guard, and releases the panel before
 * the base class's own unInit.
 */
#include "Layer/GuildWarLayer/GongChengLayer.h"

#include "ui/Find.h"
#include "ui/LayoutReader.h"

void GongChengLayer::setLayer()
{
    if (built_)
        return;
    built_ = true;
    auto root = ui::loadLayout("GongChengZhanUI.json");
    addChild(root);
    panel_ = ui::findByName<ui::Widget>(root, "ChildPanel");
}

void GongChengLayer::unInit()
{
    panel_ = nullptr;
    ContentLayer::unInit();
}
