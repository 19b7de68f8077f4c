// The earlier generals screen: the strip's locks and taps, the general shown
// first, the load chain and its placement, a changed general, the middle
// panel (figures, stars, skill locks, deploy or rest, openers, tabs), the
// equipment strip (worn pieces, marks) and the replies that fail.
#include "LegacyGenTestEnv.h"

#include "Layer/GeneralsLayer/GeneralsLayer.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;
using zuvo_ui::child;

// Fixture for the whole screen. The tests lean on three global tables that outlive a screen (Role,
// ZUVO_Generals and the user record), so each test sets what it depends on before calling open(),
// since the screen reads them while it is being built.
class GeneralsScreenTest : public LegacyGenTest {
protected:
    // The screen joins the tree before setLayer(), which either builds the panels at once or
    // starts the load chain, so replies arriving later find it attached. Callers that open several
    // screens remove each one, or the old one would go on hearing the same events.
    engine::Ptr<GeneralsLayer> open()
    {
        auto screen = GeneralsLayer::create();
        toolRoot->addChild(screen, 0);
        screen->setLayer();
        return screen;
    }
    // A filled Role is half of what lets the screen build without asking the server; the other
    // half is a roster that is not empty.
    void withRole() { Role = roleReply({{"zhanli", 1}}); }
    // A getPartner reply in its granted form: a leading 1, then the list of generals, where a
    // leading 0 is a refusal. The parameter replaces the second general only, and a null stands
    // for the ordinary one, so a test can change one general and keep the positions of the other
    // two.
    json roster(json second = nullptr)
    {
        return ok(json::array({1, json::array({rosterGeneral(1), second.is_null() ? rosterGeneral(2) : second,
                                               rosterGeneral(3)})}));
    }
};

TEST_F(GeneralsScreenTest, StripSlotsOpenByRoleLevel)
{
    withRole();
    struct Case {
        int level;
        bool open[3];
        size_t sends; // taps on slots 3, 2, 1 in turn
    };
    // Recording starts once, outside the loop, so the same list runs through all three cases and
    // through the building of each screen.
    auto& sentTables = record(ZUVOEvent::refreshGeneral);
    // Level 14 opens no slot, 20 opens the first two and 25 the third as well. The first general
    // is still selected at level 14, even though his slot is locked.
    for (const Case& c : {Case{14, {false, false, false}, 0}, Case{20, {true, true, false}, 2},
                          Case{25, {true, true, true}, 3}}) {
        SCOPED_TRACE(c.level);
        User::getInstance().ulv = c.level;
        auto screen = open();
        auto strip = screen->generalsTop;
        ASSERT_TRUE(strip);
        const char* lockTexts[] = {"ID100386", "ID100387", "ID100382"};
        for (int k = 1; k <= 3; ++k) {
            // A lock is a child of the slot's button and exists only while the slot is closed, so
            // its absence is as much a part of the check as its text.
            auto lock = child(strip->layout(), 1000 + k)->getChildByName("lock");
            EXPECT_EQ(lock != nullptr, !c.open[k - 1]) << k;
            if (lock) {
                EXPECT_EQ(textOf(lock), L(lockTexts[k - 1]));
                // Centred on its slot, a label as wide as two slots' spacing runs onto the next one.
                const float spacing = child(strip->layout(), 1002)->getPositionX() - child(strip->layout(), 1001)->getPositionX();
                EXPECT_LT(lock->getContentSize().width, spacing) << k;
            }
            EXPECT_EQ(child(strip->layout(), 3000 + k)->isVisible(), c.open[k - 1]);
        }
        // Emptied after the build so that only the taps below are counted.
        sentTables.clear();
        tap(child(strip->layout(), 1001));
        EXPECT_TRUE(sentTables.empty()) << "the selected slot sends nothing";
        // Going from 3 down to 1 makes each open slot a change of selection, as a tap on the slot
        // already selected sends nothing. At level 20 slot 3 is locked, so slots 2 and 1 send,
        // which gives 2; at level 25 all three send. The walk ends on slot 1, which is why
        // selected() is 1 in every case.
        for (int k = 3; k >= 1; --k)
            tap(child(strip->layout(), 1000 + k));
        EXPECT_EQ(sentTables.size(), c.sends);
        EXPECT_EQ(strip->selected(), 1);
        // The guard is needed because back() on an empty list is undefined, and at level 14
        // nothing has been sent.
        if (c.sends > 0) {
            EXPECT_EQ(sentTables.back()["generalTable"], ZUVO_Generals[0]);
        }
        screen->removeFromParent();
    }
}

TEST_F(GeneralsScreenTest, StripTapShowsTheEntryInPanelAndEquipmentStrip)
{
    withRole();
    // Level 30 is above the 25 that the third slot needs, so no lock interferes with the taps.
    User::getInstance().ulv = 30;
    auto screen = open();
    tap(child(screen->generalsTop->layout(), 1003));
    EXPECT_EQ(screen->generalsTop->selected(), 3);
    EXPECT_EQ(ZUVORecordText(screen->generalsmoddle->shown(), "partnerid"), "103");
    // The same event the strip sends on a tap, here from elsewhere. The middle panel follows the
    // record the event carries, while the strip's selection moves only by its own taps.
    dispatch(ZUVOEvent::refreshGeneral, {{"generalTable", rosterGeneral(2)}});
    EXPECT_EQ(ZUVORecordText(screen->generalsmoddle->shown(), "partnerid"), "102");
    EXPECT_EQ(screen->generalsTop->selected(), 3) << "other senders leave the strip's choice";
    dispatch(ZUVOEvent::refreshGeneral);
    EXPECT_EQ(ZUVORecordText(screen->generalsmoddle->shown(), "partnerid"), "102") << "a bare event shows nothing";
    // A roster shorter than the strip: the open slot has no general.
    ZUVO_Generals.erase(2);
    // Moves the selection away from 3 first; otherwise the tap on the slot without a general could
    // not be told from one that selected it.
    tap(child(screen->generalsTop->layout(), 1002));
    tap(child(screen->generalsTop->layout(), 1003));
    EXPECT_EQ(screen->generalsTop->selected(), 2);
}

TEST_F(GeneralsScreenTest, DeployedGeneralIsShownFirst)
{
    withRole();
    // Nobody deployed (0) and an id the roster lacks (999) both fall back to the first general.
    // Ids 102 and 103 are found in the roster and select their positions, 2 and 3.
    for (auto [partnerid, index] : {std::pair<int64_t, int>{0, 1}, {999, 1}, {102, 2}, {103, 3}}) {
        SCOPED_TRACE(partnerid);
        User::getInstance().partnerid = partnerid;
        auto screen = open();
        EXPECT_EQ(screen->generalsTop->selected(), index);
        // Roster general n has partnerid 100 + n, so index 2 must show 102.
        EXPECT_EQ(ZUVORecordText(screen->generalsmoddle->shown(), "partnerid"), std::to_string(100 + index));
        screen->removeFromParent();
    }
}

TEST_F(GeneralsScreenTest, LoadChainRunsWhenRoleOrRosterIsMissingAndPlacesTheStrip)
{
    // Built at once: top margin 719 + 88 in a 1136-high window.
    withRole();
    auto at = open();
    // The 88 equals half of what 1136 has over 960, (1136 - 960) / 2.
    EXPECT_EQ(at->generalsbottom->equipmentPanel->getMargin()->top, 807);
    EXPECT_TRUE(sent("getUinfo").empty());
    at->removeFromParent();

    ZUVO_Generals = json::array(); // Role filled, roster empty: the whole chain, getUinfo first
    server.setRule("getUinfo", ScriptedReply::withJson(roleReply({{"zhanli", 5}})));
    server.setRule("getPartner", ScriptedReply::withJson(roster()));
    // The replies are still outstanding when open() returns, so isInit() is already true while the
    // panels do not exist yet. Code that needs generalsmoddle or generalsbottom must not take
    // isInit() as a sign that they are there.
    auto screen = open();
    EXPECT_TRUE(screen->isInit()) << "marked built at once";
    ASSERT_TRUE(waitSent("getPartner", 1));
    EXPECT_EQ(sent("getUinfo").size(), 1u);
    ASSERT_TRUE(screen->generalsbottom);
    // One less than the 807 of the screen built at once: the two ways of building place the strip
    // by different margins, and both numbers are pinned here.
    EXPECT_EQ(screen->generalsbottom->equipmentPanel->getMargin()->top, 806);
    EXPECT_EQ(ZUVO_Generals.size(), 3u);
    EXPECT_EQ(ZUVO_Generals_Partnerid.count(102), 1u) << "lookup tables rebuilt";
    // Windows of 960 or lower get no offset; at 800 the result is 0 and not a negative number that
    // would pull the strip up.
    EXPECT_EQ(ZUVOLegacyHeightOffset(960), 0);
    EXPECT_EQ(ZUVOLegacyHeightOffset(800), 0);
}

TEST_F(GeneralsScreenTest, LoadChainRepliesThatFailBuildNothing)
{
    // Each link of the chain is broken in turn. When getPartner is the one under test, getUinfo is
    // answered with a good role so that the chain gets that far.
    for (const char* func : {"getUinfo", "getPartner"})
        for (const auto& reply : damagedReplies()) {
            SCOPED_TRACE(std::string(func) + " " + reply.dump());
            if (granted(reply) && std::string(func) == "getUinfo")
                continue; // a granted role reply reads nothing more
            // Both tables are global and a granted role reply fills Role, so they are emptied on
            // each pass to make the chain start again from its first request.
            Role = json::array();
            ZUVO_Generals = json::array();
            server.setRule("getUinfo", ScriptedReply::withJson(std::string(func) == "getUinfo" ? reply : roleReply({})));
            server.setRule("getPartner", ScriptedReply::withJson(reply));
            const size_t prompts = toolRoot->prompts.size();
            errors.clear();
            auto screen = open();
            ASSERT_TRUE(waitSent(func, sent(func).size()));
            pumpFor(0.1);
            // The middle panel must stay null, since a half-built screen would have no general to
            // show.
            EXPECT_FALSE(screen->generalsmoddle);
            EXPECT_TRUE(ZUVO_Generals.empty());
            // Depending on how the reply is damaged, the message is a prompt on the tool root or
            // an entry in errors, and either one will do.
            EXPECT_TRUE(toolRoot->prompts.size() > prompts || !errors.empty()) << "a message";
            // The failing path has to end the loading state too, not just the path that builds the
            // panels.
            EXPECT_FALSE(toolRoot->loading);
            screen->removeFromParent();
        }
    // The inner refusal of the roster names the roster's own text.
    Role = json::array();
    server.setRule("getUinfo", ScriptedReply::withJson(roleReply({})));
    // The outer reply is granted and the refusal sits in the leading 0 of the inner list, so a
    // check of the outer status alone would take "x" for a roster.
    server.setRule("getPartner", ScriptedReply::withJson(ok(json::array({0, "x"}))));
    auto screen = open();
    // Requests pile up over the loop above, so the wait is for one more than were sent before.
    ASSERT_TRUE(waitSent("getPartner", sent("getPartner").size() + 1));
    pumpFor(0.1);
    EXPECT_EQ(lastPrompt(), L("ID5005"));
}

TEST_F(GeneralsScreenTest, ChangedGeneralReloadsTheRosterAndShowsTheDifference)
{
    withRole();
    User::getInstance().ulv = 30;
    auto screen = open();
    // A copy and not a reference, because the reload replaces ZUVO_Generals. The event carries
    // this older record so that it can be compared with the fresh one.
    const json before = ZUVO_Generals[1];
    // Bare, before anything, or with an index the fresh roster lacks: nothing shown.
    dispatch(ZUVOEvent::refreshGeneralInfor);
    // The newer middle panel acts on genID, but this screen needs index. The same event name
    // serves both, so each must ignore the other's form.
    dispatch(ZUVOEvent::refreshGeneralInfor, {{"genID", 102}});
    pumpFor(0.1);
    EXPECT_TRUE(sent("getPartner").empty()) << "events naming no position send nothing";

    // General 2 comes back with a power of 130 in place of the one he had, which is the difference
    // the toast has to report.
    server.setRule("getPartner", ScriptedReply::withJson(roster(rosterGeneral(2, 130))));
    // Emptied by hand so that finding 102 afterwards can only come from a rebuild done by the
    // reload.
    ZUVO_Generals_Partnerid.clear();
    dispatch(ZUVOEvent::refreshGeneralInfor, {{"index", 2}, {"generalTable", before}});
    ASSERT_TRUE(waitSent("getPartner", 1));
    EXPECT_EQ(ZUVO_Generals_Partnerid.count(102), 1u) << "the lookup tables follow the reload";
    ASSERT_EQ(legacyRoot->toasts.size(), 1u);
    EXPECT_EQ(ZUVORecordText(screen->generalsmoddle->shown(), "partnerid"), "102");
    EXPECT_EQ(ZUVO_Generals[1]["ppppp"][0]["zhanli"], 130);

    // Nothing changed: the toast still shows, empty.
    dispatch(ZUVOEvent::refreshGeneralInfor, {{"index", 2}, {"generalTable", ZUVO_Generals[1]}});
    ASSERT_TRUE(waitSent("getPartner", 2));
    ASSERT_EQ(legacyRoot->toasts.size(), 2u);
    EXPECT_TRUE(legacyRoot->toasts.back().empty());

    // The reloaded roster holds him elsewhere: the same general shows.
    server.setRule("getPartner", ScriptedReply::withJson(ok(json::array(
                                     {1, json::array({rosterGeneral(2, 140), rosterGeneral(1), rosterGeneral(3)})}))));
    // Position 2 of this reply holds general 101, while the record sent is of 102. Showing 102
    // proves that the general is found again by his id and not by the index.
    dispatch(ZUVOEvent::refreshGeneralInfor, {{"index", 2}, {"generalTable", before}});
    ASSERT_TRUE(waitSent("getPartner", 3));
    ASSERT_EQ(legacyRoot->toasts.size(), 3u);
    EXPECT_EQ(ZUVORecordText(screen->generalsmoddle->shown(), "partnerid"), "102");
    // Puts general 2 back in the second position for the steps that follow.
    server.setRule("getPartner", ScriptedReply::withJson(roster(rosterGeneral(2, 130))));

    // The index is not checked before the request, so the roster is fetched again. Only afterwards
    // does it turn out that three generals have no seventh entry, and the panel and toasts are
    // left alone.
    dispatch(ZUVOEvent::refreshGeneralInfor, {{"index", 7}, {"generalTable", json::object()}});
    ASSERT_TRUE(waitSent("getPartner", 4));
    EXPECT_EQ(legacyRoot->toasts.size(), 3u) << "no entry at 7: no toast";
    EXPECT_TRUE(errors.empty());

    for (const auto& reply : damagedReplies()) {
        SCOPED_TRACE(reply.dump());
        server.setRule("getPartner", ScriptedReply::withJson(reply));
        // A full copy to compare with after the reply. Inside this loop the name hides the
        // fixture's roster() helper.
        const json roster = ZUVO_Generals;
        const size_t n = sent("getPartner").size(), prompts = toolRoot->prompts.size();
        errors.clear();
        dispatch(ZUVOEvent::refreshGeneralInfor, {{"index", 1}, {"generalTable", before}});
        ASSERT_TRUE(waitSent("getPartner", n + 1));
        EXPECT_EQ(ZUVO_Generals, roster);
        EXPECT_TRUE(toolRoot->prompts.size() > prompts || !errors.empty());
    }
}

TEST_F(GeneralsScreenTest, MiddlePanelFiguresStarsAndArt)
{
    withRole();
    User::getInstance().ulv = 30;
    // Both values are chosen for their edges: the power has a fraction, and twelve stars are more
    // than the ten images the panel has.
    auto panel = GeneralsModdle::create(rosterGeneral(1, 321.9, {{"starlv", 12}}));
    toolRoot->addChild(panel);
    auto layout = panel->layout();
    EXPECT_EQ(textOf(child(child(layout, 1005), 2001)), "Lv.30 武将1") << "the role's level";
    // The fraction is cut off and not rounded, so 321.9 shows as 321.
    EXPECT_EQ(textOf(child(child(layout, 1005), 2002)), L("ID2014") + " 321");
    EXPECT_EQ(textOf(child(layout, 1010)), "80-120");
    EXPECT_EQ(textOf(child(layout, 1007)), "40");
    EXPECT_EQ(textOf(child(layout, 1118)), "900");
    EXPECT_EQ(textOf(child(layout, 5002)), L("ID10014") + "：");
    EXPECT_EQ(colour(child(layout, 1007)), (engine::Color4B{11, 214, 21, 255})) << "job 1 marks strength";
    auto image = [&](int tag) { return std::dynamic_pointer_cast<ui::ImageView>(child(layout, tag))->getFile(); };
    // A star count above ten lights all ten images and must not reach for an eleventh.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(image(6000 + i), "icon_star_02.png");
    // refresh() fills the widgets that are already there, so the layout fetched above stays valid.
    // Whatever the first general set has to be overwritten, not merely added to.
    panel->refresh(rosterGeneral(2, 50, {{"starlv", 0}, {"picindex", "10005"}}));
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(image(6000 + i), "icon_star_01.png");
    // A picindex of 10005 is drawn with the images numbered 10003, both the background and the
    // text, so the number in the record cannot be pasted straight into a file name.
    EXPECT_EQ(image(1020), "general_bg_10003.jpg");
    EXPECT_EQ(image(1019), "text_10003.png");
    EXPECT_EQ(textOf(child(child(layout, 1005), 2002)), "战力 50");
    EXPECT_EQ(colour(child(layout, 1008)), (engine::Color4B{11, 214, 21, 255})) << "job 2 marks agility";
    // Back to white: the mark left by the general of job 1 must be undone when one of job 2
    // follows.
    EXPECT_EQ(colour(child(layout, 1007)), (engine::Color4B{255, 255, 255, 255}));
}

TEST_F(GeneralsScreenTest, SkillSlotsOpenByLevelAndTheSkillsNeedLevel25)
{
    withRole();
    struct Case {
        int level;
        int openSlots;
    };
    // Level 24 is just under the 25 that openSkills() asks for, though two slots are open by then;
    // level 35 opens all four.
    for (const Case& c : {Case{4, 0}, Case{24, 2}, Case{35, 4}}) {
        SCOPED_TRACE(c.level);
        User::getInstance().ulv = c.level;
        auto panel = GeneralsModdle::create(rosterGeneral(1, 1, {{"skill", "2001,2002"}}));
        toolRoot->addChild(panel);
        for (int n = 1; n <= 4; ++n) {
            // Two separate rules: touch follows the role's level, while the icon follows the
            // number of skills held. At level 4 both skills show although no slot can be tapped.
            EXPECT_EQ(child(panel->skillPanel, 1020 + n)->isTouchEnabled(), n <= c.openSlots) << n;
            EXPECT_EQ(child(panel->skillPanel, 2020 + n)->isVisible(), n <= 2) << n;
        }
        const size_t prompts = toolRoot->prompts.size();
        panel->openSkills();
        if (c.level < 25)
            EXPECT_EQ(lastPrompt(), "25级开放");
        else
            EXPECT_EQ(toolRoot->prompts.size(), prompts);
        panel->removeFromParent();
    }
    // An empty skill text means no skills, not one skill with an empty id, so the first icon is
    // hidden as well.
    auto bare = GeneralsModdle::create(rosterGeneral(1, 1, {{"skill", ""}}));
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(child(bare->skillPanel, 2020 + n)->isVisible());
}

TEST_F(GeneralsScreenTest, DeployAndRestFlipTheDeployedGeneral)
{
    withRole();
    auto panel = GeneralsModdle::create(rosterGeneral(2));
    toolRoot->addChild(panel);
    auto button = std::dynamic_pointer_cast<ui::Button>(child(panel->layout(), 1004));
    // The image tells the state: btn_rest_01.png while he is not deployed, btn_waring_01.png once
    // he is.
    EXPECT_EQ(button->getNormalFile(), "btn_rest_01.png");
    server.setRule("setPartner", ScriptedReply::withJson(ok(json::array({1}))));
    // The request holds his partnerid and the state wanted, 1 to deploy and 0 to rest. The user's
    // partnerid and the image change only with the granted reply, so the next call reads the new
    // state and asks for the opposite.
    panel->setState();
    ASSERT_TRUE(waitSent("setPartner", 1));
    EXPECT_EQ(sent("setPartner").back(), "[102,1]");
    EXPECT_EQ(User::getInstance().partnerid, 102);
    EXPECT_EQ(button->getNormalFile(), "btn_waring_01.png");
    panel->setState();
    ASSERT_TRUE(waitSent("setPartner", 2));
    EXPECT_EQ(sent("setPartner").back(), "[102,0]");
    EXPECT_EQ(User::getInstance().partnerid, 0);

    // Nobody is deployed at this point, so each pass asks to deploy 102 and must leave both the
    // partnerid and the image as they were.
    for (const auto& reply : damagedReplies()) {
        if (granted(reply))
            continue; // a granted flip reads nothing more
        SCOPED_TRACE(reply.dump());
        server.setRule("setPartner", ScriptedReply::withJson(reply));
        const size_t n = sent("setPartner").size(), prompts = toolRoot->prompts.size();
        panel->setState();
        ASSERT_TRUE(waitSent("setPartner", n + 1));
        EXPECT_EQ(User::getInstance().partnerid, 0);
        EXPECT_EQ(button->getNormalFile(), "btn_rest_01.png");
        EXPECT_GT(toolRoot->prompts.size(), prompts);
    }
}

TEST_F(GeneralsScreenTest, OpenersAskTheShellByKind)
{
    withRole();
    User::getInstance().ulv = 30;
    std::vector<int> kinds;
    // These handlers take the place of the real popups: each notes the kind asked for and returns
    // no node, so the order of requests can be read without opening a panel.
    for (int kind : {1, 4, 5, 6})
        ZUVOScreens().popup("showGeneralsLayerWithTag", kind, [&](RootLayer&, const PopupArgs& a) {
            kinds.push_back(a.kind);
            return engine::Ptr<engine::Node>();
        });
    auto panel = GeneralsModdle::create(rosterGeneral(1));
    toolRoot->addChild(panel);
    panel->openHalo();
    EXPECT_EQ(kinds, (std::vector<int>{6}));
    kinds.clear();
    // The tags stand in the order of the kinds expected, 1003 for 1 up to 5014 for 6, so tag 5014
    // asks for the same kind as openHalo().
    for (int tag : {1003, 1002, 5013, 5014})
        tap(child(panel->layout(), tag));
    EXPECT_EQ(kinds, (std::vector<int>{1, 4, 5, 6}));
}

TEST_F(GeneralsScreenTest, TabsSwitchBetweenEquipmentStripAndSkillRow)
{
    withRole();
    auto screen = open();
    auto panel = screen->generalsmoddle;
    EXPECT_FALSE(panel->skillPanel->isVisible());
    // The button of the tab being shown is disabled and the other enabled, so the pair always
    // tells which tab is open.
    EXPECT_FALSE(panel->equipmentBtn->isEnabled());
    // The equipment strip is a sibling held by the screen, not by this panel, so switching tabs
    // has to reach beyond the panel itself.
    panel->showSkillTab();
    EXPECT_FALSE(screen->generalsbottom->isVisible());
    EXPECT_TRUE(panel->skillPanel->isVisible());
    EXPECT_TRUE(panel->equipmentBtn->isEnabled());
    EXPECT_FALSE(panel->skillBtn->isEnabled());
    panel->showEquipmentTab();
    EXPECT_TRUE(screen->generalsbottom->isVisible());
    EXPECT_FALSE(panel->skillPanel->isVisible());
}

TEST_F(GeneralsScreenTest, EquipmentStripShowsWornPiecesAndMarksOnlyForTheDeployed)
{
    withRole();
    // Worn by general 101: a weapon; in the bag: a better weapon of job 2,
    // a breastplate, two leggings.
    own({samplePiece(1, 1101, 101), samplePiece(2, 1201, 0, {{"lv", 60}, {"pstr", "7|999"}}),
         samplePiece(3, 5001, 0), samplePiece(4, 7001, 0), samplePiece(5, 7001, 0)});
    User::getInstance().partnerid = 0;
    auto strip = GeneralsBottom::create(rosterGeneral(1));
    toolRoot->addChild(strip);
    EXPECT_EQ(ZUVORecordText(strip->shown(1), "eid"), "1");
    EXPECT_FALSE(strip->shown(2).contains("ename")) << "bag pieces are not shown as worn";
    EXPECT_FALSE(strip->shown(3).contains("ename"));
    for (int h = 1; h <= 4; ++h)
        EXPECT_FALSE(strip->marked(h));
    // This event works the marks out anew. With nobody deployed the answer is none, although the
    // bag holds pieces for the empty slots 3 and 4.
    dispatch(ZUVOEvent::tipGeneral);
    for (int h = 1; h <= 4; ++h)
        EXPECT_FALSE(strip->marked(h)) << "not fighting beside the role";

    User::getInstance().partnerid = 101;
    // Changing partnerid does nothing to the strip by itself; the marks follow with the event.
    dispatch(ZUVOEvent::tipGeneral);
    EXPECT_FALSE(strip->marked(1)) << "a better weapon of another job";
    EXPECT_FALSE(strip->marked(2));
    EXPECT_TRUE(strip->marked(3)) << "any breastplate fills the empty slot";
    EXPECT_TRUE(strip->marked(4));
    // One "new" badge a slot: the empty slot's own tip, drawn at the mark's
    // place, stays for its tap but is hidden under the strip's mark.
    auto piece = child(strip->equipmentPanel, 1003)->getChildByName("piece");
    auto tip = piece ? piece->getChildByName("newTip") : nullptr;
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->isVisible());
    // This event rebuilds the pieces without working out the marks, whereas refreshEquipment()
    // does both. Whoever sends it and wants marks must send tipGeneral afterwards.
    dispatch(ZUVOEvent::refreshGeneralEquipment);
    EXPECT_FALSE(strip->marked(3)) << "a rebuild drops the marks";
    EXPECT_EQ(ZUVORecordText(strip->shown(1), "eid"), "1");
    strip->refreshEquipment(rosterGeneral(1));
    EXPECT_TRUE(strip->marked(3));

    // With no equipment at all, slot 1 must lose the piece it showed and no mark may be left over.
    own({});
    strip->refreshEquipment(rosterGeneral(1));
    for (int h = 1; h <= 4; ++h) {
        EXPECT_FALSE(strip->shown(h).contains("ename"));
        EXPECT_FALSE(strip->marked(h));
    }
}

TEST_F(GeneralsScreenTest, LeavingTheScreenKeepsOtherScreensListeners)
{
    withRole();
    // Both recorders are registered before the screen opens, so the screen comes and goes while
    // they listen. Were its listeners removed by event name and not by owner, these two would fall
    // silent as well.
    auto& tips = record(ZUVOEvent::tipGeneral);
    auto& infos = record(ZUVOEvent::refreshGeneralInfor);
    auto screen = open();
    screen->removeFromParent();
    dispatch(ZUVOEvent::tipGeneral);
    dispatch(ZUVOEvent::refreshGeneralInfor);
    // Exactly one of each also shows that opening and removing the screen sends neither event.
    EXPECT_EQ(tips.size(), 1u);
    EXPECT_EQ(infos.size(), 1u);
}

} // namespace
