// The older gift page: the player's gifts, claimable ones first, each with
// a claim button or the claimed text, and a box to redeem a gift code
// (none on the platform whose native id is 1). Nothing opens it; the
// custom event "CloseGift" closes it. Built from "GiftUI_1.json".
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class EditBox;
class ListView;
class Widget;
} // namespace ui
class Reply;

class GiftLayer : public engine::Layer {
public:
    static engine::Ptr<GiftLayer> create();

    // Claimable gifts to the front as they come (so in reverse), the others after.
    static nlohmann::json orderGifts(const nlohmann::json& records);
    // The prompt line of one paid reward.
    static std::string rewardLine(const Reply& reward);

    void refreshGiftFunc(const nlohmann::json& records);
    void refreshListView();
    void receiveGiftFunc(const std::string& gid);
    void redeem();

    const nlohmann::json& gifts() const { return gifts_; }
    engine::Ptr<ui::ListView> list() const { return list_; }
    engine::Ptr<ui::EditBox> codeBox() const { return codeBox_; }
    engine::Ptr<ui::Widget> root() const { return root_; }
    std::string describe() const override { return "GiftLayer"; }

private:
    void build();

    nlohmann::json gifts_ = nlohmann::json::array();
    std::optional<std::string> taken_;
    engine::Ptr<ui::Widget> root_, rowTemplate_;
    engine::Ptr<ui::ListView> list_;
    engine::Ptr<ui::EditBox> codeBox_;
};
