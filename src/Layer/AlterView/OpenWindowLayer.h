// The popup that announces one opened function, on "OpenWindow.json", and
// leads into its special guide (nothing opens it).
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Layer.h"

namespace ui {
class Button;
class Widget;
} // namespace ui

class OpenWindowLayer : public engine::Layer {
public:
    static engine::Ptr<OpenWindowLayer> create(int functionId);
    std::string describe() const override { return "OpenWindowLayer"; }

private:
    void build(int functionId);
};
