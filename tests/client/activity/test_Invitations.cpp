// The invitation page of the hub and the inviter id popup: the six reward
// rows (order, titles, the cap of 30), the enter-id button by level and
// inviter, the tab's marks, claims, the share reward, the popup's id, and
// damaged replies.
#include "ActivityFixture.h"

#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/ActivityLayer/Activity_InviteFriendsLayer.h"
#include "Layer/ActivityLayer/InviteEnterIdLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOServices.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "platform/NativeBridge.h"
#include "platform/Settings.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/Find.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using Scripted = localserver::ScriptedReply;

// The single entry in the hub's activity list; its id is the 43 that openPage asks the hub to
// show.
json def43() { return {{"said", "43"}, {"startts", "0"}, {"endts", "0"}}; }

// A player with no inviter, no invited friends and nothing to claim. For row n, code n lists the
// friends who met the goal and arg n counts the rewards waiting. There is no code4, so row 4 has
// to cope without one. Tests change single keys of a copy.
json baseRecord()
{
    return {{"ukey", "10001"}, {"fkey", ""},     {"arg1", "0"},    {"arg2", "0"}, {"arg3", "0"},
            {"arg4", "0"},     {"arg5", "0"},    {"arg6", "0"},    {"code1", ""}, {"code2", ""},
            {"code3", ""},     {"code5", ""},    {"code6", ""}};
}

json friendsList() { return json::array({{{"uid", "20001"}, {"uname", "山间清风"}, {"ujob", 1}, {"ulv", 25}, {"zhanli", 1}}}); }

class InvitationTest : public ActivityTest {
protected:
    // The bridge's call log and the settings are shared by the whole process. The log is emptied
    // so that tests can count calls from zero, and the share host is set to a local address.
    void SetUp() override
    {
        ActivityTest::SetUp();
        platform::clearNativeBridgeCalls();
        platform::Settings::instance().setDocument({{"share", {{"host", "http://127.0.0.1:9"}}}});
        server.setRule("getNewActivityInfo", Scripted::withJson({1, {1, json::array({def43()}), json::array()}}));
        server.setRule("initInviteInfo", Scripted::withJson({1, {1}}));
    }
    // Reloads the settings so that the share document set above does not leak into later tests.
    void TearDown() override
    {
        platform::Settings::instance().reload();
        ActivityTest::TearDown();
    }
    // Sets what the next getInviteInfo returns. Tests call it again before an action that makes
    // the page refetch, to give the state after that action.
    void info(const json& record, const json& friends = json::array())
    {
        server.setRule("getInviteInfo", Scripted::withJson({1, {1, record, friends}}));
    }
    // Opens the hub on activity 43 and waits for the page's own request. It also stores the hub's
    // tab, which the test of the marks needs. The main screen is created on the first call and
    // reused afterwards.
    engine::Ptr<Activity_InviteFriendsLayer> openPage(const json& record, const json& friends = json::array())
    {
        // Set before the hub opens, since the hub lights the tab's marks and the page can only put
        // them out.
        User::getInstance().ActivityHongdian["43"] = true;
        info(record, friends);
        if (!main)
            open();
        const size_t before = calls("getInviteInfo").size();
        ZUVOService<ActivityService>().showActivityLayer(43);
        EXPECT_TRUE(answered("getInviteInfo", before));
        auto hub = std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity));
        tab = hub->tabOf(43)->node;
        return std::dynamic_pointer_cast<Activity_InviteFriendsLayer>(hub->page());
    }
    static std::string title(const engine::Ptr<ui::Widget>& row)
    {
        // The lookup goes by exact name, so the spelling has to match the layout's.
        return ui::requireByName<ui::Text>(row, "Label_Tiltle")->getString();
    }
    static engine::Ptr<ui::Button> claim(const engine::Ptr<ui::Widget>& row)
    {
        return ui::requireByName<ui::Button>(row, "Button_LingQu");
    }
    // Finds the popup by its node name under the root layer. Null means that it is closed, which
    // lets tests use this as an open or closed check as well.
    static engine::Ptr<InviteEnterIdLayer> popup()
    {
        auto root = ZUVORootLayer();
        return root ? std::dynamic_pointer_cast<InviteEnterIdLayer>(root->getChildByName("InviteEnterIdLayer")) : nullptr;
    }
    // Belongs to the hub of the latest openPage call, which overwrites it.
    engine::Ptr<engine::Node> tab;
};

// F is the number of friends in code n and W the rewards waiting in arg n. The title's goal is N =
// F - W + 1, capped at 30: row 2 has 3 - 2 + 1 = 2 and shows (3/2). Row 3 reaches 31, which means
// that all 30 rewards are taken.
TEST_F(InvitationTest, RowsInOrderWithTheirCountsAndTheCap)
{
    json r = baseRecord();
    // An id without a closing comma counts as no friend; the "a,b,c," below counts as three.
    r["code1"] = "20001";                   // F 0, W 0
    r["code2"] = "a,b,c,";                  // F 3, W 2
    r["arg2"] = "2";
    r["code3"] = std::string(30, ',');      // F 30, W 0: N 31 capped, complete
    r["code5"] = std::string(30, ',');      // F 30, W 1: N 30, still claimable
    // A number where the other counts are strings; both forms have to be read.
    r["arg5"] = 1;
    r["code6"] = "a,b,c,";                  // F 3, W 1
    r["arg6"] = "1";
    r.erase("code4");
    auto page = openPage(r);
    ASSERT_TRUE(page);
    EXPECT_TRUE(shown(page->rootPanel()));
    ASSERT_EQ(page->list()->getItemCount(), 6u);
    // Listed in the order expected on screen: row 4 comes last, after 5 and 6. The field row is
    // the number the widget carries as its tag.
    const struct {
        int row;
        const char* title;
        bool button, active;
    } rows[] = {
        {1, "邀请1位好友:(0/1)", true, false},
        {2, "2位好友等级达到20级:(3/2)", true, true},
        {3, "30位好友通关第三章普通地图:(30/30)", false, false},
        {5, "30位好友达成首充任务:(30/30)", true, true},
        {6, "3位好友充值达到1000元宝:(3/3)", true, true},
        {4, "1位好友连续登录7天:(0/1)", true, false},
    };
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].title);
        auto row = page->list()->getItem(i);
        EXPECT_EQ(row->getTag(), rows[i].row);
        EXPECT_EQ(title(row), rows[i].title);
        EXPECT_EQ(claim(row)->isVisible(), rows[i].button);
        // The taken picture and the claim button exclude each other.
        EXPECT_EQ(shown(ui::findByName(row, "Image_LingQued")), !rows[i].button);
        // Touch and brightness are compared only for a button that is shown.
        if (rows[i].button) {
            EXPECT_EQ(claim(row)->isTouchEnabled(), rows[i].active);
            EXPECT_EQ(claim(row)->isBright(), rows[i].active);
        }
    }
    // Row 1 pays 20000 coins and a wine: both pictures show, the third hides.
    auto first = page->list()->getItem(0);
    EXPECT_TRUE(shown(ui::findByName(first, "Image_20")));
    EXPECT_TRUE(shown(ui::findByName(first, "Image_21")));
}

TEST_F(InvitationTest, TheEnterIdButtonByLevelAndInviter)
{
    // The button needs a level below 30 and no inviter. Levels 29 and 30 mark the edge, "20003" is
    // an inviter at a level that would otherwise do, and a null fkey counts as none.
    const struct {
        int level;
        json fkey;
        bool shownButton;
    } cases[] = {{29, "", true}, {30, "", false}, {29, "20003", false}, {12, json(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        User::getInstance().ulv = c.level;
        json r = baseRecord();
        r["fkey"] = c.fkey;
        auto page = openPage(r);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->button(1003)->isVisible(), c.shownButton);
        if (!c.shownButton) {
            // With the enter-id button gone, the friend list button moves to x = 274.
            EXPECT_FLOAT_EQ(page->button(1004)->getPositionX(), 274);
        }
        // Closes the hub so that the next case opens the page again with its own level and record.
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
        harness.frames(1);
    }
}

TEST_F(InvitationTest, TheTabMarksGoOnlyWithNothingWaitingAndTheShareRewardTaken)
{
    // The hub lights the marks; the page only puts them out.
    const struct {
        // The marks stay lit while s1 is 0 or a reward waits. The third case alone has s1 at 1 and
        // every count at 0, so there they go out.
        const char* name;
        int s1;
        const char* arg3;
        bool lit;
    } cases[] = {{"the share reward still to take", 0, "0", true},
                 {"a reward waiting", 1, "1", true},
                 {"nothing left", 1, "0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        User::getInstance().s1 = c.s1;
        json r = baseRecord();
        r["arg3"] = c.arg3;
        auto page = openPage(r);
        // Lit by hand after the page has handled its first reply, so the refetch below has a mark
        // to put out or leave alone.
        tab->getChildByTag(ActivityLayer::kSecondMarkTag)->setVisible(true);
        const size_t before = calls("getInviteInfo").size();
        // The event sent when an inviter id is accepted; the page answers it by asking for its
        // state again.
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(kInviteSuccessed);
        ASSERT_TRUE(answered("getInviteInfo", before));
        EXPECT_EQ(shown(tab->getChildByTag(ActivityLayer::kSecondMarkTag)), c.lit);
        EXPECT_EQ(shown(tab->getChildByName("new")), c.lit);
        // The share button's own mark follows s1 alone: in the second case a reward waits, yet
        // this mark is off.
        EXPECT_EQ(shown(ui::findByName(page->button(1002), "Image_new")), c.s1 == 0);
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
        harness.frames(1);
    }
}

TEST_F(InvitationTest, AClaimCreditsAndRefetches)
{
    json r = baseRecord();
    r["arg1"] = "1";
    auto page = openPage(r);
    // Compared as a difference, so the test does not depend on how many the player already has.
    const double wine = ZUVOItemCount(605);
    server.setRule("getInviteGift", Scripted::withJson({1, {1, json::array({{605, 2}, {987654, 1}})}}));
    // The state after the claim, scripted before the tap because the refetch follows without
    // further action.
    r["arg1"] = "0";
    info(r);
    const size_t before = calls("getInviteInfo").size();
    harness.tap(claim(page->list()->getItem(0)));
    // Waiting for the refetch covers the claim as well, since the page asks again only after an
    // accepted reply.
    ASSERT_TRUE(answered("getInviteInfo", before));
    EXPECT_EQ(calls("getInviteGift").back().field("param"), "[1]");
    EXPECT_EQ(ZUVOItemCount(605), wine + 2);
    EXPECT_EQ(ZUVOItemCount(987654), 1) << "an item the tables lack is still booked";
    // The row is fetched from the list again, as the refetch may have replaced the widget.
    EXPECT_FALSE(claim(page->list()->getItem(0))->isTouchEnabled());
    EXPECT_EQ(trapped, 0);
}

TEST_F(InvitationTest, FriendListOrPrompt)
{
    // With an empty friend list the button only prompts; with one friend, further down, it opens
    // the list.
    auto page = openPage(baseRecord());
    harness.tap(page->button(1004));
    harness.frames(2);
    EXPECT_TRUE(prompted("您尚未邀请好友"));

    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    page = openPage(baseRecord(), friendsList());
    harness.tap(page->button(1004));
    harness.frames(2);
    // The layer is searched for by name in a dump of the whole scene, so its place in the tree
    // does not matter.
    EXPECT_NE(test_support::dumpTree(*scene).find("FriendListLayer"), std::string::npos);
}

TEST_F(InvitationTest, AShareClaimsTheShareRewardOnce)
{
    // The share reward is asked for only while s1 is 0.
    User::getInstance().s1 = 0;
    auto page = openPage(baseRecord());
    const int64_t diamonds = User::getInstance().ug;
    // This reply names its fields, itemid and count, where a claim's reply holds pairs. Item 2 is
    // credited to the diamonds in ug.
    server.setRule("getshareReward", Scripted::withJson({1, {1, json::array({{{"itemid", 2}, {"count", 100}}})}}));
    const size_t before = calls("getInviteInfo").size();
    harness.tap(page->button(1002));
    // The tap goes to the native bridge, its success event claims the reward, and the accepted
    // reward makes the page refetch. Waiting for the last request therefore covers the whole
    // chain.
    ASSERT_TRUE(answered("getInviteInfo", before)) << "the bridge reports success next frame";
    ASSERT_EQ(platform::nativeBridgeCalls().size(), 1u);
    // %3D is an encoded equals sign: the shared link carries the player's ukey, 10001, as
    // friendid.
    EXPECT_NE(platform::nativeBridgeCalls()[0].find("friendid%3D10001"), std::string::npos);
    EXPECT_FALSE(calls("getshareReward")[0].has("param"));
    EXPECT_EQ(User::getInstance().s1, 1);
    EXPECT_EQ(User::getInstance().ug, diamonds + 100);
    EXPECT_FALSE(shown(ui::findByName(page->button(1002), "Image_new")));

    // Taken: a second share sends nothing; a failed one prompts.
    harness.tap(page->button(1002));
    // Leaves frames enough for the bridge to report success again, so a second claim would have
    // been sent by now.
    harness.frames(4);
    EXPECT_EQ(calls("getshareReward").size(), 1u);
    clearPrompt();
    // Raised by hand, in place of a bridge that reports a failure.
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(SHARE_SDK_FAIL_CALLBACK);
    EXPECT_TRUE(prompted(lang("ID8193")));
}

TEST_F(InvitationTest, ThePopupSendsTheIdAndThePageRefetches)
{
    // Below 30 and without an inviter, so the page offers the enter-id button.
    User::getInstance().ulv = 25;
    auto page = openPage(baseRecord());
    harness.tap(page->button(1003));
    harness.frames(1);
    auto box = popup();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getLocalZOrder(), 60);
    ASSERT_TRUE(box->idBox());
    EXPECT_EQ(box->idBox()->getPlaceHolder(), lang("ID12017"));
    auto confirm = ui::requireByTag<ui::Widget>(box->root(), 100204);
    // Row 7's rewards: 20 diamonds, 50000 coins, 3 wine.
    auto rewards = ui::requireByTag<ui::Widget>(box->root(), 100205);
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(shown(rewards->getChildByTag(k))) << k;

    harness.tap(confirm);
    harness.frames(2);
    EXPECT_TRUE(prompted("邀请ID不能为空"));
    // An empty id is stopped in the popup and does not reach the server.
    EXPECT_TRUE(calls("inputInviteCode").empty());

    // A 27th character does not go in.
    box->idBox()->openKeyboard();
    // The limit is 26 characters: of the 27 sevens typed the last is dropped.
    box->idBox()->insertText(std::string(27, '7'));
    EXPECT_EQ(box->idBox()->getText(), std::string(26, '7'));

    const int64_t diamonds = User::getInstance().ug;
    server.setRule("inputInviteCode", Scripted::withJson({1, {1, json::array({{2, 20}, {605, 3}})}}));
    json invited = baseRecord();
    // An id of 26 digits is far beyond 64 bits, so turning it into a number on the way would
    // change it. The check on param shows the digits arriving whole.
    invited["fkey"] = "12345678901234567890123456";
    // The state after the id is accepted: the record now names an inviter, so the refetch hides
    // the enter-id button.
    info(invited);
    box->idBox()->setText("12345678901234567890123456");
    const size_t before = calls("getInviteInfo").size();
    harness.tap(confirm);
    // Emptied by the tap, before the reply has been waited for.
    EXPECT_EQ(box->idBox()->getText(), "");
    ASSERT_TRUE(answered("getInviteInfo", before)) << "InviteSuccessed makes the page refetch";
    EXPECT_EQ(calls("inputInviteCode")[0].field("param"), "[12345678901234567890123456]");
    EXPECT_EQ(User::getInstance().ug, diamonds + 20);
    EXPECT_FALSE(page->button(1003)->isVisible());
    EXPECT_TRUE(popup()) << "the popup stays open";

    harness.advance(3); // the rewards have flown in
    harness.tap(ui::requireByTag<ui::Widget>(box->root(), 100101));
    harness.frames(1);
    EXPECT_FALSE(popup());

    // A popup gone before the reply: the reward is still booked.
    ZUVOOpenPopup("showEnterIdLayer");
    box = popup();
    ASSERT_TRUE(box);
    box->idBox()->setText("888888");
    // The first id is already in the log, so the wait has to look past it.
    const size_t sent = calls("inputInviteCode").size();
    harness.tap(ui::requireByTag<ui::Widget>(box->root(), 100204));
    // The popup goes while its request is still under way, so booking the reward must not depend
    // on the popup being there.
    box->removeFromParent();
    ASSERT_TRUE(answered("inputInviteCode", sent));
    // 20 diamonds from the first id and 20 from this one; both got the same scripted reply.
    EXPECT_EQ(User::getInstance().ug, diamonds + 40);
}

TEST_F(InvitationTest, DamagedRepliesBookNothing)
{
    // The state: the page stays hidden.
    {
        const json good = {1, {1, baseRecord(), json::array()}};
        auto cases = damaged(good, 2);
        json noFriends = good;
        // The list is the third element of the inner array, so removing index 2 leaves a valid
        // status and record without friends.
        noFriends[1].erase(2);
        cases.push_back({"no friend list", noFriends});
        for (const auto& [name, reply] : cases) {
            SCOPED_TRACE(name);
            // The steps of openPage are repeated here because it always wraps its record in a
            // well-formed reply.
            server.setRule("getInviteInfo", Scripted::withJson(reply));
            User::getInstance().ActivityHongdian["43"] = true;
            if (!main)
                open();
            const int before = trapped;
            const size_t sent = calls("getInviteInfo").size();
            ZUVOService<ActivityService>().showActivityLayer(43);
            ASSERT_TRUE(answered("getInviteInfo", sent));
            auto hub = std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity));
            auto page = std::dynamic_pointer_cast<Activity_InviteFriendsLayer>(hub->page());
            ASSERT_TRUE(page);
            // The page is created in any case, but its panel waits for a complete state.
            EXPECT_FALSE(shown(page->rootPanel()));
            EXPECT_TRUE(!prompt().empty() || trapped > before);
            clearPrompt();
            main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
            harness.frames(1);
        }
    }
    // Claims, the share reward and the popup's id.
    json r = baseRecord();
    // Gives row 1 a live claim button, while level 25 keeps the enter-id button on the page. The
    // one page serves every step below.
    r["arg1"] = "1";
    User::getInstance().ulv = 25;
    auto page = openPage(r);
    // The two reward shapes: pairs for claims and inviter ids, named fields for the share reward.
    const json goodPairs = {1, {1, json::array({{605, 2}})}};
    const json goodRecords = {1, {1, json::array({{{"itemid", 605}, {"count", 2}}})}};
    // The send function performs the action that leads to the request named in func, once for each
    // damaged reply.
    struct Step {
        const char* func;
        json good;
        std::function<void()> send;
    };
    // Declared before the steps because a lambda captures it by reference. The first inviter id
    // opens the popup, and later cases reuse it.
    engine::Ptr<InviteEnterIdLayer> box;
    const Step steps[] = {
        {"getInviteGift", goodPairs, [&] { harness.tap(claim(page->list()->getItem(0))); }},
        {"getshareReward", goodRecords,
         [&] {
             // Reset for each case, since no claim is sent once s1 is set. The event is raised
             // directly, without going through the share button.
             User::getInstance().s1 = 0;
             engine::Director::instance().eventDispatcher().dispatchCustomEvent(SHARE_SDK_SUCCESS_CALLBACK);
         }},
        {"inputInviteCode", goodPairs,
         [&] {
             if (!box) {
                 harness.tap(page->button(1003));
                 box = popup();
             }
             // Typed again for each case, because confirming empties the box.
             box->idBox()->setText("20003");
             harness.tap(ui::requireByTag<ui::Widget>(box->root(), 100204));
         }},
    };
    for (const auto& step : steps) {
        auto cases = damaged(step.good, 2);
        json badCount = step.good;
        // The count is the second element of a pair or the count field of a record; either way
        // only that one value is spoiled.
        if (badCount[1][1][0].is_array())
            badCount[1][1][0][1] = "many";
        else
            badCount[1][1][0]["count"] = "many";
        cases.push_back({"a count that is no number", badCount});
        for (const auto& [name, reply] : cases) {
            SCOPED_TRACE(std::string(step.func) + ": " + name);
            server.setRule(step.func, Scripted::withJson(reply));
            const double wine = ZUVOItemCount(605);
            const int before = trapped;
            const size_t sent = calls(step.func).size();
            // Counted apart from the step's own request, to show that a refused reply does not set
            // off a refetch.
            const size_t infos = calls("getInviteInfo").size();
            step.send();
            ASSERT_TRUE(answered(step.func, sent));
            EXPECT_EQ(ZUVOItemCount(605), wine);
            EXPECT_EQ(calls("getInviteInfo").size(), infos) << "no refetch";
            // A damaged share reply must not mark the reward as taken. During the claim step
            // nothing here has set s1 yet, so that step relies on the fixture starting it at 0.
            EXPECT_EQ(User::getInstance().s1, 0);
            EXPECT_TRUE(!prompt().empty() || trapped > before);
            clearPrompt();
        }
    }
}

} // namespace
