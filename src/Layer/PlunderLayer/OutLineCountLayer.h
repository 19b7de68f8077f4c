// The offline report, on "OutLineCountUI.json", once per run, on entering the
// battle tab while the server flags robberies not yet reported: who robbed
// the camp and how long ago, from the defence log the login loaded.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class ListView;
class Widget;
} // namespace ui

class OutLineCountLayer : public engine::Layer {
public:
    static constexpr int kZOrder = 10;
    static engine::Ptr<OutLineCountLayer> create();

    void refreshListView();
    engine::Ptr<ui::ListView> list() const { return list_; }

private:
    void init();
    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::ListView> list_;
};
