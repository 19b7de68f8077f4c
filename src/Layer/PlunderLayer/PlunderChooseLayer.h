// The garrison editor of one barrack, a popup of the camp panel built from
// "PlunderChooseLayer.json": a grid of 7 by 3 slots showing either the
// garrison (open slots and the locked one after them) or the free generals
// (neither on stage nor in any stored garrison). Slots are filled and
// swapped from the free view, removed, and reordered by dragging. The
// garrison is saved with partnergrain on close and whenever the battle
// screen is left; only a granted save changes the camp record.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/PlunderLayer/PlunderChoosePartner.h"
#include "engine/scene/Layer.h"

class PlunderChooseLayer : public engine::Layer {
public:
    static constexpr int kZOrder = 10;
    static constexpr int kCells = 21;
    static constexpr int kColumns = 7;
    static constexpr int kGridTag = 8;
    static constexpr int kGeneralPanelTag = 6;
    static constexpr int kHeaderTag = 7;
    static constexpr int kCellBackgroundTag = 1000;
    enum ButtonTag { Button1 = 1, Button2 = 2, NextTag = 3, PreviousTag = 4, CloseTag = 5 };
    enum View { GarrisonView = 1, FreeView = 2 };

    static engine::Ptr<PlunderChooseLayer> create(int barrack);

    void setPartnerInfo(bool keepOpen);

    int capacity() const { return _maxUseNum; }
    int view() const { return _showType; }
    int firstRow() const { return _showLineIndex; }
    int chosen() const { return _useChooseIndex; }
    const std::vector<nlohmann::json>& garrison() const { return _usePartners; }
    const std::vector<nlohmann::json>& freeGenerals() const { return _restPartners; }
    engine::Ptr<PlunderChoosePartner> slot(int cell) const;
    engine::Ptr<engine::Node> cellBackground(int cell) const;
    engine::Ptr<engine::Node> button(int tag) const;
    engine::Ptr<engine::Node> generalPanel() const;
    engine::Ptr<engine::Node> layout() const { return layout_; }

private:
    void build(int barrack);
    void wireButtons();
    void setShowType(int view);
    void showLine(int row);
    void updateGeneralPanel();
    void onSlotTouch(PlunderChoosePartner* slot, int type);
    void onRelease(PlunderChoosePartner* slot);
    void reorder(PlunderChoosePartner* dragged);
    void removeChosen();
    void refresh();
    void sortFree();
    engine::Vec2 slotPosition(int cell) const;
    int cellOf(const PlunderChoosePartner* slot) const;
    bool chosenHoldsGeneral() const;
    std::vector<nlohmann::json>& shown() { return _showType == FreeView ? _restPartners : _usePartners; }

    int _index = 1;
    int _maxUseNum = 0;
    std::vector<nlohmann::json> _usePartners, _restPartners;
    int _showType = 0;
    int _showLineIndex = 1;
    int _useChooseIndex = 0;
    bool _isMoving = false;
    bool _pressed = false;
    engine::Vec2 _downAt;
    std::array<engine::Ptr<PlunderChoosePartner>, kCells + 1> slots_{};
    std::array<engine::Ptr<engine::Node>, kCells + 1> backgrounds_{};
    std::array<engine::Ptr<engine::Node>, kCells + 1> powers_{};
    engine::Ptr<engine::Node> layout_, panel_, grid_;
};
