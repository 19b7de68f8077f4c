// The tower on the main screen: the floors drawn from the record, the
// scroll, the difficulty locks, the remembered difficulty, the challenge,
// the floor panel, resets, the sweep and the floor boxes.
#include "../PveFixture.h"

#include <functional>

#include "../FakeServices.h"
#include "Configures/DesignTables.h"
#include "Layer/Shared/AlterView.h"
#include "Layer/TowerLayer/TowerLayer.h"
#include "Layer/TowerLayer/TowerRules.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ListView.h"
#include "ui/ScrollView.h"
#include "Singleton/ZUVOItems.h"
#include "engine/scene/Sprite.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using localserver::ScriptedReply;

json record(std::array<int64_t, 3> progress, std::array<int64_t, 3> best, std::array<int, 3> resets = {0, 0, 0},
            std::string opened = "")
{
    return {{"tids", std::to_string(progress[0]) + "," + std::to_string(progress[1]) + "," + std::to_string(progress[2])},
            {"maxtid1", best[0]},
            {"maxtid2", std::to_string(best[1])},
            {"maxtid3", best[2]},
            {"pvttime1", resets[0]},
            {"pvttime2", std::to_string(resets[1])},
            {"pvttime3", resets[2]},
            {"rewardids", opened},
            {"refreshtime", 0}};
}

json granted(json rec, json holders = json::array()) { return {1, {1, std::move(rec), std::move(holders)}}; }

class TowerTest : public PveTest {
protected:
    engine::Ptr<TowerLayer> tower() const
    {
        return std::dynamic_pointer_cast<TowerLayer>(main->getLayer(ZUVO_MAINLAYER::TOWER_LAYER));
    }
    // Opens the tower answering getMyPvtInfo with the record.
    engine::Ptr<TowerLayer> openTower(const json& rec, json holders = json::array())
    {
        server.setRule("getMyPvtInfo", ScriptedReply::withJson(granted(rec, std::move(holders))));
        if (!main)
            open();
        main->setLayer(ZUVO_MAINLAYER::TOWER_LAYER);
        EXPECT_TRUE(settle());
        EXPECT_TRUE(tower()->record().has_value());
        return tower();
    }
    static bool shown(const engine::Ptr<engine::Node>& node) { return node && node->isVisible(); }
    static engine::Ptr<ui::Widget> part(const engine::Ptr<ui::Widget>& icon, const char* name)
    {
        return ui::findByName<ui::Widget>(icon, name);
    }
    void tapWidget(const engine::Ptr<ui::Widget>& w) { harness.tap(w); }
    // Scrolls the floor list so that the floor's slot is in view.
    void reveal(const engine::Ptr<TowerLayer>& layer, int slot)
    {
        auto list = layer->floorList();
        list->setInnerContainerPosition({0, list->getContentSize().height / 2 - layer->floorIcon(slot)->getPositionY()});
    }
    engine::Ptr<AlterView> alert() const
    {
        for (const auto& child : main->children())
            if (auto view = std::dynamic_pointer_cast<AlterView>(child))
                return view;
        return nullptr;
    }
};

TEST_F(TowerTest, FloorsFollowTheRecord)
{
    struct Case {
        const char* name;
        json rec;
        int shownFloors;     // icons shown, from floor 1
        int cleared;         // cleared marks, from floor 1
        int challengeFloor;  // the one floor with the challenge button (0: none)
    };
    const Case cases[] = {
        {"new player", record({1000, 2000, 3000}, {1000, 2000, 3000}), 1, 0, 1},
        {"all cleared", record({1050, 2000, 3000}, {1050, 2000, 3000}), 50, 50, 0},
        {"best 1030 with progress 1010", record({1010, 2000, 3000}, {1030, 2000, 3000}), 31, 10, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = openTower(c.rec);
        ASSERT_EQ(layer->slotCount(), 50);
        for (int i = 1; i <= 50; ++i) {
            auto icon = layer->floorIcon(i);
            EXPECT_EQ(icon->getTag(), 1000 + i);
            EXPECT_EQ(shown(icon), i <= c.shownFloors) << "floor " << i;
            EXPECT_EQ(shown(part(icon, "img_zhan")), i <= c.cleared) << "floor " << i;
            EXPECT_EQ(shown(part(icon, "btn_tz")), i == c.challengeFloor) << "floor " << i;
            EXPECT_EQ(layer->floorGround(i)->getChildByName("deng1") != nullptr, i == c.challengeFloor) << "floor " << i;
        }
        auto list = layer->floorList();
        const float y = list->getInnerContainerPosition().y;
        if (std::string(c.name) == "new player")
            EXPECT_FLOAT_EQ(y, -list->getContentSize().height / 4);
        else if (std::string(c.name) == "all cleared")
            EXPECT_FLOAT_EQ(y, list->getContentSize().height - list->getInnerContainerSize().height);
        else
            EXPECT_FLOAT_EQ(y, -layer->floorIcon(9)->getPositionY());
        // Hard and chaos keep their locks: their previous difficulty is not cleared.
        auto top = ui::requireByTag<ui::Widget>(layer->layout(), TowerLayer::TowerTopTag);
        EXPECT_EQ(shown(ui::findByTag(top, TowerLayer::TopImgHardLockTag)), std::string(c.name) != "all cleared");
        EXPECT_TRUE(shown(ui::findByTag(top, TowerLayer::TopImgChaosLockTag)));
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    }
}

TEST_F(TowerTest, LockedDifficultiesAreRefusedLevelFirst)
{
    struct Case {
        const char* name;
        int level;
        int64_t bestNormal;
        int tag;
        const char* refusal; // none: the difficulty is chosen
    };
    const Case cases[] = {
        {"level 9 with normal cleared", 9, 1050, TowerLayer::TopBtnHardTag, "ID3133"},
        {"level 9 chaos", 9, 1050, TowerLayer::TopBtnChaosTag, "ID3134"},
        {"level 10 with best normal 1049", 10, 1049, TowerLayer::TopBtnHardTag, "ID3135"},
        {"chaos before hard is cleared", 10, 1050, TowerLayer::TopBtnChaosTag, "ID3136"},
        {"level 10 with normal cleared", 10, 1050, TowerLayer::TopBtnHardTag, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        User::getInstance().ulv = c.level;
        auto layer = openTower(record({1000, 2000, 3000}, {c.bestNormal, 2000, 3000}));
        auto top = ui::requireByTag<ui::Widget>(layer->layout(), TowerLayer::TowerTopTag);
        clearPrompt();
        tapWidget(ui::requireByTag<ui::Widget>(top, c.tag));
        if (c.refusal) {
            EXPECT_TRUE(prompted(lang(c.refusal))) << prompt();
            EXPECT_EQ(layer->selectedDifficulty(), 1);
            if (c.level >= 10 && c.tag == TowerLayer::TopBtnHardTag) {
                EXPECT_TRUE(shown(ui::findByTag(top, TowerLayer::TopImgHardLockTag)));
            }
        } else {
            EXPECT_EQ(layer->selectedDifficulty(), 2);
            EXPECT_FLOAT_EQ(ui::findByTag(top, TowerLayer::TopImgChooseTag)->getPositionX(),
                            ui::findByTag(top, TowerLayer::TopBtnHardTag)->getPositionX());
            EXPECT_FALSE(shown(ui::findByTag(top, TowerLayer::TopImgHardLockTag)));
            EXPECT_EQ(layer->floorIcon(1)->getTag(), 2001);
        }
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    }
}

TEST_F(TowerTest, TheTowerReopensOnTheDifficultyChosenLast)
{
    auto layer = openTower(record({1050, 2003, 3000}, {1050, 2010, 3000}));
    auto top = ui::requireByTag<ui::Widget>(layer->layout(), TowerLayer::TowerTopTag);
    tapWidget(ui::requireByTag<ui::Widget>(top, TowerLayer::TopBtnHardTag));
    ASSERT_EQ(layer->selectedDifficulty(), 2);
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    EXPECT_FALSE(layer->isInit());
    EXPECT_FALSE(layer->record());
    EXPECT_EQ(layer->slotCount(), 0);
    main->setLayer(ZUVO_MAINLAYER::TOWER_LAYER);
    ASSERT_TRUE(settle());
    EXPECT_EQ(layer->selectedDifficulty(), 2);
    top = ui::requireByTag<ui::Widget>(layer->layout(), TowerLayer::TowerTopTag);
    EXPECT_FLOAT_EQ(ui::findByTag(top, TowerLayer::TopImgChooseTag)->getPositionX(),
                    ui::findByTag(top, TowerLayer::TopBtnHardTag)->getPositionX());
    EXPECT_TRUE(shown(part(layer->floorIcon(4), "btn_tz")));
    EXPECT_EQ(calls("getMyPvtInfo").size(), 2u);
}

TEST_F(TowerTest, AReplyAfterTheTowerWasLeftIsDropped)
{
    open();
    server.setRule("getMyPvtInfo", ScriptedReply::withJson(granted(record({1010, 2000, 3000}, {1030, 2000, 3000}))).after(0.3));
    main->setLayer(ZUVO_MAINLAYER::TOWER_LAYER);
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    main->setLayer(ZUVO_MAINLAYER::TOWER_LAYER);
    server.setRule("getMyPvtInfo", ScriptedReply::withJson(granted(record({1002, 2000, 3000}, {1002, 2000, 3000}))));
    ASSERT_TRUE(pumpUntil([&] { return calls("getMyPvtInfo").size() == 2; }));
    ASSERT_TRUE(settle());
    pumpUntil([] { return false; }, 0.5);
    // The first build's slow answer reached the second build and changed nothing.
    ASSERT_TRUE(tower()->record());
    EXPECT_EQ(tower()->record()->progress[0], 1002);
    EXPECT_FALSE(scene->getChildByTag(MainLayer::kLoadingTag));
}

TEST_F(TowerTest, TheChallengeQueuesTheFloorInTheBattlePanel)
{
    auto guideFake = &installFake<FakeGuide>();
    guideFake->openSpecials = {1002};
    auto layer = openTower(record({1010, 2000, 3000}, {1030, 2000, 3000}));
    tapWidget(part(layer->floorIcon(11), "btn_tz"));
    ASSERT_EQ(guideFake->covers.size(), 1u);
    EXPECT_EQ(guideFake->covers[0], lang("ID8111"));
    EXPECT_FALSE(guideFake->layerVisible);
    harness.advance(0.05);
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::FIGHT_LAYER);
    EXPECT_EQ(loop()->nextFightType, FightType::FightTopPvt);
    EXPECT_EQ(loop()->nextFightId, 1011);
}

// An open panel (a floor's, a box's) takes every tap on the screen: the
// floors, the difficulty tabs and the back button beside it wait until it
// is closed.
TEST_F(TowerTest, AnOpenPanelTakesTheTapsBesideIt)
{
    auto layer = openTower(record({1010, 2000, 3000}, {1012, 2000, 3000}));
    auto back = ui::findByTag<ui::Widget>(layer->layout(), 666);
    ASSERT_TRUE(back);
    struct Case {
        const char* panel;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"lay_news", [&] { tapWidget(part(layer->floorIcon(5), "img_boss")); }},
        {"lay_box", [&] { tapWidget(std::dynamic_pointer_cast<ui::Widget>(layer->floorBox(5))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        reveal(layer, 5);
        c.open();
        auto panel = ui::findByName<ui::Widget>(layer->layout(), c.panel);
        ASSERT_TRUE(panel->isVisible());
        tapWidget(back);
        harness.advance(0.1);
        EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::TOWER_LAYER);
        EXPECT_TRUE(panel->isVisible());
        tapWidget(ui::findByName<ui::Widget>(panel, "Button_close"));
        EXPECT_FALSE(panel->isVisible());
    }
    tapWidget(back);
    harness.advance(0.1);
    EXPECT_NE(main->getLayerIndex(), ZUVO_MAINLAYER::TOWER_LAYER);
}

TEST_F(TowerTest, TheFloorPanelShowsNumberHolderAndDrops)
{
    auto layer = openTower(record({1010, 2000, 3000}, {1050, 2000, 3000}),
                           json::array({{{"tid", "1050"}, {"uname", "斗神"}}}));
    auto news = ui::findByName(layer->layout(), "lay_news");
    struct Case {
        int slot;
        std::vector<std::string> digits;
        std::string holder;
    };
    for (const Case& c : {Case{7, {"d7.png"}, " "}, Case{50, {"d5.png", "d0.png"}, " 斗神"}}) {
        SCOPED_TRACE(c.slot);
        reveal(layer, c.slot);
        tapWidget(part(layer->floorIcon(c.slot), "img_boss"));
        ASSERT_TRUE(news->isVisible());
        auto number = ui::findByName(news, "num_ceng");
        ASSERT_EQ(number->childrenCount(), c.digits.size());
        for (size_t i = 0; i < c.digits.size(); ++i)
            EXPECT_EQ(std::dynamic_pointer_cast<engine::Sprite>(number->children()[i])->fileName(), c.digits[i]);
        if (c.digits.size() == 2) {
            EXPECT_FLOAT_EQ(number->children()[0]->getPositionX(), -number->children()[1]->getPositionX());
        }
        EXPECT_EQ(ui::findByName<ui::Text>(news, "Label_name")->getString(), c.holder);
        // cfg_tower: floor 7 shows one drop, floor 50 those its row names.
        const auto& row = configures::needDesignRow("cfg_tower", 1000 + c.slot);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(shown(ui::findByName(news, "icon" + std::to_string(i))),
                      row.number("item" + std::to_string(i)).value_or(0) != 0);
        tapWidget(ui::findByName<ui::Widget>(news, "Button_close"));
        EXPECT_FALSE(news->isVisible());
    }
}

TEST_F(TowerTest, ResetsCountDownAndCostDiamondsOnlyWhenTheServerAgrees)
{
    User::getInstance().ug = 300;
    auto layer = openTower(record({1012, 2000, 3000}, {1012, 2000, 3000}, {2, 0, 0}));
    auto bottom = ui::requireByTag<ui::Widget>(layer->layout(), TowerLayer::TowerBottomTag);
    auto counter = ui::findByTag<ui::Text>(bottom, TowerLayer::BottomLabelTag);
    EXPECT_EQ(counter->getString(), ZUVOFormatText(lang("ID3128"), {1}));
    EXPECT_EQ(ui::findByName<ui::Text>(bottom, "text_num")->getString(), "100");

    // A refusal: no diamonds go, and no later record takes the price.
    server.script("buyPvt", ScriptedReply::withJson({1, {0, "元宝不足"}}));
    tapWidget(ui::findByName<ui::Widget>(bottom, "btn_cz"));
    ASSERT_TRUE(alert()) << "the dialog asks first";
    tapWidget(alert()->confirmButton());
    EXPECT_TRUE(layer->resetPending());
    ASSERT_TRUE(pumpUntil([&] { return prompted("元宝不足"); }));
    EXPECT_FALSE(layer->resetPending());
    layer->resetTower();
    ASSERT_TRUE(settle());
    EXPECT_EQ(User::getInstance().ug, 300);

    // Agreed: the price of the third reset leaves the top bar.
    server.script("buyPvt", ScriptedReply::withJson(granted(record({1000, 2000, 3000}, {1012, 2000, 3000}, {3, 0, 0}))));
    tapWidget(ui::findByName<ui::Widget>(bottom, "btn_cz"));
    ASSERT_TRUE(alert());
    tapWidget(alert()->confirmButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(User::getInstance().ug, 200);
    EXPECT_EQ(calls("buyPvt").back().field("param"), "[1]");
    EXPECT_EQ(counter->getString(), ZUVOFormatText(lang("ID3128"), {0}));
    EXPECT_EQ(ui::findByName<ui::Text>(bottom, "text_num")->getString(), "0");

    // None left: refused at once, no dialog.
    clearPrompt();
    tapWidget(ui::findByName<ui::Widget>(bottom, "btn_cz"));
    EXPECT_TRUE(prompted(lang("ID3309")));
    EXPECT_FALSE(alert());
}

TEST_F(TowerTest, ClaimAllSendsOneTextAndOpensTheBoxesTheReplyNames)
{
    auto layer = openTower(record({1010, 2000, 3000}, {1012, 2000, 3000}));
    EXPECT_EQ(layer->claimableBoxes(), (std::vector<int64_t>{1005, 1010}));
    server.script("getpvtrewardall",
                  ScriptedReply::withJson({1, {1, {1010, {0}, {{{"itemid", 513}, {"count", 2}}}}}}));
    reveal(layer, 5);
    tapWidget(std::dynamic_pointer_cast<ui::Widget>(layer->floorBox(5)));
    auto box = ui::findByName<ui::Widget>(layer->layout(), "lay_box");
    ASSERT_TRUE(box->isVisible());
    tapWidget(ui::findByName<ui::Widget>(box, "Button_open_0"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(calls("getpvtrewardall").size(), 1u);
    EXPECT_EQ(calls("getpvtrewardall")[0].field("param"), R"(["1005,1010"])");
    EXPECT_EQ(layer->openedBoxes(), (std::vector<int64_t>{1010}));
    // The floor the reply did not name can still be claimed.
    EXPECT_EQ(layer->claimableBoxes(), (std::vector<int64_t>{1005}));
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(ui::findByName(layer->layout(), "lay_Reward")->isVisible());
    EXPECT_EQ(ZUVOItemCount(513), 2);
}

TEST_F(TowerTest, ClaimAllWithNothingClaimableSendsNothing)
{
    auto layer = openTower(record({1003, 2000, 3000}, {1003, 2000, 3000}));
    ASSERT_TRUE(layer->claimableBoxes().empty());
    reveal(layer, 5);
    tapWidget(std::dynamic_pointer_cast<ui::Widget>(layer->floorBox(5)));
    clearPrompt();
    tapWidget(ui::findByName<ui::Widget>(ui::findByName(layer->layout(), "lay_box"), "Button_open_0"));
    EXPECT_TRUE(prompted(lang("ID3357")));
    EXPECT_TRUE(calls("getpvtrewardall").empty());
}

TEST_F(TowerTest, TheSweepBooksItsRewardsAndRedraws)
{
    User::getInstance().vip = 6;
    User::getInstance().ulv = 1;
    auto layer = openTower(record({1002, 2000, 3000}, {1004, 2000, 3000}));
    int fed = 0;
    auto id = engine::Director::instance().eventDispatcher().addCustomListener(
        "subFood", [&](engine::EventCustom& e) { fed = std::any_cast<json>(e.payload())["_food"]; }, 1);
    const int64_t exp = User::getInstance().uexp;
    server.script("pvtQuick", ScriptedReply::withJson(
                                  {1, {1, {0}, {{{"itemid", 513}, {"count", "3"}}}, record({1004, 2000, 3000}, {1004, 2000, 3000}), 40,
                                       {{1003, {}, {{{"itemid", 5}, {"count", 100}}, {{"itemid", 1}, {"count", 1000}}}},
                                        {1004, {}, {{{"itemid", 5}, {"count", 100}}}}}}}));
    tapWidget(ui::findByName<ui::Widget>(ui::requireByTag<ui::Widget>(layer->layout(), TowerLayer::TowerBottomTag), "btn_sd"));
    ASSERT_TRUE(settle());
    engine::Director::instance().eventDispatcher().removeListener(id);
    EXPECT_EQ(calls("pvtQuick")[0].field("param"), "[1]");
    EXPECT_EQ(ZUVOItemCount(513), 3);
    EXPECT_EQ(fed, 40);
    EXPECT_EQ(User::getInstance().uexp, exp);
    auto rows = ui::findByName<ui::ListView>(ui::findByName(layer->layout(), "lay_Reward"), "ListView");
    ASSERT_EQ(rows->getItemCount(), 2u);
    EXPECT_EQ(ui::findByName<ui::Text>(rows->getItem(0), "Label_num_2")->getString(), "1000");
    EXPECT_EQ(ui::findByName<ui::Text>(rows->getItem(0), "Label_tips")->getString(), ZUVOFormatText(lang("ID3310"), {3}));
    EXPECT_EQ(layer->record()->progress[0], 1004);
    EXPECT_TRUE(prompted(lang("ID2054")));
}

TEST(TowerRules, SweepAndResetGates)
{
    tower::TowerInfo info;
    info.progress = {1005, 2000, 3000};
    info.best = {1010, 2000, 3000};
    struct Case {
        int vip, level, k;
        std::optional<std::string> refusal;
    };
    const Case sweeps[] = {{5, 50, 1, std::nullopt}, {6, 1, 1, std::nullopt}, {5, 49, 1, "ID3141"}, {6, 60, 2, "ID3238"}};
    for (const auto& c : sweeps)
        EXPECT_EQ(tower::sweepRefusal(c.k, c.vip, c.level, info), c.refusal) << c.vip << " " << c.level;
    EXPECT_EQ(tower::resetRefusal(2, info), "ID3318"); // hard has nothing cleared, resets are left
    info.resets = {3, 0, 0};
    EXPECT_EQ(tower::resetRefusal(1, info), "ID3309");
    for (auto [used, price] : {std::pair{0, 0}, {1, 50}, {2, 100}, {3, 0}, {-1, 0}})
        EXPECT_EQ(tower::resetPrice(used), price) << used;
    EXPECT_EQ(tower::claimAllParam({1005, 1010}), R"(["1005,1010"])");
}

} // namespace
