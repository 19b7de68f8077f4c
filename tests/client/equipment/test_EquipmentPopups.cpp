// The equipment popups: the detail popup's buttons, unequip and sale, the
// list row's height and wear, the choose list's progressive build, the
// source guide's rows and the bonds popup.
#include "HeroTestEnv.h"

#include "Layer/Shared/EquipmentCell.h"
#include "Layer/EquipmentLayer/EquipmentChoose.h"
#include "Layer/EquipmentLayer/EquipmentDetails.h"
#include "Layer/EquipmentLayer/EquipmentGuide.h"
#include "Layer/EquipmentLayer/JiBanXinxi.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "ui/Find.h"
#include "ui/check/ScreenContrast.h"
#include "ui/Text.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// Drives the equipment popups and list rows against a scripted server and reads the result back
// from widgets, requests and shared records. A test usually fills the bag with own(), sets a reply
// with setRule, calls the popup's action directly, waits for the request and then compares
// ZUVO_Equipment, Role, User and the prompts. These are globals, so loops over several cases
// rebuild the records they compare and clear old requests and prompts before each action. Tests
// that write ZUVO_Equipment directly call ZUVOClassify before opening a popup.
class EquipmentPopupsTest : public HeroServerTest {
protected:
    // The icon takes its slot from the record's own etype, so a helmet opens from a helmet slot.
    // isOther 1 is the viewer's own piece, 0 another player's. Removing the popup leaves its icon
    // on toolRoot.
    engine::Ptr<EquipmentDetails> details(const json& piece, int isOther = 1)
    {
        auto icon = EquipmentSprite::create(1, isOther, ZUVORecordWhole<int>(piece, "etype", Whole::Truncate), piece);
        toolRoot->addChild(icon);
        auto popup = EquipmentDetails::create(icon);
        toolRoot->addChild(popup, 12);
        return popup;
    }
    // A missing widget counts as not shown, so an expected false cannot tell a hidden button from
    // an absent one.
    static bool shown(const engine::Ptr<EquipmentDetails>& popup, const char* name)
    {
        auto w = zuvo_ui::named(popup->panel1(), name);
        return w && w->isVisible();
    }
    // A row's plate (its layout's background picture) covers the row and no more,
    // so it never runs under the row above or below.
    static void expectPlateFills(const engine::Ptr<engine::Node>& row)
    {
        // The plate is found by its z order, one above kBackgroundZ; if several children share
        // that order, the last one is measured.
        engine::Ptr<engine::Node> plate;
        for (const auto& node : row->children())
            if (node->getLocalZOrder() == ui::Widget::kBackgroundZ + 1)
                plate = node;
        // A failed ASSERT leaves only this helper; the calling test runs on with its remaining
        // checks.
        ASSERT_TRUE(plate);
        // The box is in the row's own coordinates, so y 0 is the row's foot and the height
        // compares directly with the content size.
        const engine::Rect drawn = plate->boundingBox();
        EXPECT_NEAR(drawn.origin.y, 0, 0.5);
        EXPECT_NEAR(drawn.size.height, row->getContentSize().height, 0.5);
    }
    // Gives an empty string for null or for a node that is not a ui::Text, so a missing label
    // fails a comparison with real text instead of crashing.
    static std::string text(const engine::Ptr<engine::Node>& node)
    {
        auto t = std::dynamic_pointer_cast<ui::Text>(node);
        return t ? t->getString() : "";
    }
};

TEST_F(EquipmentPopupsTest, DetailButtonsPerKindOfPiece)
{
    // General 57 has to be on stage because one case has the piece worn by euser 57.
    putOnStage({sampleGeneral(57, 1)});
    // The order matters: the visible lists below are matched to these names by index.
    const char* buttons[]
        = { "Button_11", "Button_9", "Button_10", "Button_14", "Button_13", "Button_jj", "Button_FuMo" };
    // Only index 3, Button_14, separates a worn piece from a bag piece: nobody wears the bag
    // piece, so there is nothing to take off.
    struct {
        const char* what;
        int64_t euser;
        int isOther;
        std::vector<bool> visible;
    } cases[] = {
        {"worn by the role", 1, 1, {true, true, true, true, true, true, true}},
        {"worn by a general", 57, 1, {true, true, true, true, true, true, true}},
        {"in the bag", 0, 1, {true, true, true, false, true, true, true}},
        {"another player's", 1, 0, {false, false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const json piece = samplePiece(1, 1102, c.euser, {{"pstr", "7|35,0|5"}});
        own({piece});
        auto popup = details(piece, c.isOther);
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(shown(popup, buttons[i]), c.visible[i]) << buttons[i];
        // The expected number comes from the same score function, so this checks that the popup
        // shows the score, not how it is worked out.
        EXPECT_EQ(text(zuvo_ui::named(popup->panel1(), "pingfenNum")), std::to_string(ZUVOGetScore(piece)));
        popup->removeFromParent();
    }
}

TEST_F(EquipmentPopupsTest, ArtifactSetLine)
{
    auto& user = User::getInstance();
    user.ulv = 50;
    json pieces = json::array();
    // Ten designs of ten different families, one for each slot of a full set.
    const int64_t ceids[] = {1102, 2102, 3002, 5002, 6002, 7002, 8002, 10002, 12002, 13002};
    for (int64_t i = 0; i < 10; ++i)
        pieces.push_back(samplePiece(i + 1, ceids[i], 1, {{"uplv", 5}}));
    // An advp of 12 makes the first piece an artifact with property 12 and no second one.
    pieces[0]["advp"] = 12;
    pieces[0]["advlv"] = 5;
    const std::string head = "[" + ZUVOGetLanguage("ID100454") + "+5";
    ZUVO_Equipment = pieces;
    // The direct assignment does not sort the pieces by wearer, so the derived lists must be
    // rebuilt here and after each later change.
    ZUVOClassify(ZUVO_Equipment);
    EXPECT_EQ(details(pieces[0])->setLine(), head + ZUVOGetLanguage("ID100455") + "]");
    // One piece of the ten at level 4 instead of 5 is enough to change the ending from ID100455 to
    // ID100456.
    ZUVO_Equipment[3]["uplv"] = 4;
    ZUVOClassify(ZUVO_Equipment);
    EXPECT_EQ(details(ZUVO_Equipment[0])->setLine(), head + ZUVOGetLanguage("ID100456") + "]");
    // A bag piece belongs to no set, whatever the bag holds.
    json bag = pieces;
    // The wearer is cleared with the text "0" rather than a number, so this also relies on numbers
    // being read from text.
    for (auto& p : bag)
        p["euser"] = "0";
    ZUVO_Equipment = bag;
    ZUVOClassify(ZUVO_Equipment);
    EXPECT_EQ(details(bag[0])->setLine(), head + ZUVOGetLanguage("ID100456") + "]");
    // Another player's piece is not judged from the viewer's lists.
    EXPECT_EQ(details(pieces[0], 0)->setLine(), "");
}

TEST_F(EquipmentPopupsTest, UnequipAndSell)
{
    const json worn = samplePiece(1, 3010, 1);
    own({worn, samplePiece(2, 13001, 0)});
    auto popup = details(worn);
    // The outer 1 says the call worked, the inner 1 that the request was granted. The wear reply
    // carries zhanli in the first object of the list at inner index 3.
    server.setRule("setEquip", ScriptedReply::withJson(json::array(
                                   {1, json::array({1, json::object(), json::object(),
                                                    json::array({json{{"zhanli", 77}}, json::object()})})})));
    popup->wearOff();
    ASSERT_TRUE(waitSent("setEquip", 1));
    // The text is piece id, dash, slot. Id 0 stands for no piece, so "0-3" empties the helmet
    // slot.
    EXPECT_EQ(sent("setEquip").front(), R"(["0-3"])");
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Equipment[0], "euser", Whole::Truncate), 0);
    // The test's own pointer keeps the popup alive after it has closed itself, so its sprite can
    // still be read.
    EXPECT_TRUE(popup->sprite->isEmptySlot());
    EXPECT_EQ(popup->parent(), nullptr);

    // Unequipping keeps the helmet's record and only clears its wearer, so the ring is still at
    // index 1.
    auto sale = details(ZUVO_Equipment[1]);
    // A granted sale answers with the coins and then the runes: 150 and 2.
    server.setRule("sellEquip", ScriptedReply::withJson(json::array({1, json::array({1, 150, 2})})));
    sale->sell();
    ASSERT_TRUE(waitSent("sellEquip", 1));
    EXPECT_EQ(sent("sellEquip").front(), "[2]");
    // The sold ring's record is gone and the unequipped helmet remains.
    EXPECT_EQ(ZUVO_Equipment.size(), 1u);
    // The role starts with 100000 coins, and the sale adds 150.
    EXPECT_EQ(User::getInstance().ucoin, 100150);
    ASSERT_FALSE(toolRoot->prompts.empty());
    EXPECT_EQ(toolRoot->prompts.back().lines.at(0), ZUVOGetLanguage("ID100353") + "150");
}

TEST_F(EquipmentPopupsTest, DamagedUnequipAndSaleRepliesChangeNothing)
{
    putOnStage({sampleGeneral(57, 1)});
    // In order: a failed call, a refusal, a grant with nothing after it, and a grant whose values
    // are text that is not a number.
    std::vector<json> cases = {json::array({0, "服务器忙"}), json::array({1, json::array({0, "不行"})}),
                               json::array({1, json::array({1})}), json::array({1, json::array({1, "x", "y"})})};
    // A sale's coins and runes no count holds.
    for (const json& beyond : kBeyondRange) {
        // The bad value stands once for the coins and once for the runes, with the other one
        // valid, so checking just one of them is not enough.
        cases.push_back(json::array({1, json::array({1, beyond, 2})}));
        cases.push_back(json::array({1, json::array({1, 150, beyond})}));
    }
    const char* funcs[] = {"setEquip", "setPartnerEquip", "sellEquip"};
    for (const char* func : funcs)
        for (const auto& reply : cases) {
            const std::string f = func;
            // For a general only the failed call and the refusal are run.
            if (f == "setPartnerEquip" && reply.dump() != cases[0].dump() && reply.dump() != cases[1].dump())
                continue; // its success carries nothing to misread
            SCOPED_TRACE(f + " " + reply.dump());
            // Each action needs a matching wearer: the role (1) for setEquip, nobody (0) for a
            // sale, general 57 for setPartnerEquip.
            const json piece = samplePiece(1, 3010, f == "setEquip" ? 1 : f == "sellEquip" ? 0 : 57);
            own({piece});
            // A marker value: if a damaged reply were stored as the new role record, "kept" would
            // be lost.
            Role = json{{"kept", true}};
            // A full copy taken before the action, so a change to any field of any piece shows up.
            const json before = ZUVO_Equipment;
            auto popup = details(piece);
            // The server and the prompts outlive a round, and what the previous case left would
            // satisfy the waits below at once.
            server.clearRequests();
            toolRoot->prompts.clear();
            server.setRule(func, ScriptedReply::withJson(reply));
            if (f == "sellEquip")
                popup->sell();
            else if (f == "setEquip")
                popup->wearOff();
            else
                popup->generalWearOff();
            ASSERT_TRUE(waitSent(func, 1));
            // The prompt shows that the reply has been handled. Comparing the records before it
            // appears would pass without testing anything.
            ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
            EXPECT_EQ(ZUVO_Equipment, before);
            EXPECT_EQ(Role, (json{{"kept", true}}));
            EXPECT_EQ(User::getInstance().ucoin, 100000);
            EXPECT_NE(popup->parent(), nullptr); // a failure leaves it open
            popup->removeFromParent();
        }
}

TEST_F(EquipmentPopupsTest, RowHeightCollapses)
{
    // A full row is 310 high. Without artifact properties it loses 78, giving 232, and without
    // secondary lines another 42, giving 190. The advp 13012 holds two properties, 12 and 13.
    struct {
        const char* what;
        json extra;
        float height;
    } cases[] = {
        {"nothing secondary", {}, 190},
        {"four secondary lines and two properties", {{"pstr", "7|1,8|2,9|3,12|4"}, {"advp", 13012}, {"advlv", 2}}, 310},
        {"one line and one property", {{"pstr", "7|1"}, {"advp", 12}, {"advlv", 1}}, 206},
        {"placeholders keep their place", {{"pstr", "0|1,0|2,7|3,8|4"}}, 310 - 78},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The row gets no icon here, so a Smelt row has to build without one.
        auto row = EquipmentCell::create(0, EquipmentCellType::Smelt, samplePiece(1, 1102, 0, c.extra), nullptr);
        EXPECT_EQ(row->getContentSize().height, c.height);
        EXPECT_EQ(row->getContentSize().width, 531);
        // The plate drawn behind the row ends with it, and the name stands on its own plate.
        auto layout = ui::findByName(row, "EquipmentCell");
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->getContentSize().height, c.height);
        expectPlateFills(layout);
        auto plate = layout->getChildByTag(EQUIPMENT_CELL_TAG::NameBg);
        ASSERT_TRUE(plate);
        auto name = ui::findByTag<ui::Text>(plate, EQUIPMENT_CELL_TAG::NameLabel);
        ASSERT_TRUE(name);
        // Needed besides the next check: with no ename in the record, an empty label would equal
        // the empty default.
        EXPECT_FALSE(name->getString().empty());
        EXPECT_EQ(name->getString(), row->Equipment.value("ename", std::string()));
    }
}

TEST_F(EquipmentPopupsTest, WearFromARowSwapsOnlyAfterTheServerAgreed)
{
    const json worn = samplePiece(1, 1102, 57);
    own({worn, samplePiece(2, 1103, 0)});
    auto icon = EquipmentSprite::create(1, 1, 1, worn, EquipmentSprite::Owner{1, 57});
    toolRoot->addChild(icon);
    // The row holds the bag piece to put on, while the icon names the slot and the general it goes
    // to.
    auto row = EquipmentCell::create(0, EquipmentCellType::Change, ZUVO_Equipment[1], icon);
    server.setRule("setPartnerEquip", ScriptedReply::withJson(json::array({0, "不行"})));
    row->wearTapped();
    ASSERT_TRUE(waitSent("setPartnerEquip", 1));
    ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Equipment[0], "euser", Whole::Truncate), 57);
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Equipment[1], "euser", Whole::Truncate), 0);

    // The same row is used again, so the failed first try must leave it able to send a second
    // request.
    server.setRule("setPartnerEquip", ScriptedReply::withJson(json::array({1, json::array({1, ""})})));
    row->wearTapped();
    // Requests are counted from the start of the test, so the second wear is number 2 and sits at
    // index 1.
    ASSERT_TRUE(waitSent("setPartnerEquip", 2));
    // A general's request names the wearer first: general 57 puts piece 2 into slot 1.
    EXPECT_EQ(sent("setPartnerEquip").at(1), R"([57,"2-1"])");
    // One reply moves both records: the old piece goes back to the bag as the new one is put on.
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Equipment[0], "euser", Whole::Truncate), 0);
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Equipment[1], "euser", Whole::Truncate), 57);
}

// Wearing from a row, for the role and for a general: a reply that fails,
// is refused or lacks what the role's wear reads swaps nothing and says so.
// A general's wear reads nothing of a granted payload.
TEST_F(EquipmentPopupsTest, DamagedRowWearRepliesSwapNothing)
{
    const json failed = json::array({0, "服务器忙"}), refused = ok(json::array({0, "不行"})), noList = ok("文本");
    const json bare = ok(json::array({1}));
    // The same shape as a good wear reply, but zhanli is text that is no number, so the role's
    // wear has to check the value and not just that it is there.
    const json powerNoNumber =
        ok(json::array({1, json::object(), json::object(), json::array({json{{"zhanli", "强"}}})}));
    struct Case {
        int64_t wearer;
        json reply;
        bool swaps;
    };
    // The bare grant is where the two differ: the role needs the power from the payload and swaps
    // nothing, while general 57 swaps. A payload that is no list at all grants neither.
    const Case cases[] = {{1, failed, false},   {1, refused, false},  {1, noList, false}, {1, bare, false},
                          {1, powerNoNumber, false}, {57, failed, false}, {57, refused, false}, {57, noList, false},
                          {57, bare, true}};
    for (const auto& c : cases) {
        const char* func = c.wearer == 1 ? "setEquip" : "setPartnerEquip";
        SCOPED_TRACE(std::string(func) + " " + c.reply.dump());
        own({samplePiece(1, 1102, c.wearer), samplePiece(2, 1103, 0)});
        Role = json{{"kept", true}};
        // The role is euser 1 in a piece's record but partner 0 in an icon's owner, hence the
        // conversion.
        auto icon = EquipmentSprite::create(
            1, 1, 1, ZUVO_Equipment[0], EquipmentSprite::Owner { 1, c.wearer == 1 ? 0 : c.wearer });
        toolRoot->addChild(icon);
        auto row = EquipmentCell::create(0, EquipmentCellType::Change, ZUVO_Equipment[1], icon);
        server.clearRequests();
        toolRoot->prompts.clear();
        server.setRule(func, ScriptedReply::withJson(c.reply));
        row->wearTapped();
        ASSERT_TRUE(waitSent(func, 1));
        if (c.swaps) {
            // A successful swap is awaited through the record itself; the failing cases are
            // awaited through their prompt.
            ASSERT_TRUE(pumpUntil([] { return ZUVORecordWhole(ZUVO_Equipment[1], "euser", Whole::Truncate) == 57; }));
        } else {
            ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
            EXPECT_EQ(ZUVORecordWhole(ZUVO_Equipment[0], "euser", Whole::Truncate), c.wearer);
            EXPECT_EQ(ZUVORecordWhole(ZUVO_Equipment[1], "euser", Whole::Truncate), 0);
            EXPECT_EQ(Role, (json{{"kept", true}}));
        }
        // The loading cover must be gone after success and failure alike, or the screen would stay
        // blocked.
        EXPECT_FALSE(toolRoot->loading);
        icon->removeFromParent();
    }
}

TEST_F(EquipmentPopupsTest, ChooseListBuildsThreeThenOneAFrame)
{
    // Five weapons of job 1 and one, 1205, of job 2. They are listed from the lowest stage up, so
    // the bag's order cannot pass for the sorted one.
    own({samplePiece(1, 1101, 0), samplePiece(2, 1102, 0), samplePiece(3, 1103, 0), samplePiece(4, 1104, 0),
         samplePiece(5, 1105, 0), samplePiece(6, 1205, 0)});
    auto icon = EquipmentSprite::create(1, 1, 1, json::object());
    toolRoot->addChild(icon);
    auto list = EquipmentChoose::create(icon, EquipmentCellType::WearOn);
    toolRoot->addChild(list, 13);
    auto& director = engine::Director::instance();
    // Rows are added as frames are drawn: three in the first, the fourth in the second. The fifth
    // is still due when the list is closed.
    director.drawFrame();
    EXPECT_EQ(list->listView()->getItems().size(), 3u);
    director.drawFrame();
    EXPECT_EQ(list->listView()->getItems().size(), 4u);
    // Closed before the end: no row is added afterwards.
    list->removeFromParent();
    director.drawFrame();
    director.drawFrame();
    EXPECT_EQ(list->listView()->getItems().size(), 4u);
    EXPECT_FALSE(list->building());

    // Pieces of another job get no row; the highest stage comes first.
    auto again = EquipmentChoose::create(icon, EquipmentCellType::WearOn);
    toolRoot->addChild(again, 13);
    // Three frames are enough for five rows (3 + 1 + 1). The extra ones would reveal a row for the
    // other job's weapon.
    for (int i = 0; i < 6; ++i)
        director.drawFrame();
    auto rows = again->listView()->getItems();
    ASSERT_EQ(rows.size(), 5u);
    // Weapon 1105 was the last of its job in the bag, so finding it first shows that the list
    // sorts.
    EXPECT_EQ(std::dynamic_pointer_cast<EquipmentCell>(rows[0])->Equipment["ceid"], 1105);
}

TEST_F(EquipmentPopupsTest, MainGuideNinePointsAtTheFirstWearButton)
{
    // The fake records the rectangle and the steps it is given, so the test can read them without
    // a real guide on screen.
    auto& guide = installFake<FakeGuide>();
    guide.openMainGuides = {9};
    own({samplePiece(1, 1102, 0)});
    auto icon = EquipmentSprite::create(1, 1, 1, json::object());
    toolRoot->addChild(icon);
    auto chooser = EquipmentChoose::create(icon, EquipmentCellType::WearOn);
    toolRoot->addChild(chooser, 13);
    // The rectangle is expected as soon as the chooser is on stage; no frame is drawn first.
    ASSERT_TRUE(guide.touchRect);
    EXPECT_EQ(guide.touchRect->origin.x, 467);
    EXPECT_EQ(guide.touchRect->origin.y, 784);
    EXPECT_EQ(guide.touchRect->size.width, 105);
    EXPECT_EQ(guide.touchRect->size.height, 110);
    EXPECT_EQ(guide.nextSteps, 1);
    // The list stays inside the window and its first row, at its top, reaches
    // over that rectangle (a row is 190 high, its wear button 82 above its foot).
    auto list = chooser->listView();
    // The list's y position is its foot, so its top is that plus its height.
    const float bottom = list->getPositionY(), top = bottom + list->getContentSize().height;
    EXPECT_LE(top, 1136);
    // The rectangle spans y 784 to 894 and the button lies 108 below the list's top, so the top
    // must be between 892 and 1002. Moving the list or changing the row height means moving the
    // rectangle too.
    EXPECT_GE(top - 190 + 82, guide.touchRect->minY());
    EXPECT_LE(top - 190 + 82, guide.touchRect->maxY());
}

TEST_F(EquipmentPopupsTest, SourceGuideRows)
{
    auto& user = User::getInstance();
    // Map 25 is reached but not passed, so drops count up to map 24, which just brings in helmet
    // 3024.
    user.umid = 25;
    auto guide = EquipmentGuide::create(3, 1);
    toolRoot->addChild(guide, 12);
    // Helmets 3010 (maps 10-19), 3016 (16), 3024 (24): the guide opens on the highest.
    EXPECT_EQ(guide->equipmentIds(), (std::vector<int64_t>{3010, 3016, 3024}));
    // The index counts from 1, so 3 is the last of the three designs and two steps back lead to
    // 3010.
    EXPECT_EQ(guide->curIndex(), 3);
    guide->showPrevious();
    guide->showPrevious();
    auto rows = guide->listView()->getItems();
    // Helmet 3010 drops on ten maps, but the guide lists seven, from the highest down: 19 to 13.
    ASSERT_EQ(rows.size(), 7u);
    std::vector<int64_t> mids;
    // Each row carries its map id as its tag.
    for (const auto& r : rows)
        mids.push_back(r->getTag());
    EXPECT_EQ(mids, (std::vector<int64_t>{19, 18, 17, 16, 15, 14, 13}));
    // Maps are numbered in blocks of eight, both numbers from 1. Map 16 gives (16 - 1) / 8 + 1 = 2
    // and (16 - 1) % 8 + 1 = 8, and map 17 starts the next block as 3, 1. Leaving out the - 1
    // would put map 16 in the wrong block.
    EXPECT_EQ(
        text(rows[3]->getChildByTag(EquipmentGuide::DROP_BOSS)), ZUVOFormatText(ZUVOGetLanguage("ID8216"), { 2, 8 }));
    EXPECT_EQ(
        text(rows[2]->getChildByTag(EquipmentGuide::DROP_BOSS)), ZUVOFormatText(ZUVOGetLanguage("ID8216"), { 3, 1 }));

    // Nothing passed: the lowest design with its first map, which cannot be reached yet.
    user.umid = 1;
    auto early = EquipmentGuide::create(3, 1);
    toolRoot->addChild(early, 12);
    EXPECT_EQ(early->equipmentIds(), (std::vector<int64_t>{3010}));
    ASSERT_EQ(early->listView()->getItems().size(), 1u);
    // Map 10 lies beyond progress 1, so going there only prompts and the guide stays open.
    early->go(10);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID8217"));
    EXPECT_NE(early->parent(), nullptr);

    // No design of the family at all: the empty text, no crash.
    auto none = EquipmentGuide::create(3, 4);
    // Slot 3 with job 4 has family 0, which no design belongs to.
    toolRoot->addChild(none, 12);
    EXPECT_TRUE(none->equipmentIds().empty());
    EXPECT_TRUE(none->listView()->getItems().empty());
    // Its message, the longest text the guide shows, stays on the parchment
    // inside the frame's 30-point rim.
    auto panel = none->mainPanel();
    auto message = panel->getChildByTag(EquipmentGuide::EQUIPMENT_NAME);
    ASSERT_TRUE(message && message->isVisible());
    EXPECT_FALSE(text(message).empty());
    // Opposite corners of the message and the panel are compared in world space, so their anchors
    // and parents do not matter.
    const auto a = message->convertToWorldSpace({0, 0});
    const auto b = message->convertToWorldSpace({message->getContentSize().width, message->getContentSize().height});
    const auto p0 = panel->convertToWorldSpace({0, 0});
    const auto p1 = panel->convertToWorldSpace({panel->getContentSize().width, panel->getContentSize().height});
    EXPECT_GE(a.x, p0.x + 30);
    EXPECT_LE(b.x, p1.x - 30);
    EXPECT_GE(a.y, p0.y + 30);
    EXPECT_LE(b.y, p1.y - 30);
}

TEST_F(EquipmentPopupsTest, BondsPopupCountsAndPresence)
{
    json pieces = json::array();
    // One helmet design is reused with etype 1 to 9, so the pieces fill nine different slots. The
    // tenth stays empty, which leaves the set bond one short at 9/10.
    for (int64_t i = 0; i < 9; ++i)
        pieces.push_back(samplePiece(i + 1, 3010, 1, {{"etype", i + 1}, {"star", 4}}));
    ZUVO_Equipment = pieces;
    ZUVOClassify(ZUVO_Equipment);
    // All three generals have rare 4, but the third has only quality 3, so one bond counts 3/3 and
    // another 2/3.
    putOnStage({sampleGeneral(57, 1, 100, {{"rare", 4}, {"quality", 4}}),
                sampleGeneral(58, 2, 100, {{"rare", 4}, {"quality", 4}}),
                sampleGeneral(59, 3, 100, {{"rare", 4}, {"quality", 3}})});
    // A null record asks for the role's bonds; a general's record, used further down, asks for
    // that general's.
    auto popup = JiBanXinxi::create(nullptr);
    toolRoot->addChild(popup, 10);
    auto list = std::dynamic_pointer_cast<ui::ListView>(zuvo_ui::named(popup->layout(), "ListView_30_0"));
    ASSERT_NE(list, nullptr);
    auto rows = list->getItems();
    ASSERT_EQ(rows.size(), 4u);
    auto label = [](const engine::Ptr<ui::Widget>& row) {
        return std::dynamic_pointer_cast<ui::Text>(zuvo_ui::named(row, "jiban"));
    };
    // The name is read from the design table, so rewording the bond there does not break the test.
    const auto* bond = configures::designRow("cfg_combine", 997);
    ASSERT_NE(bond, nullptr);
    EXPECT_EQ(label(rows[0])->getString(), bond->text("name").value_or("") + "(9/10)");
    // An unfinished bond is written in brown, a complete one in green, as row 2 with 3/3 shows.
    EXPECT_EQ(label(rows[0])->getTextColor(), (engine::Color4B{79, 49, 9, 255}));
    EXPECT_NE(label(rows[2])->getString().find("(3/3)"), std::string::npos);
    EXPECT_EQ(label(rows[2])->getTextColor(), (engine::Color4B{0, 144, 14, 255}));
    EXPECT_NE(label(rows[3])->getString().find("(2/3)"), std::string::npos);
    EXPECT_EQ(label(rows[3])->getTextColor(), (engine::Color4B{79, 49, 9, 255}));
    for (const auto& row : rows)
        expectPlateFills(row);
    // The condition's font markup is drawn, not shown as written, and fits the row.
    auto condition = std::dynamic_pointer_cast<ui::Text>(zuvo_ui::named(rows[0], "xiaoguo_0"));
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->getString().find("<font"), std::string::npos);
    // The coloured version is a sibling of the plain label, named after it with "_rich" added.
    auto rich = std::dynamic_pointer_cast<KQRichText>(rows[0]->getChildByName("xiaoguo_0_rich"));
    ASSERT_NE(rich, nullptr);
    std::string plain;
    bool green = false;
    // The runs are joined to check the whole sentence. The green check wants text and colour on
    // the same run, so the right colour on another part does not count.
    for (const auto& e : rich->elements()) {
        plain += e.content_;
        green |= e.content_ == "全属性提升5%" && e.color_ == engine::Color3B{0, 114, 54};
    }
    EXPECT_EQ(plain, "主公全身十件装备均达到4星时全属性提升5%");
    EXPECT_TRUE(green);
    // The text must leave 20 points of the row's width free.
    EXPECT_LE(rich->getMyContentSize().width, rows[0]->getContentSize().width - 20);
    // Every condition's runs, the green ones too, read on the parchment.
    screen_check::ContrastCheck contrast(640, 1136);
    // The check covers the whole popup, but only faults in the rich condition texts fail this
    // test.
    for (const screen_check::Fault& f : contrast.check(scene, popup))
        EXPECT_EQ(f.node.find("xiaoguo_0_rich"), std::string::npos) << f.node << ": " << f.detail;

    // A general's rows are taller than the role's (the members' portraits and names).
    auto forGeneral = JiBanXinxi::create(sampleGeneral(57, 1, 100, {{"rare", 4}, {"quality", 4}}));
    popup->removeFromParent();
    toolRoot->addChild(forGeneral, 10);
    auto generalList = std::dynamic_pointer_cast<ui::ListView>(zuvo_ui::named(forGeneral->layout(), "ListView_30_0"));
    ASSERT_NE(generalList, nullptr);
    // At least two rows, so that the plate check below covers neighbours that could overlap.
    ASSERT_GE(generalList->getItems().size(), 2u);
    for (const auto& row : generalList->getItems())
        expectPlateFills(row);
}

} // namespace
