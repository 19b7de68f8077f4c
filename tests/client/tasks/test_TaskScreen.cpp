// The task screen on the scene: the build chain and its end at a failure,
// the daily rows, the header and chests with a claim, the growth rows and
// a claim, the main-task panel and its claims, damaged replies.
#include "TaskTestEnv.h"

#include "Configures/DesignTables.h"
#include "Layer/IndexLayer/TaskRedDots.h"
#include "Singleton/ZUVOIcons.h"
#include "ui/ImageView.h"
#include "ui/LoadingBar.h"

namespace {

using nlohmann::json;
using localserver::ScriptedReply;

// Drives a task screen against the scripted local server and reads back what it drew, what it sent
// and what it booked in the shared player data. A test sets its reply rules, then calls showTasks,
// whose build chain asks for the daily list, the growth list and the main-task record in that
// order. Later steps tap widgets and wait for a request, a prompt or a booked amount, because
// replies come from the server thread. Rules must stand before the screen opens, or the chain runs
// on the default replies.
class TaskScreenTest : public TaskTestEnv {
protected:
    // Keeps the order of arrival, so comparing the whole vector checks the sequence of the
    // requests and also that no extra one went out.
    std::vector<std::string> sentFuncs() const
    {
        std::vector<std::string> out;
        for (const auto& r : server.requests())
            out.push_back(r.func);
        return out;
    }
    // A missing node counts as hidden, so EXPECT_FALSE(visible(...)) passes for a hidden node and
    // for an absent one alike. Use requireByName where the node itself has to exist.
    bool visible(const engine::Ptr<engine::Node>& n) const { return n && n->isVisible(); }
    // Null when the row has no claim button, which the growth test uses to tell a row in progress
    // from a claimable one. An index past the last row throws from at().
    engine::Ptr<ui::Button> growClaim(size_t row) const
    {
        return ui::findByName<ui::Button>(screen->growRows.at(row), "Button_LingQu");
    }
};

// The same screen object is opened, emptied by unInit and filled again by setLayer. The growth
// page is left open on purpose before leaving, so the last check shows that a new visit starts on
// the daily page again.
TEST_F(TaskScreenTest, BuildChainRunsInTurnAndAgainOnTheNextVisit)
{
    showTasks();
    EXPECT_EQ(sentFuncs(), (std::vector<std::string>{"getTaskList", "getGrowTaskList", "getMainTaskGiftInfo"}));
    EXPECT_EQ(calls("getTaskList")[0].field("param"), "[]");
    EXPECT_TRUE(screen->dailyPage->isVisible());
    EXPECT_FALSE(screen->growPage->isVisible());
    EXPECT_FALSE(screen->buildChainRunning());
    screen->showPage(false);
    EXPECT_TRUE(screen->growPage->isVisible());
    screen->unInit();
    EXPECT_FALSE(screen->isInit());
    EXPECT_TRUE(screen->children().empty());
    screen->setLayer();
    // The main-task request is the last of the three, so its second arrival means the whole chain
    // was walked again.
    ASSERT_TRUE(waitFor([&] { return calls("getMainTaskGiftInfo").size() == 2; }));
    EXPECT_TRUE(screen->dailyPage->isVisible());
}

TEST_F(TaskScreenTest, AFailedStepEndsTheChain)
{
    server.setRule("getGrowTaskList", ScriptedReply::withJson({0, "服务器维护中"}));
    showTasks();
    ASSERT_TRUE(waitFor([&] { return !homeRoot->prompts.empty(); }));
    // Extra frames give a third request the time to show up; without them the comparison below
    // could pass merely because it looked too early.
    frames(3);
    EXPECT_EQ(sentFuncs(), (std::vector<std::string>{"getTaskList", "getGrowTaskList"}));
    EXPECT_EQ(promptTexts(), (std::vector<std::string>{"服务器维护中"}));
    // The running flag falls at the end of the chain, and a failed step never gets there, so it
    // stays set.
    EXPECT_TRUE(screen->buildChainRunning());
    EXPECT_FALSE(screen->dailyRows.empty()); // the daily page stays filled
}

// Player level 20 with four progress records: tasks 23 and 25 are finished today and carry the
// total of 20, task 8 stands at 2 runs and stays open, and task 27 has a stamp 86400 seconds, one
// day, old. The first chest needs 30, so nothing can be claimed here.
TEST_F(TaskScreenTest, DailyRowsHeaderAndChests)
{
    User::getInstance().ulv = 20;
    const json progress = {done(23, 1, now), done(8, 2, now), done(25, 1, now), done(27, 5, now - 86400)};
    server.setRule("getTaskList", ok(daily(progress, {{"liveness", 20}, {"gift30", now - 86400}})));
    showTasks();
    EXPECT_EQ(screen->curHuoYueDuTotal, 20);
    EXPECT_EQ(ZUVO_HUOYUEDU, 20);
    EXPECT_EQ(ui::requireByName<ui::Text>(screen->dailyPage, "Label_getHuoYueDu")->getString(), "20");
    EXPECT_EQ(ui::requireByName<ui::Text>(screen->dailyPage, "Label_maxHuoYueDu")->getString(), "/120");
    ASSERT_EQ(screen->dailyRows.size(), 13u);
    // The two done tasks come last; the first row is task 8 shown at 3 of 3.
    const auto& tasks = screen->dailyTasks();
    EXPECT_TRUE(tasks[11].isok && tasks[12].isok);
    EXPECT_EQ(tasks[0].taskId, 8);
    EXPECT_EQ(rowText(0, "Label_TaskDes"), "完成2次");
    EXPECT_FALSE(visible(ui::findByName(screen->dailyRows[0], "Image_WangCheng")));
    EXPECT_TRUE(visible(ui::findByName(screen->dailyRows[12], "Image_WangCheng")));
    EXPECT_FALSE(visible(ui::findByName(screen->dailyRows[12], "Button_QianWang")));
    // Task 27 was done yesterday: 0 today.
    for (size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].taskId == 27) {
            EXPECT_EQ(rowText(i, "Label_TaskDes"), "完成0次");
        }
    // A locked guild task (level 35) blinks its level and cannot be tapped.
    size_t guild = 0;
    for (size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].taskId == 3)
            guild = i;
    auto lv = ui::requireByName<ui::Text>(screen->dailyRows[guild], "Label_lv");
    EXPECT_TRUE(lv->isVisible());
    EXPECT_EQ(lv->getString(), "35级开放");
    EXPECT_FALSE(ui::requireByName<ui::Button>(screen->dailyRows[guild], "Button_QianWang")->isEnabled());
    // Locked rows sort behind the open ones and before the finished ones. Of 13 rows the finished
    // two hold 11 and 12, which leaves 7 to 10 for this one.
    EXPECT_GT(guild, 6u);
    EXPECT_LT(guild, 11u);
    // Nothing reached at 20: chest 1 is selected and grey, its rewards shown.
    EXPECT_EQ(screen->selected, 0);
    EXPECT_EQ(screen->chests[0]->getNormalFile(), "icon_baoxianghui_01.png");
    EXPECT_FLOAT_EQ(screen->chooseFrame->getPositionX(), screen->chests[0]->getPositionX());
    EXPECT_TRUE(visible(ui::findByName(screen->dailyPage, "icon_2")));
    EXPECT_FALSE(visible(ui::findByName(screen->dailyPage, "icon_3")));
    // An unreached chest only shows its rewards.
    tap(screen->chests[3]);
    EXPECT_EQ(screen->selected, 3);
    EXPECT_TRUE(visible(ui::findByName(screen->dailyPage, "icon_4")));
    // Lets a request that should not be sent reach the server before its absence is checked.
    frames(2);
    EXPECT_TRUE(calls("getTaskGift").empty());
}

// A total of 35 reaches the chest at 30, so a tap claims it instead of just selecting it. The test
// follows the chest from glowing to opened, then taps it again.
TEST_F(TaskScreenTest, ReachedChestIsClaimedOnce)
{
    const json progress = {done(23, 1, now), done(22, 3, now), done(24, 1, now)};
    server.setRule("getTaskList", ok(daily(progress, {{"liveness", 35}})));
    showTasks();
    EXPECT_EQ(screen->curHuoYueDuTotal, 35);
    EXPECT_EQ(screen->chests[0]->getNormalFile(), "icon_baoxiang_01.png");
    EXPECT_TRUE(screen->chests[0]->parent()->getChildByName("glow1"));
    EXPECT_TRUE(screen->chests[0]->getChildByName("new"));
    // 35 of 120 is 29.17 percent, and the bar holds the whole number 29.
    EXPECT_FLOAT_EQ(ui::requireByName<ui::LoadingBar>(screen->dailyPage, "ProgressBar_Di")->getPercent(), 29);

    // The claim is answered with a fresh daily list in which gift30 now bears today's stamp. The
    // test passes no amounts in it; the 20 diamonds and 10000 coins checked below are not taken
    // from a reward list as in the growth and main-task claims.
    server.script("getTaskGift", ok(daily(progress, {{"liveness", 35}, {"gift30", now}})));
    // The wait below ends at the first prompt, so one left from opening the screen would end it
    // before the claim is answered.
    homeRoot->prompts.clear();
    tap(screen->chests[0]);
    ASSERT_TRUE(waitFor([&] { return !homeRoot->prompts.empty(); }));
    EXPECT_EQ(calls("getTaskGift")[0].field("param"), "[30]");
    EXPECT_EQ(promptTexts(), (std::vector<std::string>{"获得元宝*20", "获得铜钱*10000"}));
    EXPECT_EQ(topBar.diamonds, 20);
    EXPECT_EQ(topBar.coins, 10000);
    EXPECT_TRUE(ui::requireByName<ui::Widget>(screen->chests[0], "Image")->isVisible());
    EXPECT_FALSE(screen->chests[0]->parent()->getChildByName("glow1"));
    // After a claim the selection moves on to the next chest, index 1, and the later tap on the
    // opened chest must not pull it back.
    EXPECT_EQ(screen->selected, 1);
    // A claimed chest does nothing more.
    tap(screen->chests[0]);
    frames(3);
    EXPECT_EQ(calls("getTaskGift").size(), 1u);
    EXPECT_EQ(screen->selected, 1);
}

// No task has progress here, so none is finished; a finished row hides its go button and could not
// be tapped.
TEST_F(TaskScreenTest, GoButtonsJumpOrOpenThePage)
{
    server.setRule("getTaskList", ok(daily(json::array(), json::object())));
    showTasks();
    const auto& tasks = screen->dailyTasks();
    // The row scrolled to the top of the list, then its button tapped.
    auto go = [&](int id) {
        // Rows and tasks share their index, so the position of the id in dailyTasks also finds its
        // widget in dailyRows.
        for (size_t i = 0; i < tasks.size(); ++i)
            if (tasks[i].taskId == id) {
                auto& list = screen->dailyList;
                // The inner container sits at view height minus inner height when the list shows
                // its top, and each row scrolled past adds one row height. With a view of 500, an
                // inner height of 1300 and rows of 100, row 3 gives 500 - 1300 + 300 = -500. The
                // cap at 0 keeps the last rows from scrolling beyond the bottom end.
                const float y = list->getContentSize().height - list->getInnerContainerSize().height +
                                EverydayTastTestUI::kRowHeight * static_cast<float>(i);
                list->setInnerContainerPosition({0, std::min(0.f, y)});
                tap(ui::requireByName<ui::Button>(screen->dailyRows[i], "Button_QianWang"));
            }
    };
    go(8);
    go(20);
    go(23);
    // Three taps leave two jumps, in the order of the taps; the remaining one opens a page and
    // shows up in homeRoot->shown instead.
    EXPECT_EQ(homeRoot->jumps, (std::vector<int>{8, 36}));
    ASSERT_FALSE(homeRoot->shown.empty());
    EXPECT_EQ(homeRoot->shown.back(), ZUVO_MAINLAYER::Gift_Activity);
}

// Two growth types can be claimed and one is in progress. The test claims one of them, and the
// list fetched afterwards replaces the rows, so a claimed type returns with its next step.
TEST_F(TaskScreenTest, GrowthRowsClaimAndReload)
{
    User::getInstance().ulv = 20;
    // The order sent is 104000, 116000, 113000, unlike the order shown. The mirror in User must
    // equal this array, while the screen sorts a list of its own.
    const json states = {{{"gtype", 104000}, {"nowid", 104002}, {"process", 1}},
                         {{"gtype", 116000}, {"nowid", 116001}, {"process", 1}},
                         {{"gtype", 113000}, {"nowid", 113002}, {"process", 56000}}};
    server.setRule("getGrowTaskList", ok({1, states}));
    showTasks();
    screen->showPage(false);
    EXPECT_EQ(User::getInstance().growUpTaskData, states);
    ASSERT_EQ(screen->growTasks().size(), 3u);
    // Claimable types come first, by ascending type among themselves: 113000, 116000, then 104000,
    // which is still in progress.
    EXPECT_EQ(screen->growTasks()[0].growtype, 113000);
    EXPECT_EQ(screen->growTasks()[1].growtype, 116000);
    EXPECT_EQ(screen->rewardNumD, 2);
    EXPECT_TRUE(screen->growDot->isVisible());
    // The goal is 50000 and the process is 56000, so this row is claimable.
    EXPECT_EQ(ui::requireByName<ui::Text>(screen->growRows[0], "Label_TaskDes")->getString(), "战力达到5万");
    EXPECT_EQ(screen->growRows[0]->getName(), "Image_1");
    // Each reward shows its picture beside its count (113002 pays diamonds and coins).
    for (int slot : {111, 112}) {
        auto icon = ui::requireByTag<ui::ImageView>(screen->growRows[0], slot);
        ASSERT_TRUE(icon->getRenderer());
        EXPECT_EQ(icon->getRenderer()->parent(), icon.get()) << slot;
    }
    EXPECT_EQ(ui::requireByTag<ui::ImageView>(screen->growRows[0], 111)->getFile(),
              ZUVOGetItemIconStr(configures::needDesignRow("cfg_growwork", 113002).number("item1").value_or(0)));
    // A claimable row has a claim button and hides its go button; the row in progress has no claim
    // button at all, so the lookup gives null.
    EXPECT_TRUE(growClaim(0));
    EXPECT_FALSE(growClaim(2));
    EXPECT_FALSE(ui::requireByName<ui::Widget>(screen->growRows[0], "Button_QianWang")->isVisible());
    // The row in progress goes to the tavern.
    tap(ui::requireByName<ui::Button>(screen->growRows[2], "Button_QianWang"));
    EXPECT_EQ(homeRoot->jumps, (std::vector<int>{16}));

    // Only type 116000 differs from the first list: its step moves from 116001 to 116002, which a
    // process of 1 does not fulfil.
    const json after = {{{"gtype", 104000}, {"nowid", 104002}, {"process", 1}},
                        {{"gtype", 116000}, {"nowid", 116002}, {"process", 1}},
                        {{"gtype", 113000}, {"nowid", 113002}, {"process", 56000}}};
    server.script("getGrowTaskGift", ok({1, {{1, 10000}, {2, 30}, {90005, 2}}}));
    // The scripted reply answers the reload after the claim, ahead of the standing rule that
    // served the first request.
    server.script("getGrowTaskList", ok({1, after}));
    tap(growClaim(1));
    ASSERT_TRUE(waitFor([&] { return calls("getGrowTaskList").size() == 2; }));
    ASSERT_TRUE(waitFor([&] { return !homeRoot->loading; }));
    frames(2);
    // The request carries the growth type, not the step 116001 that is being paid.
    EXPECT_EQ(calls("getGrowTaskGift")[0].field("param"), "[116000]");
    EXPECT_EQ(topBar.coins, 10000);
    EXPECT_EQ(topBar.diamonds, 30);
    EXPECT_EQ(calls("getMainTaskGiftInfo").size(), 1u); // the chain is over
    // Type 113000 is left to claim. Type 116000 drops behind 104000 to index 2, since it is no
    // longer claimable.
    EXPECT_EQ(screen->rewardNumD, 1);
    ASSERT_EQ(screen->growTasks().size(), 3u);
    EXPECT_FALSE(screen->growTasks()[2].claimable);
    EXPECT_EQ(screen->growTasks()[2].workid, 116002);
}

// The record reads "current task, a second value, last task paid". The task on offer is the last
// paid plus one: for "5,0,4" that is 5, the current task itself, so the panel shows the go button
// and nothing to claim.
TEST_F(TaskScreenTest, MainPanelCurrentTask)
{
    server.setRule("getMainTaskGiftInfo", ok({1, "5,0,4"}));
    showTasks();
    screen->showPage(false);
    EXPECT_EQ(screen->offeredMainTask(), 5);
    EXPECT_TRUE(screen->mainGo->isVisible());
    EXPECT_FALSE(screen->mainClaim->isVisible());
    EXPECT_EQ(screen->rewardNumD, 0);
    EXPECT_FALSE(screen->growDot->isVisible()); // only the growth rows count
    const auto* row = configures::designRow("cfg_maintask", 5);
    ASSERT_TRUE(row);
    EXPECT_EQ(ui::requireByTag<ui::Text>(screen->mainPanel, 103)->getString(), row->text("desc").value_or("?"));
    tap(screen->mainGo);
    EXPECT_EQ(homeRoot->jumps, (std::vector<int>{static_cast<int>(row->number("fid").value_or(0))}));
}

// With "5,0,2" tasks 3 and 4 lie between the last paid and the current one, so their rewards wait.
// The panel offers 3, then 4, and after both claims task 5 with its go button.
TEST_F(TaskScreenTest, MainPanelOffersWaitingRewardsInTurn)
{
    server.setRule("getMainTaskGiftInfo", ok({1, "5,0,2"}));
    showTasks();
    screen->showPage(false);
    EXPECT_EQ(screen->offeredMainTask(), 3);
    EXPECT_TRUE(screen->mainClaim->isVisible());
    EXPECT_FALSE(screen->mainGo->isVisible());
    // Waiting main rewards add one to the count however many there are: two wait here, and the
    // number stays 1 until the last is claimed.
    EXPECT_EQ(screen->rewardNumD, 1);
    EXPECT_TRUE(screen->growDot->isVisible());
    // The mirror keeps the server's record while the reward waits.
    EXPECT_EQ(User::getInstance().maintask, json::array({"5", "0", "2"}));
    EXPECT_TRUE(ZUVOGetIsHaveCompletedRecommendedTask());

    server.script("getMainTaskGift", ok({1, {{1, 500}}, json::array()}));
    tap(screen->mainClaim);
    ASSERT_TRUE(waitFor([&] { return screen->offeredMainTask() == 4; }));
    // A claim moves the last field of the mirror by one, from 2 to 3, and leaves the current task
    // alone. The next offer follows from that field, with no new main-task record scripted.
    EXPECT_EQ(User::getInstance().maintask, json::array({"5", "0", "3"}));
    EXPECT_EQ(topBar.coins, 500);
    EXPECT_EQ(screen->rewardNumD, 1);
    // The reward presentation goes by itself before the next tap.
    engine::Director::instance().advance(4);
    server.script("getMainTaskGift", ok({1, json::array({json::array({5, 20})}), json::array()}));
    tap(screen->mainClaim);
    ASSERT_TRUE(waitFor([&] { return screen->offeredMainTask() == 5; }));
    EXPECT_EQ(User::getInstance().maintask, json::array({"5", "0", "4"}));
    EXPECT_TRUE(screen->mainGo->isVisible());
    EXPECT_FALSE(screen->mainClaim->isVisible());
    EXPECT_EQ(screen->rewardNumD, 0);
    EXPECT_FALSE(screen->growDot->isVisible());
}

// The last paid task is 4 and the current one 6, so task 5 is on offer as a waiting reward.
TEST_F(TaskScreenTest, MainTaskEquipmentRewardShowsThePieceWithoutACount)
{
    // Task 5 pays experience and the piece 1209.
    server.setRule("getMainTaskGiftInfo", ok({1, "6,0,4"}));
    showTasks();
    screen->showPage(false);
    EXPECT_EQ(screen->offeredMainTask(), 5);
    auto cells = ui::requireByTag<ui::Widget>(screen->mainPanel, 111);
    // Cells are found by tag from 1. Two rewards fill cells 1 and 2, and cell 3 has to be hidden
    // rather than left empty.
    auto cell = [&](int k) { return cells->getChildByTag(k); };
    EXPECT_TRUE(cell(1)->isVisible());
    EXPECT_TRUE(cell(2)->isVisible());
    EXPECT_FALSE(cell(3)->isVisible());
    // Child 3 of a cell is its count. Experience shows one; for the equipment the second value is
    // the piece's id, 1209, and must not appear as an amount.
    EXPECT_TRUE(cell(1)->getChildByTag(3)->isVisible());
    EXPECT_FALSE(cell(2)->getChildByTag(3)->isVisible());
    const json piece = {{"eid", "900005"}, {"ceid", "1209"}, {"euser", "0"}, {"star", "1"}, {"etype", "1"}};
    // The reward list names the piece by its table id, and the third part of the reply carries the
    // owned piece with its own eid. That record is what ends up at the back of ZUVO_Equipment.
    server.script("getMainTaskGift", ok({1, {{5, 10}, {6, 1209}}, {{6, piece}}}));
    // The finger on the home button goes at once.
    tap(screen->mainClaim);
    ASSERT_TRUE(waitFor([&] { return screen->offeredMainTask() == 6; }));
    EXPECT_EQ(topBar.exp, 10);
    ASSERT_FALSE(ZUVO_Equipment.empty());
    EXPECT_EQ(ZUVO_Equipment.back()["eid"], "900005");
}

// Ids unknown to the design tables arrive in all three opening replies and again in the claims.
// Known parts must still be shown and booked, and no prompt may appear.
TEST_F(TaskScreenTest, RepliesNamingIdsTheTablesLack)
{
    User::getInstance().ulv = 20;
    json tasks = allTasks();
    tasks.push_back(task(999, 10, 1));
    // Task 999 is in the sent list, so its 10 points count once it is done. Record 777 matches no
    // task in that list and adds nothing, which gives a total of 10 over 14 rows.
    server.setRule("getTaskList", ok(daily({done(999, 1, now), done(777, 5, now)}, json::object(), tasks)));
    server.setRule("getGrowTaskList", ok({1,
                                          {{{"gtype", 999000}, {"nowid", 999001}, {"process", 5}},
                                           {{"gtype", 116000}, {"nowid", 116001}, {"process", 1}}}}));
    server.setRule("getMainTaskGiftInfo", ok({1, "9999,0,9997"}));
    showTasks();
    // The unknown task is shown and counts; the record of no task counts nothing.
    ASSERT_EQ(screen->dailyRows.size(), 14u);
    EXPECT_EQ(screen->dailyTasks().back().taskId, 999);
    EXPECT_EQ(ZUVO_HUOYUEDU, 10);
    // The growth type without rows shows none.
    ASSERT_EQ(screen->growTasks().size(), 1u);
    EXPECT_EQ(screen->growTasks()[0].growtype, 116000);
    // A waiting main task without its row: no text, no reward cells.
    screen->showPage(false);
    // The offer is worked out from the record alone, 9997 + 1, so it does not depend on a table
    // row.
    EXPECT_EQ(screen->offeredMainTask(), 9998);
    EXPECT_EQ(ui::requireByTag<ui::Text>(screen->mainPanel, 103)->getString(), "");
    auto cells = ui::requireByTag<ui::Widget>(screen->mainPanel, 111);
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(cells->getChildByTag(k)->isVisible()) << k;

    // Claims paying items no table knows are booked as they come.
    homeRoot->prompts.clear();
    server.script("getMainTaskGift", ok({1, {{99999, 3}, {1, 50}}, json::array()}));
    tap(screen->mainClaim);
    ASSERT_TRUE(waitFor([&] { return screen->offeredMainTask() == 9999; }));
    EXPECT_EQ(topBar.coins, 50);
    EXPECT_TRUE(screen->mainGo->isVisible());
    engine::Director::instance().advance(4); // the reward presentation goes
    server.script("getGrowTaskGift", ok({1, {{99999, 2}, {2, 5}}}));
    server.script("getGrowTaskList", ok({1, json::array()}));
    tap(growClaim(0));
    // This proves just that the request was sent; the rows change when its reply is handled, hence
    // the second wait.
    ASSERT_TRUE(waitFor([&] { return calls("getGrowTaskList").size() == 2; }));
    // The list's reply comes from the server thread, frames later under load.
    EXPECT_TRUE(waitFor([&] { return screen->growTasks().empty(); }));
    EXPECT_EQ(topBar.diamonds, 5);
    EXPECT_TRUE(homeRoot->prompts.empty());
}

// A claim already sent must still reach the player's data when its screen is gone. Each case taps
// a claim button, tears the screen down at once and then waits for the amount in the top bar.
TEST_F(TaskScreenTest, ClaimsAreBookedWhenTheScreenClosesBeforeTheReply)
{
    User::getInstance().ulv = 20;
    const json progress = {done(23, 1, now), done(22, 3, now), done(24, 1, now)};
    // The liveness record is empty, yet the first chest can be claimed: the total is added up from
    // the finished tasks.
    server.setRule("getTaskList", ok(daily(progress, json::object())));
    server.setRule("getGrowTaskList", ok({1, {{{"gtype", 116000}, {"nowid", 116001}, {"process", 1}}}}));
    server.setRule("getMainTaskGiftInfo", ok({1, "5,0,3"}));
    server.setRule("getTaskGift", ok(daily(progress, {{"gift30", now}})));
    server.setRule("getGrowTaskGift", ok({1, {{2, 30}}}));
    server.setRule("getMainTaskGift", ok({1, {{5, 40}}, json::array()}));
    const struct {
        const char* func;
        // The button is picked after the screen has opened, because every case builds its own. The
        // growth and main-task cases first switch to the page that holds their button.
        std::function<engine::Ptr<ui::Widget>(EverydayTastTestUI&)> button;
        std::function<bool()> booked;
    } cases[] = {
        {"getTaskGift", [](EverydayTastTestUI& s) { return s.chests[0]; }, [&] { return topBar.coins == 10000; }},
        {"getGrowTaskGift",
         [&](EverydayTastTestUI& s) {
             s.showPage(false);
             return growClaim(0);
         },
         [&] { return topBar.diamonds == 30; }},
        {"getMainTaskGift",
         [](EverydayTastTestUI& s) {
             s.showPage(false);
             return s.mainClaim;
         },
         [&] { return topBar.exp == 40; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.func);
        engine::Director::instance().advance(4); // the last reward presentation goes
        // The amounts are compared exactly. The chest also pays 20 diamonds, so without this reset
        // the growth case would see 20 + 30 = 50 and wait in vain for 30.
        topBar.coins = topBar.diamonds = topBar.exp = 0;
        showTasks();
        tap(c.button(*screen));
        // This has to follow the tap with no frame pumped between, or the reply could be handled
        // while the screen is still up.
        screen->unInit();
        screen->removeFromParent();
        ASSERT_TRUE(waitFor(c.booked));
        EXPECT_EQ(calls(c.func).size(), 1u);
        server.clearRequests();
    }
}

// A refused or malformed daily list must leave rows and totals as they were. A refusal, in the
// outer or the inner status, shows the server's own text; a reply with a missing or mistyped part
// shows the general error.
TEST_F(TaskScreenTest, DamagedRepliesChangeNothing)
{
    const json goodDaily = daily(json::array(), json::object());
    struct Case {
        const char* what;
        const char* func;
        ScriptedReply reply;
        const char* prompt;
    } cases[] = {
        {"list: failed status", "getTaskList", ScriptedReply::withJson({0, "稍后再试"}), "稍后再试"},
        {"list: failed inner status", "getTaskList", ok({0, "今日任务未开放"}), "今日任务未开放"},
        {"list: no task list", "getTaskList", ok({1}), "操作异常"},
        {"list: tasks of the wrong type", "getTaskList", ok({1, "x", json::object(), json::array(), now}), "操作异常"},
        {"list: a task without its id", "getTaskList",
         ok({1, {{{"taskTitle", "t"}, {"taskDetail", ""}, {"liveness", 5}, {"times", 1}}}, json::object(), json::array(), now}),
         "操作异常"},
        {"list: progress of the wrong type", "getTaskList", ok({1, allTasks(), json::object(), "x", now}), "操作异常"},
        {"list: no reply time", "getTaskList", ok({1, allTasks(), json::object(), json::array()}), "操作异常"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.setRule("getTaskList", ok(goodDaily));
        server.setRule("getGrowTaskList", ok({1, json::array()}));
        server.setRule("getMainTaskGiftInfo", ok({1, "5,0,4"}));
        // Set after the good rules so that it replaces the one for the same function.
        server.setRule(c.func, c.reply);
        homeRoot->prompts.clear();
        // A planted value: a good list without progress would turn it into 0, so a 7 at the end
        // shows that nothing was written.
        ZUVO_HUOYUEDU = 7;
        screen = EverydayTastTestUI::create();
        homeRoot->addChild(screen);
        screen->setLayer();
        ASSERT_TRUE(waitFor([&] { return !homeRoot->prompts.empty(); }));
        frames(2);
        EXPECT_EQ(promptTexts().front(), c.prompt);
        EXPECT_TRUE(screen->dailyRows.empty());
        EXPECT_EQ(ZUVO_HUOYUEDU, 7);
        // The first step failed, so the chain stays unfinished.
        EXPECT_TRUE(screen->buildChainRunning());
        screen->removeFromParent();
    }
}

// One open screen serves the whole table of cases. That works because a failed claim leaves its
// button, its offer and the amounts untouched, so the next case can tap the same button again.
TEST_F(TaskScreenTest, DamagedClaimRepliesChangeNothing)
{
    User::getInstance().ulv = 20;
    const json states = {{{"gtype", 116000}, {"nowid", 116001}, {"process", 1}}};
    server.setRule("getGrowTaskList", ok({1, states}));
    server.setRule("getMainTaskGiftInfo", ok({1, "5,0,3"}));
    showTasks();
    screen->showPage(false);
    struct Case {
        std::string what;
        const char* func;
        ScriptedReply reply;
        const char* prompt;
    };
    std::vector<Case> cases = {
        {"growth: failed status", "getGrowTaskGift", ScriptedReply::withJson({0, "任务尚未完成"}), "任务尚未完成"},
        {"growth: failed inner status", "getGrowTaskGift", ok({0, "已领取"}), "已领取"},
        {"growth: rewards of the wrong type", "getGrowTaskGift", ok({1, "x"}), "操作异常"},
        {"growth: no rewards", "getGrowTaskGift", ok({1}), "操作异常"},
        {"main: failed status", "getMainTaskGift", ScriptedReply::withJson({0, "任务尚未完成"}), "任务尚未完成"},
        {"main: failed inner status", "getMainTaskGift", ok({0, "已领取"}), "已领取"},
        {"main: rewards of the wrong type", "getMainTaskGift", ok({1, 5, json::array()}), "操作异常"},
        {"main: no rewards", "getMainTaskGift", ok({"1"}), "操作异常"},
    };
    // Reward ids and counts no count holds.
    for (const json& beyond : kBeyondRange) {
        cases.push_back({"growth: count " + beyond.dump(), "getGrowTaskGift", ok({1, {{2, beyond}}}), "操作异常"});
        cases.push_back({"growth: id " + beyond.dump(), "getGrowTaskGift", ok({1, {{beyond, 5}}}), "操作异常"});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        homeRoot->prompts.clear();
        server.script(c.func, c.reply);
        // Requests pile up over the cases, so each one is measured against the number before its
        // tap.
        const size_t before = calls(c.func).size();
        if (std::string(c.func) == "getGrowTaskGift")
            tap(growClaim(0));
        else
            tap(screen->mainClaim);
        // Both conditions are needed: the request count shows that this tap was sent, the prompt
        // that its reply was handled.
        ASSERT_TRUE(waitFor([&] { return calls(c.func).size() == before + 1 && !homeRoot->prompts.empty(); }));
        frames(2);
        EXPECT_EQ(promptTexts().front(), c.prompt);
        EXPECT_EQ(topBar.coins + topBar.diamonds + topBar.exp, 0);
        EXPECT_TRUE(growClaim(0));
        EXPECT_TRUE(screen->mainClaim->isVisible());
        // The record "5,0,3" keeps offering task 4; a claim booked by mistake would have moved it
        // to 5.
        EXPECT_EQ(screen->offeredMainTask(), 4);
        EXPECT_EQ(User::getInstance().maintask, json::array({"5", "0", "3"}));
    }
}

} // namespace
