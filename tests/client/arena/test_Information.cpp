// Another player's details: pages of the role and the stage's generals,
// the first page asked for, swipes at both ends, rounding, the job's main
// attribute, slots by etype and the quality effects from page to page.
#include "ArenaFixture.h"

#include "Layer/AlterView/InformationLayer.h"
#include "Layer/Shared/EquipmentSprite.h"

namespace {

using nlohmann::json;

// One reply's attribute block, mixing numbers and text as values (minjie is "7", zhili is 3), so
// that reading it covers both forms. low and high become the two ends of the damage range shown on
// the page.
json attributes(double power, double strength, double low, double high)
{
    // The braces make an array holding a single object, not a bare object, and the reply carries
    // the attributes in that shape.
    return json::array({{{"zhanli", power}, {"liliang", strength}, {"minjie", "7"}, {"zhili", 3}, {"naili", 4},
                         {"zxsh", low}, {"zdsh", high}, {"hujia", 1}, {"mokang", 1}, {"mingzhong", 1},
                         {"baoji", 1}, {"shanbi", 1}, {"renxing", 1}}});
}

// A null quality leaves the key out of the record, so json() gives a general with no quality at
// all, while 0 gives one whose quality is present but zero.
json general(const char* name, json quality, json equip = json::array())
{
    json g = {{"name", name}, {"plv", "30"}, {"mainp", 2}, {"picindex", "10018"}, {"ppppp", attributes(50, 1, 1, 2)},
              {"equip", std::move(equip)}};
    if (!quality.is_null())
        g["quality"] = std::move(quality);
    return g;
}

// The payload holds the role, a list of two generals, an empty list and a list of one general. The
// pages are therefore 1 role, 2 and 3 the first list, 4 the last list; the empty list adds none.
json detail()
{
    const json ring1 = {{"eid", 1}, {"ceid", 1103}, {"ename", "先戴的戒指"}, {"etype", 14}, {"star", 1}};
    // The same slot as the first ring but with etype as text, so the two collide only if "14" and
    // 14 are read alike.
    const json ring2 = {{"eid", 2}, {"ceid", 1103}, {"ename", "后戴的戒指"}, {"etype", "14"}, {"star", 2}};
    const json odd = {{"eid", 3}, {"ceid", 1103}, {"ename", "怪"}, {"etype", 99}};
    json role = {{"uname", "孙策"}, {"ulv", "52"}, {"ujob", 1}, {"quality", 4}, {"ppppp", attributes(321.9, 12.7, 10.2, 15.1)},
                 {"equip", json::array({ring1, ring2, odd})}};
    return {1, {1, role, json::array({general("吕布", 0), general("张飞", json())}), json::array(),
                json::array({general("夏侯渊", "2")})}};
}

class InformationTest : public ArenaTest {
protected:
    // Opens the popup for player 88 and returns it once things have settled. A test may call it
    // several times: the main scene is opened only the first time, while the scripted reply is
    // replaced on each call.
    engine::Ptr<InformationLayer> openDetails(int kind, const json& reply = detail())
    {
        // The rule goes in before the popup opens, because opening it sends the request.
        server.setRule("getPvpDetail", Reply_::withJson(reply));
        if (!main)
            open();
        auto popup = std::dynamic_pointer_cast<InformationLayer>(ZUVOOpenPopup("showInformationLayer", {.kind = kind, .id = 88}));
        EXPECT_TRUE(popup);
        EXPECT_TRUE(settle());
        return popup;
    }
    // The attribute labels sit under child 1 of the second panel. The tests read tag 14 for
    // strength, 8 for agility and 6 for damage.
    static engine::Ptr<ui::Widget> value(const engine::Ptr<InformationLayer>& p, int tag)
    {
        return zuvo_ui::child(zuvo_ui::child(p->morePanel(), 1), tag);
    }
    // Compares the exact highlight colour, so a slightly different green counts as not
    // highlighted.
    static bool green(const engine::Ptr<ui::Widget>& w)
    {
        const auto c = w->getColor();
        return c.r == 22 && c.g == 178 && c.b == 18;
    }
    static std::string title(const engine::Ptr<InformationLayer>& p) { return text(in(p->mainPanel(), "BitmapLabel_32")); }
};

TEST_F(InformationTest, PagesOfTheRoleAndTheGenerals)
{
    auto popup = openDetails(0);
    EXPECT_EQ(calls("getPvpDetail")[0].field("param"), "[88]");
    EXPECT_EQ(popup->getLocalZOrder(), 11);
    // One role page, two generals, none from the empty list and one more: 4.
    ASSERT_EQ(popup->pageCount(), 4);
    EXPECT_EQ(popup->currentPage(), 1);
    EXPECT_EQ(title(popup), "个人信息");
    // Fractions: attributes and power down, damage up.
    EXPECT_EQ(text(value(popup, 14)), "12");
    // Damage runs from 10.2 to 15.1 and both ends round up, giving 11 and 16, while 12.7 strength
    // and 321.9 power lose their fractions.
    EXPECT_EQ(text(value(popup, 6)), "11-16");
    EXPECT_EQ(text(zuvo_ui::child(zuvo_ui::child(popup->mainPanel(), 5004), 1)), "战力:321");
    EXPECT_TRUE(green(value(popup, 14)));  // a soldier's strength
    EXPECT_FALSE(green(value(popup, 8)));  // agility
    EXPECT_TRUE(green(value(popup, 6)));   // damage, always

    // The later of two rings wins; a piece of no slot is not shown.
    ASSERT_EQ(popup->equipmentIcons().size(), 10u);
    auto ring = std::dynamic_pointer_cast<EquipmentSprite>(popup->equipmentIcons()[3]);
    EXPECT_EQ(ring->Equipment["ename"], "后戴的戒指");
    // Each slot has a sprite even when nothing is worn, so pieces are counted by a non-empty
    // record. Three were sent: one ring replaces the other and etype 99 has no slot, which leaves
    // 1.
    int worn = 0;
    for (const auto& icon : popup->equipmentIcons())
        worn += std::dynamic_pointer_cast<EquipmentSprite>(icon)->Equipment.is_object() &&
                !std::dynamic_pointer_cast<EquipmentSprite>(icon)->Equipment.empty();
    EXPECT_EQ(worn, 1);

    // Swipes: 10 units do nothing, 11 turn; nothing past either end.
    popup->swipe(11);
    // A positive distance turns back and a negative one forward, so on page 1 this swipe has
    // nowhere to go.
    EXPECT_EQ(popup->currentPage(), 1);
    popup->swipe(-10);
    EXPECT_EQ(popup->currentPage(), 1);
    popup->swipe(-11);
    EXPECT_EQ(popup->currentPage(), 2);
    EXPECT_EQ(title(popup), "武将信息");
    // The strength highlight belongs to the role's page. It must be taken off here and put back on
    // the return to page 1, since the same labels serve both pages.
    EXPECT_FALSE(green(value(popup, 14)));
    EXPECT_FALSE(zuvo_ui::child(zuvo_ui::child(popup->morePanel(), 1), 1)->isVisible()); // no level label
    // A long swipe still turns a single page: two of 50 units go from 2 to 4.
    popup->swipe(-50);
    popup->swipe(-50);
    EXPECT_EQ(popup->currentPage(), 4);
    popup->swipe(-50);
    EXPECT_EQ(popup->currentPage(), 4);
    popup->swipe(12);
    popup->swipe(12);
    popup->swipe(12);
    EXPECT_EQ(popup->currentPage(), 1);
    EXPECT_TRUE(green(value(popup, 14)));
    EXPECT_EQ(trapped, 0);
}

TEST_F(InformationTest, QualityEffectsFollowThePage)
{
    auto popup = openDetails(0);
    // The same node is held through the whole test, because the pages share it and only show or
    // hide it.
    auto ring = in(popup->mainPanel(), "img_Animal");
    EXPECT_TRUE(ring->isVisible());
    EXPECT_TRUE(in(popup->mainPanel(), "quality")->isVisible());
    EXPECT_EQ(popup->auras().size(), 4u); // disc, still image and two frame loops
    popup->swipe(-20); // quality 0
    EXPECT_FALSE(ring->isVisible());
    EXPECT_FALSE(in(popup->mainPanel(), "quality")->isVisible());
    EXPECT_TRUE(popup->auras().empty());
    popup->swipe(-20); // absent
    EXPECT_TRUE(popup->auras().empty());
    // The text "2" must count as the number 2; read as no quality it would leave the page without
    // effects.
    popup->swipe(-20); // quality 2, given as text
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(popup->auras().size(), 2u);
    // However often the page changes, one turn runs at 90 degrees per 2 s.
    for (int i = 0; i < 6; ++i)
        popup->swipe(i % 2 ? -20 : 20);
    // The loop alternates between page 3, without quality, and page 4, with quality 2, and ends on
    // page 4. The ring is thus hidden and shown three times, and turns that piled up would add
    // their speeds.
    const float before = ring->getRotation();
    harness.advance(2);
    // Adding 360 keeps the difference positive when the angle wraps: from 300 to 30 gives -270 +
    // 360 = 90.
    EXPECT_NEAR(std::fmod(ring->getRotation() - before + 360, 360), 90, 2);
}

TEST_F(InformationTest, TheOpenerPicksTheFirstPage)
{
    // The third general head of a row: page 4.
    EXPECT_EQ(openDetails(3)->currentPage(), 4);
    // Past the reply's pages: the role.
    EXPECT_EQ(openDetails(7)->currentPage(), 1);
    // No general pages: one page, swipes change nothing.
    auto alone = openDetails(0, json{1, {1, detail()[1][1]}});
    // The reply here is only the status and the role, with both lists of generals left off.
    EXPECT_EQ(alone->pageCount(), 1);
    alone->swipe(-40);
    alone->swipe(40);
    EXPECT_EQ(alone->currentPage(), 1);
}

TEST_F(InformationTest, DamagedRepliesLeaveThePopupUnfilled)
{
    // Both start as good replies and are broken in one place each: the role becomes text, or the
    // first list of generals becomes a number.
    json noRole = detail(), badList = detail();
    noRole[1][1] = "x";
    badList[1][2] = 5;
    for (const json& reply : {json{0, "服务器繁忙"}, json{1, {0, "查无此人"}}, json{1}, noRole, badList}) {
        SCOPED_TRACE(reply.dump());
        // The counter runs on over the whole test, so each round compares with its value at the
        // start.
        const int traps = trapped;
        auto popup = openDetails(0, reply);
        // A refusal ends in a prompt and a malformed reply in a trap; either one ends the wait.
        ASSERT_TRUE(pumpUntil([&] { return !prompt().empty() || trapped > traps; }));
        EXPECT_EQ(popup->pageCount(), 0);
        EXPECT_FALSE(zuvo_ui::child(popup->mainPanel(), 5004)->isVisible());
        EXPECT_FALSE(scene->getChildByTag(MainLayer::kLoadingTag));
        popup->removeFromParent();
        clearPrompt();
    }
}

TEST_F(InformationTest, AReplyToAClosedPopupIsDropped)
{
    open();
    server.setRule("getPvpDetail", Reply_::withJson(detail()).after(0.2));
    auto popup = std::dynamic_pointer_cast<InformationLayer>(ZUVOOpenPopup("showInformationLayer", {.id = 88}));
    // The test's own pointer keeps the popup alive after removal, so its page count can still be
    // read below.
    popup->removeFromParent();
    // The condition is never true, so this pumps for the full 0.5 s, well past the reply's 0.2 s
    // delay.
    pumpUntil([] { return false; }, 0.5);
    EXPECT_EQ(popup->pageCount(), 0);
    EXPECT_EQ(trapped, 0);
}

} // namespace
