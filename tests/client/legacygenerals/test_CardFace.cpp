// The earlier card face and its quality-up panel: the sections and their
// shrinking, skills by quality, bonds on and off stage, the one-key wear's
// picks and refusals, lock, dismissal, the broadcast of a changed general,
// the design-record view; quality-up views, costs, the step on the headless
// clock; and the replies that fail.
#include "LegacyGenTestEnv.h"

#include "Layer/GeneralsLayer/GeneralsFace.h"
#include "Layer/GeneralsLayer/NewGeneralsUp.h"
#include "engine/scene/Label.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"
#include "ui/check/ScreenCheck.h"
#include "ui/check/ScreenContrast.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;
using zuvo_ui::child;

// Design 1 (four skills, four bonds) or 2 (two bonds), of that rarity and quality.
json faceGeneral(int64_t id, int design, int rare, int quality, json extra = {})
{
    // The job stays 1 whatever the design, and picindex follows the design. The extra fields are
    // merged last, so a test can replace any of these.
    json g = sampleGeneral(id, design, 100,
                           {{"rare", rare}, {"quality", quality}, {"starlv", 3}, {"mainp", 1}, {"partnerid", id},
                            {"picindex", std::to_string(10000 + design)}});
    if (extra.is_object())
        g.update(extra);
    return g;
}

// Opens card faces the way the game does, by id and through the server, so each test starts with a
// face that has already asked for its general.
class CardFaceTest : public LegacyGenTest {
protected:
    engine::Ptr<GeneralsFace> open(const json& general)
    {
        // The rule stays in place after the call. A later reload gets this same general again
        // unless the test sets a new reply.
        server.setRule("getPartnerdetailbyid", ScriptedReply::withJson(ok(json::array({1, general}))));
        auto face = GeneralsFace::create();
        toolRoot->addChild(face, 11);
        // Counted before setid(), which is what sends the request. Some tests open several faces,
        // so a fixed number would be met by an earlier face's request.
        const size_t n = sent("getPartnerdetailbyid").size();
        face->setid(ZUVORecordWhole(general, "partnerid", Whole::Truncate));
        // An expectation because googletest's ASSERT macros work only in functions that return
        // void. A test goes on with the face even if the request never came.
        EXPECT_TRUE(waitSent("getPartnerdetailbyid", n + 1));
        return face;
    }
    // A missing node gives -1, so a wrong tag fails a comparison instead of reading through a null
    // pointer.
    static float y(const engine::Ptr<engine::Node>& n) { return n ? n->getPositionY() : -1; }
};

// Each skill row takes 114 points. Rarity 2 hides two of the four, which is 228, and rarity 3
// hides one. The shift must be applied once per face, or every reload would push the sections
// further down.
TEST_F(CardFaceTest, SkillRowsFollowRarityAndQualityAndShrinkOnce)
{
    // Rarity 2: two skill rows, the section loses 228 and the two above move down 228.
    auto plain = GeneralsFace::create();
    // A face that never loaded a general still has the positions of the layout. They serve as the
    // reference, so the test holds no layout coordinates for these sections.
    const float faceY = y(plain->widget(2000)), equipY = y(plain->widget(3000));
    auto face = open(faceGeneral(501, 1, 2, 0));
    EXPECT_FLOAT_EQ(y(face->widget(2000)), faceY - 228);
    EXPECT_FLOAT_EQ(y(face->widget(3000)), equipY - 228);
    auto rows = child(face->widget(4000), 500);
    EXPECT_TRUE(child(rows, 502)->isVisible());
    EXPECT_FALSE(child(rows, 503)->isVisible());
    EXPECT_FALSE(child(rows, 504)->isVisible());
    // At quality 0 both rows are grey and show a fixed text instead of the skill's cost.
    EXPECT_EQ(textOf(child(child(rows, 501), 2)), L("ID8039"));
    EXPECT_EQ(textOf(child(child(rows, 502), 2)), L("ID8040"));
    EXPECT_EQ(colour(child(child(rows, 501), 2)), (engine::Color4B{100, 100, 100, 255}));
    EXPECT_TRUE(face->widget(1005)->isVisible());
    EXPECT_FALSE(face->widget(1002)->isVisible()) << "no dismissal once a general shows";
    EXPECT_EQ(face->widget(1003)->getPosition(), (engine::Vec2{200, 247}));

    // A reload after the quality rose: white, and no second shrink.
    server.setRule("getPartnerdetailbyid", ScriptedReply::withJson(ok(json::array({1, faceGeneral(501, 1, 2, 2)}))));
    // The bare event makes the open face ask for its general again, and the rule above now answers
    // with quality 2.
    dispatch(ZUVOEvent::GeneralsFace);
    ASSERT_TRUE(waitSent("getPartnerdetailbyid", 2));
    EXPECT_FLOAT_EQ(y(face->widget(2000)), faceY - 228);
    const auto* skill = configures::designRow("cfg_skill", 2032);
    // The cost is read from the same table the face uses, so a change in the table doesn't break
    // the test. Only the choice of row 2032 for this design's second skill is fixed here.
    EXPECT_EQ(textOf(child(child(rows, 502), 2)), L("ID3024") + std::to_string(skill->number("mp").value_or(0)));
    EXPECT_EQ(colour(child(child(rows, 502), 2)), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_TRUE(face->updated());

    auto three = open(faceGeneral(502, 1, 3, 0));
    EXPECT_FLOAT_EQ(y(three->widget(3000)), equipY - 114);
}

// The skill and bond sections (titles, white and grey rows, red figures)
// read on their plates once scrolled into the window.
TEST_F(CardFaceTest, SectionTitlesReadOnTheirPlates)
{
    // Rarity 4 shows all four skill rows and quality 4 colours them as opened, so the white rows
    // are on show when the contrast is read.
    auto face = open(faceGeneral(503, 1, 4, 4));
    auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(face->widget(1005));
    ASSERT_TRUE(scroll);
    screen_check::ContrastCheck contrast(640, 1136);
    for (int section : {4000, 5000}) {
        SCOPED_TRACE(section);
        auto title = child(face->widget(section), 3);
        ASSERT_TRUE(title && title->isVisible());
        // The path serves as a prefix to tell this section's faults from those of the rest of the
        // screen.
        const std::string path = screen_check::pathOf(*face->widget(section));
        bool shown = false;
        // Scrolls down in steps of 5 percent until the title lies between 200 and 900 points of
        // the 1136 high screen. A section outside the window can't be measured, and the assertion
        // after the loop stops the test if the title never gets there.
        for (float percent = 0; percent <= 100 && !shown; percent += 5) {
            scroll->jumpToPercentVertical(percent);
            const float at = title->convertToWorldSpace({0, 0}).y;
            shown = at > 200 && at < 900;
        }
        ASSERT_TRUE(shown);
        // rfind(path, 0) is 0 only when the node's path starts with the section's. Faults found
        // elsewhere on the screen are passed over here.
        for (const screen_check::Fault& f : contrast.check(scene, face))
            EXPECT_NE(f.node.rfind(path, 0), 0u) << f.node << ": " << f.detail;
    }
}

TEST_F(CardFaceTest, BondsLightOnlyOnStageWithTheirPartners)
{
    // Design 2 has bonds 6 and 7: two rows, the bond section shrinks by 228.
    auto face = open(faceGeneral(601, 2, 4, 0));
    auto rows = child(face->widget(5000), 500);
    EXPECT_TRUE(child(rows, 502)->isVisible());
    EXPECT_FALSE(child(rows, 503)->isVisible());
    // Bond 1 of design 1 asks for design 3 beside it.
    const json one = faceGeneral(1, 1, 4, 0), three = faceGeneral(3, 3, 4, 0);
    // Being on stage isn't enough for the partner alone: design 3 without general 1 leaves the
    // bond dark, and so does general 1 without design 3 further down. Only both together light it.
    ZUVO_CardArray = json::array({three});
    EXPECT_FALSE(ZUVOLegacyBondActive(1, 1)) << "off stage nothing is lit";
    ZUVO_CardArray = json::array({one, three});
    EXPECT_TRUE(ZUVOLegacyBondActive(1, 1));
    EXPECT_FALSE(ZUVOLegacyBondActive(1, 99999)) << "a bond the table lacks";
    ZUVO_CardArray = json::array({one});
    EXPECT_FALSE(ZUVOLegacyBondActive(1, 1));
}

TEST_F(CardFaceTest, OneKeyWearPicksByScoreLevelAndOwner)
{
    // The role's level 20 sets the limit for pieces at 30, which is what makes levels 34 and 35
    // fall on different sides.
    User::getInstance().ulv = 20;
    // The pieces that must be passed over get a pstr of 999 in three of the cases. They would win
    // on score, so each filter shows up as a wrong pick if it stops working.
    own({samplePiece(1, 1101, 0, {{"lv", 34}}), samplePiece(2, 1101, 0, {{"lv", 35}, {"pstr", "7|999"}}),
         samplePiece(3, 1201, 0, {{"pstr", "7|999"}}), samplePiece(4, 5001, 0), samplePiece(5, 5001, 0),
         samplePiece(6, 7001, 1, {{"pstr", "7|999"}}), samplePiece(7, 7001, 777)});
    // The arguments are the general's id and his job. Job 1 is what rules out the weapon 1201.
    const json picks = ZUVOLegacyFacePicks(501, 1);
    std::vector<std::string> eids;
    for (const auto& p : picks)
        eids.push_back(ZUVORecordText(p, "eid"));
    // Level 34 counts as 30 (within 30), 35 does not; job 2's weapon is passed;
    // equal breastplates: the earlier; the role's and another general's leggings never.
    EXPECT_EQ(eids, (std::vector<std::string>{"1", "4"}));

    auto face = open(faceGeneral(501, 1, 4, 0));
    // General 501 stands second both on the stage and in the roster, which gives the index 2
    // expected below, counted from 1.
    User::getInstance().stagepartner = "9,501";
    ZUVO_Generals = json::array({faceGeneral(9, 3, 4, 0), faceGeneral(501, 1, 4, 0)});
    // The listener has to be in place before the wear. The reference stays good while other events
    // are recorded, because a std::map doesn't move its elements when it grows.
    auto& infos = record(ZUVOEvent::refreshGeneralInfor);
    server.setRule("setPartnerEquip", ScriptedReply::withJson(ok(json::array({1}))));
    face->oneKeyWear();
    ASSERT_TRUE(waitSent("setPartnerEquip", 1));
    // Each pick is sent as the piece's eid, a dash and its place: piece 1 goes to place 1 and
    // piece 4, a breastplate, to place 5.
    EXPECT_EQ(sent("setPartnerEquip").back(), "[501,\"1-1\",\"4-5\"]");
    ASSERT_TRUE(waitSent("getPartnerdetailbyid", 2)) << "reloaded";
    // The owner is written into the client's own list too. Without that the next press would pick
    // the same pieces again and send a second request.
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Equipment[0], "euser", Whole::Truncate), 501);
    ASSERT_EQ(infos.size(), 2u) << "once after the wear, once after the reload";
    EXPECT_EQ(infos[0]["index"], 2);
    EXPECT_EQ(infos[0]["genID"], 501);
    EXPECT_EQ(infos[0]["generalTable"], ZUVO_Generals[1]);

    // Every pick worn: refused without a request, twice alike.
    face->oneKeyWear();
    face->oneKeyWear();
    EXPECT_EQ(lastPrompt(), L("IDL7008"));
    EXPECT_EQ(sent("setPartnerEquip").size(), 1u);
    // Owning no pieces at all gets a prompt of its own, apart from the one for having nothing
    // better to wear.
    own({});
    face->oneKeyWear();
    EXPECT_EQ(lastPrompt(), L("ID100351"));
}

TEST_F(CardFaceTest, LockFlipsAndClosingReportsOnlyAChange)
{
    auto face = open(faceGeneral(501, 1, 4, 0));
    listen({ZUVOEvent::refreshWujiangListView});
    // This face closes without a change while the other is still open. No event may come of it, or
    // the list would be redrawn after each mere look at a card.
    auto calm = open(faceGeneral(502, 1, 4, 0));
    calm->close();
    EXPECT_TRUE(events.empty());
    server.setRule("setPartnerLock", ScriptedReply::withJson(ok(json::array({1}))));
    face->toggleLock();
    ASSERT_TRUE(waitSent("setPartnerLock", 1));
    // The second figure is the state asked for and not the present one: 1 locks, 0 unlocks.
    EXPECT_EQ(sent("setPartnerLock").back(), "[501,1]");
    EXPECT_FALSE(face->widget(2401)->isBright());
    EXPECT_EQ(face->shown()["islock"], 1);
    face->toggleLock();
    ASSERT_TRUE(waitSent("setPartnerLock", 2));
    EXPECT_EQ(sent("setPartnerLock").back(), "[501,0]");
    // Two flips bring the lock back to where it began, yet closing still reports. What counts is
    // that a change was made, not how the lock differs at the end, and two changes give one event.
    face->close();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(face->parent());
}

TEST_F(CardFaceTest, DismissalRefusalsTextAndRewards)
{
    struct Case {
        json extra;
        std::string stage, garrison, prompt;
    };
    // One case for each reason: locked, on the stage, in a garrison. The other two reasons are
    // absent in each case, so the prompt can come only from the one under test.
    const Case refusals[] = {{{{"islock", 1}}, "", "", "ID3190"}, {{}, "7,501", "", "ID3192"}, {{}, "", "501", "ID8085"}};
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.prompt);
        User::getInstance().stagepartner = c.stage;
        garrison(c.garrison);
        auto face = open(faceGeneral(501, 1, 3, 0, c.extra));
        const size_t dialogs = toolRoot->dialogs.size();
        face->dismiss();
        EXPECT_EQ(lastPrompt(), L(c.prompt.c_str()));
        EXPECT_EQ(toolRoot->dialogs.size(), dialogs);
        face->removeFromParent();
    }
    User::getInstance().stagepartner = "";
    garrison("");
    auto zero = open(faceGeneral(502, 1, 0, 0));
    zero->dismiss();
    // Rarity 0 gives nothing back, so the text ends after the question and its line break. Rarity
    // 3 adds a line with the two amounts, 1 and 10.
    EXPECT_EQ(toolRoot->dialogs.back().params.describe, L("ID3199") + "\n");
    auto face = open(faceGeneral(501, 1, 3, 0));
    face->dismiss();
    EXPECT_EQ(toolRoot->dialogs.back().params.describe, L("ID3199") + "\n1" + L("ID3204") + "   10" + L("ID3205") + "\n");
    EXPECT_EQ(toolRoot->dialogs.back().params.titleImage, "分解统计");

    ZUVO_Generals = json::array({faceGeneral(501, 1, 3, 0), faceGeneral(502, 1, 0, 0)});
    // Emptied first, so the count of 10 checked below comes wholly from the reply, which lists its
    // rewards as pairs of item and amount.
    ZUVO_Item = json::array();
    listen({ZUVOEvent::refreshWujiangListView});
    server.setRule("resolvepartner", ScriptedReply::withJson(ok(json::array({1, json::array({json::array({18003, 10})})}))));
    // The dialog of the rarity 0 general is still in the list, so the last one has to be
    // confirmed, not the first.
    toolRoot->confirm(toolRoot->dialogs.size() - 1);
    ASSERT_TRUE(waitSent("resolvepartner", 1));
    EXPECT_EQ(sent("resolvepartner").back(), "[501]");
    EXPECT_EQ(ZUVOItemCount(18003), 10);
    // Only general 502 is left in the roster. The face closes with the dismissal, as the general
    // it shows is gone.
    EXPECT_EQ(ZUVO_Generals.size(), 1u);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(face->parent());
    EXPECT_EQ(lastPrompt(), L("ID3162"));
}

TEST_F(CardFaceTest, DesignRecordShowsWithoutEquipmentOrActions)
{
    auto face = GeneralsFace::create();
    toolRoot->addChild(face, 11);
    // The record is handed over directly and no request is sent. It has no partner id, which the
    // actions hidden below would need.
    face->showGeneralsSoul({{"pid", 2}, {"picindex", "10002"}, {"mainp", 2}, {"rare", 4}, {"quality", 1},
                            {"starlv", 2}, {"islock", 0}, {"ppppp", json::array({{{"zhanli", 5}}})}});
    EXPECT_FALSE(face->widget(3000)->isVisible());
    for (int tag : {1002, 1003, 1004, 2401, 2600})
        EXPECT_FALSE(face->widget(tag)->isVisible()) << tag;
    EXPECT_TRUE(face->widget(1005)->isVisible());
    EXPECT_EQ(textOf(face->widget(2512)), "5");
    dispatch(ZUVOEvent::GeneralsFace);
    // Gives a wrongly sent request time to reach the server. Checking at once could pass before it
    // had arrived.
    pumpFor(0.1);
    EXPECT_TRUE(sent("getPartnerdetailbyid").empty()) << "a design record has nothing to reload";
}

TEST_F(CardFaceTest, RepliesThatFailChangeNothing)
{
    User::getInstance().ulv = 40;
    auto face = open(faceGeneral(501, 1, 3, 0));
    // A copy of what the face shows, compared after every round. The same face is used throughout,
    // so it must also survive every refused dismissal.
    const json shown = face->shown();
    for (const char* func : {"getPartnerdetailbyid", "setPartnerLock", "setPartnerEquip", "resolvepartner"})
        for (const auto& reply : damagedReplies()) {
            // Dismissal is not in this list, because its reply must also bring the rewards. A bare
            // grant without them counts as damaged there.
            if (granted(reply) && (std::string(func) == "setPartnerLock" || std::string(func) == "setPartnerEquip"))
                continue; // a granted change reads nothing more
            SCOPED_TRACE(std::string(func) + " " + reply.dump());
            // A new unworn piece for each round gives the one-key wear something to send, and its
            // owner of 0 shows afterwards whether a refused wear was written down.
            own({samplePiece(1, 1101, 0)});
            server.setRule(func, ScriptedReply::withJson(reply));
            const size_t n = sent(func).size(), prompts = toolRoot->prompts.size();
            errors.clear();
            const std::string f = func;
            if (f == "getPartnerdetailbyid")
                face->setid(501);
            else if (f == "setPartnerLock")
                face->toggleLock();
            else if (f == "setPartnerEquip")
                face->oneKeyWear();
            else {
                // The dismissal is sent only after its dialog is confirmed. Rounds add up dialogs,
                // so the newest is the one to answer.
                face->dismiss();
                toolRoot->confirm(toolRoot->dialogs.size() - 1);
            }
            ASSERT_TRUE(waitSent(func, n + 1));
            EXPECT_EQ(face->shown(), shown);
            EXPECT_TRUE(face->parent());
            EXPECT_EQ(ZUVORecordWhole(ZUVO_Equipment[0], "euser", Whole::Truncate), 0);
            EXPECT_TRUE(toolRoot->prompts.size() > prompts || !errors.empty()) << "a message";
        }
}

// A row missing from the tables is met with empty widgets and no error, unlike a damaged reply,
// which must give a message.
TEST_F(CardFaceTest, IdsTheTablesLackLeaveEmptyRows)
{
    // A design id without a cfg_partner row: no skills, no bonds, no introduction.
    auto face = open(faceGeneral(701, 999, 4, 4, {{"picindex", "10999"}}));
    auto skills = child(face->widget(4000), 500), bonds = child(face->widget(5000), 500);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(child(skills, 500 + i)->isVisible()) << i;
        EXPECT_FALSE(child(bonds, 500 + i)->isVisible()) << i;
    }
    EXPECT_EQ(textOf(face->widget(6001)), "");
    EXPECT_TRUE(errors.empty());
    // The panel is read without being added to the scene: its figures are filled in by create().
    auto up = NewGeneralsUp::create(faceGeneral(701, 999, 4, 1, {{"picindex", "10999"}}));
    EXPECT_EQ(textOf(up->widget(1201)), "0") << "no costs to read";
    EXPECT_TRUE(errors.empty());
}

// ---- quality-up ----

class QualityUpTest : public CardFaceTest {
protected:
    // Placed at 20, above the card face at 11, as the panel covers the face it was opened from.
    engine::Ptr<NewGeneralsUp> openUp(const json& general)
    {
        auto panel = NewGeneralsUp::create(general);
        toolRoot->addChild(panel, 20);
        return panel;
    }
    // Reads four neighbouring tags, one for each attribute in order. 2301 starts the present
    // values and 2501 those of the next quality.
    std::vector<std::string> values(const engine::Ptr<NewGeneralsUp>& p, int from) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < 4; ++i)
            out.push_back(textOf(p->widget(from + i)));
        return out;
    }
    // Replaces the whole bag by one stack, so an earlier count can't linger. Id and count are
    // stored as text.
    static void holdStones(int item, int count)
    {
        ZUVO_Item = json::array({json{{"uid", "0"}, {"itemid", std::to_string(item)}, {"count", std::to_string(count)}}});
    }
};

// The top view comes at quality 4 and also at rarity 0, which has no steps to take. Training is
// added as oldep - upep on top of the quality's attributes: 17 + 5 - 4 = 18 for the first one. At
// quality 0 there are none to add to, and the oldep values stand alone.
TEST_F(QualityUpTest, ViewsByQualityAndRarity)
{
    // Design 1: incAttr4 "1|17,2|9,3|9,4|15"; oldep minus upep adds 1, 0, 0, 2.
    const json trained = {{"oldep", "1|5,2|1,3|1,4|5"}, {"upep", "1|4,2|1,3|1,4|3"}};
    struct Case {
        int rare, quality;
        bool top;
        std::vector<std::string> current;
    };
    const Case cases[] = {
        {4, 4, true, {"18", "9", "9", "17"}}, // incAttr4 + oldep - upep
        {0, 0, true, {"5", "1", "1", "5"}},   // rarity 0: the oldep values
        {4, 3, false, {"14", "6", "6", "13"}}, // incAttr3 + oldep - upep, next incAttr4
        {4, 0, false, {"5", "1", "1", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rare) + "/" + std::to_string(c.quality));
        auto p = openUp(faceGeneral(501, 1, c.rare, c.quality, trained));
        EXPECT_EQ(p->topView(), c.top);
        EXPECT_EQ(values(p, 2301), c.current);
        EXPECT_EQ(p->widget(1201)->isVisible(), !c.top);
        if (c.rare == 4 && c.quality == 3) {
            // The next quality's column is plain incAttr4. The trained difference of 1 and 2
            // appears in the present values only.
            EXPECT_EQ(values(p, 2501), (std::vector<std::string>{"17", "9", "9", "15"}));
            EXPECT_EQ(textOf(p->widget(1201)), "50000");
            EXPECT_EQ(textOf(p->widget(1203)), "200");
            EXPECT_TRUE(p->widget(2602)->isVisible()) << "quality 4 opens pSkill4";
        }
        p->removeFromParent();
    }
    auto bare = openUp(faceGeneral(501, 1, 0, 0, {{"oldep", ""}, {"upep", "1|4,2|1,3|1,4|3"}}));
    EXPECT_EQ(values(bare, 2301), (std::vector<std::string>{"4", "1", "1", "3"})) << "without oldep, upep";
    EXPECT_FALSE(bare->widget(666)->isVisible());
    // In the top view the same button only closes the panel, so no request may go out.
    bare->step();
    EXPECT_FALSE(bare->parent()) << "the confirm button closes";
    EXPECT_TRUE(sent("upqualitypartner").empty());
}

TEST_F(QualityUpTest, CoinsBeforeStonesAndEqualFiguresPass)
{
    auto p = openUp(faceGeneral(501, 1, 4, 3));
    // One coin short, and short of stones as well, so the test shows which is looked at first.
    // Only the coin dialog may appear.
    User::getInstance().ucoin = 49999;
    holdStones(18004, 10);
    const size_t dialogs = toolRoot->dialogs.size();
    p->step();
    EXPECT_GT(toolRoot->dialogs.size(), dialogs) << "only the coin dialog";
    EXPECT_TRUE(toolRoot->prompts.empty() || lastPrompt() != L("IDL7006"));
    // Exactly the price is enough. The coin check passes now and the shortage of stones, 10 of
    // 200, comes to light. The 200 held further down are just enough in the same way.
    User::getInstance().ucoin = 50000;
    // A plain node under the tag 88888 takes the place of the card face, since only its staying in
    // the scene matters here.
    auto face = engine::Node::create();
    toolRoot->addChild(face, 11, 88888);
    p->step();
    EXPECT_EQ(lastPrompt(), L("IDL7006"));
    EXPECT_TRUE(face->parent()) << "a stone shortage leaves the card face open";
    EXPECT_TRUE(sent("upqualitypartner").empty());
    holdStones(18004, 200);
    server.setRule("upqualitypartner", ScriptedReply::withJson(ok(json::array({1, json::array({faceGeneral(501, 1, 4, 4)})}))));
    p->step();
    ASSERT_TRUE(waitSent("upqualitypartner", 1));
    EXPECT_EQ(sent("upqualitypartner").back(), "[501]");
}

// The reply alone changes nothing on show. Costs and the new quality are applied when the
// animation ends, and the costs must be those of the quality left behind: 500 - 100 = 400 stones,
// where the new quality's need of 200 would leave 300.
TEST_F(QualityUpTest, StepCompletesOnTheClockWithTheOldCosts)
{
    User::getInstance().ucoin = 100000;
    holdStones(18004, 500);
    listen({ZUVOEvent::GeneralsFace});
    auto p = openUp(faceGeneral(501, 1, 4, 2));
    // From quality 2: 50000 coins (rarity 4) and 100 stones (entry 3).
    server.setRule("upqualitypartner", ScriptedReply::withJson(ok(json::array({1, json::array({faceGeneral(501, 1, 4, 3)})}))));
    p->step();
    // Frames only until the reply: each frame moves the clock on.
    ASSERT_TRUE(pumpUntil([&] { return !sent("upqualitypartner").empty() && !toolRoot->loading; }));
    auto& director = engine::Director::instance();
    // Half a second, short of the end at 28/24. The next frame brings the total to 32/24, which is
    // past it.
    director.stepFrame(12.0 / 24);
    EXPECT_EQ(User::getInstance().ucoin, 100000) << "not before 28/24 s";
    EXPECT_TRUE(genRoot->swallowed) << "no touch while the step shows";
    director.stepFrame(20.0 / 24);
    EXPECT_FALSE(genRoot->swallowed);
    EXPECT_EQ(User::getInstance().ucoin, 50000);
    EXPECT_EQ(ZUVOItemCount(18004), 400);
    EXPECT_EQ(ZUVORecordWhole(p->general(), "quality", Whole::Truncate), 3);
    EXPECT_EQ(textOf(p->widget(1204)), "400") << "the new count shows";
    EXPECT_EQ(textOf(p->widget(1203)), "200") << "the next step's need";

    server.setRule("upqualitypartner", ScriptedReply::withJson(ok(json::array({1, json::array({faceGeneral(501, 1, 4, 4)})}))));
    User::getInstance().ucoin = 60000;
    p->step();
    ASSERT_TRUE(waitSent("upqualitypartner", 2));
    director.stepFrame(30.0 / 24);
    EXPECT_TRUE(p->topView());
    // The steps hold their event back until the panel closes, so the card face reloads once and
    // not after every step.
    EXPECT_TRUE(events.empty());
    p->close();
    EXPECT_EQ(events.size(), 1u) << "one event after two steps";

    auto calm = openUp(faceGeneral(502, 1, 4, 2));
    calm->close();
    // Still one: a panel closed without a step sends nothing.
    EXPECT_EQ(events.size(), 1u);

    // Taken away mid-step: the touches come back.
    auto gone = openUp(faceGeneral(503, 1, 4, 2));
    User::getInstance().ucoin = 100000;
    gone->step();
    // This is the third request of the test. 200 stones are left after the second step, enough for
    // the 100 that quality 2 asks for.
    ASSERT_TRUE(pumpUntil([&] { return sent("upqualitypartner").size() == 3 && !toolRoot->loading; }));
    ASSERT_TRUE(genRoot->swallowed);
    // The panel is removed before its animation can end, so the release has to come from the
    // removal itself. Otherwise the screen would stay deaf to touches.
    gone->removeFromParent();
    EXPECT_FALSE(genRoot->swallowed);
}

TEST_F(QualityUpTest, RefusedStepsTakeNothing)
{
    User::getInstance().ucoin = 100000;
    holdStones(18004, 500);
    auto p = openUp(faceGeneral(501, 1, 4, 2));
    for (const auto& reply : damagedReplies()) {
        SCOPED_TRACE(reply.dump());
        server.setRule("upqualitypartner", ScriptedReply::withJson(reply));
        const size_t n = sent("upqualitypartner").size(), prompts = toolRoot->prompts.size();
        errors.clear();
        p->step();
        ASSERT_TRUE(waitSent("upqualitypartner", n + 1));
        // Two seconds are well past the 28/24 of the animation. If a refused step had started it
        // all the same, its costs would have been taken by now.
        engine::Director::instance().stepFrame(2);
        EXPECT_EQ(User::getInstance().ucoin, 100000);
        EXPECT_EQ(ZUVOItemCount(18004), 500);
        EXPECT_EQ(ZUVORecordWhole(p->general(), "quality", Whole::Truncate), 2);
        EXPECT_TRUE(toolRoot->prompts.size() > prompts || !errors.empty());
    }
}

} // namespace

namespace {

// The six action buttons of the older generals screen draw their pictures
// at the size of their boxes, so that no picture runs onto its neighbour.
TEST_F(LegacyGenTest, ActionButtonsDrawApart)
{
    auto layout = ui::loadLayout("GeneralUI_7.json");
    ASSERT_TRUE(layout);
    toolRoot->addChild(layout);
    // World rectangles, since each picture is placed relative to its own button.
    std::vector<engine::Rect> drawn;
    for (int64_t tag : {1001, 1002, 1003, 1004, 5013, 5014}) {
        auto button = ui::findByTag(layout, tag);
        ASSERT_TRUE(button) << tag;
        // The one picture shown: the button's visible child that is no text.
        for (const auto& c : button->children()) {
            if (!c->isVisible() || std::dynamic_pointer_cast<engine::Label>(c))
                continue;
            const auto a = c->convertToWorldSpace({0, 0});
            const auto b = c->convertToWorldSpace({c->getContentSize().width, c->getContentSize().height});
            drawn.emplace_back(a.x, a.y, b.x - a.x, b.y - a.y);
            // Takes the first fitting child only. Together with the count of six below, this makes
            // sure every button gave exactly one picture.
            break;
        }
    }
    ASSERT_EQ(drawn.size(), 6u);
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            const engine::Rect& p = drawn[i];
            const engine::Rect& q = drawn[j];
            // Two boxes are apart when one ends before the other begins on either axis. Sharing an
            // edge still counts as apart.
            const bool apart = p.maxX() <= q.minX() || q.maxX() <= p.minX() || p.maxY() <= q.minY() || q.maxY() <= p.minY();
            EXPECT_TRUE(apart) << i << " and " << j;
        }
}

} // namespace
