// The root layer of the main scene: the background, the top and bottom
// bars, the content layers of the screen registry (one shown at a time),
// the 1-second clock of the server time, function unlocks and jumps, and
// the prompts, overlays and dialogs that every screen of the main scene
// opens through it. Its popups are the registry's: each named opener below
// forwards to the opener a family registered, and opens nothing without one.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Layer/MainLayer/ContentLayer.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Singleton/ChatControlUtil.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOData.h"

class TopLayer;
struct AlertEditParams;
class BottomLayer;

class MainLayer : public RootLayer, public MainScreen {
public:
    static constexpr int64_t kLoadingTag = 23452015;
    static constexpr int kLoadingZOrder = 5000;
    static constexpr int64_t kPromptTag = 321585548;
    static constexpr int kPromptZOrder = 10000;
    static constexpr int kOtherPromptZOrder = 99;
    static constexpr int kHelpZOrder = 9990;
    static constexpr int kDialogZOrder = 40;
    static constexpr int kSwallowZOrder = 100001;
    static constexpr int64_t kCardTag = 88888;

    static engine::Ptr<MainLayer> create();
    ~MainLayer() override;

    // Prompts and the loading overlay (on the running scene).
    void addPromptBox(const std::vector<std::string>& lines, float seconds = 1.5f,
                      std::optional<float> delay = std::nullopt) override;
    using RootLayer::addPromptBox;
    void addOthePromptBox(const std::vector<std::string>& lines, float seconds = 1.5f) override;
    void addPromptAtk(const std::vector<std::string>& lines, double oldPower, double change) override;
    void removePromptBox();
    void addLoading() override;
    void removeLoading() override;
    int loadingCount() const { return loadingCount_; }

    // Dialogs (on this layer).
    void addAlterView(const AlertParams& params, bool withImage) override;
    void addAlterView(const AlertParams& params, std::optional<bool> withImage);
    engine::Ptr<engine::Node> createAlterView(const AlertParams& params) override;
    void showHelpLayer(const std::string& title, const nlohmann::json& lines, int zOffset = 0, bool withRank = false) override;
    void addAlertViewEdit(const AlertEditParams& params);
    void createSwallowLayer() override;
    void removeSwallowLayer() override;
    void closeAllPopWindow() override;
    // Switches to content layers; the pages of the activity hub are its own.
    void showWorldBossLayer() override;
    // The world-boss rewards popup without a parent, on this layer at z-order 10.
    void showWorldBossGiftLayer();
    void showActivityLayer(int tabId = 1) { ZUVOService<ActivityService>().showActivityLayer(tabId); }
    void enterActivityLayer() { ZUVOService<ActivityService>().showActivityLayer(1); }
    void showGiftLayer(int tabId = 1) { ZUVOService<ActivityService>().showGiftLayer(tabId); }
    void showOpenCrazyLayer() { setLayer(ZUVO_MAINLAYER::Activity_OpenCrazy); }
    void showFirstRechargeLayer() { setLayer(ZUVO_MAINLAYER::FirstRecharge_LAYER); }
    void showRuneLayer(bool exchangePage = false) { gotoIndex(exchangePage ? 40 : 39); }
    // Kind 1 the PvP skill order, kind 2 the skill chooser for the whole
    // list or one position of it.
    void changeSkillAlertView(int kind, bool pvp = false, std::optional<int> position = std::nullopt);

    // Popups, through the registry.
    void Cardface(std::optional<int64_t> partnerid, const nlohmann::json& preview = nullptr, int tab = 0,
                  bool finger = false);
    // The equipment and growth popups; kinds 7, 8 and 11 take a second and
    // a third argument (the row mode or cell type; the options or the
    // chosen pieces), handed on as the popup's id and data.
    void showLayerWithTag(int which, engine::Ptr<engine::Node> cell, const nlohmann::json& second = nullptr,
                          const nlohmann::json& third = nullptr);
    // Closes the popup kept in that slot (1 detail, 2 choose list, ...).
    void removeLayerWithTag(int slot);
    // The equipment source guide of an empty slot for the wearer's job.
    void showEquipGuide(int etype, int job);
    void showLueDuoListLayer();
    void showBackpackLayerWithTag(int which);
    void showMoreLayerWithTag(int which);
    void showNoticeLayerWithTag(int kind);
    void showLevelUp(int oldLevel, int newLevel);
    // The chapter boss reward popup.
    void showChapterReward();
    void exchangeCodeLayer();

    // Content layers.
    void setLayer(int id) override;
    engine::Ptr<engine::Node> getLayer(int id) override;
    engine::Ptr<ContentLayer> contentLayer(int id) const;
    // One of the content layers itself: the equipment chooser carries a
    // content layer's id as its tag.
    bool isContentLayer(const engine::Node& node) const;
    int getLayerIndex() const override { return layerIndex; }
    void setShouYeButtonNomble(std::optional<int> id = std::nullopt);
    const std::vector<engine::Ptr<ContentLayer>>& layers() const { return layerTable; }

    // Unlocks and jumps.
    bool isOpenfunction(int fid, bool silent = false) override;
    void gotoIndex(int fid, const nlohmann::json& argument = nullptr) override;
    void gotoIndex(const std::string& fid, const nlohmann::json& argument = nullptr);

    // Clocks. True when a 06:00, 12:00 or 18:00 boundary of the device's
    // time zone lies after `before` and at or before `after` (server
    // seconds); then the battle panel's hook runs.
    bool checkIsNetRequest(int64_t before, int64_t after);
    static bool crossesPeriodBoundary(int64_t before, int64_t after);
    void tick();

    TopBar* topLayer() const override;
    BottomBar* bottomLayer() const override;
    engine::Ptr<TopLayer> top() const { return topLayer_; }
    engine::Ptr<BottomLayer> bottom() const { return bottomLayer_; }
    engine::Ptr<engine::Node> getButtonLay();
    // The walking soldiers at z 30, once.
    void addPerpleAction();
    engine::Ptr<engine::Node> perpleAction;

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    std::string describe() const override { return "MainLayer"; }

private:
    void init();
    void initLayer();
    void startSequence();
    void stopClock();
    void recoverGuide();

    engine::Ptr<TopLayer> topLayer_;
    engine::Ptr<BottomLayer> bottomLayer_;
    int layerIndex = 0;
    std::vector<engine::Ptr<ContentLayer>> layerTable;
    std::optional<int> max_function;
    int schedulerTime = 0;
    bool clockRunning_ = false;
    ChatReconnectClock chatClock_;
    int64_t backgroundAt_ = 0;
    int loadingCount_ = 0;
    uint64_t delayedPrompts_ = 0;
    engine::Ptr<engine::Node> _swallowLayer;
    bool _isShowGeneralsFace = false;
};

// The running scene's main layer, or none (during login).
engine::Ptr<MainLayer> ZUVOMainLayer();

// Makes MainLayer the root layer of every new main scene; the program calls
// it once at start.
void ZUVORegisterMainLayer();
