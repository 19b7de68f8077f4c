// The chapter map on the sample world: the chapter it opens on, its nodes
// and labels, the star chests and their claim, and the stage panel with
// its boss challenge, sweeps, attempt purchases and food offers.
#include "CampaignTestEnv.h"

#include "Configures/DesignTables.h"
#include "Layer/RichText/KQRichText.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOItems.h"
#include "engine/base/EventDispatcher.h"
#include "ui/ListView.h"
#include "ui/ScrollView.h"

namespace {

using nlohmann::json;

// Gives an empty string when the node has no picture, so a comparison fails with a readable
// message instead of following a null pointer.
std::string picture(const engine::Ptr<ui::Widget>& node)
{
    auto image = ui::findByName<ui::ImageView>(node, "Image_29");
    return image ? image->getFile() : "";
}

// Nodes are found by stage number and panel buttons by name. Both lookups are made anew on each
// call, so they follow the chapter and panel shown at that moment.
class MapCopyTest : public CampaignScreenTest {
protected:
    engine::Ptr<ui::Widget> node(int64_t stage) const
    {
        // A node's tag is its stage number. Hidden nodes are passed over, so a stage that is not
        // on show gives null.
        for (const auto& n : map()->nodes())
            if (n->getTag() == stage && n->isVisible())
                return n;
        return nullptr;
    }
    engine::Ptr<ui::Button> faceButton(const char* name) const
    {
        return ui::findByName<ui::Button>(map()->stagePanel(), name);
    }
    // The stage panel of a reached stage, by its node.
    void openStage(int64_t stage)
    {
        // An open panel takes the taps meant for the map, so it has to be closed before the next
        // node can be tapped.
        if (map()->stagePanel()->isVisible())
            tap(ui::findByName(map()->stagePanel(), "Button_close"));
        auto n = node(stage);
        ASSERT_NE(n, nullptr) << stage;
        tap(n);
        frames(1);
        ASSERT_TRUE(map()->stagePanel()->isVisible());
        // Checks the stage as well as the panel's visibility, since a panel still showing another
        // stage would otherwise pass.
        ASSERT_EQ(map()->panelStage(), stage);
    }
};

TEST_F(MapCopyTest, OpensOnTheIdleStagesChapterWithItsNodes)
{
    openMap();
    auto m = map();
    ASSERT_TRUE(m->isInit());
    // Eight stages make a chapter: idle stage 19 gives (19 - 1) / 8 + 1 = 3, and the furthest
    // stage 20 gives 3 too, so there is no chapter to the right.
    EXPECT_EQ(m->mapId(), 3);
    EXPECT_EQ(m->lastChapter(), 3);
    EXPECT_EQ(textOf(m->panel(), "Label_Text"), "第三章：官渡烽烟");
    EXPECT_TRUE(ui::findByName(m->panel(), "olick_left")->isVisible());
    EXPECT_FALSE(ui::findByName(m->panel(), "olick_right")->isVisible());
    // The last digit is the state: 3 for a passed stage, 1 for the furthest one, 2 for a locked
    // one. The digit before it is 2 on the chapter's last stage, here 24, and 1 on the others
    // checked.
    EXPECT_EQ(picture(node(17)), "icon_fight_1_3.png");
    EXPECT_EQ(picture(node(20)), "icon_fight_1_1.png");
    EXPECT_EQ(picture(node(21)), "icon_fight_1_2.png");
    EXPECT_EQ(picture(node(24)), "icon_fight_2_2.png");
    // Attempt labels on the starred stages and the first starless one; the
    // others show their plain names.
    for (int64_t stage = 17; stage <= 24; ++stage) {
        auto n = node(stage);
        const bool label = stage <= 20;
        EXPECT_EQ(n->getChildByName("biaoqian") != nullptr, label) << stage;
        EXPECT_EQ(ui::findByName(n, "Label_name")->isVisible(), !label) << stage;
    }
    // The label: the name, then the attempts left, red at none, else green.
    auto label19 = std::static_pointer_cast<KQRichText>(node(19)->getChildByName("biaoqian"));
    // Name and attempts are separate elements so that the count can have its own colour. The name
    // element ends in the space between them.
    ASSERT_EQ(label19->elements().size(), 2u);
    EXPECT_EQ(label19->elements()[0].content_, configures::needDesignRow("cfg_map", 19).needText("mname") + " ");
    EXPECT_EQ(label19->elements()[1].content_, "0/10");
    EXPECT_EQ(label19->elements()[1].color_, (engine::Color3B{255, 0, 0}));
    auto label18 = std::static_pointer_cast<KQRichText>(node(18)->getChildByName("biaoqian"));
    EXPECT_EQ(label18->elements()[1].content_, "7/10");
    EXPECT_EQ(label18->elements()[1].color_, (engine::Color3B{0, 144, 14}));
    // The idle marker on the idle stage alone; stars by the record.
    ASSERT_NE(m->idleMarker(), nullptr);
    // The marker is a child of the idle stage's node, so the parent is compared by address.
    EXPECT_EQ(m->idleMarker()->parent(), node(19).get());
    EXPECT_TRUE(ui::findByName(node(19), "Star_2")->isVisible());
    EXPECT_FALSE(ui::findByName(node(19), "Star_3")->isVisible());
    // The total is 8 stages with 3 stars each.
    EXPECT_EQ(textOf(m->panel(), "LabelStar"), "8/24");
}

TEST_F(MapCopyTest, ChaptersReachableByTheFurthestStage)
{
    // The chapter comes from nowmid and the last reachable one from umid, both by (stage - 1) / 8
    // + 1; nowmid 0 opens chapter 1. The left arrow needs a chapter above 1, the right one a
    // chapter below the last: umid 20 with nowmid 16 gives chapter 2 of 3 and both arrows.
    struct Case {
        int64_t umid, nowmid, chapter, last;
        bool left, right;
    } cases[] = {
        {8, 1, 1, 1, false, false},
        {9, 9, 2, 2, true, false},
        {9, 3, 1, 2, false, true},
        {20, 0, 1, 3, false, true},
        {20, 16, 2, 3, true, true},
        {20, 17, 3, 3, true, false},
    };
    for (const auto& c : cases) {
        auto& user = User::getInstance();
        // Set before the map opens, because the chapter is chosen on opening.
        user.umid = c.umid;
        user.nowmid = c.nowmid;
        campaignRoot->setLayer(ZUVO_MAINLAYER::ZHENG_ZHAN);
        openMap();
        EXPECT_EQ(map()->mapId(), c.chapter) << c.umid << "/" << c.nowmid;
        EXPECT_EQ(map()->lastChapter(), c.last) << c.umid;
        EXPECT_EQ(ui::findByName(map()->panel(), "olick_left")->isVisible(), c.left) << c.umid << "/" << c.nowmid;
        EXPECT_EQ(ui::findByName(map()->panel(), "olick_right")->isVisible(), c.right) << c.umid << "/" << c.nowmid;
    }
    // umid 9: chapter 2 starts on stage 9, the rest locked to its last node.
    EXPECT_EQ(User::getInstance().umid, 20);
    User::getInstance().umid = 9;
    User::getInstance().nowmid = 9;
    campaignRoot->setLayer(ZUVO_MAINLAYER::ZHENG_ZHAN);
    openMap();
    EXPECT_EQ(picture(node(9)), "icon_fight_1_1.png");
    EXPECT_EQ(picture(node(10)), "icon_fight_1_2.png");
    EXPECT_EQ(picture(node(16)), "icon_fight_2_2.png");
    tap(ui::findByName(map()->panel(), "olick_left"));
    EXPECT_EQ(map()->mapId(), 1);
    // Stage 8 is the last of chapter 1 and already passed, which joins the two digits seen apart
    // before: 2 for the last node and 3 for passed.
    EXPECT_EQ(picture(node(8)), "icon_fight_2_3.png");
}

TEST_F(MapCopyTest, ALockedStagePromptsTheStageBefore)
{
    openMap();
    // Stage 21 is one past the furthest stage. The prompt names stage 20, the one that has to be
    // passed first.
    tap(node(21));
    EXPECT_EQ(lastPrompt(), ZUVOFormatText(lang("ID3287"), {configures::needDesignRow("cfg_map", 20).needText("mname")}));
    EXPECT_FALSE(map()->stagePanel()->isVisible());
    // Zero means that no stage is on the panel.
    EXPECT_EQ(map()->panelStage(), 0);
}

TEST_F(MapCopyTest, ChestPanelStatesAndAClaim)
{
    // Stage 5 lies in chapter 1, so the map opens on the chapter whose chests are tested.
    User::getInstance().nowmid = 5;
    openMap();
    ASSERT_EQ(map()->mapId(), 1);
    // 24 stars, chests 1 and 2 claimed: the open chest and its glow.
    auto star = ui::findByName(map()->panel(), "PanelStar");
    EXPECT_TRUE(ui::findByName(star, "ButtonBaoxiangOpen")->isVisible());
    EXPECT_TRUE(ui::findByName(star, "ImageGuang")->isVisible());
    EXPECT_FALSE(ui::findByName(star, "ButtonBaoxiangClose")->isVisible());
    EXPECT_TRUE(User::getInstance().canTakeStarRewards);
    tap(ui::findByName(star, "ButtonBaoxiangOpen"));
    ASSERT_TRUE(map()->chestPanel()->isVisible());
    // Each chest is the child tagged with its number. Looking the button up on every call reads
    // its state at that moment, before and after the claim.
    auto take = [&](int n) { return ui::findByName<ui::Button>(map()->chestPanel()->getChildByTag(n), "ButtonTake"); };
    EXPECT_EQ(take(1)->getTitleText(), "已领取");
    EXPECT_FALSE(take(1)->isEnabled());
    EXPECT_EQ(take(3)->getTitleText(), "领取");
    EXPECT_TRUE(take(3)->isEnabled());
    EXPECT_EQ(textOf(map()->chestPanel()->getChildByTag(3), "LabelNum"), "1");

    // The map has already asked for the stars on opening, so the wait after the claim looks for
    // one more request. That request follows the claim and brings the new chest states.
    const size_t starsBefore = sample.server.requestCount("getPveInfo");
    tap(take(3));
    ASSERT_TRUE(until([&] { return sample.server.requestCount("getPveInfo") > starsBefore; }));
    // The parameters are the chapter, then the chest.
    EXPECT_EQ(sample.lastParam("getPveMapReward"), "[1,3]");
    EXPECT_EQ(take(3)->getTitleText(), "已领取");
    EXPECT_FALSE(take(3)->isEnabled());
    settle();
    EXPECT_EQ(ZUVOItemCount(514), 1);
    // The stars come back with chest 3 claimed: the closed, opened chest.
    EXPECT_TRUE(ui::findByName(star, "ButtonBaoxiangClose")->isVisible());
    // With every chest of the chapter claimed, the button for the closed state is the one shown,
    // but with the picture of an opened chest.
    EXPECT_EQ(std::static_pointer_cast<ui::Button>(ui::findByName(star, "ButtonBaoxiangClose"))->getNormalFile(),
              "icon_baoxiang_kai.png");

    // Chapter 2, 18 stars, chest 1 claimed: chest 2 claimable, chest 3 not reached.
    tap(ui::findByName(map()->panel(), "olick_right"));
    // 1 means the chest can be claimed and 0 that its stars are not reached.
    EXPECT_EQ(map()->isCanTakeStarReward(2, 2), 1);
    EXPECT_EQ(map()->isCanTakeStarReward(2, 3), 0);
    map()->showPanelReward(2);
    EXPECT_EQ(take(3)->getTitleText(), "未达成");
    EXPECT_FALSE(take(3)->isEnabled());
    // Nothing is sent for a chest that is not claimable.
    const size_t claims = sample.server.requestCount("getPveMapReward");
    // Calls the request directly, past the disabled button, to show that the method makes its own
    // check.
    map()->RequestGetPveMapReward(2, 3);
    settle();
    EXPECT_EQ(sample.server.requestCount("getPveMapReward"), claims);
}

// The stage panel takes every tap on the screen: the map's stages beside it
// wait until it is closed.
TEST_F(MapCopyTest, TheStagePanelTakesTheTapsBesideIt)
{
    openMap();
    openStage(17);
    auto face = map()->stagePanel();
    // World coordinates, because the panel and the map's nodes have different parents.
    const engine::Rect faceBox{face->convertToWorldSpace({0, 0}), face->getContentSize()};
    // Another stage of the chapter, scrolled to below the panel.
    engine::Ptr<ui::Widget> beside;
    // Takes the first visible node other than 17; the test on beside stops later ones from
    // replacing it.
    for (const auto& n : map()->nodes())
        if (!beside && n->isVisible() && n->getTag() != 17)
            beside = n;
    ASSERT_TRUE(beside);
    auto scroll = ui::findByName<ui::ScrollView>(map()->panel(), "ScrollView");
    // Moves the container by the distance from the node's centre to half the height of the panel's
    // lower edge. With that edge at 100 and the node at 260, the shift is 50 - 260 = -210 and the
    // node ends at 50.
    scroll->setInnerContainerPosition(
        {0, scroll->getInnerContainerPosition().y + faceBox.origin.y / 2 - test_support::Harness::worldCentre(*beside).y});
    // Confirms that the scroll really brought the node below the panel. Without this a tap on the
    // panel itself could pass for a blocked one.
    ASSERT_LT(test_support::Harness::worldCentre(*beside).y, faceBox.origin.y);
    tap(beside);
    frames(2);
    EXPECT_TRUE(face->isVisible());
    EXPECT_EQ(map()->panelStage(), 17);
    tap(ui::findByName(face, "Button_close"));
    ASSERT_FALSE(face->isVisible());
    tap(beside);
    frames(2);
    // The same tap now reaches the map. Whether it opens a panel or prompts depends on the node
    // being reached or locked, and both show that the tap arrived.
    EXPECT_TRUE(face->isVisible() || !lastPrompt().empty());
}

TEST_F(MapCopyTest, StagePanelOfAThreeStarStage)
{
    openMap();
    openStage(17);
    auto face = map()->stagePanel();
    EXPECT_EQ(textOf(face, "Num"), "10/10");
    EXPECT_EQ(faceButton("btn_tz")->getTitleText(), lang("ID3267"));
    EXPECT_EQ(textOf(face, "liangcao_Label"), "70");
    EXPECT_EQ(ui::findByName<ui::ImageView>(face, "Image_43")->getFile(), "icon_liangcao.png");
    EXPECT_EQ(textOf(face, "map_name"), configures::needDesignRow("cfg_map", 17).needText("mname"));
    EXPECT_EQ(textOf(face, "text_lv"), lang("ID3068") + ":Lv13 - Lv15");
    EXPECT_TRUE(ui::findByName(face, "ImageStar3")->isVisible());
    // The drops lie clear of the panel's buttons.
    int drops = 0;
    // A stage may fill fewer than four cells, so missing and hidden ones are skipped before the
    // overlap check.
    for (int i = 1; i <= 4; ++i) {
        auto cell = ui::findByName(face, "ImageCell" + std::to_string(i));
        if (!cell || !cell->isVisible())
            continue;
        ++drops;
        for (const char* button : {"btn_guaji", "btn_saodang", "btn_yijian", "btn_tz", "ButtonBuZhen"})
            EXPECT_FALSE(cell->boundingBox().intersects(faceButton(button)->boundingBox())) << i << " " << button;
    }
    // Without at least one visible drop the loop above would pass having compared nothing.
    EXPECT_GT(drops, 0);
    // Three stars at VIP 0 and level 20: the sweeps are dimmed and say why.
    EXPECT_FALSE(faceButton("btn_saodang")->isBright());
    EXPECT_FALSE(faceButton("btn_yijian")->isBright());
    tap(faceButton("btn_saodang"));
    EXPECT_EQ(lastPrompt(), lang("ID11013"));
    tap(faceButton("btn_yijian"));
    EXPECT_EQ(lastPrompt(), lang("ID11047"));
    // The idle button makes the stage the idle stage and shows the battle tab.
    tap(faceButton("btn_guaji"));
    // The stage is set on the user first hand, with no battle started from the panel's challenge
    // button.
    EXPECT_EQ(User::getInstance().nowmid, 17);
    EXPECT_EQ(campaignRoot->shown.back(), ZUVO_MAINLAYER::FIGHT_LAYER);
}

TEST_F(MapCopyTest, ChallengeNeedsAttemptsAndFood)
{
    // Stage 17 has attempts and costs 70 food, and the food must be above the cost: 71 fights, 70
    // does not. Stage 19 has no attempts, so with plenty of food the answer depends on the VIP
    // level alone: none to buy at 0, one for 20 diamonds at 1.
    struct Case {
        const char* name;
        const char* food;
        int64_t stage;
        int vip;
        bool battle;
        const char* dialog;  // language id of the dialog text, or none
    } cases[] = {
        {"food above the cost", "500", 17, 0, true, nullptr},
        {"food just above the cost", "71", 17, 0, true, nullptr},
        {"food equal to the cost is short: the purchase offer", "70", 17, 0, false, "ID8069"},
        {"food short: the purchase offer", "69", 17, 0, false, "ID8069"},
        {"no attempt left at VIP 0", "500", 19, 0, false, "ID13004"},
        {"no attempt left at VIP 1", "500", 19, 1, false, "ID11010"},
    };
    for (const auto& c : cases) {
        auto& user = User::getInstance();
        user.tuntianData["foodcnt"] = c.food;
        user.vip = c.vip;
        // Dialogs and shown layers pile up over the cases, so both are emptied for the counts
        // below to belong to this case.
        root->dialogs.clear();
        campaignRoot->shown.clear();
        campaignRoot->setLayer(ZUVO_MAINLAYER::ZHENG_ZHAN);
        openMap();
        openStage(c.stage);
        tap(faceButton("btn_tz"));
        EXPECT_EQ(!campaignRoot->shown.empty() && campaignRoot->shown.back() == ZUVO_MAINLAYER::FIGHT_LAYER, c.battle)
            << c.name;
        if (!c.dialog) {
            EXPECT_TRUE(root->dialogs.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(root->dialogs.size(), 1u) << c.name;
        const auto& d = root->dialogs[0].params;
        // The food offer is recognised by its title, since its text depends on prices and limits.
        // The other two are compared by their full text.
        if (std::string(c.dialog) == "ID8069")
            EXPECT_EQ(d.titleImage.value_or(""), lang("ID8069")) << c.name;
        else if (std::string(c.dialog) == "ID11010")
            EXPECT_EQ(d.describe, ZUVOFormatText(lang("ID11010"), {20, 1})) << c.name;
        else
            EXPECT_EQ(d.describe, lang(c.dialog)) << c.name;
    }
    // Diamonds equal to the price of the next purchase count as short.
    for (const auto& [diamonds, text] : {std::pair{int64_t{20}, "ID11051"}, std::pair{int64_t{21}, "ID11010"}}) {
        auto& user = User::getInstance();
        user.vip = 1;
        user.vippay = 0;
        user.ug = diamonds;
        root->dialogs.clear();
        campaignRoot->setLayer(ZUVO_MAINLAYER::ZHENG_ZHAN);
        openMap();
        openStage(19);
        tap(faceButton("btn_tz"));
        ASSERT_EQ(root->dialogs.size(), 1u) << diamonds;
        EXPECT_EQ(root->dialogs[0].params.describe, std::string(text) == "ID11010" ? ZUVOFormatText(lang(text), {20, 1}) : lang(text))
            << diamonds;
    }
}

TEST_F(MapCopyTest, BoughtAttemptsCostTwentyFortySixty)
{
    auto& user = User::getInstance();
    user.vip = 3;  // three purchases a stage
    const int64_t diamonds = user.ug;
    openMap();
    openStage(19);
    // With no attempts left, the challenge button turns into the purchase: its title changes, and
    // the cost beside it becomes 20 with the diamond picture in place of food.
    EXPECT_EQ(faceButton("btn_tz")->getTitleText(), lang("ID11011"));
    EXPECT_EQ(textOf(map()->stagePanel(), "liangcao_Label"), "20");
    EXPECT_EQ(ui::findByName<ui::ImageView>(map()->stagePanel(), "Image_43")->getFile(), "icon_yuanbao100.png");
    int64_t paid = 0;
    // The sample world's player is VIP 0; the server agrees to these three.
    for (int i = 0; i < 3; ++i)
        sample.script("buyPvb", CampaignWorld::reply({1}));
    // The price rises by 20 with each purchase. The text also gives the purchases left, 3 - (price
    // / 20 - 1): 3 at 20, 2 at 40, 1 at 60.
    for (int price : {20, 40, 60}) {
        root->dialogs.clear();
        map()->resetBossTimesByMapId(19, false);
        ASSERT_EQ(root->dialogs.size(), 1u) << price;
        EXPECT_EQ(root->dialogs[0].params.describe, ZUVOFormatText(lang("ID11010"), {price, 3 - (price / 20 - 1)}));
        confirm(0);
        ASSERT_TRUE(until([&] { return lastPrompt() == lang("ID3072"); }));
        // The next round waits for the same prompt. Left in place, this one would end that wait
        // before the server had answered.
        root->prompts.clear();
        paid += price;
        EXPECT_EQ(user.ug, diamonds - paid);
        settle();
    }
    EXPECT_EQ(sample.lastParam("buyPvb"), "[19]");
    // Each purchase adds ten attempts to the zero left, and the count may exceed the ten after the
    // slash.
    EXPECT_EQ(map()->getBossTimesByMapId(19), 30);
    EXPECT_EQ(textOf(map()->stagePanel(), "Num"), "30/10");
    // The fourth is past the limit.
    root->dialogs.clear();
    // All three purchases are used, so the limit text comes in place of a price.
    map()->resetBossTimesByMapId(19, false);
    ASSERT_EQ(root->dialogs.size(), 1u);
    EXPECT_EQ(root->dialogs[0].params.describe, lang("ID13004"));
}

TEST_F(MapCopyTest, FoodShortageOffersRobberyThenTheGranaryThenAPurchase)
{
    auto& user = User::getInstance();
    openMap();
    // Runs the food check by itself and returns the text of the dialog it opened, or an empty
    // string if none. Clearing first leaves that dialog at index 0 for confirm.
    auto shortage = [&] {
        root->dialogs.clear();
        map()->check_LC_LD_XDL();
        return root->dialogs.empty() ? std::string() : root->dialogs.back().params.describe;
    };
    // With robbery actions left, robbery is offered before the granary is considered.
    user.tuntianData["actioncnt"] = "2";
    user.tuntianData["buildinglv1"] = "1";
    EXPECT_EQ(shortage(), lang("ID13002"));
    confirm(0);
    EXPECT_EQ(campaignRoot->robberyLists, 1);
    EXPECT_EQ(campaignRoot->shown.back(), ZUVO_MAINLAYER::FIGHT_LAYER);

    user.tuntianData["actioncnt"] = "0";
    // Installed after the map was opened: the check asks for the manor when it runs, not when the
    // map is built.
    auto& manor = installFake<FakeManor>();
    manor.food = 120;
    EXPECT_EQ(shortage(), lang("ID13001"));
    confirm(0);
    EXPECT_EQ(campaignRoot->shown.back(), ZUVO_MAINLAYER::Manor_Layer);

    // Nothing to rob and no food in the granary: straight to the purchase.
    manor.food = 0;
    user.tuntianData["foodcnt"] = "10";
    const int64_t diamonds = user.ug;
    int refreshed = 0;
    // Counts the refresh events, which tell the test that the purchase has been booked.
    engine::Director::instance().eventDispatcher().addCustomListener(
        ZUVOEvent::refreshTuntianData, [&](engine::EventCustom&) { ++refreshed; }, map().get());
    const std::string normal = "79,49,9", red = "255,0,0";
    // Colours alternate with numbers in the arguments: the price is 50, then come 2 purchases left
    // out of 2.
    EXPECT_EQ(shortage(), ZUVOFormatText(lang("ID8164"), {normal, 50, red, normal, 2, 2}));
    confirm(0);
    ASSERT_TRUE(until([&] { return refreshed > 0; }));
    // 10 + 500 bought. The counters are strings in this data, so they are compared as text.
    EXPECT_EQ(user.tuntianData["foodcnt"], "510");
    EXPECT_EQ(user.tuntianData["buyfoodtimes"], "1");
    EXPECT_EQ(user.ug, diamonds - 50);
    EXPECT_EQ(lastPrompt(), lang("ID2054") + lang("ID8126") + "*500");
    // The second costs 100; then the VIP 0 limit of two is reached.
    EXPECT_EQ(shortage(), ZUVOFormatText(lang("ID8164"), {normal, 100, red, normal, 1, 2}));
    confirm(0);
    ASSERT_TRUE(until([&] { return user.tuntianData["buyfoodtimes"] == "2"; }));
    // Both purchases together, 50 + 100.
    EXPECT_EQ(user.ug, diamonds - 150);
    EXPECT_EQ(shortage(), ZUVOFormatText(lang("ID8163"), {2}));
    ASSERT_TRUE(root->dialogs.back().params.useRichText.has_value());
    // At the limit there is nothing to buy, so the dialog is a notice with a single button.
    EXPECT_EQ(root->dialogs.back().params.buttonCount, 1);
    // Short of diamonds: the notice, nothing sent.
    user.tuntianData["buyfoodtimes"] = "0";
    // With the purchase count back at 0 the price is 50 again, and 49 is one short of it.
    user.ug = 49;
    shortage();
    const size_t purchases = sample.server.requestCount("buysoucai");
    confirm(root->dialogs.size() - 1);
    settle();
    EXPECT_EQ(sample.server.requestCount("buysoucai"), purchases);
}

TEST_F(MapCopyTest, SweepsAskTheServerAndShowEachSweep)
{
    auto& user = User::getInstance();
    // At VIP 5 the sweep buttons are lit, where VIP 0 leaves them dimmed on the same stage.
    user.vip = 5;
    user.tuntianData["foodcnt"] = "500";
    const int64_t coins = user.ucoin;
    double spent = 0;
    openMap();
    // Adds up the food reported by the sweeps. It also serves as the signal that a sweep has been
    // answered.
    engine::Director::instance().eventDispatcher().addCustomListener(
        ZUVOEvent::subFood, [&](engine::EventCustom& e) {
            if (const json* p = e.data<json>())
                spent += (*p)["_food"].get<double>();
        }, map().get());
    openStage(17);
    ASSERT_TRUE(faceButton("btn_saodang")->isBright());
    tap(faceButton("btn_saodang"));
    ASSERT_TRUE(until([&] { return spent > 0; }));
    // The stage, then the number of sweeps.
    EXPECT_EQ(sample.lastParam("pvbQuick"), "[17,1]");
    EXPECT_EQ(spent, 70);
    auto popup = root->getChildByName("lay_Reward_0");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 10);
    // Its frame hides the stage panel's close button: one close button shows.
    auto box = [](const engine::Node& n) { return engine::Rect{n.convertToWorldSpace({0, 0}), n.getContentSize()}; };
    const auto frame = box(*ui::findByName(popup, "Panel_bg"));
    const auto panelClose = box(*ui::findByName(map()->stagePanel(), "Button_close"));
    // Both opposite corners lie inside the frame, so the whole button is covered.
    EXPECT_TRUE(frame.contains(panelClose.origin) &&
                frame.contains({panelClose.maxX(), panelClose.maxY()}));
    auto list = ui::findByName<ui::ListView>(popup, "ListView");
    ASSERT_EQ(list->getItemCount(), 1u);
    EXPECT_EQ(textOf(list->getItem(0), "Label_tips"), ZUVOFormatText(lang("ID11040"), {1}));
    EXPECT_EQ(textOf(list->getItem(0), "Label_num_2"), "850");
    EXPECT_EQ(user.ucoin, coins + 850);
    settle();
    // One sweep takes one of the ten attempts.
    EXPECT_EQ(map()->getBossTimesByMapId(17), 9);

    // The result covers the map until its close button takes it away.
    auto first = root->getChildByName("lay_Reward_0");
    tap(ui::findByName(first, "Button_close"));
    EXPECT_EQ(first->parent(), nullptr);

    // One-key: as many as attempts (9) and food (430 / 70 = 6) allow.
    user.tuntianData["foodcnt"] = "430";
    // Set back to zero, or the wait below would end on the food of the first sweep.
    spent = 0;
    tap(faceButton("btn_yijian"));
    ASSERT_TRUE(until([&] { return spent > 0; }));
    EXPECT_EQ(sample.lastParam("pvbQuick"), "[17,6]");
    // Six sweeps at 70 each. The remaining 10 food do not pay for a seventh, although 9 attempts
    // would allow it.
    EXPECT_EQ(spent, 420);
    settle();
    EXPECT_EQ(map()->getBossTimesByMapId(17), 3);
    EXPECT_EQ(textOf(map()->stagePanel(), "Num"), "3/10");
}

TEST_F(MapCopyTest, GuideTakesTheChallengeButtonAndHoldsTheSweeps)
{
    auto& guide = installFake<FakeGuide>();
    // The fake reports guide 5 as open. It has to be in place before the stage panel opens, which
    // is when the challenge button is handed to the guide.
    guide.openMainGuides = {5};
    auto& user = User::getInstance();
    user.vip = 5;
    openMap();
    openStage(17);
    EXPECT_EQ(guide.touchTarget, faceButton("btn_tz").get());
    EXPECT_EQ(guide.nextSteps, 1);
    // At VIP 5 the sweeps would otherwise be allowed, so it is the open guide that keeps both taps
    // from sending a request.
    tap(faceButton("btn_saodang"));
    tap(faceButton("btn_yijian"));
    settle();
    EXPECT_EQ(sample.server.requestCount("pvbQuick"), 0u);

    // The task guide's hand on the node of its stage and on the challenge.
    guide.openMainGuides.clear();
    ZUVOTastGuideData.isTastGuide = true;
    ZUVOTastGuideData.tastType = 1009;
    ZUVOTastGuideData.tastitem = 18;
    // The map is already open, so it has to be set up again to take in the new task.
    map()->setMap();
    // The child tagged 888888 is the hand. Only stage 18, the task's own, gets it; its neighbour
    // 17 does not.
    EXPECT_NE(node(18)->getChildByTag(888888), nullptr);
    EXPECT_EQ(node(17)->getChildByTag(888888), nullptr);
    // Stage 17's panel is still open here; openStage closes it before tapping node 18, and the
    // challenge button then carries the hand.
    openStage(18);
    EXPECT_NE(faceButton("btn_tz")->getChildByTag(888888), nullptr);
}

} // namespace
