// Sharing (ShareControl). Without it there is nothing to reset or keep.
#pragma once

#include <string>

class ShareService {
public:
    virtual ~ShareService() = default;

    // ShareControl.resetData, at log-out.
    virtual void resetData() {}
    // The camp's garrison power and military-rank name for the share texts.
    virtual void setPlunderFightPower(const std::string& /*power*/) {}
    virtual void setCupName(const std::string& /*name*/) {}
};
