// Another player's details, built from "InformationUI_1.json" and filled
// from getPvpDetail: page 1 the role, every further page one general of
// the player's stage, each with name, level, power, job, the full picture
// with its quality effects, the attributes and the ten equipment slots.
// A horizontal swipe anywhere over the popup turns the page; the controls
// under the finger still take the touch. Opened through the main layer's
// showInformationLayer; it only looks, and sends nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class InformationLayer : public engine::Layer {
public:
    // partnerIndex: the general's 1-based place in the opener's list; the
    // popup then opens on that general's page.
    static engine::Ptr<InformationLayer> create(int64_t uid, std::optional<int> partnerIndex = std::nullopt);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    int currentPage() const { return page_; }
    // The swipe: a horizontal movement of dx from where the touch began.
    void swipe(float dx);
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    engine::Ptr<ui::Widget> mainPanel() const { return main_; }
    engine::Ptr<ui::Widget> morePanel() const { return more_; }
    // The equipment icons and the aura sprites of the page shown.
    const std::vector<engine::Ptr<engine::Node>>& equipmentIcons() const { return icons_; }
    const std::vector<engine::Ptr<engine::Node>>& auras() const { return auras_; }

private:
    void init(int64_t uid, std::optional<int> partnerIndex);
    void takeReply(const nlohmann::json& payload);
    void installSwipe();
    void fillPage();
    void showEquipment();
    void quality(const nlohmann::json& q);
    void hopStar(int index);

    engine::Ptr<ui::Widget> layout_, main_, more_, picture_;
    std::vector<nlohmann::json> pages_;
    int page_ = 1;
    std::vector<engine::Ptr<engine::Node>> icons_, auras_;
    std::optional<std::array<engine::Vec2, 6>> starStarts_;
    float touchStartX_ = 0;
    int swipeListener_ = 0;
};
