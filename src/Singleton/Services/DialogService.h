// The common dialogs (the AlterView family) that the client core opens:
// the explain box of an item. Without them nothing opens.
#pragma once

#include <string>

#include "engine/scene/Node.h"

class DialogService {
public:
    virtual ~DialogService() = default;

    // ExplainBox: an item's explain box, with its icon's picture.
    virtual engine::Ptr<engine::Node> explainBox(const std::string& /*itemId*/, const std::string& /*iconName*/)
    {
        return nullptr;
    }
};
