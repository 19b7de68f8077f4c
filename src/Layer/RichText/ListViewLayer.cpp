/*
 * A scrolling list that keeps only a window of _showNum cells for any number of items. refreshShow
 * has the factory build the window from _curFirstIdx on, and scrollListener moves a cell that has
 * gone far out of view to the other end, where the factory refills it. refreshCellPos then stacks
 * the cells again, since they may differ in height. Item indexes start at 1, and _allCells is kept
 * in item order.
 */
#include "Layer/RichText/ListViewLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Guard.h"

using engine::Ptr;
using engine::Vec2;

Ptr<ListViewLayer> ListViewLayer::create(const nlohmann::json& data, engine::Size cellSize, ListViewDirection direction,
                                         LIST_VIEW_LAYER_SHOW showType, int showNum, engine::Size viewSize,
                                         CellFactory getCell)
{
    auto list = std::make_shared<ListViewLayer>();
    list->setContentSize(viewSize);
    list->_contentSize = viewSize;
    list->_showData = data.is_array() ? data : nlohmann::json::array();
    list->_cellSize = cellSize;
    list->_scrollType = direction;
    list->_showType = showType;
    list->_getCellFunc = std::move(getCell);
    list->_curFirstIdx = 1;
    // The list itself holds this listener, so a strong pointer would keep the list alive forever.
    std::weak_ptr<ListViewLayer> weak = list;
    list->addEventListener([weak](ui::ScrollView*, ui::ScrollEventType type) {
        if (type != ui::ScrollEventType::Scrolling)
            return;
        if (auto self = weak.lock())
            self->scrollListener();
    });
    list->_oldPos = list->getInnerContainerPosition();
    list->calculateMinNum();
    list->_showNum = std::max(showNum, list->_listMinNum);
    list->setInnerContainerSize({viewSize.width, cellSize.height * static_cast<float>(list->itemCount())});
    list->refreshShow();
    return list;
}

void ListViewLayer::calculateMinNum()
{
    _listMinNum = 0;
    const bool vertical = _scrollType == ListViewDirection::Vertical;
    const float along = vertical ? _cellSize.height : _cellSize.width;
    const float view = vertical ? _contentSize.height : _contentSize.width;
    // Four cells more than fill the view, so one can be moved while out of sight: a view of 400
    // with cells of 90 gives 5 + 4 = 9.
    if (along > 0)
        _listMinNum = static_cast<int>(std::ceil(view / along)) + 4;
}

// Follow with refreshShow: the scroll code counts on _allCells holding _showNum cells when it
// moves one.
void ListViewLayer::setShowNum(int n) { _showNum = std::max(n, _listMinNum); }

// Changes the data and the container's size only; the cells keep their old content until
// refreshShow. Data that is not an array counts as empty.
void ListViewLayer::updateShowData(const std::optional<nlohmann::json>& data)
{
    if (data)
        _showData = data->is_array() ? *data : nlohmann::json::array();
    setInnerContainerSize({_contentSize.width, _cellSize.height * static_cast<float>(itemCount())});
}

void ListViewLayer::jumpToTop()
{
    ui::ScrollView::jumpToTop();
    _curFirstIdx = 1;
}

Vec2 ListViewLayer::getCellPos(int index) const
{
    const float n = static_cast<float>(itemCount());
    const float W = _contentSize.width, H = _contentSize.height;
    const float w = _cellSize.width, h = _cellSize.height;
    if (_scrollType == ListViewDirection::Vertical) {
        float x = _showType == LIST_VIEW_LAYER_SHOW::LEFT    ? 0
                  : _showType == LIST_VIEW_LAYER_SHOW::RIGHT ? W - w
                                                              : (W - w) / 2;
        // y grows upwards, so item 1 is the highest: with 10 items of 50 and no extra height it
        // stands at 450, and item 10 at 0.
        return {x, (n - static_cast<float>(index)) * h + heighAdd};
    }
    float y = _showType == LIST_VIEW_LAYER_SHOW::TOP      ? H - h
              : _showType == LIST_VIEW_LAYER_SHOW::BOTTOM ? 0
                                                          : (H - h) / 2;
    return {static_cast<float>(index - 1) * w, y};
}

void ListViewLayer::clearCell()
{
    for (const auto& cell : _allCells)
        removeChild(cell);
    _allCells.clear();
}

void ListViewLayer::refreshShow()
{
    clearCell();
    const int count = std::min(_showNum, itemCount());
    for (int i = 1; i <= count; ++i) {
        const int index = _curFirstIdx + i - 1;
        // A null cell asks the factory for a new one. Only its position is set here; adding it to
        // the list passed in is left to the factory.
        Ptr<ListViewCell> cell = _getCellFunc ? _getCellFunc(index, nullptr, this) : nullptr;
        if (!cell)
            throw engine::GameError("list cell factory made no cell for item " + std::to_string(index));
        cell->setPosition(getCellPos(index));
        _allCells.push_back(cell);
    }
    _oldPos = getInnerContainerPosition();
    refreshCellPos();
}

void ListViewLayer::scrollListener()
{
    if (_allCells.empty())
        return;
    const Vec2 p = getInnerContainerPosition();
    const float w = _cellSize.width, h = _cellSize.height;
    const float W = _contentSize.width;
    const bool vertical = _scrollType == ListViewDirection::Vertical;
    // Adding the container's position turns the cell's place into view coordinates.
    const Vec2 q = p + _allCells.front()->getPosition();
    const bool towardLater = vertical ? p.y > _oldPos.y : p.x < _oldPos.x;
    const bool towardEarlier = vertical ? p.y < _oldPos.y : p.x > _oldPos.x;
    const float spare = static_cast<float>(_showNum - 2);
    const bool firstFar = vertical ? q.y > h * spare : q.x < W - w * spare;
    // Needs an item beyond the window, so a list shorter than _showNum never moves a cell. At most
    // one cell moves per event.
    if (towardLater && firstFar && _curFirstIdx + _showNum - 1 < itemCount()) {
        changeFirstToLast();
    } else {
        const Vec2 r = p + _allCells.back()->getPosition();
        const bool lastFar = vertical ? r.y < -2 * h : r.x > w * spare;
        if (towardEarlier && _curFirstIdx > 1 && lastFar)
            changeLastToFirst();
    }
    _oldPos = p;
}

void ListViewLayer::changeFirstToLast()
{
    Ptr<ListViewCell> cell = _allCells.front();
    _allCells.erase(_allCells.begin());
    _allCells.push_back(cell);
    _curFirstIdx += 1;
    // With 9 cells showing items 1 to 9, the first index is now 2 and the moved cell takes item
    // 10.
    const int index = _curFirstIdx + _showNum - 1;
    if (_getCellFunc)
        _getCellFunc(index, cell, this);
    cell->setPosition(getCellPos(index));
    refreshCellPos();
}

void ListViewLayer::changeLastToFirst()
{
    Ptr<ListViewCell> cell = _allCells.back();
    _allCells.pop_back();
    _allCells.insert(_allCells.begin(), cell);
    _curFirstIdx -= 1;
    if (_getCellFunc)
        _getCellFunc(_curFirstIdx, cell, this);
    cell->setPosition(getCellPos(_curFirstIdx));
    refreshCellPos();
}

void ListViewLayer::refreshCellPos(std::optional<int> index)
{
    const float h = _cellSize.height;
    const int n = itemCount();
    // Sums what the live cells have beyond the standard height; items without a cell count as
    // standard. Ten items of 50 with one live cell of 80 give 30 extra and a full height of 530.
    heighAdd = 0;
    for (const auto& cell : _allCells)
        heighAdd += cell->cellSize.height - h;
    const float fullHeight = h * static_cast<float>(n) + heighAdd;
    auto inner = getInnerContainer();
    if (!index || (*index == n && n >= 4)) {
        Vec2 p = inner->getPosition();
        inner->setPosition(p.x, p.y + (fullHeight - inner->getContentSize().height));
    }
    setInnerContainerSize({_contentSize.width, fullHeight});

    // Starts at the bottom edge of the item before the window, or at the container's top for item
    // 1. It needs the new heighAdd and container size, so it comes after both.
    float top = _curFirstIdx == 1 ? getInnerContainerSize().height : getCellPos(_curFirstIdx - 1).y;
    for (const auto& cell : _allCells) {
        top -= cell->cellSize.height;
        cell->setPosition(cell->getPositionX(), top);
    }

    if (getInnerContainerSize().height > _contentSize.height) {
        const float d = heighAdd, d0 = _oldDiff;
        Vec2 p = inner->getPosition();
        // Follows the change in extra height but stops at 0: from -20 with 30 more it goes to 0,
        // not 10.
        if (p.y != 0)
            inner->setPosition(p.x, p.y + d - d0 > 0 ? 0 : p.y + d - d0);
        _oldDiff = d;
    }
}
