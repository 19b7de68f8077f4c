// Sharing (ShareControl). Without it there is nothing to reset.
#pragma once

class ShareService {
public:
    virtual ~ShareService() = default;

    // ShareControl.resetData, at log-out.
    virtual void resetData() {}
};
