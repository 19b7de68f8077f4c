// The small icon of one reward or cost: an item with its count, an
// equipment piece (design or record) or a general's head. Screens place it
// through ZUVOCreateProp. Pressing an item's or a piece's icon holds its
// tooltip up until release; a general's head shows none.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace ui {
class ImageView;
}

class ItemShow : public engine::Node {
public:
    // id: an item id, a cfg_equip id, or null for a general (data its
    // cfg_partner row or id).
    static engine::Ptr<ItemShow> create(const nlohmann::json& id, const nlohmann::json& data = nullptr);

    void updateInfo(const nlohmann::json& id, const nlohmann::json& data);
    void setScaleByWidthAndHeight(float w, std::optional<float> h = std::nullopt);
    void setTouchEventEnable(bool flag);

    std::optional<int64_t> id() const { return id_; }
    const std::string& frameName() const { return frame_; }
    const std::string& iconName() const { return icon_; }
    float iconScale() const { return iconScale_; }
    // "" without a badge.
    const std::string& badgeText() const { return badge_; }
    bool squareLook() const { return square_; }
    engine::Size realSize() const { return realSize_; }
    // What a press gives the tooltip; none for a general.
    const std::optional<std::string>& tooltipId() const { return itemid_; }
    std::string describe() const override { return "ItemShow"; }
    void onEnter() override;

private:
    void showEquipment(const nlohmann::json& row);
    void showItem();
    void showPartner(const nlohmann::json& row);
    void showTableEquip(const std::string& frame, const std::string& icon, const std::string& text, float iconScale = 1);
    void showEmptyTemplate(const std::string& frame, const std::string& icon, const std::string& text, float iconScale = 1,
                           float frameScale = 1);
    engine::Ptr<ui::ImageView> makeIcon(const std::string& icon, float scale);
    void addBadge(const std::string& text);
    void keepCountReadable();

    std::optional<int64_t> id_;
    nlohmann::json moreData_;
    engine::Size realSize_;
    bool isTouchListen_ = true;
    bool square_ = false;
    std::optional<std::string> itemid_;
    std::string iconName_, frame_, icon_, badge_;
    float iconScale_ = 1;
    engine::Ptr<ui::ImageView> iconImage_;
    engine::Ptr<engine::Node> badgeNode_, countLabel_;
};
