// The root layer of the login scene: server list and choice, the channel
// login, the game login and the chain of loading requests that fills User
// and the shared lists before the main scene opens. While it is the root it
// answers the prompt, dialog and loading calls of every module.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/RootLayer.h"
#include "Singleton/Reply.h"

namespace ui {
class Button;
class ListView;
class Widget;
} // namespace ui

class LoginLoadingLayer;

class LoginLayer : public RootLayer {
public:
    // Widget tags of the login panel.
    static constexpr int LoginBtnEnterTag = 10005;
    static constexpr int LoginBtnChooseServeTag = 10006;
    static constexpr int LoginLabelChooseTag = 10008;
    static constexpr int LoginSwitchAccountTag = 10009;
    static constexpr int LoginListViewTag = 100021;
    static constexpr int kLoadingBarPanelTag = 10;
    // z-orders on the layer.
    static constexpr int kPanelZ = 2;
    static constexpr int kRoleZ = 5;
    static constexpr int kToastZ = 10;
    static constexpr int kLoadingZ = 20;
    static constexpr int kAlterZ = 40;
    static constexpr int kPromptZ = 50;
    static constexpr int kWaitingZ = 100;
    static constexpr int kLastStep = 23;

    static engine::Ptr<LoginLayer> create();
    // The edition's server-list endpoint; the command line may set another.
    static std::string serverListURL();
    static void setServerListURL(std::string url);

    // RootLayer.
    void addPromptBox(const std::vector<std::string>& lines, float seconds = 1.5f,
                      std::optional<float> delay = std::nullopt) override;
    using RootLayer::addPromptBox;
    void addAlterView(const AlertParams& params, bool withImage) override;
    engine::Ptr<engine::Node> createAlterView(const AlertParams& params) override;
    void addLoading() override;
    void removeLoading() override;

    void getLoginData();
    void changeLoadingBarShow(bool show);

    // The chain.
    void loginloginAccount();
    void login();
    void getPartner();
    void getSkill();
    void getClub();
    void getGift();
    void getBag();
    void getGuide();
    void getPartnerDraw();
    void getGenerals();
    void getFarmData();
    void getManorData();
    void getCurStarNum();
    void getMainInfo();
    void getMapStarInfo();
    void getWorldBossInfo();
    void getWorldBossGiftInfo();
    void getOpenSeverInfo();
    void getGrowUpTask();
    void getNewActivityInfo();
    void getCvcPartnerInfo();
    void myCvcTeam();
    void getCfgDialogueRequest();
    void showGuideLayer(int) {}

    int loginStep = 1;
    nlohmann::json serverData = nlohmann::json::array();
    int serveIndex = 0;
    std::string loginName;
    std::string loginPasskey;
    int accountIndex = 1;
    bool isFirstInit = false;

    // The Enter button's action (also what a tap on it runs).
    void enterGame();
    // Opens or closes the server panel.
    void showServerPanel(bool show);
    // Picks entry index (1-based) as a tap in the server panel does.
    void chooseServer(int index);
    bool hasServerList() const { return !serverData.empty(); }
    engine::Ptr<ui::Widget> loginPanel() const { return loginPanel_; }
    engine::Ptr<ui::Widget> serverPanel() const { return serverPanel_; }
    engine::Ptr<LoginLoadingLayer> waitingPanel() const { return loginLoadingLayer_; }
    engine::Ptr<engine::Node> loadingLayer() const { return loadingLayer_; }
    // The developer accounts of the settings (display name, id, password).
    std::vector<std::string> developerAccountNames() const;

private:
    void init();
    void initDefaultValue();
    void getServerFunc();
    void getServerCallbackFunc(const ServerResponse& reply);
    // The prompt of a failed server-list call, and the dialog asking again.
    void serverListFailed(const std::string& text);
    void initServerPanel();
    void refreshListvieFunc();
    void initSDK();
    void initDeveloperChooser();
    void initTouchEvent();
    void showCurrentServer(const std::string& name, int state);
    void commitServer();
    // The resume table, run by getLoginData.
    void runStep();
    void runChainStep(int step);

    // One chain request on the common channel; handler runs on a reply whose
    // element 1 is 1 and reads the payload's status itself.
    void chainRequest(int step, const std::string& func, const std::string& param,
                      std::function<void(const ServerResponse&)> handler);
    void requestFailed(int step, const ServerResponse& reply);
    // Server-reported failures.
    void failWithIDL5005(int step);
    void stopAfterLateFailure(const std::string& message);
    void next(int step);
    void loadNextStageGeneral(std::vector<std::string> ids, size_t index);
    void watchStoppedChain();

    engine::Ptr<ui::Widget> loginPanel_;
    engine::Ptr<ui::Widget> serverPanel_;
    engine::Ptr<ui::Widget> currentServer_;
    std::array<engine::Ptr<ui::Button>, 4> ButtonLogined{};
    engine::Ptr<engine::Node> loadingLayer_;
    engine::Ptr<engine::Node> prompt_;
    engine::Ptr<LoginLoadingLayer> loginLoadingLayer_;
    // The step a lost connection stopped in steps 14 to 23, while its retry
    // dialog may still bring it back; 0 when none.
    int lostAtStep_ = 0;
    static inline std::string serverListURL_;
};
