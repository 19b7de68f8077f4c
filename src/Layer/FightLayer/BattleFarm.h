// The old farm: four food buildings worked by generals. A harvest drops
// ingredient items that the player sweeps up; the collected counts and taps
// go to the server, which composes them into the camp's food and answers
// with the new camp record. Built from "BattleNew_1.json"; its buildings,
// its top bar, its strip of generals and the dropped ingredients are parts
// of their own (FarmBuildings, FarmTopBar, FarmGeneralStrip, FarmHarvest),
// its rules pure functions
// (BattleFarmRules.h), its requests in BattleFarmRequests.cpp. Its record
// is User.tuntianData itself (replies replace it), with a saved copy for
// the guide's display. A 0.1 s clock runs the auto harvests, the held
// building, the collection and the compose. Nothing in the client opens it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/FightLayer/FarmBuildings.h"
#include "Layer/FightLayer/FarmHarvest.h"
#include "engine/scene/Layer.h"

namespace ui {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace ui

class FarmGeneralStrip;
class FarmTopBar;
class ZUVOCall;

class BattleFarm : public engine::Layer {
public:
    static constexpr int kItemLayerZ = 100001;
    static constexpr int kSwallowZ = 100001;
    static constexpr int kSweepHandZ = 100002;
    static constexpr int kSweepHandTag = 20001;
    static constexpr int kTutorialHandTag = FarmBuildings::kTutorialHandTag;
    static constexpr int kMaxItems = FarmHarvest::kMaxItems;
    static constexpr float kTick = 0.1f;
    static constexpr float kAutoHarvest = 15;
    static constexpr float kHandWait = 10;
    static constexpr float kCloudWait = 20;
    static constexpr int kHoldTicks = 16;
    // Failed reloads are sent again this often, a second apart.
    static constexpr int kReloadRetries = 3;

    using Item = FarmHarvest::Item;

    static engine::Ptr<BattleFarm> create();
    ~BattleFarm() override;

    // ---- rules and requests
    void handleWorkButton(int n, bool fromTouch);
    bool checkIsCanDrop(int n) const;
    int getDropNum(int n) const;
    void checkCanHecheng();
    void hechengNetRequest();
    // partnerId 0 removes the building's general; the third argument is not read.
    void generalUsedNetRequest(int n, int64_t partnerId, int unused, const nlohmann::json& general);
    void getFarmNetRequest();
    void getTheFoodNetRequest(int n);
    void openBuilding(int n);
    void guaJiNetRequest();
    void buyFood();
    bool checkIsHaveCanUseWujiang(int n) const;
    void setFakeNum(int64_t food);
    void recoverNum();
    void doHecheng(int count);

    // ---- display
    void refreshUIByData(bool keepFoodLabel = false);
    void unlockCheck();
    void setBuildingLeft(int n);
    void checkShowLevelButton();
    void setWantGeneralsVisible(int n, bool show);
    void openChooseGenerals(int n);
    void isCanShowNew();
    void dropResourceAction(int n, int count);
    void resourceFlyTop(const std::shared_ptr<Item>& item);
    void doIdleAction(int n);
    void doHechengAnimation(int64_t gain);
    void updateGuaJi();
    void createSwallowLayer();
    void removeSwallowLayer();
    void setAnimations() {}
    void refreshGeneralActions() {}
    void setWorkResourcesNum() {}
    engine::Ptr<ui::Widget> getBtn(int n) const;
    engine::Ptr<ui::Button> getGuaJiBtn() const { return guaji_; }
    void guideBattleFarm();
    void updateGuideBg();

    // ---- what the screen holds (tests read it)
    int64_t shownCount(int n) const { return shown_[n - 1]; }
    int64_t food() const { return food_; }
    int64_t taken(int n) const { return taken_[n - 1]; }
    int taps(int n) const { return taps_[n - 1]; }
    const std::optional<nlohmann::json>& general(int n) const { return generals_[n - 1]; }
    const std::vector<std::shared_ptr<Item>>& items() const { return harvest_->items(); }
    engine::Ptr<ui::Widget> building(int n) const { return buildings_->building(n); }
    engine::Ptr<ui::ImageView> bar(int n) const { return buildings_->bar(n); }
    engine::Ptr<ui::Widget> levelButton(int n) const { return buildings_->levelButton(n); }
    engine::Ptr<ui::Widget> sign(int n) const { return buildings_->sign(n); }
    engine::Ptr<ui::Widget> head(int n) const { return buildings_->head(n); }
    engine::Ptr<ui::Widget> hand(int n) const { return buildings_->hand(n); }
    engine::Ptr<ui::Text> countLabel(int n) const;
    engine::Ptr<ui::Text> foodLabel() const;
    engine::Ptr<ui::Widget> strip() const;
    engine::Ptr<ui::ListView> stripList() const;
    engine::Ptr<ui::Widget> topButton(int tag) const;
    engine::Ptr<engine::Node> itemLayer() const { return harvest_->layer(); }
    bool swallowing() const { return swallow_ != nullptr; }
    int stripBuilding() const { return stripBuilding_; }
    int heldBuilding() const { return held_; }
    const nlohmann::json& savedCopy() const { return saved_; }

    void onExit() override;

private:
    void build();
    void buildBuildings();
    void registerEvents();
    void tick(float dt);
    void showGeneral(int n);
    void setShown(int n, int64_t value);
    void takeRecord(const nlohmann::json& record);
    void copyExp();
    void farmFailed();
    // A call on the farm channel: no overlay, no prompts, a failure reloads.
    ZUVOCall farmCall(const char* func, std::string param);
    std::string stagePartners() const;

    engine::Ptr<engine::Node> layout_;
    std::unique_ptr<FarmBuildings> buildings_;
    std::unique_ptr<FarmTopBar> top_;
    std::unique_ptr<FarmGeneralStrip> strip_;
    std::unique_ptr<FarmHarvest> harvest_;
    engine::Ptr<ui::Button> guaji_;
    engine::Ptr<engine::Node> swallow_;

    std::array<int64_t, 4> shown_{};
    int64_t food_ = 0;
    std::array<std::optional<nlohmann::json>, 4> generals_{};
    std::array<int64_t, 4> taken_{};
    std::array<int, 4> taps_{};
    nlohmann::json saved_;

    std::array<float, 4> autoHarvest_{};
    std::array<float, 4> handWait_{kHandWait, kHandWait, kHandWait, kHandWait};
    std::array<float, 2> idleWait_{};
    float cloudWait_ = kCloudWait;
    int held_ = 0;
    int holdCount_ = 0;
    int stripBuilding_ = 0;
    int reloadFailures_ = 0;
};
