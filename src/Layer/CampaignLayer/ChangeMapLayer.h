// The stage-switch panel, built from "ChangeMapUI_1.json": the chapters
// reached, one row each with the chapter of the idle stage marked, the
// stage-boss attempts left with a button to buy one, and a way into a
// chapter's map. An earlier campaign panel: the chapter map holds the
// content id, and no screen opens this one.
#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"

namespace ui {
class ListView;
class Text;
class Widget;
} // namespace ui

class ChangeMapLayer : public engine::Layer {
public:
    static constexpr int max_map_count = 80;
    // Widget tags of the layout.
    static constexpr int ChildPanelTag = 6001, BuyButtonTag = 6006, AttemptsTag = 6007, ListViewTag = 6010,
                         HangUpTag = 6099;

    static engine::Ptr<ChangeMapLayer> create();

    bool isInit() const { return built_; }
    void setLayer();
    void refreshListView();
    // Adds delta to the attempts left (never below 0) and redraws them;
    // nothing while unbuilt.
    void setBossTimes(int64_t delta);
    int getBuyPrice() const;
    void removeMap();

    engine::Ptr<ui::ListView> list() const { return list_; }
    engine::Ptr<engine::Node> header() const { return header_; }
    // Rows still to be added by the per-frame builder.
    int rowsPending() const { return pending_; }

private:
    void addRow();
    void openChapter(int64_t chapter);
    void buyDialog();

    bool built_ = false;
    int next_ = 0, pending_ = 0;
    engine::Ptr<ui::Widget> panel_, rowTemplate_, endTemplate_;
    engine::Ptr<ui::ListView> list_;
    engine::Ptr<ui::Text> attempts_;
    engine::Ptr<engine::Node> header_;
};
