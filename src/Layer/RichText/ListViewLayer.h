// A list of many equal cells that keeps a small pool of cell nodes: a cell
// that scrolls far out at one end is handed to the item coming in at the
// other, and the screen's cell factory refills it. Cells may grow (a
// drop-down inside one) and then ask the list to re-stack the pool.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/ScrollView.h"

enum class LIST_VIEW_LAYER_SHOW { TOP = 1, CENTER = 2, BOTTOM = 3, LEFT = 4, RIGHT = 5 };

enum class ListViewDirection { Vertical, Horizontal };

// A pooled cell; cellSize is its current size (taller than the nominal size
// while it shows extra content).
class ListViewCell : public engine::Node {
public:
    static engine::Ptr<ListViewCell> create() { return std::make_shared<ListViewCell>(); }
    engine::Size cellSize;
};

class ListViewLayer : public ui::ScrollView {
public:
    // index counts from 1; without a cell the factory makes one, adds it to
    // the list and returns it; with one it fills that cell with item index.
    using CellFactory = std::function<engine::Ptr<ListViewCell>(int index, engine::Ptr<ListViewCell> cell,
                                                                ListViewLayer* list)>;

    static engine::Ptr<ListViewLayer> create(const nlohmann::json& data, engine::Size cellSize,
                                             ListViewDirection direction, LIST_VIEW_LAYER_SHOW showType, int showNum,
                                             engine::Size viewSize, CellFactory getCell);

    // Replaces the items and sizes the inner container; shows nothing new.
    void updateShowData(const std::optional<nlohmann::json>& data);
    void jumpToTop();
    void refreshShow();
    void refreshCellPos(std::optional<int> index = std::nullopt);
    void setShowNum(int n);
    void updateCellSize(engine::Size size) { _cellSize = size; }
    void scrollDirection(ListViewDirection direction) { _scrollType = direction; }
    engine::Vec2 getCellPos(int index) const;

    int showNum() const { return _showNum; }
    int curFirstIdx() const { return _curFirstIdx; }
    const std::vector<engine::Ptr<ListViewCell>>& cells() const { return _allCells; }
    const nlohmann::json& showData() const { return _showData; }

private:
    int itemCount() const { return _showData.is_array() ? static_cast<int>(_showData.size()) : 0; }
    void calculateMinNum();
    void scrollListener();
    void changeFirstToLast();
    void changeLastToFirst();
    void clearCell();

    ListViewDirection _scrollType = ListViewDirection::Vertical;
    LIST_VIEW_LAYER_SHOW _showType = LIST_VIEW_LAYER_SHOW::CENTER;
    int _showNum = 0;
    engine::Size _cellSize;
    nlohmann::json _showData = nlohmann::json::array();
    CellFactory _getCellFunc;
    engine::Size _contentSize;
    int _listMinNum = 0;
    std::vector<engine::Ptr<ListViewCell>> _allCells;
    int _curFirstIdx = 1;
    engine::Vec2 _oldPos;
    float heighAdd = 0;
    float _oldDiff = 0;
};
