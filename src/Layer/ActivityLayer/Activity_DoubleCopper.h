// The hub's double-rewards page (16), a picture that only informs.
#pragma once

#include "Layer/Shared/ActivityPage.h"

class Activity_DoubleCopper : public ActivityPage {
public:
    static engine::Ptr<Activity_DoubleCopper> create();
};
