// The help hints (ZUVOHelpControl). Without them no hint is kept.
#pragma once

class HelpService {
public:
    virtual ~HelpService() = default;

    // ZUVOHelpControl.init: the hint flags of this server and account.
    virtual void init() {}
};
