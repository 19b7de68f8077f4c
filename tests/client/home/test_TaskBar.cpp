// The main-task banner of the home page: its state, the task guide it
// starts and the switch that ends it, the reward panel with its cells and
// claim (booking equipment, failing), the tuck and the finger, and the
// guide's hooks on the panel.
#include "HomeTestEnv.h"

#include "Layer/MainLayer/MainLayer.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOGuideControl.h"
#include "Singleton/ZUVOMainTaskReward.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// Shows the page with a task set in User::maintask. The first and third numbers tell the state in
// these tests: 5 after 4 is a task in progress, 6 after 4 means task 5 is done and its reward
// waits, and 2 after 0 means the same for task 1.
class TaskBarTest : public HomeTestEnv {
protected:
    void SetUp() override
    {
        HomeTestEnv::SetUp();
        // A reply with status 0 and no page data, so the task that a test puts into maintask is
        // what the banner works from.
        server.setRule("getHomePageInfo", ScriptedReply::withJson({0, "x"}));
    }
    engine::Ptr<ui::Widget> bannerImage() const
    {
        // The cast gives null if the child is missing or is not a widget.
        return std::dynamic_pointer_cast<ui::Widget>(home->banner->getChildByName("BannerImage"));
    }
    engine::Ptr<ui::ImageView> cell(int i) const
    {
        // Cells are tagged from 1 inside their container, so i is the cell's place from the left
        // and not a zero-based index.
        auto cells = ui::findByTag(home->rewardPanel, IndexLayer::kRewardCellsTag);
        return std::dynamic_pointer_cast<ui::ImageView>(cells->getChildByTag(i));
    }
};

TEST_F(TaskBarTest, TaskInProgressStartsTheTaskGuide)
{
    // Task 5 with progress 3, sent as text; the guide record below holds both as numbers.
    User::getInstance().maintask = json::array({"5", "3", "4"});
    showHomeSettled();
    EXPECT_EQ(home->taskName->getString(), "击败首领");
    EXPECT_EQ(home->taskState->getString(), "(点击前往)");
    EXPECT_FALSE(home->sprite2->isVisible());
    tap(bannerImage());
    // A reference to the shared record, so the checks after the second tap read what that tap
    // wrote.
    const TastGuideData& data = ZUVOTastGuideData;
    EXPECT_TRUE(data.isTastGuide);
    EXPECT_EQ(data.tastType, 1009);
    EXPECT_EQ(data.tastitem, 5);
    EXPECT_EQ(data.tastProgress, 3);
    EXPECT_EQ(data.tastid, 5);
    // The jump goes to function 8, and getLayerType(8) is the map layer: the guide remembers the
    // layer while the jump uses the function id.
    EXPECT_EQ(data.tastGuideType, ZUVO_MAINLAYER::CHANGEMAP_LAYER);
    EXPECT_EQ(homeRoot->jumps, (std::vector<int>{8}));
    // Tapped again: the same values.
    tap(bannerImage());
    EXPECT_EQ(data.tastitem, 5);
    EXPECT_FALSE(home->rewardPanel->isVisible());
    // Nothing while special guide 1001 runs.
    guide().specialOpen[1001] = 1;
    tap(bannerImage());
    // The first two taps jumped; the third, made under the special guide, added nothing.
    EXPECT_EQ(homeRoot->jumps.size(), 2u);
}

TEST_F(TaskBarTest, LayerOfAFunction)
{
    using namespace ZUVO_MAINLAYER;
    // 0 means that the function has no layer, which holds for gaps such as 12 and 27 as well as
    // for the unknown id 999. Several functions may share a layer, as 7 and 59 do.
    const std::pair<int, int> cases[] = {{1, 0},       {2, SOCIATY_LAYER}, {5, INDEX_LAYER},   {7, FIGHT_LAYER},
                                         {8, CHANGEMAP_LAYER}, {12, 0}, {16, DRAWCARD_LAYER}, {20, EQUIPMENT_LAYER},
                                         {26, Every_Tast}, {27, 0},     {37, Manor_Layer},    {41, Shop_WuJiang},
                                         {44, DRAWCARD_LAYER}, {49, 0}, {59, FIGHT_LAYER},    {62, BACKPACK_LAYER},
                                         {64, 0},      {70, INDEX_LAYER}, {72, 0},           {999, 0}};
    for (const auto& [fid, layer] : cases)
        EXPECT_EQ(IndexLayer::getLayerType(fid), layer) << fid;
}

TEST_F(TaskBarTest, CompletedTaskOpensItsRewardPanel)
{
    User::getInstance().maintask = json::array({"6", "0", "4"});
    showHomeSettled();
    EXPECT_EQ(home->taskName->getString(), "击败首领"); // task 5, whose reward waits
    EXPECT_EQ(home->taskState->getString(), "(已完成)");
    EXPECT_TRUE(home->sprite2->isVisible());
    // The same tap that starts the guide for a running task opens the panel here and must leave
    // the guide record off.
    tap(bannerImage());
    ASSERT_TRUE(home->rewardPanel->isVisible());
    EXPECT_FALSE(ZUVOTastGuideData.isTastGuide);
    // Task 5: experience and an equipment piece, two cells centred.
    EXPECT_TRUE(cell(1)->isVisible());
    EXPECT_TRUE(cell(2)->isVisible());
    EXPECT_FALSE(cell(3)->isVisible());
    // Neighbouring cells are 130 apart around x 205: two cells stand at 140 and 270, whose middle
    // is 205, and a lone cell stands at 205 itself.
    EXPECT_FLOAT_EQ(cell(1)->getPositionX(), 140);
    EXPECT_FLOAT_EQ(cell(2)->getPositionX(), 270);
    // Within a cell, the child with tag 3 is the count text.
    auto count = std::dynamic_pointer_cast<ui::Text>(cell(1)->getChildByTag(3));
    EXPECT_EQ(count->getString(), "10");
    EXPECT_FALSE(cell(2)->getChildByTag(3)->isVisible()); // equipment shows no count
    EXPECT_FALSE(cell(2)->getChildByTag(2)->isVisible());
    // Task 1 pays coins only: one cell at 205.
    User::getInstance().maintask = json::array({"2", "0", "0"});
    // Hidden by hand so that the next tap has to open the panel again and fill it for task 1.
    home->rewardPanel->setVisible(false);
    tap(bannerImage());
    EXPECT_TRUE(cell(1)->isVisible());
    EXPECT_FALSE(cell(2)->isVisible());
    EXPECT_FLOAT_EQ(cell(1)->getPositionX(), 205);
    // On screen a lone cell stands in the middle of the panel's frame.
    auto frame = ui::findByName(home->rewardPanel, "Panel_frame");
    ASSERT_TRUE(frame);
    // Cell and frame positions are relative to their own parents, so both middles are turned into
    // world coordinates before they are compared.
    const float frameMiddle = frame->convertToWorldSpace({frame->getContentSize().width / 2, 0}).x;
    const float cellMiddle = cell(1)->convertToWorldSpace({cell(1)->getContentSize().width / 2, 0}).x;
    EXPECT_NEAR(cellMiddle, frameMiddle, 1);
    // The close button only hides it.
    tap(ui::findByTag(home->rewardPanel, IndexLayer::kRewardCloseTag));
    EXPECT_FALSE(home->rewardPanel->isVisible());
}

TEST_F(TaskBarTest, ClaimBooksTheRewardsWithTheNewPiece)
{
    User::getInstance().maintask = json::array({"6", "0", "4"});
    showHomeSettled();
    tap(bannerImage());
    // The full record of the new piece. Its ceid 1209 matches the second number of the reward
    // entry {6, 1209} in the reply.
    const json piece = {{"eid", "900005"}, {"ceid", "1209"}, {"euser", "0"}, {"star", "1"}, {"etype", "1"}};
    // The outer 1 is the reply's status and the inner 1 the claim's. Then come pairs of id and
    // value: 5 adds 10 experience, 1 adds 300 coins, and 6 names a piece whose record is looked up
    // in the list that follows.
    server.script("getMainTaskGift",
                  ScriptedReply::withJson({1, {1, {{5, 10}, {6, 1209}, {1, 300}}, {{6, piece}}}, {0, 0, 0, 0, "", 0}, 0}));
    // Showing the page has already sent such requests, so the refresh is recognised as one more
    // than this count.
    const size_t refreshes = calls("getHomePageInfo").size();
    tap(home->rewardClaim);
    // The overlay is up as soon as the tap is made, before any answer can be handled.
    EXPECT_TRUE(homeRoot->loading);
    ASSERT_TRUE(waitFor([&] { return !home->rewardPanel->isVisible(); }));
    EXPECT_EQ(calls("getMainTaskGift")[0].field("param"), "[]");
    EXPECT_EQ(topBar.exp, 10);
    EXPECT_EQ(topBar.coins, 300);
    ASSERT_FALSE(ZUVO_Equipment.empty());
    // A new piece goes to the end of the list.
    EXPECT_EQ(ZUVO_Equipment.back()["eid"], "900005");
    // The page refreshes after the claim; its answer ends the overlay.
    ASSERT_TRUE(waitFor([&] { return calls("getHomePageInfo").size() == refreshes + 1; }));
    ASSERT_TRUE(waitFor([&] { return !homeRoot->loading; }));
}

TEST_F(TaskBarTest, RewardAccounting)
{
    // Lists end at an entry whose id is not a number; 0 is skipped; items,
    // boxes and fragments go to the bag.
    const json payload = {1, {{0, 5}, {2, 20}, {18001, 2}, {90003, 4}, {605, 3}, {"x", 1}, {1, 999}}, {}};
    // The bag is global, so it is emptied for the counts below to come from this payload alone.
    ZUVO_Item = json::array();
    // No page is shown in this test, so the top bar that receives the currency is attached by
    // hand.
    homeRoot->top = &topBar;
    // Takes the inner part of a claim reply: status, reward list and equipment records.
    ZUVOGetRewardMainData(payload);
    EXPECT_EQ(topBar.diamonds, 20);
    // The entry {1, 999} would have paid coins, but it stands after {"x", 1}, where reading stops.
    EXPECT_EQ(topBar.coins, 0);
    // Finds a bag row whether its id was stored as text or as a number. A missing row or an
    // unreadable count gives 0; it is written 0.0 because both returns must have the same type for
    // the lambda.
    auto count = [](int id) {
        for (const auto& r : ZUVO_Item)
            if (r.value("itemid", json()) == std::to_string(id) || r.value("itemid", json()) == json(id))
                return tryServerNumber(r["count"]).value_or(0);
        return 0.0;
    };
    EXPECT_EQ(count(18001), 2);
    EXPECT_EQ(count(90003), 4);
    EXPECT_EQ(count(605), 3);
    // An equipment entry without its record: what came before is booked,
    // then the damage is reported.
    EXPECT_THROW(ZUVOGetRewardMainData(json::array({1, json::array({json::array({2, 5}), json::array({6, 1209})}), json::array()})),
                 engine::GameError);
    // 20 from the first payload and 5 from the entry that precedes the damaged one.
    EXPECT_EQ(topBar.diamonds, 25);
}

TEST_F(TaskBarTest, DamagedClaimRepliesShowAMessageOrAReport)
{
    User::getInstance().maintask = json::array({"6", "0", "4"});
    showHomeSettled();
    // Refusals keep the panel open; a claim granted without its reward list
    // closes it and is reported.
    struct Case {
        const char* what;
        ScriptedReply reply;
        const char* message;
        bool panelStays;
    } cases[] = {
        {"failed status", ScriptedReply::withJson({0, "任务尚未完成"}), "任务尚未完成", true},
        {"failed inner status", ScriptedReply::withJson({1, {0, "奖励已领取"}, {0, 0, 0, 0, "", 0}, 0}), "奖励已领取", true},
        {"no payload", ScriptedReply::withJson({1}), "服务器返回异常，请稍后重试", true},
        {"inner status as text, no rewards", ScriptedReply::withJson({1, {"1"}, {0, 0, 0, 0, "", 0}, 0}), "操作异常", false},
        {"rewards of the wrong type", ScriptedReply::withJson({1, {1, "x", {}}, {0, 0, 0, 0, "", 0}, 0}), nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        homeRoot->prompts.clear();
        // An earlier case may have left the panel open, so each one starts from a hidden panel and
        // opens it through the banner.
        home->rewardPanel->setVisible(false);
        tap(bannerImage());
        ASSERT_TRUE(home->rewardPanel->isVisible());
        server.script("getMainTaskGift", c.reply);
        // Requests add up over the cases, so the wait below looks for one more than before the
        // tap.
        const size_t sent = calls("getMainTaskGift").size();
        tap(home->rewardClaim);
        ASSERT_TRUE(waitFor([&] { return calls("getMainTaskGift").size() == sent + 1; }));
        ASSERT_TRUE(waitFor([&] { return home->rewardPanel->isVisible() != c.panelStays || !homeRoot->prompts.empty(); }));
        // The end of the overlay marks the reply as handled, and the panel is judged only after
        // that.
        ASSERT_TRUE(waitFor([&] { return !homeRoot->loading; }));
        frames(2);
        EXPECT_EQ(home->rewardPanel->isVisible(), c.panelStays);
        if (c.message) {
            ASSERT_FALSE(homeRoot->prompts.empty());
            EXPECT_EQ(homeRoot->prompts.front().lines, (std::vector<std::string>{c.message}));
        }
        // None of these replies moves the task on, so the next case again finds task 5 waiting.
        EXPECT_EQ(User::getInstance().maintask, json::array({"6", "0", "4"}));
    }
}

TEST_F(TaskBarTest, TuckStopsTheFingerAndACompletedTaskBringsTheBannerBack)
{
    User::getInstance().maintask = json::array({"5", "0", "4"});
    showHomeSettled();
    ASSERT_TRUE(home->spriteFinger);
    EXPECT_TRUE(home->spriteFinger->isVisible());
    // At 40 frames a second, 161 frames are just past 4 s. The 240 after them make 401, just past
    // the 10 s at which the finger returns.
    frames(161); // shown for 4 s
    EXPECT_FALSE(home->spriteFinger->isVisible());
    frames(240); // again at 10 s
    EXPECT_TRUE(home->spriteFinger->isVisible());
    const float bannerX = home->banner->getPositionX();
    tap(home->taskToggle);
    // isOpen is true while the banner is tucked away, not while it is in view.
    EXPECT_TRUE(home->isOpen);
    EXPECT_FALSE(home->spriteFinger->isVisible());
    // Touch is off during the slide, so a tap cannot act on a banner in motion; it is back once
    // the slide ends, although the image is then fully transparent.
    EXPECT_FALSE(bannerImage()->isTouchEnabled());
    frames(21);
    EXPECT_TRUE(bannerImage()->isTouchEnabled());
    EXPECT_FLOAT_EQ(home->banner->getPositionX(), bannerX - 600);
    EXPECT_FLOAT_EQ(bannerImage()->getOpacity(), 0);
    // Ten seconds, a whole round of the finger, so it would have come back by now if the banner
    // were in view.
    frames(400);
    EXPECT_FALSE(home->spriteFinger->isVisible()); // tucked: no finger
    User::getInstance().maintask = json::array({"6", "0", "4"});
    home->updataMianTest();
    EXPECT_FALSE(home->isOpen);
}

TEST_F(TaskBarTest, FingerStaysOffWhileAMainGuideRuns)
{
    User::getInstance().ulv = 20;
    guide().guideStep = 2;
    guide().mainGuide = 3;
    showHomeSettled();
    // Twenty seconds cover two rounds of the finger.
    frames(800);
    // The page may either not create the finger or keep it hidden; both count as off.
    EXPECT_TRUE(!home->spriteFinger || !home->spriteFinger->isVisible());
}

TEST_F(TaskBarTest, TaskDoneAnimationPlaysOnceAfterTheHomeButton)
{
    User::getInstance().maintask = json::array({"5", "0", "4"});
    showHomeSettled();
    // Counts homeRoot's direct children at z-order 1000, where the animation is placed; each
    // comparison adds 0 or 1.
    auto stamps = [&] {
        int n = 0;
        for (const auto& child : homeRoot->children())
            n += child->getLocalZOrder() == 1000;
        return n;
    };
    // Arms the animation. A task in progress leaves the flag set, and the first completed task
    // plays the animation and clears it, so a further update adds no second one.
    ZUVOISshouye = true;
    home->updataMianTest(); // in progress: nothing
    EXPECT_EQ(stamps(), 0);
    EXPECT_TRUE(ZUVOISshouye);
    User::getInstance().maintask = json::array({"6", "0", "4"});
    home->updataMianTest();
    EXPECT_EQ(stamps(), 1);
    EXPECT_FALSE(ZUVOISshouye);
    home->updataMianTest();
    EXPECT_EQ(stamps(), 1);
}

TEST_F(TaskBarTest, GuideNinePointsAtTheClaimThenAtTheBanner)
{
    User::getInstance().maintask = json::array({"6", "0", "4"});
    showHomeSettled();
    guide().guideStep = 8;
    guide().showGuideLayer(9, 7);
    // Takes the overlay off the screen so that the tap reaches the banner; step 7 stays current.
    guide().removeGuideLayer();
    tap(bannerImage());
    // Opening the panel moves the guide from 7 to 8, which points at the claim button.
    EXPECT_EQ(guide().subGuide, 8);
    EXPECT_EQ(guide().touchNode(), home->rewardClaim);
    server.script("getMainTaskGift", ScriptedReply::withJson({1, {1, {{1, 100}}, {}}, {0, 0, 0, 0, "", 0}, 0}));
    tap(home->rewardClaim);
    // Step 9 comes only with the claim's reply, so it has to be waited for.
    ASSERT_TRUE(waitFor([&] { return guide().subGuide == 9; }));
    EXPECT_EQ(guide().touchNode(), home->sprite1);
}

TEST_F(TaskBarTest, SwitchingToAnotherLayerEndsTheTaskGuide)
{
    // The main layer's switch, with the guide filled by a banner tap.
    auto mainScene = engine::Scene::create();
    // A real main layer takes the place of homeRoot here, because the rule under test belongs to
    // its setLayer().
    auto main = MainLayer::create();
    ZUVOPlaceRootLayer(mainScene, main);
    engine::Director::instance().replaceScene(mainScene);
    frames(1);
    TastGuideData& data = ZUVOTastGuideData;
    // The record is shared by all tests, so it is cleared before the two fields this test needs
    // are set.
    data = {};
    data.isTastGuide = true;
    data.tastGuideType = ZUVO_MAINLAYER::CHANGEMAP_LAYER;
    // Going to the layer the guide leads to keeps the guide; going to a different one ends it and
    // resets its type to 0.
    main->setLayer(ZUVO_MAINLAYER::CHANGEMAP_LAYER);
    EXPECT_TRUE(data.isTastGuide);
    main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
    EXPECT_FALSE(data.isTastGuide);
    EXPECT_EQ(data.tastGuideType, 0);
    // A popup task over the home page keeps it while the home page stays.
    data.isTastGuide = true;
    data.tastGuideType = ZUVO_MAINLAYER::INDEX_LAYER;
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    EXPECT_TRUE(data.isTastGuide);
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    EXPECT_TRUE(data.isTastGuide);
}

} // namespace
