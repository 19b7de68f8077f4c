// The newer generals middle panel: nobody, one or three on stage, the
// fetch order, stars, slots and marks, the one-key wear (VIP, level, owners,
// the bare request, the bag views after it), the events it hears, the deploy
// list it opens, and the replies that fail.
#include "LegacyGenTestEnv.h"

#include "Layer/GeneralsLayer/GeneralsDeploy.h"
#include "Layer/GeneralsLayer/NewGeneralsModdle.h"
#include "ui/ImageView.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// The picture number follows the job, so job 2 gives "10002". Rarity and quality are 0 unless a
// test says otherwise.
json member(int64_t id, int job, int stars = 3, double power = 100)
{
    json g = sampleGeneral(id, job, power, {{"mainp", job}, {"starlv", stars}, {"rare", 0}, {"quality", 0}});
    g["picindex"] = std::to_string(10000 + job);
    return g;
}

class NewModdleTest : public LegacyGenTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the lines after it replace the roster and add a
        // server rule.
        LegacyGenTest::SetUp();
        roster = json::array({member(11, 1, 12), member(12, 2, 0), member(13, 3)});
        ZUVO_Generals = roster;
        // The reply does not depend on the id asked for, so a fetch for general 12 is answered
        // with general 11's record as well. Tests check who was asked for by the request, not by
        // the record shown.
        detail(roster[0]);
    }
    // Every detail fetch answers with this record.
    void detail(const json& record)
    {
        server.setRule("getPartnerdetailbyid", ScriptedReply::withJson(ok(json::array({1, record}))));
    }
    // Waits for this many fetches beyond those counted at the last open() and for loading to end,
    // then runs a little longer so that a late request is counted too. The counter is brought up
    // to date only here, so later waits in a test count from the last opening.
    engine::Ptr<NewGeneralsModdle> open(size_t fetches)
    {
        auto panel = NewGeneralsModdle::create();
        toolRoot->addChild(panel);
        pumpUntil([&] { return sent("getPartnerdetailbyid").size() >= fetchesSoFar + fetches && !toolRoot->loading; });
        pumpFor(0.05);
        fetchesSoFar = sent("getPartnerdetailbyid").size();
        return panel;
    }
    json roster;
    size_t fetchesSoFar = 0;
};

TEST_F(NewModdleTest, NobodyOneOrThreeOnStage)
{
    // The field is a comma-separated list of ids, and the empty text means nobody: no fetch is
    // made and a different set of widgets is shown.
    User::getInstance().stagepartner = "";
    auto none = open(0);
    EXPECT_TRUE(sent("getPartnerdetailbyid").empty());
    EXPECT_TRUE(none->widget(21)->isVisible());
    EXPECT_FALSE(none->widget(3)->isVisible());
    EXPECT_FALSE(none->widget(2001)->isTouchEnabled());
    none->openHelp();
    EXPECT_EQ(toolRoot->helpPages.size(), 1u) << "help works with nobody on stage";

    User::getInstance().stagepartner = "11";
    auto one = open(1);
    EXPECT_EQ(sent("getPartnerdetailbyid"), std::vector<std::string>{"[11]"});
    EXPECT_TRUE(one->widget(101)->isEnabled());
    EXPECT_FALSE(one->widget(102)->isEnabled()) << "tab 2 stays empty";
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(std::dynamic_pointer_cast<ui::ImageView>(one->widget(6000 + i))->getFile(), "icon_star_02.png")
            << "twelve stars light all ten";

    // Three ids for two tabs. The first two are fetched in reverse order, so the request list ends
    // with 11 and then 12.
    User::getInstance().stagepartner = "12,11,13";
    auto three = open(2);
    const auto params = sent("getPartnerdetailbyid");
    EXPECT_EQ(std::vector<std::string>(params.end() - 2, params.end()), (std::vector<std::string>{"[11]", "[12]"}))
        << "the second first, then the first; the third never";
    EXPECT_FALSE(three->widget(1006)->isVisible()) << "quality 0 hides the quality image";
}

TEST_F(NewModdleTest, SlotsShowWornPiecesAndMarksReadTheBag)
{
    own({samplePiece(1, 1101, 11), samplePiece(2, 5001, 0), samplePiece(3, 1201, 0)});
    User::getInstance().stagepartner = "11";
    // The power of 99.2 is there for the rounding below: this panel shows 100, while the earlier
    // one cuts the fraction off.
    detail(member(11, 1, 12, 99.2));
    auto p = open(1);
    EXPECT_EQ(ZUVORecordText(p->shownPiece(1), "eid"), "1");
    EXPECT_FALSE(p->shownPiece(3).contains("ename"));
    EXPECT_FALSE(p->marked(1)) << "a weapon of another job";
    EXPECT_TRUE(p->marked(3));
    // The breastplate leaves the bag while the worn weapon stays, so after the event the mark on
    // slot 3 has nothing to rest on.
    own({samplePiece(1, 1101, 11)});
    dispatch(ZUVOEvent::tipGeneral);
    EXPECT_FALSE(p->marked(3));
    EXPECT_EQ(ZUVORecordText(p->shownPiece(1), "eid"), "1") << "the icons stay";
    EXPECT_EQ(textOf(p->widget(2111)), L("ID1003") + ":100") << "power rounded up";
}

TEST_F(NewModdleTest, OneKeyWearKeepsOthersPiecesAndFollowsTheBag)
{
    User::getInstance().ulv = 30;
    User::getInstance().stagepartner = "11,12";
    // Each piece that must not be taken has the strong 7|999, and the two that should be taken
    // have not. A filter that lets a wrong piece through would therefore also prefer it, and the
    // request would change.
    own({samplePiece(1, 1101, 0, {{"lv", 44}}), samplePiece(2, 1101, 0, {{"lv", 45}, {"pstr", "7|999"}}),
         samplePiece(3, 5001, 1, {{"pstr", "7|999"}}), samplePiece(4, 5001, 12, {{"pstr", "7|999"}}),
         samplePiece(5, 7001, 99, {{"pstr", "7|999"}}), samplePiece(6, 7001, 0)});
    auto p = open(2);
    // The button works from VIP 4, so 3 and 4 are tried on either side of the step.
    User::getInstance().vip = 3;
    p->oneKeyWear();
    pumpFor(0.05);
    EXPECT_TRUE(sent("setPartnerEquip").empty()) << "VIP 3 wears nothing";

    User::getInstance().vip = 4;
    server.setRule("setPartnerEquip", ScriptedReply::withJson(ok(json::array({1}))));
    // The bag as the server returns it after the wear: the first and sixth pieces now belong to
    // general 11, with the wearer given as text and not as a number.
    json after = ZUVO_Equipment;
    after[0]["euser"] = "11";
    after[5]["euser"] = "11";
    server.setRule("getBag", ScriptedReply::withJson(ok(json::array({1, after}))));
    detail(member(11, 1, 12, 150));
    // A granted wear is followed by a fresh bag and a fresh detail record. The detail answers with
    // a power of 150 in place of 100, which gives the toast something to report.
    p->oneKeyWear();
    ASSERT_TRUE(waitSent("getBag", 1));
    ASSERT_TRUE(waitSent("getPartnerdetailbyid", fetchesSoFar + 1));
    // Level 44 counts as 40 (within 40), 45 not; the role's, the other tab's and
    // another general's pieces stay where they are.
    EXPECT_EQ(sent("setPartnerEquip").back(), "[11,\"1-1\",\"6-7\"]");
    EXPECT_EQ(ZUVO_Equipment, after);
    // Only the level 45 weapon is left without a wearer; pieces 3, 4 and 5 belong to others and
    // count as worn.
    EXPECT_EQ(ZUVO_Bag_Equipment.size(), 1u) << "the bag view follows the new list";
    // The request names the leggings with a 7, as in item 7001, but the panel shows them in slot
    // 4, so the two numberings must not be mixed.
    EXPECT_EQ(ZUVORecordText(p->shownPiece(4), "eid"), "6");
    ASSERT_EQ(legacyRoot->toasts.size(), 1u);
    EXPECT_EQ(ZUVORecordNumber(p->stored(1)["ppppp"][0], "zhanli"), 150);

    own({});
    p->oneKeyWear();
    EXPECT_EQ(lastPrompt(), L("ID100351")) << "nothing to wear sends no bare request";
    EXPECT_EQ(sent("setPartnerEquip").size(), 1u);

    // Nothing changed: the prompt in place of the toast.
    dispatch(ZUVOEvent::refreshGeneralInfor, {{"genID", 11}});
    // Two more than at the opening: one fetch came from the wear and one from this event. The
    // record is the same 150 both times, so there is no difference to show.
    ASSERT_TRUE(waitSent("getPartnerdetailbyid", fetchesSoFar + 2));
    EXPECT_EQ(lastPrompt(), L("IDL7008"));
}

TEST_F(NewModdleTest, EventsForOtherGeneralsChangeNothing)
{
    User::getInstance().stagepartner = "11,12";
    auto p = open(2);
    const size_t n = sent("getPartnerdetailbyid").size();
    // General 12 is on stage but on the tab that is not selected, so his change is ignored; a
    // missing genID is ignored as well.
    dispatch(ZUVOEvent::refreshGeneralInfor, {{"genID", 12}});
    dispatch(ZUVOEvent::refreshGeneralInfor);
    dispatch(ZUVOEvent::refreshGeneralInfor, {{"index", 1}});
    pumpFor(0.1);
    EXPECT_EQ(sent("getPartnerdetailbyid").size(), n);
    p->selectTab(2);
    EXPECT_EQ(p->selected(), 2);
    // Unlike the event for one general, this one fetches every tab again, whichever is selected.
    dispatch(ZUVOEvent::newGeneralsData);
    ASSERT_TRUE(waitSent("getPartnerdetailbyid", n + 2)) << "both fetched again";
    p->openDeploy();
    EXPECT_TRUE(p->getChildByTag(888888));
    p->removeFromParent();
    auto& tips = record(ZUVOEvent::tipGeneral);
    dispatch(ZUVOEvent::tipGeneral);
    EXPECT_EQ(tips.size(), 1u) << "other listeners outlive the panel";
}

TEST_F(NewModdleTest, RepliesThatFailChangeNothing)
{
    User::getInstance().vip = 5;
    User::getInstance().stagepartner = "11";
    // One free weapon gives the one-key wear something to send; with an empty bag it would stop at
    // a prompt before any request.
    own({samplePiece(1, 1101, 0)});
    auto p = open(1);
    const json kept = p->stored(1);
    for (const char* func : {"getPartnerdetailbyid", "setPartnerEquip", "getBag"})
        for (const auto& reply : damagedReplies()) {
            if (granted(reply) && std::string(func) == "setPartnerEquip")
                continue; // a granted wear reads nothing more
            SCOPED_TRACE(std::string(func) + " " + reply.dump());
            // The good answer is set first and the damaged one over it, so the order matters when
            // setPartnerEquip itself is tested. For getBag the wear has to be granted, or the bag
            // would never be asked for.
            server.setRule("setPartnerEquip", ScriptedReply::withJson(ok(json::array({1}))));
            server.setRule(func, ScriptedReply::withJson(reply));
            const size_t n = sent(func).size(), prompts = toolRoot->prompts.size();
            errors.clear();
            if (std::string(func) == "getPartnerdetailbyid")
                dispatch(ZUVOEvent::newGeneralsData);
            else
                p->oneKeyWear();
            ASSERT_TRUE(waitSent(func, n + 1));
            EXPECT_EQ(p->stored(1), kept);
            EXPECT_EQ(ZUVO_Equipment.size(), 1u);
            // The piece is still in the bag, which also lets the next pass send its wear request
            // again.
            EXPECT_EQ(ZUVORecordWhole(ZUVO_Equipment[0], "euser", Whole::Truncate), 0);
            EXPECT_TRUE(toolRoot->prompts.size() > prompts || !errors.empty());
        }
}

} // namespace
