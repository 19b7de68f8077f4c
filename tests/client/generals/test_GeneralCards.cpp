/*
 * Drives the hero screens through their public calls and checks the node tree, the client's global
 * lists and the requests that leave. A test first fills those globals (ZUVO_Generals,
 * ZUVO_Equipment, ZUVO_Item, the stage), because the screens read them when they are built or
 * pressed. Where an answer matters, a rule is set on the local server before the action that asks
 * for it. waitSent or pumpUntil then runs the engine until the reply has been handled, and the
 * checks follow. Request counts run on through a test, so a second call is awaited as number two.
 */
#include "GeneralsTestEnv.h"
#include "Layer/Shared/DrawCardGeneralsCell.h"
#include "Layer/GeneralsLayer/GeneralDetailLayer.h"
#include "Layer/GeneralsLayer/GeneralDetailTabs.h"
#include "Layer/GeneralsLayer/GeneralsMixtureBook.h"
#include "Layer/GeneralsLayer/NewWuJiangTuJian.h"
#include "Layer/GeneralsLayer/WuJiangTuJian.h"
#include "Layer/RichText/KQRichText.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/scene/Label.h"
#include "tools/localserver/GameServer.h"
#include "Configures/DesignTables.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;
using generals_ui::child;
using generals_ui::named;


// Tries the two kinds of text node in turn. A null node fails both casts and gives "" as well, so
// a comparison with "" passes for a missing node as much as for an empty text.
std::string textOf(const engine::Ptr<engine::Node>& node)
{
    if (auto t = std::dynamic_pointer_cast<ui::Text>(node))
        return t->getString();
    if (auto l = std::dynamic_pointer_cast<engine::Label>(node))
        return l->getString();
    return "";
}

// The role starts at level 50 with 100000 coins. Tests that depend on other values overwrite them
// at their start, before the screen is built.
class GeneralCardsTest : public GeneralsServerTest {
protected:
    void SetUp() override
    {
        GeneralsServerTest::SetUp();
        User::getInstance().ulv = 50;
        User::getInstance().ucoin = 100000;
    }
    void TearDown() override
    {
        GeneralsServerTest::TearDown();
    }
    // Sets the server's rule before setid, because setid sends the read that this rule answers.
    // The wait ends when _isInit drops, so the caller gets a screen whose panels are filled. The
    // wait is checked with EXPECT because the function returns a value, and ASSERT works only in
    // void functions.
    engine::Ptr<GeneralDetailLayer> openDetail(const json& record)
    {
        server.setRule("getPartnerdetailbyid", ScriptedReply::withJson(ok(json::array({1, record}))));
        auto screen = GeneralDetailLayer::create();
        toolRoot->addChild(screen, 11);
        // sampleGeneral stores partnerid as text ("57"), so the id is read as a whole number from
        // the record; one that can't be read becomes 0.
        screen->setid(tryRecordWhole(record, "partnerid", Whole::Floor).value_or(0));
        EXPECT_TRUE(pumpUntil([&] { return !screen->_isInit; }));
        return screen;
    }
    // Finds a block of the detail list by its tag, not its position, since the list can lack a
    // block. Panel 3 must hold a list view, so call this after openDetail has waited for the first
    // read.
    static engine::Ptr<ui::Widget> section(const engine::Ptr<GeneralDetailLayer>& screen, int tag)
    {
        auto list = std::dynamic_pointer_cast<ui::ListView>(screen->panel(3));
        for (size_t i = 0; i < list->getItemCount(); ++i)
            if (list->getItem(i)->getTag() == tag)
                return list->getItem(i);
        // A null result is a valid answer: the test with unknown design 999 expects it for tag 5.
        return nullptr;
    }
    // Counts through bondTexts, which adds one entry per message even when its words are empty.
    int bondMessages() const { return static_cast<int>(bondTexts().size()); }
    // Holds the floating messages where they are, so a slow reply finds them.
    void holdBondMessages(bool hold) const
    {
        for (const auto& c : toolRoot->children())
            if (c->getName() == "bondMessage")
                hold ? c->pause() : c->resume();
    }
    // The words of each floating bond message, its runs joined.
    std::vector<std::string> bondTexts() const
    {
        // Walks two levels: the messages are direct children of the root, and their rich texts are
        // direct children of the message. A sentence may be split into several runs, so the runs
        // are joined before a test compares its start or end.
        std::vector<std::string> out;
        for (const auto& c : toolRoot->children()) {
            if (c->getName() != "bondMessage")
                continue;
            std::string words;
            for (const auto& t : c->children())
                if (auto rich = std::dynamic_pointer_cast<KQRichText>(t))
                    for (const auto& e : rich->elements())
                        words += e.content_;
            out.push_back(words);
        }
        return out;
    }

};

// The height shows how many rows were built. One skill gives 190, and a further row adds 120, so
// 550 at rarity 4 is 190 + 3 x 120, four skills. Rows are tagged from 4 upward, so a missing tag 5
// in the section means there is no second row.
TEST_F(GeneralCardsTest, DetailListGrowsWithSkillsAndBonds)
{
    auto green = openDetail(sampleGeneral(57, 1, 100, {{"rare", 1}, {"quality", 0}}));
    EXPECT_FLOAT_EQ(section(green, 4)->getContentSize().height, 190);
    EXPECT_TRUE(section(green, 4)->getChildByTag(5) == nullptr);
    // Skill 1 is locked at quality 0 and says how it opens.
    EXPECT_EQ(textOf(section(green, 4)->getChildByTag(4)->getChildByTag(5)), ZUVOGetLanguage("ID8039"));
    EXPECT_TRUE(section(green, 4)->getChildByTag(4)->getChildByTag(5)->isVisible());
    // Five bonds: 190 + 4 x 120.
    EXPECT_FLOAT_EQ(section(green, 5)->getContentSize().height, 670);
    auto orange = openDetail(sampleGeneral(58, 1, 100, {{"rare", 4}, {"quality", 2}}));
    EXPECT_FLOAT_EQ(section(orange, 4)->getContentSize().height, 550);
    EXPECT_FALSE(section(orange, 4)->getChildByTag(5)->getChildByTag(5)->isVisible());
    // Design 999 gives picindex 10999, for which no bond section is built, so the lookup returns
    // null instead of an empty block.
    auto unknown = openDetail(sampleGeneral(59, 999));
    EXPECT_EQ(section(unknown, 5), nullptr);
}

// A bond partner on the stage isn't enough: with general 21 alone there, the first row has no
// mark. Once 57 stands beside 21, row 4 gets the mark and row 5 stays without one.
TEST_F(GeneralCardsTest, BondRowsShowWhatIsActive)
{
    const json lubu = sampleGeneral(57, 1);
    ZUVO_Generals = json::array({lubu, sampleGeneral(21, 3)});
    putOnStage({sampleGeneral(21, 3)});
    auto screen = openDetail(lubu);
    EXPECT_EQ(section(screen, 5)->getChildByTag(4)->getChildByName("activeLabel"), nullptr);
    putOnStage({lubu, sampleGeneral(21, 3)});
    // putOnStage changes only the global data. Calling setid again makes the screen read the
    // record once more and rebuild its rows, which is why the next line polls for the label.
    screen->setid(57);
    ASSERT_TRUE(pumpUntil([&] { return section(screen, 5)->getChildByTag(4)->getChildByName("activeLabel") != nullptr; }));
    EXPECT_EQ(textOf(section(screen, 5)->getChildByTag(4)->getChildByName("activeLabel")), "(已激活)");
    EXPECT_EQ(section(screen, 5)->getChildByTag(5)->getChildByName("activeLabel"), nullptr);
}

TEST_F(GeneralCardsTest, ClosingTellsTheRosterOnlyAfterAChange)
{
    listen({"refreshWujiangListView", "refreshGeneralInfor"});
    std::vector<std::any> payloads;
    // A second listener beside the one from listen, which gives only the names and their order;
    // this one keeps the payloads for the checks on index and genID.
    engine::Director::instance().eventDispatcher().addCustomListener(
        "refreshGeneralInfor", [&](engine::EventCustom& e) { payloads.push_back(e.payload()); }, 1);
    const json record = sampleGeneral(57, 1);
    putOnStage({sampleGeneral(12, 3), record});
    auto screen = openDetail(record);
    screen->close();
    EXPECT_EQ(events, (std::vector<std::string>{"refreshGeneralInfor"}));
    EXPECT_FALSE(screen->parent());

    events.clear();
    payloads.clear();
    auto changed = openDetail(record);
    // Sets by hand the mark that close looks at, so the test needs no growth request to get a
    // changed screen.
    changed->_isUpdate = true;
    changed->close();
    EXPECT_EQ(events, (std::vector<std::string>{"refreshWujiangListView", "refreshGeneralInfor", "refreshGeneralInfor"}));
    ASSERT_EQ(payloads.size(), 2u);
    // The pointer form of any_cast gives null on a payload of another type, so the ASSERT reports
    // it instead of an exception ending the test.
    const json* at = std::any_cast<json>(&payloads[0]);
    ASSERT_TRUE(at);
    // The index is the place on the stage counted from 1: the stage text is "12,57", so 57 is at
    // 2.
    EXPECT_EQ((*at)["index"], 2);
    EXPECT_EQ((*at)["genID"], 57);
}

// General 58 has the same design as 57 and wears piece 9. The step from quality 1 to 2 uses up 58,
// so the roster falls from two to one, the piece loses its wearer, the 40 stones go to 0 and 50000
// coins are taken off.
TEST_F(GeneralCardsTest, QualityStepTakesDuplicatesWithTheirPiecesOff)
{
    const json self = sampleGeneral(57, 1, 100, {{"quality", 1}, {"plv", 20}});
    ZUVO_Generals = json::array({self, sampleGeneral(58, 1)});
    ZUVO_Equipment = json::array({{{"eid", 9}, {"ceid", 1101}, {"etype", 1}, {"ejob", 1}, {"euser", 58}}});
    ZUVO_Item = json::array({{{"uid", "0"}, {"itemid", "18004"}, {"count", "40"}}});
    auto screen = openDetail(self);
    const json fresh = sampleGeneral(57, 1, 180, {{"quality", 2}, {"plv", 20}});
    server.setRule("upqualitypartner", ScriptedReply::withJson(ok(json::array({1, json::array({fresh}), "58", 0, 1}))));
    // Replaces the rule openDetail left, so that a detail read after the step returns the quality
    // 2 record and can't bring the old one back.
    server.setRule("getPartnerdetailbyid", ScriptedReply::withJson(ok(json::array({1, fresh}))));
    screen->qualityTab().press();
    ASSERT_TRUE(waitSent("upqualitypartner", 1));
    // The success layer shows that the reply has been worked into the client's lists; they are
    // compared only after it is there.
    ASSERT_TRUE(pumpUntil([&] { return screen->getChildByName("JinjieSuccessLayer") != nullptr; }));
    EXPECT_EQ(ZUVO_Generals.size(), 1u);
    EXPECT_EQ(ZUVO_Equipment[0]["euser"], 0); // back in the bag
    EXPECT_EQ(ZUVOItemCount(18004), 0);
    EXPECT_EQ(toolRoot->topBar.coinChanges, (std::vector<int64_t>{-50000}));
    EXPECT_EQ(ZUVO_Generals[0]["quality"], 2);
}

// Coins (10), level (1) and stones all fall short here. The stone dialog must be the one that
// appears, with no prompt beside it and no request.
TEST_F(GeneralCardsTest, QualityChecksStonesFirst)
{
    User::getInstance().ucoin = 10;
    auto screen = openDetail(sampleGeneral(57, 1, 100, {{"quality", 1}, {"plv", 1}}));
    screen->qualityTab().press();
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    // The name comes from the design table, so the expected sentence follows the table when an
    // item is renamed.
    const std::string stone = configures::designRow("cfg_item", 18004)->text("name").value_or("");
    EXPECT_EQ(toolRoot->dialogs[0].params.describe, ZUVOFormatText(ZUVOGetLanguage("ID13003"), {stone}));
    EXPECT_TRUE(toolRoot->prompts.empty());
    // Gives a request time to reach the server; without this pause the empty list would prove
    // nothing.
    pumpFor(0.1);
    EXPECT_TRUE(sent("upqualitypartner").empty());
}

// Follows one piece from the bag to the general and back. The take-off button has to follow it:
// hidden at first, shown once the piece is worn, hidden again when it is off.
TEST_F(GeneralCardsTest, WearAndTakeOffShowTheTakeOffButton)
{
    User::getInstance().ulv = 20;
    ZUVO_Equipment = json::array({{{"eid", 9}, {"ceid", 1103}, {"etype", 1}, {"ejob", 1}, {"euser", 0}}});
    auto screen = openDetail(sampleGeneral(57, 1, 100, {{"mainp", 1}}));
    auto off = screen->panel(5)->getChildByTag(15);
    EXPECT_FALSE(off->isVisible());
    server.setRule("setPartnerEquip", ScriptedReply::withJson(ok(json::array({1, "", 0, json::array({0, json::array({sampleGeneral(57, 1)})})}))));
    screen->equipmentTab().wear(false);
    ASSERT_TRUE(waitSent("setPartnerEquip", 1));
    // The parameters are the general's id and a text that begins with the piece's eid, 9.
    EXPECT_EQ(sent("setPartnerEquip")[0], R"([57,"9-1"])");
    EXPECT_TRUE(off->isVisible());
    EXPECT_EQ(ZUVO_Equipment[0]["euser"], 57);
    // Everything fitting is worn: the tab says so and sends nothing, twice.
    screen->equipmentTab().wear(false);
    EXPECT_EQ(toolRoot->prompts.back().lines.at(0), ZUVOGetLanguage("IDL7008"));
    screen->equipmentTab().wear(false);
    EXPECT_EQ(toolRoot->prompts.back().lines.at(0), ZUVOGetLanguage("IDL7008"));
    screen->equipmentTab().wear(true);
    ASSERT_TRUE(waitSent("setPartnerEquip", 3));
    EXPECT_FALSE(off->isVisible());
    EXPECT_EQ(ZUVO_Equipment[0]["euser"], 0);
}

// Runs the same button three times: refused, granted, then as a withdrawal. The bond messages
// depend only on the local stage data and come before the request, while the stage text, the
// records and the events change only after a grant.
TEST_F(GeneralCardsTest, StageControlAnnouncesBondsAtOnceAndRebuildsTheStageAfterTheServerAgreed)
{
    // Guan Yu (12) and Cao Cao (34) on stage; Lu Bu (56) completes his bonds 1 and 3.
    const json guan = sampleGeneral(12, 3), cao = sampleGeneral(34, 10), lubu = sampleGeneral(56, 1);
    ZUVO_Generals = json::array({guan, cao, lubu});
    putOnStage({guan, cao});
    listen({"newGeneralsData", "refreshWujiangListView", "changeWujiang"});
    auto row = DrawCardGeneralsCell::create(lubu, 1, false, false, nullptr, nullptr);
    server.setRule("setPartner", ScriptedReply::withJson(ok(json::array({0, "上阵失败"}))));
    row->stageControl();
    // Checked with no engine step after stageControl, which proves that the messages don't wait
    // for the server.
    ASSERT_EQ(bondMessages(), 2); // before the request leaves
    for (const auto& words : bondTexts())
        EXPECT_TRUE(words.starts_with("吕布的羁绊") && words.ends_with("激活了")) << words;
    holdBondMessages(true);
    ASSERT_TRUE(waitSent("setPartner", 1));
    // The new general is put behind those already on stage, so the order 12, 34 is kept.
    EXPECT_EQ(sent("setPartner")[0], "[12,34,56]");
    ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
    EXPECT_EQ(bondMessages(), 2); // a refusal takes nothing back
    // Messages still on hold would never float away, and the wait for zero below would run out.
    // That wait must succeed before the next press, or old messages would be counted with the new
    // ones.
    holdBondMessages(false);
    EXPECT_EQ(User::getInstance().stagepartner, "12,34");
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(pumpUntil([&] { return bondMessages() == 0; })); // they float away by themselves

    const json fresh = sampleGeneral(56, 1, 200);
    // The reply lists 56 first on purpose. The stage must still come out as 12, 34, 56, so the
    // records are ordered by the stage text and not by the reply.
    server.setRule("setPartner", ScriptedReply::withJson(ok(json::array({1, json::array({fresh, guan, cao})}))));
    row->stageControl();
    EXPECT_EQ(bondMessages(), 2);
    ASSERT_TRUE(waitSent("setPartner", 2));
    ASSERT_TRUE(pumpUntil([&] { return !events.empty(); }));
    EXPECT_EQ(User::getInstance().stagepartner, "12,34,56");
    ASSERT_EQ(ZUVO_CardArray.size(), 3u);
    EXPECT_EQ(ZUVO_CardArray[2]["partnerid"], "56");
    // Lu Bu is third in the roster; his power going from 100 to 200 shows that the reply's records
    // replace the roster's entries too.
    EXPECT_EQ(ZUVO_Generals[2]["ppppp"][0]["zhanli"], 200);
    EXPECT_EQ(events, (std::vector<std::string>{"newGeneralsData", "refreshWujiangListView", "changeWujiang"}));

    // Withdrawing breaks the same two bonds, again before the request.
    ASSERT_TRUE(pumpUntil([&] { return bondMessages() == 0; }));
    // General 56 is on the stage now, so the same call takes him off and sends the list without
    // him.
    row->stageControl();
    ASSERT_EQ(bondMessages(), 2);
    for (const auto& words : bondTexts())
        EXPECT_TRUE(words.ends_with("消失了")) << words;
    ASSERT_TRUE(waitSent("setPartner", 3));
    EXPECT_EQ(sent("setPartner")[2], "[12,34]");
}

// Follows the guide's finger: opening the row's drop-down moves it to the stage button and
// advances one step. A granted staging then shows EQUIPMENT_LAYER and moves the finger to the
// bottom bar's campaign node.
TEST_F(GeneralCardsTest, StagingDuringGuideFourOpensTheHeroScreenAndPointsAtTheSkillTab)
{
    auto& guide = installFake<FakeGuide>();
    guide.openMainGuides = {4};
    const json guan = sampleGeneral(12, 3), lubu = sampleGeneral(56, 1);
    ZUVO_Generals = json::array({guan, lubu});
    putOnStage({guan});
    User::getInstance().ulv = 50; // three stage slots
    auto row = DrawCardGeneralsCell::create(lubu, 1, false, false, nullptr, nullptr);
    // Its drop-down opened, the finger goes to the stage button it shows.
    row->setExpanded(true);
    auto stage = named(named(row, "ImageMovePanel"), "ButtonShangzhen");
    // isVisibleInTree also covers the parents, so a button inside a drop-down that stayed closed
    // would fail here.
    ASSERT_TRUE(stage && stage->isVisibleInTree());
    EXPECT_EQ(guide.touchTarget, stage.get());
    EXPECT_EQ(guide.nextSteps, 1);
    server.setRule("setPartner", ScriptedReply::withJson(ok(json::array({1, json::array({guan, lubu})}))));
    row->stageControl();
    // waitSent returns after loading has ended and 0.05 s more, so the effects of the reply can be
    // checked straight away.
    ASSERT_TRUE(waitSent("setPartner", 1));
    EXPECT_EQ(toolRoot->shown, ZUVO_MAINLAYER::EQUIPMENT_LAYER);
    EXPECT_EQ(guide.touchTarget, toolRoot->bottomBar.campaign.get());
}

// Builds rows for a general who is free, one in the garrison and one on stage. Of the three only
// the free one gets the bond hint: Guan Yu alone on stage lets him complete one bond, hence +1.
TEST_F(GeneralCardsTest, RowMarksAndHints)
{
    User::getInstance().ulv = 50;
    const json guan = sampleGeneral(12, 3);
    putOnStage({guan});
    garrison("34");
    // islock is the text "0" here, not the number, so the row has to read it by value; a test for
    // mere presence would take it as locked.
    auto lubu = DrawCardGeneralsCell::create(sampleGeneral(56, 1, 100, {{"starlv", 6}, {"quality", 0}, {"islock", "0"}}), 2,
                                              false, false, nullptr, nullptr);
    auto ctrl = named(lubu, "PanelCtrl");
    EXPECT_EQ(textOf(child(child(ctrl, 7), 3)), " 可激活羁绊+1");
    EXPECT_FALSE(child(ctrl, 4)->isVisible());
    EXPECT_FALSE(child(ctrl, 3)->isVisible());
    EXPECT_FALSE(child(ctrl, 666)->isVisible());
    // Id 34 stands in the garrison text. The design is Lu Bu's again and the stage is the same,
    // yet this row shows no hint.
    auto kept = DrawCardGeneralsCell::create(sampleGeneral(34, 1), 1, true, false, nullptr, nullptr);
    EXPECT_TRUE(kept->_isTunTian);
    EXPECT_EQ(textOf(child(child(named(kept, "PanelCtrl"), 7), 3)), "");
    EXPECT_FALSE(child(named(kept, "PanelCtrl"), 11)->isVisible());
    auto staged = DrawCardGeneralsCell::create(guan, 1, false, false, nullptr, nullptr);
    EXPECT_EQ(textOf(child(child(named(staged, "PanelCtrl"), 7), 3)), "");
    // Expanded, then refilled by the list: collapsed again.
    std::vector<std::pair<int, bool>> resized;
    // A second init on a row in use, this time with a resize callback. Opening it makes the row
    // 214 high and reports its own index, 2.
    lubu->init(sampleGeneral(56, 1), 2, false, false, nullptr, [&](int i, bool e) { resized.push_back({i, e}); });
    lubu->setExpanded(true);
    EXPECT_FLOAT_EQ(lubu->cellSize.height, 214);
    EXPECT_EQ(resized, (std::vector<std::pair<int, bool>>{{2, true}}));
    // The list reuses row objects, so init must undo an open drop-down: the height returns from
    // 214 to 156 and drop is empty.
    lubu->init(sampleGeneral(56, 1), 3, false, false, nullptr, nullptr);
    EXPECT_FLOAT_EQ(lubu->cellSize.height, 156);
    EXPECT_FALSE(lubu->drop);
}

// Section heights are 56 plus 120 per row: four skills give 536, five bonds 656, one skill 176 and
// none 56. Changing the row height moves these numbers and the row positions together.
TEST_F(GeneralCardsTest, InfoCardSections)
{
    User::getInstance().ulv = 30;
    auto card = NewWuJiangTuJian::create(ZUVOGetPartnerInfoByIdAndRare(1, 4));
    EXPECT_FLOAT_EQ(card->sectionHeight(3), 536);
    EXPECT_FLOAT_EQ(card->sectionHeight(4), 656);
    auto list = std::dynamic_pointer_cast<ui::ListView>(child(card, 2000));
    ASSERT_TRUE(list);
    // With the spacer at index 0, getItem(1) is the picture, 2 the attributes, 3 the skills and 4
    // the bonds; the lookups below rely on this order.
    EXPECT_EQ(list->getItemCount(), 6u); // spacer and five sections
    auto attrs = list->getItem(2);
    EXPECT_EQ(textOf(attrs->getChildByName("attr1")), ZUVOGetLanguage("ID9008") + "44");
    EXPECT_EQ(textOf(attrs->getChildByName("attr4")), ZUVOGetLanguage("ID9011") + "33");
    EXPECT_EQ(textOf(attrs->getChildByName("growth2")), ZUVOGetLanguage("ID9013") + "1");
    auto picture = list->getItem(1)->getChildByName("face")->getChildByName("inner")->getChildByName("picture");
    EXPECT_FLOAT_EQ(picture->getPositionX(), 315.5f);
    EXPECT_FLOAT_EQ(picture->getPositionY(), 98.5f);
    auto skill = list->getItem(3)->getChildByName("row1");
    EXPECT_NE(textOf(skill->getChildByName("name")).find(ZUVOGetLanguage("ID8039")), std::string::npos);
    // The card's texts are all of its ink, the description's plain words too.
    auto tips = std::dynamic_pointer_cast<KQRichText>(skill->getChildByName("text"));
    ASSERT_TRUE(tips && !tips->elements().empty());
    EXPECT_EQ(tips->elements().front().color_, (engine::Color3B{79, 49, 9}));

    // General 2 has two bonds: rows at 200 and 80.
    auto two = NewWuJiangTuJian::create(ZUVOGetPartnerInfoByIdAndRare(2, 1));
    EXPECT_FLOAT_EQ(two->sectionHeight(3), 176);
    auto bonds = std::dynamic_pointer_cast<ui::ListView>(child(two, 2000))->getItem(4);
    EXPECT_FLOAT_EQ(bonds->getChildByName("row1")->getPositionY(), 200);
    EXPECT_FLOAT_EQ(bonds->getChildByName("row2")->getPositionY(), 80);

    // Rarity 0 leaves the skill section without rows and hides the rarity text, but the card is
    // still built.
    auto none = NewWuJiangTuJian::create(ZUVOGetPartnerInfoByIdAndRare(3, 0));
    auto noneList = std::dynamic_pointer_cast<ui::ListView>(child(none, 2000));
    EXPECT_FLOAT_EQ(none->sectionHeight(3), 56);
    EXPECT_EQ(noneList->getItem(3)->getChildByName("row1"), nullptr);
    EXPECT_FALSE(noneList->getItem(1)->getChildByName("face")->getChildByName("inner")->getChildByName("rareText")->isVisible());
}

// Two of the three records share design 1, so the owned count is 2: designs are counted, not
// cards. The expected total is the row count of cfg_partner, so it follows the table.
TEST_F(GeneralCardsTest, CatalogueCountsOwnedGeneralsOnce)
{
    ZUVO_Generals = json::array({sampleGeneral(1, 1), sampleGeneral(2, 1), sampleGeneral(3, 58)});
    auto catalogue = WuJiangTuJian::create();
    toolRoot->addChild(catalogue, 10);
    const int all = static_cast<int>(configures::designTable("cfg_partner").rowCount());
    EXPECT_EQ(catalogue->listed(), all);
    EXPECT_EQ(catalogue->owned(), 2);
    auto list = std::dynamic_pointer_cast<ui::ListView>(named(catalogue, "ListView_42"));
    int headings = 0;
    for (size_t i = 0; i < list->getItemCount(); ++i)
        headings += list->getItem(i)->getName().rfind("country", 0) == 0;
    EXPECT_EQ(headings, 4);
    // General 58 (country 4) is hidden: its head is the blank one and a tap only says so.
    catalogue->selectTab(4);
    // tap touches the head's place on the screen, so the item holding general 58 is scrolled into
    // view first.
    for (size_t i = 0; i < list->getItemCount(); ++i)
        if (named(list->getItem(i), "general58"))
            list->jumpToItem(i);
    auto hidden = named(catalogue, "general58");
    ASSERT_TRUE(hidden);
    auto head = std::dynamic_pointer_cast<ui::ImageView>(named(hidden, "head"));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->getFile(), "role_head_999.png");
    tap(head);
    ASSERT_FALSE(toolRoot->prompts.empty());
    EXPECT_EQ(toolRoot->prompts.back().lines.at(0), ZUVOGetLanguage("ID11003"));
    // The tab filters both numbers: fewer generals are listed, and neither owned design belongs to
    // this country.
    catalogue->selectTab(1);
    EXPECT_LT(catalogue->listed(), all);
    EXPECT_EQ(catalogue->owned(), 0);
}

// The choice numbers are 300 above the book they make: 804 sends 504 and 805 sends 505, followed
// by the amount.
TEST_F(GeneralCardsTest, MixtureShowsItsCostsAndSendsTheBookMade)
{
    ZUVO_Item = json::array({{{"uid", "0"}, {"itemid", "503"}, {"count", "3"}}, {{"uid", "0"}, {"itemid", "606"}, {"count", "9"}}});
    auto popup = GeneralsMixtureBook::create();
    toolRoot->addChild(popup);
    // Looks the panel up in two steps, so a missing root makes the ASSERT below fail instead of
    // crashing on a null node.
    auto panel = popup->getChildByName("GeneralUI_10") ? popup->getChildByName("GeneralUI_10")->getChildByTag(1000) : nullptr;
    ASSERT_TRUE(panel);
    EXPECT_EQ(textOf(named(panel, "label_num")), "/1");
    EXPECT_EQ(textOf(child(panel, 7025)), "/2");
    popup->select(804);
    EXPECT_EQ(textOf(named(panel, "label_num")), "/10");
    auto held606 = std::dynamic_pointer_cast<ui::Text>(child(panel, 7014));
    auto heldBooks = std::dynamic_pointer_cast<ui::Text>(child(panel, 7015));
    // Nine of item 606 against the 10 asked for turns the number red (255), while the books held
    // are enough and keep the dark ink (79).
    EXPECT_EQ(held606->getTextColor().r, 255);
    EXPECT_EQ(heldBooks->getTextColor().r, 79);
    popup->compose(1);
    ASSERT_TRUE(waitSent("compositionadvanceBook", 1));
    EXPECT_EQ(sent("compositionadvanceBook")[0], "[504,1]");
    popup->select(805);
    popup->compose(10);
    ASSERT_TRUE(waitSent("compositionadvanceBook", 2));
    EXPECT_EQ(sent("compositionadvanceBook")[1], "[505,10]");
    EXPECT_EQ(textOf(named(panel, "label_num")), "/20");
}

} // namespace
