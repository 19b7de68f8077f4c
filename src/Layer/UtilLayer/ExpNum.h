// A number, or two numbers joined by "/", drawn with digit pictures and
// centred on the node's origin. Other characters are skipped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class ExpNum : public engine::Node {
public:
    static engine::Ptr<ExpNum> create(const std::optional<std::string>& text);
    // No text leaves the drawing as it is.
    void setString(const std::optional<std::string>& text);
    const std::vector<engine::Ptr<engine::Node>>& images() const { return _expImages; }

private:
    std::vector<engine::Ptr<engine::Node>> _expImages;
};
