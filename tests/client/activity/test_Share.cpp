// Sharing: the link's query from the player's figures, the share page's
// rows by the progress record, the share round (success reported, failure
// prompted), claims with an equipment piece, and damaged replies.
#include "ActivityFixture.h"

#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/ActivityLayer/ActivityShareLayer.h"
#include "Singleton/ShareControl.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOServices.h"
#include "platform/NativeBridge.h"
#include "platform/Settings.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using Scripted = localserver::ScriptedReply;

// The figures live in shared static state, so the reset comes first: fields not set here (cup
// name, plunder power, VIP level) then hold their defaults, which the expected query shows as 无, 1
// and 0.
void sampleFigures()
{
    ShareControl::resetData();
    ShareControl::setFightPowerRank("3");
    ShareControl::setMainFightPower("12345");
    ShareControl::setOrangeNum("0");
    ShareControl::setUserJob("2");
    ShareControl::setUserLevel("35");
    ShareControl::setUserName("Hero 7");
    ShareControl::setUserServer("S1");
}

TEST(ShareLink, TheQueryOfTheFigures)
{
    sampleFigures();
    // The whole query is percent-encoded, its separators too, so "=" reads %3D and "&" reads %26.
    // Entries stand in alphabetical order of their keys, 无 appears as its UTF-8 bytes %E6%97%A0,
    // and the blank in "Hero 7" is dropped.
    EXPECT_EQ(ShareControl::query(),
              "cupname%3D%E6%97%A0%26fightpowerrank%3D3%26mainfightpower%3D12345%26orangenum%3D0%26plunderfightpower%3D1%26"
              "userjob%3D2%26userlevel%3D35%26username%3DHero7%26userserver%3DS1%26userviplevel%3D0");
    // The invite id sorts between fightpowerrank and mainfightpower.
    const std::string withId = ShareControl::query("88");
    EXPECT_NE(withId.find("fightpowerrank%3D3%26friendid%3D88%26mainfightpower"), std::string::npos) << withId;
    // A name cannot add entries.
    ShareControl::setUserName("a&b=c");
    EXPECT_NE(ShareControl::query().find("username%3Da%26b%3Dc%26"), std::string::npos);
    ShareControl::resetData();
    EXPECT_EQ(ShareControl::figures()._userVipLevel, "0");
    EXPECT_EQ(ShareControl::figures()._cupName, "无");
}

TEST(ShareRows, KeysAndStatusesOfTheRecord)
{
    struct Case {
        const char* name;
        json record;
        int r;
        share::RowState state;
    };
    // Row 1 builds its key as 100 plus the step in arg9 and takes its status from arg1. Step 21
    // has no row, so it falls back to key 120 with status 3, whatever arg1 says. Rows 4 and 8 use
    // the row number times 100 and the arg of the same number, given as text or as a number.
    const Case cases[] = {
        {"no record: the first login step, locked", nullptr, 1, {100, 0}},
        {"step 20 is the last with a row", {{"arg1", "2"}, {"arg9", "20"}}, 1, {120, 2}},
        {"the chain finished shows its last step done", {{"arg1", "1"}, {"arg9", "21"}}, 1, {120, 3}},
        {"row 8 by arg8", {{"arg8", "2"}}, 8, {800, 2}},
        {"row 4 by arg4", {{"arg4", 3}}, 4, {400, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null JSON value becomes a null pointer, which is how rowState is told that the player
        // has no record.
        const json* rec = c.record.is_null() ? nullptr : &c.record;
        const auto s = share::rowState(c.r, rec);
        EXPECT_EQ(s.key, c.state.key);
        EXPECT_EQ(s.status, c.state.status);
    }
}

json def41() { return {{"said", "41"}, {"startts", "0"}, {"endts", "0"}}; }

class ShareTest : public ActivityTest {
protected:
    // Bridge calls are kept globally, so they are cleared for the test that expects exactly one.
    // The host set here is the start of the link which that test looks for.
    void SetUp() override
    {
        ActivityTest::SetUp();
        platform::clearNativeBridgeCalls();
        platform::Settings::instance().setDocument({{"share", {{"host", "http://127.0.0.1:9"}}}});
    }
    // SetUp replaced the document of a settings singleton, and one test replaces it again;
    // reloading keeps both out of later tests.
    void TearDown() override
    {
        platform::Settings::instance().reload();
        ActivityTest::TearDown();
    }
    // The inner list holds a status, the activity definitions and the progress records. The rule
    // stays until it is set again, so a test calls this a second time before a tap to script the
    // list that the page fetches afterwards.
    void listWith(const json& record)
    {
        server.setRule("getNewActivityInfo", Scripted::withJson({1, {1, json::array({def41()}), json::array({record})}}));
    }
    engine::Ptr<ActivityShareLayer> openPage(const json& record)
    {
        User::getInstance().ActivityHongdian["41"] = true;
        listWith(record);
        if (!main)
            open();
        // Counted after open(), so that a list request made while the client starts cannot be
        // taken for the one that showActivityLayer sends.
        const size_t before = calls("getNewActivityInfo").size();
        ZUVOService<ActivityService>().showActivityLayer(41);
        EXPECT_TRUE(answered("getNewActivityInfo", before));
        auto hub = std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity));
        tab = hub->tabOf(41)->node;
        return std::dynamic_pointer_cast<ActivityShareLayer>(hub->page());
    }
    // Every row names its button alike, so the search starts at the row and not at the page.
    static engine::Ptr<ui::Button> button(const engine::Ptr<ActivityShareLayer>& page, int r)
    {
        return ui::findByName<ui::Button>(page->row(r), "Button_lq");
    }
    engine::Ptr<engine::Node> tab;
};

TEST_F(ShareTest, RowsFollowTheRecord)
{
    // One record covers the statuses: row 1 can be shared (1), row 3 can be claimed (2), row 5 is
    // done (3), and row 2 has no arg and counts as locked (0).
    auto page = openPage({{"actid", "41"}, {"arg1", "1"}, {"arg3", "2"}, {"arg5", "3"}, {"arg9", "3"}});
    ASSERT_TRUE(page);
    EXPECT_EQ(ui::findByName<ui::Text>(page->row(1), "text_")->getString(), "累计登录10天");
    // The button's tag is the row key, here 100 plus step 3 from arg9.
    EXPECT_EQ(button(page, 1)->getTag(), 103);
    EXPECT_TRUE(button(page, 1)->isTouchEnabled());
    EXPECT_EQ(button(page, 1)->getTitleText(), lang("ID8237"));
    EXPECT_EQ(button(page, 3)->getTitleText(), lang("ID2077"));
    EXPECT_FALSE(button(page, 2)->isTouchEnabled());
    EXPECT_FALSE(shown(button(page, 5)));
    EXPECT_TRUE(shown(ui::findByName(page->row(5), "Image_48")));
    EXPECT_GT(page->row(1)->getPositionY(), page->row(8)->getPositionY());
}

TEST_F(ShareTest, AShareIsReportedAndTheRowRedrawn)
{
    auto page = openPage({{"actid", "41"}, {"arg1", "1"}, {"arg4", "1"}});
    // A success before any row was touched sends nothing.
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(SHARE_SDK_SUCCESS_CALLBACK);
    // Two frames give a wrongly sent request time to reach the server before the calls are
    // checked.
    harness.frames(2);
    EXPECT_TRUE(calls("sharedsuccess").empty());

    server.setRule("sharedsuccess", Scripted::withJson({1, {1, ""}}));
    // The server's list now has row 4 at status 2, so the claim title checked below can only come
    // from a redraw with the new list. Both rules must stand before the tap, because the report
    // and the reload follow without another step of the test.
    listWith({{"actid", "41"}, {"arg1", "1"}, {"arg4", "2"}});
    const size_t lists = calls("getNewActivityInfo").size();
    harness.tap(button(page, 4));
    // Waiting for the list covers the whole chain: tap, bridge success, sharedsuccess, then the
    // reload.
    ASSERT_TRUE(answered("getNewActivityInfo", lists)) << "the bridge reports success next frame";
    ASSERT_EQ(calls("sharedsuccess").size(), 1u);
    EXPECT_EQ(calls("sharedsuccess")[0].field("param"), "[4]");
    ASSERT_EQ(platform::nativeBridgeCalls().size(), 1u);
    EXPECT_NE(platform::nativeBridgeCalls()[0].find("http://127.0.0.1:9/share/2016-01-27/index.html?cupname%3D"),
              std::string::npos);
    EXPECT_EQ(button(page, 4)->getTitleText(), lang("ID2077"));
    // Row 4 has become claimable, which is what lights the tab's mark.
    EXPECT_TRUE(shown(tab->getChildByTag(ActivityLayer::kSecondMarkTag)));

    // A broken-off share only prompts; the task can be shared again.
    platform::Settings::instance().setDocument({{"share", {{"fail", true}}}});
    clearPrompt();
    harness.tap(button(page, 1));
    ASSERT_TRUE(pumpUntil([&] { return !prompt().empty(); }));
    EXPECT_NE(prompt().find(lang("ID8193")), std::string::npos);
    // The count is still the one from the first share: a failure is not reported to the server.
    EXPECT_EQ(calls("sharedsuccess").size(), 1u);
    EXPECT_TRUE(button(page, 1)->isTouchEnabled());
}

TEST_F(ShareTest, AClaimCreditsItemsAndEquipment)
{
    auto page = openPage({{"actid", "41"}, {"arg2", "2"}});
    const size_t pieces = ZUVO_Equipment.size();
    const int64_t diamonds = User::getInstance().ug;
    // The equipment entry (id 6) carries a record as its count and adds one piece. Id 2 credits
    // diamonds, here 150 sent as text. The entry with id 0 must leave both totals as the first two
    // set them.
    server.setRule("getSharedReward",
                   Scripted::withJson({1, {1, json::array({{{"itemid", 6}, {"count", {{"eid", 91001}, {"ceid", 1133}}}},
                                                           {{"itemid", "2"}, {"count", "150"}},
                                                           {{"itemid", 0}, {"count", 5}}})}}));
    listWith({{"actid", "41"}, {"arg2", "3"}});
    const size_t before = calls("getNewActivityInfo").size();
    harness.tap(button(page, 2));
    ASSERT_TRUE(answered("getNewActivityInfo", before));
    EXPECT_EQ(calls("getSharedReward")[0].field("param"), "[2]");
    EXPECT_EQ(ZUVO_Equipment.size(), pieces + 1);
    EXPECT_EQ(User::getInstance().ug, diamonds + 150);
    EXPECT_TRUE(shown(ui::findByName(page->row(2), "Image_48")));
    // The new list has row 2 at status 3 and no other row to claim, so both marks on the tab go
    // out.
    EXPECT_FALSE(shown(tab->getChildByTag(ActivityLayer::kSecondMarkTag)));
    EXPECT_FALSE(shown(tab->getChildByName("new")));
}

TEST_F(ShareTest, DamagedClaimsCreditNothing)
{
    auto page = openPage({{"actid", "41"}, {"arg2", "2"}});
    const json good = {1, {1, json::array({{{"itemid", 2}, {"count", 150}}})}};
    auto cases = damaged(good, 2);
    // The first entry is sound and would credit one diamond. The balance must still not move, so
    // the list has to be checked to its end before anything is credited.
    cases.push_back({"a count that is no number", {1, {1, json::array({{{"itemid", 2}, {"count", 1}}, {{"itemid", 3}, {"count", "x"}}})}}});
    cases.push_back({"an equipment count that is no record", {1, {1, json::array({{{"itemid", 6}, {"count", 1133}}})}}});
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        server.setRule("getSharedReward", Scripted::withJson(reply));
        const int64_t diamonds = User::getInstance().ug;
        const size_t pieces = ZUVO_Equipment.size();
        const int before = trapped;
        const size_t sent = calls("getSharedReward").size();
        // The same page and button serve all cases, so each failed claim has to leave the button
        // usable; otherwise the next tap sends nothing and the wait below fails.
        harness.tap(button(page, 2));
        ASSERT_TRUE(answered("getSharedReward", sent));
        EXPECT_EQ(User::getInstance().ug, diamonds);
        EXPECT_EQ(ZUVO_Equipment.size(), pieces);
        // Damage may show as a prompt or as a trapped error, and either will do. The prompt is
        // cleared afterwards so that each case has to bring its own.
        EXPECT_TRUE(!prompt().empty() || trapped > before);
        clearPrompt();
    }
}

} // namespace
