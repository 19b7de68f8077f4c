// The elite copies screen (ElitecCopy, content layer 12). Without it
// nothing is shown.
#pragma once

#include <cstdint>

class EliteCopyService {
public:
    virtual ~EliteCopyService() = default;

    // gotoCopy: the copy's chapter page with the copy highlighted, when the
    // screen is built.
    virtual void gotoCopy(int64_t /*copyId*/) {}
};
