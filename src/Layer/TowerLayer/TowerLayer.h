// The tower, content layer 11, built from "TowerUI_1.json": fifty floors
// in each of three difficulties, drawn from the player's tower record and
// cfg_tower; a floor's portrait opens its panel, its challenge button
// queues the floor's fight (type 5) in the battle panel. The bottom pack
// resets the selected difficulty and sweeps it; floor boxes open the box
// panel, whose rewards, and those of a sweep, are listed in the reward
// panel. Unloaded whenever another screen is shown; the selected
// difficulty outlives the unload.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/MainLayer/ContentLayer.h"
#include "Layer/TowerLayer/TowerRules.h"

class ServerResponse;
namespace ui {
class Button;
class ScrollView;
class Widget;
} // namespace ui

class TowerLayer : public ContentLayer {
public:
    static constexpr int kContentId = 11;
    static constexpr int TowerTopTag = 12001;
    static constexpr int TowerBottomTag = 12002;
    static constexpr int TowerMiddleTag = 12003;
    static constexpr int BackTag = 666;
    static constexpr int TopBtnNormalTag = 1200101;
    static constexpr int TopBtnHelpTag = 1200102;
    static constexpr int TopBtnChaosTag = 1200103;
    static constexpr int TopBtnHardTag = 1200104;
    static constexpr int TopImgChooseTag = 1200105;
    static constexpr int TopImgHardLockTag = 1200106;
    static constexpr int TopImgChaosLockTag = 1200107;
    static constexpr int BottomLabelTag = 1200203;
    static constexpr int kHelpIndex = 11;

    static engine::Ptr<TowerLayer> create();

    void setLayer() override;
    void unInit() override;
    // The re-show hook: asks for the record again and hides both floor panels.
    void resetTower();

    // Takes a record and redraws (the scroll placed anew).
    void setTowerNews(const tower::TowerInfo& info);
    void resetview(bool keepScroll);

    int selectedDifficulty() const { return m_type; }
    const std::optional<tower::TowerInfo>& record() const { return info_; }
    const std::vector<int64_t>& openedBoxes() const { return box_data; }
    const std::vector<int64_t>& claimableBoxes() const { return nobox; }
    bool resetPending() const { return pendingReset_.has_value(); }
    int slotCount() const { return static_cast<int>(icons_.size()); }
    // The slot widgets of floor number i (1..n), none before the build.
    engine::Ptr<ui::Widget> floorIcon(int i) const;
    engine::Ptr<ui::Widget> floorBox(int i) const;
    engine::Ptr<ui::Widget> floorGround(int i) const;
    engine::Ptr<ui::ScrollView> floorList() const { return scroll_; }
    engine::Ptr<engine::Node> layout() const { return layout_; }

private:
    void buildSlots();
    void wireButtons();
    void onTopButton(int tag);
    void select(int difficulty, const engine::Ptr<ui::Widget>& button);
    void onChallenge(int64_t floor);
    void setNewsLayers(int64_t floor);
    void setNewsBox(int64_t floor, bool open);
    void onReset();
    void sendReset();
    void onSweep();
    void claimOne(int64_t floor);
    void claimAll();
    void setsdReward(const nlohmann::json& entries);
    void setReward(const nlohmann::json& payload);
    void openRewardList(const char* titleId);
    void requestRecord();
    void applyRecord(const ServerResponse& reply, std::optional<int> price);
    void drawResetCounter();
    bool current(int generation) const { return built_ && generation == generation_; }

    int m_type = 1;
    int m_number = 0;
    int generation_ = 0;
    std::optional<tower::TowerInfo> info_;
    std::vector<int64_t> box_data;
    std::vector<int64_t> nobox;
    nlohmann::json holders_ = nlohmann::json::array();
    std::optional<int> pendingReset_;
    bool hardUnlocked_ = false, chaosUnlocked_ = false;

    engine::Ptr<engine::Node> layout_;
    engine::Ptr<ui::Widget> top_, bottom_, news_, box_, reward_;
    engine::Ptr<ui::ScrollView> scroll_;
    std::vector<engine::Ptr<ui::Widget>> icons_, boxes_, grounds_;
};
