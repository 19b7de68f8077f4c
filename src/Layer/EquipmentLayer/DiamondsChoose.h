// The gem picker of one socket: the owned gems, four colours by level from
// the highest, without the colours the piece already holds except the one
// being replaced; one gem is marked (tapping it again unmarks it, which
// asks for the socket's gem to be taken out). Confirming tells the socket
// screen through "getItemid"; the buy button opens the quick-buy of gems.
// Built from "EquipmentUI_10.json".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class ItemSprite;
namespace ui {
class ListView;
class Widget;
} // namespace ui

class DiamondsChoose : public engine::Layer {
public:
    enum Tag : int64_t { PannelTag = 1001, ButtonExitTag = 1002, FrameTag = 1004, ConfirmButtonTag = 2002, BuyButtonTag = 2003 };

    // options: selectItemId, the gem the socket holds (absent for an open one).
    static engine::Ptr<DiamondsChoose> create(const nlohmann::json& record, const nlohmann::json& options);

    // The gems listed, in order.
    std::vector<int64_t> listedGems() const;
    void tapGem(int64_t gem);
    void confirm();

    // 0: none chosen (or the chosen one unmarked).
    int64_t itemId = 0;
    bool marked() const;
    int64_t markedGem() const { return markedGem_; }
    engine::Ptr<ui::ListView> listView() const { return list_; }
    std::string describe() const override { return "DiamondsChoose"; }

    nlohmann::json Equipment;

private:
    bool init(const nlohmann::json& record, const nlohmann::json& options);
    void addListView();
    void showChooseGemItem(int64_t gem);
    void playDiamondsAnimation();
    void finish(bool confirmed);
    ItemSprite* iconOf(int64_t gem) const;

    engine::Ptr<ui::Widget> layout_, panel_;
    engine::Ptr<ui::ListView> list_;
    engine::Ptr<engine::Node> marker_;
    int64_t markedGem_ = 0;
    bool hadItem_ = false;
};
