// The help hints. The interface's own methods keep them (ZUVOHelpControl),
// so every screen's help button blinks and clears whether or not a family
// installs another implementation.
#pragma once

#include "Singleton/ZUVOHelpControl.h"

namespace engine {
class Node;
}

class HelpService {
public:
    virtual ~HelpService() = default;

    // The hint flags of this server and account.
    virtual void init() { ZUVOHelpControl::init(); }
    // The rings on a help button whose help was not opened yet.
    virtual void addHelpButtonEffect(int index, engine::Node* button)
    {
        ZUVOHelpControl::addHelpButtonEffect(index, button);
    }
    // The help is being opened: the rings go and the hint counts as seen.
    virtual void setHelpStatus(int index, engine::Node* button) { ZUVOHelpControl::setHelpStatus(index, button); }
};
