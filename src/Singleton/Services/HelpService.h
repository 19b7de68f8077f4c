// The help hints (ZUVOHelpControl). Without them no hint is kept.
#pragma once

namespace engine {
class Node;
}

class HelpService {
public:
    virtual ~HelpService() = default;

    // ZUVOHelpControl.init: the hint flags of this server and account.
    virtual void init() {}
    // The rings on a help button whose help was not opened yet.
    virtual void addHelpButtonEffect(int /*index*/, engine::Node* /*button*/) {}
    // The help is being opened: the rings go and the hint counts as seen.
    virtual void setHelpStatus(int /*index*/, engine::Node* /*button*/) {}
};
