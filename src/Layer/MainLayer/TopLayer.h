// The heads-up bar of the main screen: the home panel (head, name, level,
// experience, VIP, power, coins, diamonds) while the home page shows, the
// title panel (title image, coins, diamonds) on the other pages but the
// battle tab, and the broadcast strip on which system messages scroll.
// Screens report spent or gained counters here; the bar stores them in User.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "Layer/RichText/KQRichText.h"
#include "Layer/MainScreen.h"
#include "engine/scene/Layer.h"
#include "ui/Widget.h"

class TopLayer : public engine::Layer, public TopBar {
public:
    static constexpr int TopPannelChild1Tag = 7009;
    static constexpr int TopPannelChild2Tag = 8001;
    static constexpr int TopFrameTag = 7001;
    static constexpr int TopUserProgressTag = 7003;
    static constexpr int TopLabelUserLvTag = 7004;
    static constexpr int TopLabelUserNameTag = 7005;
    static constexpr int TopLabelUserDiamondTag = 7006;
    static constexpr int TopLabelUserCoinTag = 7007;
    static constexpr int TopUserBtnInfoTag = 7010;
    static constexpr int TopTongqianTag = 7012;
    static constexpr int MessageBg = 5000;
    static constexpr int MessageIcon = 5001;
    static constexpr int TopTitleTag = 8003;
    static constexpr int coinnum = 1001;
    static constexpr int yuanbaonum = 1002;
    static constexpr int buycoin = 1003;
    static constexpr int kTitleDropTag = 555;
    static constexpr int kLevelCap = 100;
    static constexpr int kAddLevelCap = 120;
    static constexpr int kGuideDone = 20;

    static engine::Ptr<TopLayer> create();

    void setDiamondNum(int64_t change) override { setDiamondNum(std::optional<int64_t>(change)); }
    void setUserCoin(int64_t change) override { setUserCoin(std::optional<int64_t>(change)); }
    void setUserLvProgress(int64_t change) override { setUserLvProgress(std::optional<int64_t>(change)); }
    void setAtk(std::optional<double> total = std::nullopt) override;
    void setDiamondNum(std::optional<int64_t> change);
    void setUserCoin(std::optional<int64_t> change);
    void setUserLvProgress(std::optional<int64_t> exp);
    void setUserLv(std::optional<int> level);
    // The level search from the current level with the higher cap, applied.
    void addUserLv();
    // One-off effects on a node: the level-up burst above it, the gathering
    // light beside it; each removes itself.
    void initLevelUpAnimation(engine::Node* node);
    void initHeadAnimation(engine::Node* node);
    // The experience bar's flash; done runs after the glow has faded.
    void fadeAnimation(std::function<void()> done);
    // Marks the guide finished on the server and in the preferences.
    void setGuide();
    void setUserVIP(std::optional<int> vip) override;
    void setPannelVisible(int id);
    void setTitleText(const std::string& file, float scale = 1);
    // The hidden map line: the stage's name coloured by the win rate.
    void setShenglv(int rate);
    // After a level-up: the generals' power, then the role record, from the server.
    void RefreshRole();
    // One system message: a JSON array of [text, size, colour text] segments.
    void addSmallHornText(const std::string& json) override;

    int index() const { return index_; }
    const std::deque<std::string>& smallHornTable() const { return smallHornTable_; }
    engine::Ptr<ui::Widget> homePanel() const { return home_; }
    engine::Ptr<ui::Widget> titlePanel() const { return title_; }
    engine::Ptr<engine::Node> smallHornLayer() const { return smallHornLayer_; }
    engine::Ptr<KQRichText> smallHornLabel() const { return smallHornLabel_; }
    engine::Ptr<KQRichText> mapLine() const { return uerMap_; }
    // The animated horns standing in for the panels' horn icons.
    engine::Ptr<engine::Node> homeHorn() const { return homeHorn_; }
    engine::Ptr<engine::Node> titleHorn() const { return titleHorn_; }
    // The title image file and scale now shown.
    const std::string& titleImage() const { return titleImage_; }
    float titleScale() const { return titleScale_; }
    std::string describe() const override { return "TopLayer"; }

private:
    void init();
    void setTitle(int id);
    void drawLevel();
    std::optional<int> findLevel(int cap) const;
    void refreshRoleRecord();
    void drawCurrencies();
    void startHorn(float fromX);
    void smallHornFunc();
    void showHornIndicators(bool home, bool title);
    void showTitleHorn(bool visible);
    // The strip shows up to this x of the bar.
    void setStripEnd(float end);
    engine::Ptr<engine::Node> makeHorn(const engine::Ptr<engine::Node>& panel);
    engine::Ptr<engine::Node> homeWidget(int64_t tag) const;
    engine::Ptr<engine::Node> titleWidget(int64_t tag) const;

    engine::Ptr<ui::Widget> home_;
    engine::Ptr<ui::Widget> title_;
    engine::Ptr<engine::Node> homeChild_;
    engine::Ptr<engine::Node> titleChild_;
    engine::Ptr<engine::Node> smallHornLayer_;
    engine::Ptr<KQRichText> smallHornLabel_;
    engine::Ptr<KQRichText> uerMap_;
    engine::Ptr<engine::Node> homeHorn_;
    engine::Ptr<engine::Node> titleHorn_;
    std::deque<std::string> smallHornTable_;
    std::string titleImage_;
    float titleScale_ = 1;
    int index_ = 0;
    int64_t nowAddExp_ = 0;
    bool isInit_ = false;
};
