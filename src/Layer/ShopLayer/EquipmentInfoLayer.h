// A small popup from "AlertViewUI_3.json" describing one equipment design
// (name and level, quality, strength at level 0, job restriction) with a
// buy button that runs the caller's callback, and a close button.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class EquipmentInfoLayer : public engine::Layer {
public:
    struct Params {
        int64_t eid = 0;
        std::string frame;
        std::string pic;
        int star = 0;
        std::function<void()> callBack;
    };
    static engine::Ptr<EquipmentInfoLayer> create(const Params& params);
    engine::Ptr<ui::Widget> widget(int tag) const;

private:
    void build(const Params& params);
    engine::Ptr<ui::Widget> layout_;
};
