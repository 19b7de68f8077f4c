// What every content layer of the main screen offers the main layer. A
// content layer is a child of the main layer at z-order 0 tagged with its
// ZUVO_MAINLAYER id, visible only while shown; it is built on its first
// show and, for the ids of the unload list, emptied again when left.
#pragma once

#include "engine/scene/Layer.h"

class ContentLayer : public engine::Layer {
public:
    // Asked of every content layer at every switch; a layer may refresh
    // itself here while built.
    virtual bool isInit() { return built_; }
    // Builds the content (layout, widgets, listeners, first requests).
    virtual void setLayer() { built_ = true; }
    // Drops what the build made, so that the next show builds anew.
    virtual void unInit()
    {
        built_ = false;
        removeAllChildren();
    }
    // Run at every show, after a build as well.
    virtual void onShow() {}
    // The main layer's 1-second clock (the home page re-checks its timed buttons).
    virtual void onSecond() {}
    // A 06:00, 12:00 or 18:00 boundary passed (the battle panel's hook).
    virtual void hechengNetRequest() {}
    // The world-boss button's eye fire follows the hour (the home page and
    // the battle panel have one).
    virtual void showFireEyes() {}
    // The guide's first fights redraw their scenery (the battle panel's hook).
    virtual void updateGuideBg() {}

protected:
    bool built_ = false;
};
