// The invite screen: row targets and texts, the middle panel's states, the
// code sent as its digits, a claim and its reload, the friend list, a
// failed first load that still lets the player close, damaged replies.
#include "Layer/Shared/InviteParts.h"
#include "TaskTestEnv.h"

#include "Layer/InviteFriends/FriendListLayer.h"
#include "Layer/InviteFriends/InviteFriendsLayer.h"
#include "ui/EditBox.h"
#include "ui/ListView.h"

namespace {

using nlohmann::json;
using localserver::ScriptedReply;

// Drives the invite screen against scripted server replies, after checking the invite helpers on
// plain values. SetUp leaves a good record and two friends as the standing answer; tests replace
// these rules before opening the screen or tapping, because the screen fetches its record on
// opening and again after an accepted code or claim. openInvite waits until the load has shown the
// panel or raised a prompt. The tests then tap, wait for the reply to take effect, and compare
// labels, prompts, the top bar and the logged requests.
class InviteTest : public TaskTestEnv {
protected:
    void SetUp() override
    {
        TaskTestEnv::SetUp();
        // The leading 1 in the payload is a second status below the reply's own; the damaged-reply
        // test sends 0 there and expects the server's text as prompt.
        server.setRule("initInviteInfo", ok({1}));
        server.setRule("getInviteInfo", ok({1, record(), friends()}));
    }
    // A codeN list holds one entry per comma, and argN lowers the row's target. Row 1 has two
    // entries and arg1 1, so it reads 2/2 and can be claimed; row 3 reads 3/2; row 4 has twelve
    // entries and arg4 0, so it is complete.
    static json record()
    {
        return {{"ukey", "10001"}, {"fkey", ""},  {"arg1", 1},       {"arg2", 0},       {"arg3", 2},
                {"arg4", 0},       {"arg5", 0},   {"arg6", "0"},     {"arg7", 0},       {"code1", "a,b,"},
                {"code2", ""},     {"code3", "a,b,c,"}, {"code4", "1,2,3,4,5,6,7,8,9,10,11,12,"},
                {"code5", "1,2,3,4,5,6,7,8,9,10,"}};
    }
    static json friends()
    {
        return {{{"uid", "20001"}, {"uname", "山间清风"}, {"ujob", 1}, {"ulv", 25}, {"zhanli", 15200}, {"cname", "云中城"}},
                {{"uid", "20002"}, {"uname", "林下白鹤"}, {"ujob", "3"}, {"ulv", "14"}, {"zhanli", 6800}}};
    }
    // A failed load leaves the panel hidden, so the wait also ends on a prompt. An old prompt
    // would end it at once, which is why tests that open the screen again clear homeRoot->prompts
    // first.
    void openInvite()
    {
        invite = InviteFriendsLayer::create();
        homeRoot->addChild(invite, 10);
        ASSERT_TRUE(waitFor([&] { return invite->panel()->isVisible() || !homeRoot->prompts.empty(); }));
        ASSERT_TRUE(waitFor([&] { return !homeRoot->loading; }));
        frames(2);
    }
    // Positions count from 0 in display order and are not row numbers: position 3 holds row 5.
    engine::Ptr<ui::Widget> row(size_t position) const { return invite->list()->getItem(position); }
    std::string text(const engine::Ptr<engine::Node>& root, const char* name) const
    {
        return ui::requireByName<ui::Text>(root, name)->getString();
    }
    engine::Ptr<ui::Button> button(const engine::Ptr<engine::Node>& root, const char* name) const
    {
        return ui::requireByName<ui::Button>(root, name);
    }
    // The middle panel and the list rows both have a Button_get, so lookups start from this panel
    // or from a row to reach the right one.
    engine::Ptr<ui::Widget> middle() const { return ui::requireByName<ui::Widget>(invite->panel(), "Panel_middle"); }
    engine::Ptr<InviteFriendsLayer> invite;
};

TEST_F(InviteTest, RowTargets)
{
    // The expected target is count - arg + 1, held at the limit 10: three entries with arg 2 give
    // 3 - 2 + 1 = 2. A row is complete once the unheld target passes the limit, as ten entries
    // with arg 0 give 11. Empty entries count by their commas, and null is an empty list.
    const struct {
        json code, arg;
        int64_t count, target;
        bool complete;
    } cases[] = {
        {"", 0, 0, 1, false},       {json(), 0, 0, 1, false},      {"a,b,c,", 2, 3, 2, false},
        {std::string(10, ','), 0, 10, 10, true}, {std::string(12, ','), 0, 12, 10, true},
        {std::string(9, ','), 0, 9, 10, false},  {"a,b,", "1", 2, 2, false},
    };
    for (const auto& c : cases) {
        const auto p = invite::rowProgress(c.code, c.arg, 10);
        EXPECT_EQ(p.count, c.count) << c.code;
        EXPECT_EQ(p.target, c.target) << c.code;
        EXPECT_EQ(p.complete, c.complete) << c.code;
    }
}

TEST_F(InviteTest, MiddlePanelStates)
{
    using invite::Middle;
    // An empty string, "0", 0 and null mean no inviter; then the level decides, 19 being the last
    // that may enter a code, and arg7 1 changes nothing. With an inviter the level no longer
    // matters: arg7 1 is Claimable, 0 is Claimed.
    const struct {
        json fkey;
        int level;
        json arg7;
        Middle state;
    } cases[] = {
        {"", 19, 0, Middle::EnterCode}, {"0", 19, 1, Middle::EnterCode}, {0, 19, 0, Middle::EnterCode},
        {json(), 19, 0, Middle::EnterCode}, {"", 20, 0, Middle::TooHigh}, {"12345", 30, 0, Middle::Claimed},
        {"12345", 10, "1", Middle::Claimable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(invite::middleState(c.fkey, c.level, c.arg7), c.state) << c.fkey << " " << c.level;
}

TEST_F(InviteTest, CodeIsSentAsItsDigits)
{
    // The param is JSON text. 26 digits exceed a 64-bit integer, so a plain number has to be
    // copied digit by digit. 007 is no valid JSON number and 1e5 would be read as 100000, so both
    // go out as quoted strings.
    const std::pair<const char*, const char*> cases[] = {
        {"12345", "[12345]"},
        {"12345678901234567890123456", "[12345678901234567890123456]"}, // no rounding through a double
        {"0", "[0]"},
        {"007", "[\"007\"]"},
        {"ab\"c", "[\"ab\\\"c\"]"},
        {"1e5", "[\"1e5\"]"},
    };
    for (const auto& [code, param] : cases)
        EXPECT_EQ(invite::codeParam(code), param) << code;
}

TEST_F(InviteTest, ScreenShowsTopRowsAndTheCodeBox)
{
    User::getInstance().ulv = 19;
    openInvite();
    EXPECT_EQ(calls("initInviteInfo").size(), 1u);
    EXPECT_FALSE(calls("initInviteInfo")[0].has("param"));
    EXPECT_EQ(text(invite->panel(), "Label_myid"), "我的ID:10001");
    // The 2 comes from the friend list, not from code1: without friends the same record gives
    // 0/10.
    EXPECT_EQ(text(invite->panel(), "Label_count"), "2/10");
    ASSERT_EQ(invite->list()->getItemCount(), 6u);
    // Positions 1..6 are rows 1, 2, 3, 5, 6, 4.
    const std::vector<std::string> texts = {"邀请2位好友:(2/2)", "1位好友等级达到20级:(0/1)",
                                            "2位好友通关第三章普通地图:(3/2)", "10位好友达成首充任务:(10/10)",
                                            "1位好友充值达到1000元宝:(0/1)", "10位好友连续登录7天:(12/10)"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(text(row(i), "Label_desc"), texts[i]) << i;
    EXPECT_TRUE(button(row(0), "Button_get")->isEnabled());
    EXPECT_FALSE(button(row(1), "Button_get")->isEnabled());
    EXPECT_FALSE(button(row(4), "Button_get")->isEnabled()); // arg6 "0"
    EXPECT_FALSE(button(row(3), "Button_get")->isVisible()); // complete
    EXPECT_TRUE(ui::requireByName<ui::Widget>(row(5), "Image_done")->isVisible());
    // Row 5 pays 10 fragments of general 167: the cell shows that general's
    // head in the fragment frame of its quality, not the empty name ".png".
    auto fragment = ui::requireByName<ui::ImageView>(row(3), "Image_item2");
    EXPECT_EQ(fragment->getFile(), "role_head_167.png");
    EXPECT_EQ(ui::requireByName<ui::ImageView>(fragment, "Image_icon")->getFile(), "table_wuhun_cheng.png");
    EXPECT_EQ(ui::requireByName<ui::ImageView>(row(3), "Image_item1")->getFile(), "table_equip_06.png");
    // Level 19 without an inviter: the code box.
    ASSERT_TRUE(invite->codeBox());
    EXPECT_TRUE(invite->codeBox()->isVisible());
    EXPECT_EQ(invite->codeBox()->getMaxLength(), 26u);
    EXPECT_FALSE(ui::requireByName<ui::Widget>(middle(), "Panel_note")->isVisible());
    EXPECT_TRUE(button(middle(), "Button_ok")->isEnabled());
    EXPECT_FALSE(button(middle(), "Button_get")->isEnabled());

    // An empty code sends nothing.
    tap(button(middle(), "Button_ok"));
    EXPECT_EQ(promptTexts(), (std::vector<std::string>{"邀请ID不能为空"}));
    // The frames give a wrongly sent request time to reach the server; without them the check
    // below could pass too early.
    frames(2);
    EXPECT_TRUE(calls("inputInviteCode").empty());

    // A code: sent as its digits; the screen reloads into the invited state.
    json invited = record();
    invited["fkey"] = "12345678901234567890123456";
    invited["arg7"] = 1;
    server.script("inputInviteCode", ok({1, "成功接受邀请"}));
    // The new record must be in place before the tap: the reload would otherwise fetch the old one
    // and the code box would stay.
    server.setRule("getInviteInfo", ok({1, invited, friends()}));
    invite->codeBox()->setText("12345678901234567890123456");
    tap(button(middle(), "Button_ok"));
    EXPECT_EQ(invite->codeBox()->getText(), "");
    ASSERT_TRUE(waitFor([&] { return !invite->codeBox()->isVisible(); }));
    frames(2);
    EXPECT_EQ(calls("inputInviteCode")[0].field("param"), "[12345678901234567890123456]");
    EXPECT_EQ(promptTexts().back(), "成功接受邀请");
    EXPECT_FALSE(invite->codeBox()->isVisible());
    EXPECT_EQ(text(middle(), "Label_note"), "已成功被邀请");
    EXPECT_EQ(button(middle(), "Button_ok")->getTitleText(), "已完成");
    EXPECT_TRUE(button(middle(), "Button_get")->isEnabled());
}

TEST_F(InviteTest, ALevel20PlayerCannotEnterACode)
{
    User::getInstance().ulv = 20;
    openInvite();
    EXPECT_FALSE(invite->codeBox()->isVisible());
    EXPECT_EQ(text(middle(), "Label_note"), "只有小于20级才能被好友邀请");
    EXPECT_FALSE(button(middle(), "Button_ok")->isEnabled());
}

TEST_F(InviteTest, ClaimBooksTheRewardsAndReloads)
{
    openInvite();
    server.script("getInviteGift", ok({1, {{2, 20}, {605, 1}}}));
    json paid = record();
    // With arg1 0 the two entries give the target 2 - 0 + 1 = 3, so the row falls short and its
    // button goes off.
    paid["arg1"] = 0;
    server.setRule("getInviteInfo", ok({1, paid, friends()}));
    tap(button(row(0), "Button_get"));
    ASSERT_TRUE(waitFor([&] { return !button(row(0), "Button_get")->isEnabled(); }));
    frames(2);
    EXPECT_EQ(calls("getInviteGift")[0].field("param"), "[1]");
    EXPECT_EQ(topBar.diamonds, 20);
    EXPECT_FALSE(button(row(0), "Button_get")->isEnabled());
}

TEST_F(InviteTest, AClaimIsBookedWithItemsNoTableKnowsAndAfterTheScreenClosed)
{
    openInvite();
    // The unknown id comes first, so the 7 diamonds arrive only if booking goes on past it.
    server.script("getInviteGift", ok({1, {{99999, 4}, {2, 7}}}));
    tap(button(row(0), "Button_get"));
    // The parent and the test both let go of the screen before the reply is waited for, so booking
    // must not depend on the screen.
    invite->removeFromParent();
    invite.reset();
    ASSERT_TRUE(waitFor([&] { return topBar.diamonds == 7; }));
    frames(2);
    EXPECT_EQ(calls("getInviteInfo").size(), 1u); // nothing reloads a closed screen
}

TEST_F(InviteTest, FriendList)
{
    openInvite();
    tap(button(invite->panel(), "Button_friends"));
    auto list = std::dynamic_pointer_cast<FriendListLayer>(invite->children().back());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->list()->getItemCount(), 2u);
    auto first = list->list()->getItem(0), second = list->list()->getItem(1);
    EXPECT_EQ(text(first, "Label_power"), "战力：15200");
    EXPECT_EQ(text(first, "Label_lv1"), "LV. 25");
    EXPECT_TRUE(ui::requireByName<ui::Widget>(first, "Label_guild")->isVisible());
    EXPECT_FALSE(ui::requireByName<ui::Widget>(second, "Label_guild")->isVisible());
    EXPECT_EQ(ui::requireByName<ui::ImageView>(second, "Image_job")->getFile(), "icon_zhiye_fa.png");
    // The list is the screen's own child, above it; its close button ends it.
    EXPECT_EQ(list->parent(), invite.get());
    tap(ui::requireByName<ui::Widget>(list, "Button_close"));
    EXPECT_FALSE(list->parent());
    tap(ui::requireByName<ui::Widget>(invite->root(), "Button_close"));
    EXPECT_FALSE(invite->parent());

    // Without friends the button only says so.
    server.setRule("getInviteInfo", ok({1, record(), json()}));
    homeRoot->prompts.clear();
    openInvite();
    EXPECT_EQ(text(invite->panel(), "Label_count"), "0/10");
    tap(button(invite->panel(), "Button_friends"));
    EXPECT_EQ(promptTexts(), (std::vector<std::string>{"您尚未邀请好友"}));
}

TEST_F(InviteTest, DamagedRepliesChangeNothingAndTheScreenStillCloses)
{
    // The cases go inward: the reply's status, the payload's status, a missing record, a wrong
    // record, and one bad friend beside a good record. The last shows that a single bad entry
    // rejects the whole reply.
    struct Case {
        const char* what;
        ScriptedReply reply;
        const char* prompt;
    } cases[] = {
        {"failed status", ScriptedReply::withJson({0, "邀请功能未开放"}), "邀请功能未开放"},
        {"failed inner status", ok({0, "稍后再试"}), "稍后再试"},
        {"no record", ok({1}), "操作异常"},
        {"record of the wrong type", ok({1, "x", json::array()}), "操作异常"},
        {"a friend of the wrong type", ok({1, record(), json::array({5})}), "操作异常"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.setRule("getInviteInfo", c.reply);
        homeRoot->prompts.clear();
        openInvite();
        EXPECT_FALSE(invite->panel()->isVisible());
        EXPECT_EQ(promptTexts().back(), c.prompt);
        tap(ui::requireByName<ui::Widget>(invite->root(), "Button_close"));
        EXPECT_FALSE(invite->parent());
    }
    // A failed claim keeps the row.
    server.setRule("getInviteInfo", ok({1, record(), friends()}));
    homeRoot->prompts.clear();
    openInvite();
    const struct {
        const char* what;
        ScriptedReply reply;
        const char* prompt;
    } claims[] = {
        {"claim: failed status", ScriptedReply::withJson({0, "没有可领取的奖励"}), "没有可领取的奖励"},
        {"claim: failed inner status", ok({0, "已领取"}), "已领取"},
        {"claim: rewards of the wrong type", ok({1, "x"}), "操作异常"},
        {"claim: an entry without its count", ok({1, {{2}}}), "操作异常"},
    };
    for (const auto& c : claims) {
        SCOPED_TRACE(c.what);
        homeRoot->prompts.clear();
        server.script("getInviteGift", c.reply);
        // The request log grows over the loop, so the wait compares with the count taken before
        // the tap.
        const size_t before = calls("getInviteGift").size();
        tap(button(row(0), "Button_get"));
        ASSERT_TRUE(waitFor([&] { return calls("getInviteGift").size() == before + 1 && !homeRoot->prompts.empty(); }));
        frames(2);
        EXPECT_EQ(promptTexts().front(), c.prompt);
        EXPECT_EQ(topBar.diamonds, 0);
        EXPECT_TRUE(button(row(0), "Button_get")->isEnabled());
    }
    // One good load and five damaged ones; the four failed claims add none, so a failed claim does
    // not reload.
    EXPECT_EQ(calls("getInviteInfo").size(), 1u + 5u);
}

} // namespace
