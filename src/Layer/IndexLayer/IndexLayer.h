// The home page, content layer 0: the hub from which most features are
// entered. Built from "IndexUI_1.json" on its first show and never
// unloaded; every show redraws the five feature titles' locks and refreshes
// the page with one combined request (getHomePageInfo) that lights its red
// dots. It carries the sliding button bar, the more panel, the timed
// buttons (free food, buffs, guild war, the world boss's fire eyes) and the
// main-task banner whose tap starts the task guide or opens the reward
// panel ("TastRewardUI.json").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/MainLayer/ContentLayer.h"

namespace engine {
class ClippingRectangleNode;
class Label;
class Sprite;
} // namespace engine
namespace ui {
class Button;
class Widget;
enum class TouchEventType;
} // namespace ui
class Reply;

class IndexLayer : public ContentLayer {
public:
    // The module's tag table.
    static constexpr int IndexChildPannelTag = 1001;
    static constexpr int IndexBtn = 2000;
    static constexpr int IndexBtnShopTag = 1003;
    static constexpr int IndexBtnSociatyTag = 1004;
    static constexpr int IndexBtnPKTag = 1006;
    static constexpr int IndexBtnBattlefieldTag = 1007;
    static constexpr int IndexBtnSmelterTag = 1008;
    static constexpr int IndexBtnNoticeTag = 1009;
    static constexpr int IndexBtnMailTag = 1010;
    static constexpr int IndexImgMailTag = 1031;
    static constexpr int IndexBtnRankTag = 1011;
    static constexpr int IndexBtnMoreTag = 1013;
    static constexpr int IndexTitleShopTag = 1014;
    static constexpr int IndexTitleSociatyTag = 1015;
    static constexpr int IndexTitlePKTag = 1017;
    static constexpr int IndexTitleBattlefieldTag = 1018;
    static constexpr int IndexTitleSmelterTag = 1019;
    static constexpr int IndexBtnGiftTag = 1012;
    static constexpr int IndexImgGiftTag = 1030;
    static constexpr int IndexBtnActivityTag = 1029;
    static constexpr int IndexBtnWorldBossTag = 1035;
    static constexpr int IndexImgWorldBossTag = 1034;
    static constexpr int IndexBtnChapterReward = 6;
    static constexpr int IndexImgChapterRewardTag = 1033;
    static constexpr int IndexBtnBuffTag = 1131;
    static constexpr int IndexImgDayTag = 1032;
    static constexpr int IndexBtnShuangbei = 7;
    static constexpr int IndexBtnLiangshi = 8;
    static constexpr int IndexBtnOpenCrazy = 9;
    static constexpr int IndexBtnFirstRecharge = 10;
    static constexpr int IndexBtnKeep = 11;
    static constexpr int IndexBtnMailOneTag = 33;
    static constexpr int IndexBtnInviteFriend = 1033;
    static constexpr int IndexBtnRenwutisi = 666666;
    static constexpr int IndexImgRenwutisi = 7777777;
    // Children of the reward panel.
    static constexpr int kRewardPanelTag = 1000;
    static constexpr int kRewardCloseTag = 1003;
    static constexpr int kRewardClaimTag = 1005;
    static constexpr int kRewardCellsTag = 1008;
    // z-orders: the reward panel on the page, the more panel on the root layer.
    static constexpr int kRewardPanelZ = 2;
    static constexpr int kMorePanelZ = 10;
    static constexpr int kBannerZ = 6;

    static engine::Ptr<IndexLayer> create();

    // Content layer: built on the first show; every show redraws the
    // titles and refreshes; the main layer's clock checks the timed buttons.
    bool isInit() override { return isInitReady; }
    void setLayer() override;
    void unInit() override {}
    void onShow() override;
    void onSecond() override;

    // The five feature titles: white when their function is open, grey with
    // the lock mark when not.
    void setBtnState();
    engine::Ptr<ui::Button> getBossBtn() const { return btnChapterReward; }
    // The forge finger (nothing calls it).
    void getRonglubtn();

    // Refresh and red dots.
    void enterLayer();
    void getMainInfo();
    void giftNewIcon();
    void chapterRewardNewIcon();
    void ciliuIconShow();
    void dayNewIcon();
    void openServerNewIcon();
    void worldBossNewIcon();
    void mailNewIcon();
    void AddRongLuRed();
    void showActivityJiban();
    void ActivityCheck();

    // Timed buttons.
    void checkIsBtnLiangshi();
    void checkIsBtnShuangbei();
    void refreshGHAndShow();
    void showFireEyes();
    void reqGetFreeFood();
    bool guildWarTickRunning() const { return guildWarTicking_; }

    // The main-task banner and its reward panel.
    void updataMianTest();
    void setTastUI();
    void progressAction1(bool tuck);
    void showRenwuFinger(bool show);

    // The content layer where the task guide of a function is done (0 for
    // popups over the home page and for ids without one).
    static int getLayerType(int fid);

    // The bar slides (arrow) and rests when it runs no action.
    bool barAtRest() const;
    // The more panel: open, its items in order, its frame.
    engine::Ptr<engine::Node> morePanel() const { return Plane; }
    std::vector<engine::Ptr<engine::Node>> morePanelItems() const { return moreItems_; }
    engine::Ptr<engine::Node> moreFrame() const { return moreFrame_; }

    // Widgets other modules point at or read.
    engine::Ptr<ui::Button> btnShop, btnSociaty, btnPK, btnBattlefield, btnSmelter, btnMail, btnRank, btnMore,
        btnGift, btnChapterReward, btnWorldBoss, firstRecharge, keeptime, btnOpenCrazy, btnInviteFriend, btnclubIcon,
        btnShuangbei, btnLiangshi, btnActivity, buff, btnNotice, btnMailOne, btnDay, btnRankActivity, btnJiban;
    engine::Ptr<ui::Widget> titleShop, titleSocialty, titlePK, titleBattlefield, titleSmelter;
    engine::Ptr<ui::Widget> movelay;
    engine::Ptr<ui::Button> movebtn;
    engine::Ptr<ui::Widget> pageChild() const { return page_; }
    // The banner: its glow (the guide's target), name, state, shine and frame.
    engine::Ptr<engine::Sprite> sprite1, sprite2;
    engine::Ptr<engine::Label> taskName, taskState;
    engine::Ptr<engine::ClippingRectangleNode> banner;
    engine::Ptr<ui::Button> taskToggle;
    engine::Ptr<engine::Sprite> spriteFinger;
    bool isOpen = false;
    // The reward panel and its claim button.
    engine::Ptr<ui::Widget> rewardPanel;
    engine::Ptr<ui::Button> rewardClaim;
    // Glows, eyes and effects the dots and timers show.
    engine::Ptr<engine::Sprite> effectGift, effectWorldBoss, effectOpenCrazy, effectClub, leftEye, rightEye, leftEyeFire,
        triangle;
    engine::Ptr<ui::Widget> ImageShuangbeiGuang, ImageLiangshiGuang;
    std::vector<engine::Ptr<engine::Node>> firstRechargeEffects;
    std::vector<int> receivedBossReward;
    engine::Ptr<engine::Sprite> hand;

    std::string describe() const override { return "IndexLayer"; }

private:
    void initButtons();
    void initEffects();
    void initTitle();
    void initListener();
    void initTiShiBtn();
    void initPlaneMore();
    void closeMorePanel();
    void onButton(ui::Widget* sender, ui::TouchEventType type);
    void buttonAction(ui::Widget* sender);
    void slideBar();
    void onBannerTap();
    void startTaskGuide();
    void claimMainTask();
    void fingerLoop();
    // The steps of the refresh.
    void getOpenSeverInfo(const Reply& value);
    void getGiftInfo(const Reply& value);
    void getRechage(const nlohmann::json& activities);
    void Activityrequest(const nlohmann::json& activities);
    void requestInitInviteInfo();
    void guildWarTick();

    bool isInitReady = false;
    engine::Ptr<ui::Widget> page_;
    engine::Ptr<engine::Node> Plane;
    engine::Ptr<engine::Node> moreFrame_;
    std::vector<engine::Ptr<engine::Node>> moreItems_;
    engine::Vec2 barHome_;
    bool guildWarTicking_ = false;
    bool campAsked_ = false;
};
