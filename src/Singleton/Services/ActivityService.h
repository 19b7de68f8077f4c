// The activity hub: the main layer's ways in at a tab, and the gift marks of
// its tabs. Without it nothing opens.
#pragma once

class ActivityService {
public:
    virtual ~ActivityService() = default;

    // Switches to the hub and remembers the tab to select when its list
    // arrives: a said, a gift tab id (101 to 103), or 1 for the first tab.
    virtual void showActivityLayer(int /*tabId*/) {}
    virtual void showGiftLayer(int /*tabId*/) {}
    // The gift pages redraw the gift tabs' marks after a claim.
    virtual void refreshTopNew() {}
};
