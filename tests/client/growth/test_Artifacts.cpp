// The artifact screens: the pick list's candidates, ticks and confirm, the
// devour screen's progress, preview and upAdvp, the inheritance screen's
// transAdvp with its wearer refreshes, and damaged replies of both.
#include "GrowthTestEnv.h"

#include "Layer/Shared/EquipmentCell.h"
#include "Layer/EquipmentLayer/EquipmentDevour.h"
#include "Layer/EquipmentLayer/EquipmentInherit.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/EquipmentLayer/SupEquipmentChoose.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "ui/Text.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;
using Tick = SupEquipmentChoose::Tick;

// Helmets of design 3020 (slot 3): artifacts of one property unless advp says otherwise.
json artifact(int64_t eid, int64_t euser, json extra = {})
{
    // The defaults are an unfed artifact of level 40, and extra overwrites single fields. Without
    // an argument extra is a JSON null, which update does not accept, hence the check.
    json piece = samplePiece(eid, 3020, euser, {{"advp", 17}, {"advlv", 1}, {"advexp", 0}, {"lv", 40}});
    if (extra.is_object())
        piece.update(extra);
    return piece;
}

const json kRoleReply = json::array({1, json::array({1, json::object(), json::object(),
                                                     json::array({json{{"zhanli", 77}}, json::object()})})});

class ArtifactTest : public GrowthServerTest {
protected:
    // Feeding or inheriting on a worn piece makes the screens refresh the wearer. Default answers
    // for the role and the generals keep these follow-up requests from failing in tests that are
    // about something else.
    void SetUp() override
    {
        GrowthServerTest::SetUp();
        server.setRule("setEquip", ScriptedReply::withJson(kRoleReply));
        server.setRule("setPartnerEquip", ScriptedReply::withJson(json::array({1, json::array({1})})));
    }
    template <class Screen>
    engine::Ptr<Screen> open(const json& piece)
    {
        auto screen = Screen::create(iconFor(piece));
        toolRoot->addChild(screen, 13);
        return screen;
    }
    engine::Ptr<SupEquipmentChoose> pickList(const json& owner, int mode, const json& chosen = json::array())
    {
        auto list = SupEquipmentChoose::create(iconFor(owner), mode, chosen);
        toolRoot->addChild(list, 13);
        return list;
    }
    // Covers only the rows built so far. As the list grows over several frames, run enough of them
    // before comparing the result with a full list.
    static std::vector<Tick> ticks(const engine::Ptr<SupEquipmentChoose>& list)
    {
        std::vector<Tick> out;
        for (size_t i = 0; i < list->rowsBuilt(); ++i)
            out.push_back(list->tickOf(i));
        return out;
    }
    static std::vector<int64_t> eids(const json& pieces)
    {
        std::vector<int64_t> out;
        for (const auto& p : pieces)
            out.push_back(ZUVORecordWhole(p, "eid", Whole::Floor));
        return out;
    }
    // The bag artifacts 11 to 10 + n, best quality first, and the target 1.
    static json ownFodder(int n)
    {
        // Piece 11 gets advp 99, piece 12 gets 98 and so on, so the quality order equals the eid
        // order and tests can name rows by eid. ZUVOClassify runs once the list is complete, as
        // the tests then index ZUVO_Bag_Equipment. The returned target is a copy and does not
        // follow later changes.
        ZUVO_Equipment = json::array({artifact(1, 1)});
        for (int i = 1; i <= n; ++i)
            ZUVO_Equipment.push_back(artifact(10 + i, 0, {{"advp", 100 - i}}));
        ZUVOClassify(ZUVO_Equipment);
        return ZUVO_Equipment[0];
    }
};

TEST_F(ArtifactTest, DevourCandidatesLeaveOutTheTargetGemsAndWornPieces)
{
    // Piece 1 is the target, 2 holds a gem, 3 is worn by general 57 and 5 has no property, so 4
    // and 6 remain. Piece 6 with advp 1017 is listed before 4 with 17.
    own({artifact(1, 0), artifact(2, 0, {{"gemstr", "0,101,0,0"}}), artifact(3, 57), artifact(4, 0),
         samplePiece(5, 3020, 0), artifact(6, 0, {{"advp", 1017}})});
    auto list = pickList(*pieceOf(1), EquipmentCellType::Devour);
    EXPECT_EQ(eids(list->candidates()), (std::vector<int64_t>{6, 4}));
    // Inheritance lists the slot's pieces without a property, worn or holding gems.
    own({artifact(1, 1), samplePiece(2, 3020, 57, {{"gemstr", "101,0,0,0"}}), samplePiece(3, 3019, 0),
         samplePiece(4, 1103, 0), artifact(5, 0)});
    // Piece 4 is of another slot and 5 already has a property, while 2 stays in although it is
    // worn and holds a gem. The result is sorted because the order is not what is checked here.
    auto inherit = pickList(*pieceOf(1), EquipmentCellType::Inherit);
    auto got = eids(inherit->candidates());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int64_t>{2, 3}));
}

TEST_F(ArtifactTest, PickListBuildsThreeRowsThenOneAFrame)
{
    const json target = ownFodder(5);
    auto list = pickList(target, EquipmentCellType::Devour);
    // Creating the list builds no row at all. The first frame builds three and each further one
    // adds a row until the five candidates are used up, so the last three frames have just one row
    // left to build.
    EXPECT_EQ(list->rowsBuilt(), 0u);
    frames(1);
    EXPECT_EQ(list->rowsBuilt(), 3u);
    frames(1);
    EXPECT_EQ(list->rowsBuilt(), 4u);
    frames(3);
    EXPECT_EQ(list->rowsBuilt(), 5u);
    EXPECT_FALSE(list->building());
    // The enlarged list stands on its background, drawn at the background's size.
    auto background = zuvo_ui::child(list->layout(), 1006);
    auto rows = zuvo_ui::child(list->layout(), 1004);
    ASSERT_TRUE(background && rows);
    // Gives the world box of what is really painted: if a visible child with a negative order lies
    // behind the widget, its box counts instead of the widget's own.
    auto drawn = [](const engine::Node& n) {
        engine::Rect box = n.nodeToWorldTransform().apply(engine::Rect({0, 0}, n.getContentSize()));
        for (const auto& c : n.children())
            if (c->isVisible() && c->getLocalZOrder() < 0) // the picture behind a widget
                box = c->nodeToWorldTransform().apply(engine::Rect({0, 0}, c->getContentSize()));
        return box;
    };
    const engine::Rect back = drawn(*background);
    const engine::Rect shown = rows->nodeToWorldTransform().apply(engine::Rect({0, 0}, rows->getContentSize()));
    EXPECT_NEAR(back.size.height, 700, 1);
    EXPECT_LE(back.minY(), shown.minY());
    EXPECT_GE(back.maxY(), shown.maxY());
}

TEST_F(ArtifactTest, TicksLockAtSixAndFreeBelow)
{
    const json target = ownFodder(8);
    json six = json::array();
    for (int i = 0; i < 6; ++i)
        six.push_back(ZUVO_Bag_Equipment[static_cast<size_t>(i)]);
    auto full = pickList(target, EquipmentCellType::Devour, six);
    // Eight rows need six frames, three rows in the first and one in each of the next five, so
    // eight frames are enough to have them all.
    frames(8);
    EXPECT_EQ(ticks(full), (std::vector<Tick>{Tick::Ticked, Tick::Ticked, Tick::Ticked, Tick::Ticked, Tick::Ticked,
                                              Tick::Ticked, Tick::Locked, Tick::Locked}));
    // A tap on a locked row does nothing. Unticking row 0 brings the number to five and frees the
    // locked rows. Ticking row 7 then makes six again, which locks row 0, now the unticked one.
    full->tapRow(6);
    EXPECT_EQ(full->tickOf(6), Tick::Locked);
    full->tapRow(0);
    EXPECT_EQ(full->ticked(), 5u);
    EXPECT_EQ(full->tickOf(6), Tick::Free);
    EXPECT_EQ(full->tickOf(7), Tick::Free);
    full->tapRow(7);
    EXPECT_EQ(full->tickOf(0), Tick::Locked);
    full->removeFromParent();

    // Ticked in the order 5, 2, 8, the pieces come back in row order.
    auto list = pickList(target, EquipmentCellType::Devour);
    frames(8);
    json got;
    // The listener writes to a local variable by reference, so it must be removed before that
    // variable goes out of scope. The payload is copied because it is read after the event is
    // over.
    const int id = engine::Director::instance().eventDispatcher().addCustomListener(
        ZUVOEvent::refreshDevour, [&](engine::EventCustom& e) { got = *e.data<json>(); }, 1);
    for (size_t row : {4, 1, 7})
        list->tapRow(row);
    list->confirm();
    engine::Director::instance().eventDispatcher().removeListener(id);
    EXPECT_EQ(eids(got["equipmentTables"]),
              (std::vector<int64_t>{ZUVORecordWhole(ZUVO_Bag_Equipment[1], "eid", Whole::Floor),
                                    ZUVORecordWhole(ZUVO_Bag_Equipment[4], "eid", Whole::Floor),
                                    ZUVORecordWhole(ZUVO_Bag_Equipment[7], "eid", Whole::Floor)}));
    EXPECT_FALSE(list->parent());
}

TEST_F(ArtifactTest, ConfirmBeforeTheRowsAreBuiltKeepsTheChosenPieces)
{
    const json target = ownFodder(8);
    json chosen = json::array({ZUVO_Bag_Equipment[6], ZUVO_Bag_Equipment[7]});
    auto list = pickList(target, EquipmentCellType::Devour, chosen);
    frames(1);
    // Makes sure the case is really met: the chosen pieces belong to rows 6 and 7, and neither may
    // exist yet. Confirming must therefore fall back on the chosen list, since the ticks of the
    // built rows would give an empty answer.
    ASSERT_LT(list->rowsBuilt(), 7u);
    json got;
    const int id = engine::Director::instance().eventDispatcher().addCustomListener(
        ZUVOEvent::refreshDevour, [&](engine::EventCustom& e) { got = *e.data<json>(); }, 1);
    list->confirm();
    engine::Director::instance().eventDispatcher().removeListener(id);
    EXPECT_EQ(eids(got["equipmentTables"]), eids(chosen));
}

TEST_F(ArtifactTest, DevourProgressAndPreview)
{
    // The text shows the experience within the current level, without what the levels below used
    // up. Level 2 with 1 is 0/3, and with 2.6 it has 1.6 left, drawn as 1/3 while the bar stands
    // at 1.6 / 3 = 53.3 %. The preview may pass the span, as in 7/5, but the bar stops at 100.
    struct Case {
        const char* what;
        json target;
        json chosen;
        const char* shown;
        float bar;
        int64_t cost;
    } cases[] = {
        {"single, level 1", {{"advp", 17}, {"advlv", 1}, {"advexp", 0}, {"lv", 4}}, json::array(), "0/1", 0, 0},
        {"single, level 2", {{"advp", 17}, {"advlv", 2}, {"advexp", 1}, {"lv", 4}}, json::array(), "0/3", 0, 0},
        {"double, level 2", {{"advp", 1017}, {"advlv", 2}, {"advexp", 3}, {"lv", 4}}, json::array(), "2/4", 50, 0},
        // A fractional experience is drawn whole, not as 16.
        {"fraction", {{"advp", 17}, {"advlv", 2}, {"advexp", 2.6}, {"lv", 4}}, json::array(), "1/3", 53.3f, 0},
        {"preview past the span",
         {{"advp", 17}, {"advlv", 3}, {"advexp", 4}, {"lv", 5}},
         json::array({json{{"eid", 11}, {"advexp", 2.6}, {"advp", 17}}, json{{"eid", 12}, {"advexp", 2}, {"advp", 1001}}}),
         "7/5", 100, 25 * 7 * 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json target = artifact(1, 0, c.target);
        own({target});
        auto screen = open<EquipmentDevour>(target);
        // Only a case with picks calls refresh. The others check the freshly opened screen, where
        // the cost is 0 and its label hidden.
        if (!c.chosen.empty())
            screen->refresh(c.chosen);
        EXPECT_EQ(screen->expText(), c.shown);
        EXPECT_NEAR(screen->barPercent(), c.bar, 0.1);
        EXPECT_EQ(screen->cost(), c.cost);
        auto cost = zuvo_ui::child(screen->panel(), EquipmentDevour::CostTag);
        EXPECT_EQ(cost->isVisible(), !c.chosen.empty());
        screen->removeFromParent();
    }
}

TEST_F(ArtifactTest, AutoChooseAndLocalRefusals)
{
    const json target = ownFodder(8);
    auto screen = open<EquipmentDevour>(target);
    screen->devour();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID100356"));
    // Eight pieces are in the bag and the first six in list order are taken, the same limit the
    // pick list enforces with its locks.
    screen->autoChoose();
    EXPECT_EQ(eids(screen->chosen()), (std::vector<int64_t>{11, 12, 13, 14, 15, 16}));
    // The pick list's answer replaces the list; an empty one hides the cost.
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::refreshDevour,
                                                                       json{{"equipmentTables", json::array()}});
    EXPECT_TRUE(screen->chosen().empty());
    screen->removeFromParent();
    // With the target as the only piece there is nothing to choose, which gives a prompt of its
    // own. The empty request log at the end covers both refusals.
    own({artifact(1, 0)});
    screen = open<EquipmentDevour>(*pieceOf(1));
    screen->autoChoose();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("IDL7018"));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ArtifactTest, DevourSuccessFeedsTheTargetAndRemovesTheFodder)
{
    for (bool cardFace : {false, true}) {
        SCOPED_TRACE(cardFace ? "under a card face" : "on the hero screen");
        ownFodder(3);
        auto icon = iconFor(*pieceOf(1));
        auto screen = EquipmentDevour::create(icon);
        toolRoot->addChild(screen, 13);
        engine::Ptr<engine::Node> face;
        // A node with the tag 88888 on the root stands for an open card face. While it is there
        // the icon keeps its old record with advlv 1. Without it the icon takes over the fed
        // piece.
        if (cardFace) {
            face = engine::Node::create();
            toolRoot->addChild(face, 20, int64_t{88888});
        }
        // Pieces 11 and 13 are chosen and 12 between them is not, so its survival shows that
        // removal goes by eid and not by a range of positions.
        screen->refresh(json::array({*pieceOf(11), *pieceOf(13)}));
        json fed = *pieceOf(1);
        fed["advlv"] = 2;
        fed["advexp"] = 2;
        server.clearRequests();
        // The last entry is the new coin balance, sent as a string. It replaces the old balance
        // and is not a price to subtract.
        server.setRule("upAdvp", ScriptedReply::withJson(json::array(
                                     {1, json::array({1, fed, 0, 0, 0, 0, "93000"})})));
        screen->devour();
        ASSERT_TRUE(waitSent("upAdvp", 1));
        EXPECT_EQ(sent("upAdvp").front(), "[1,\"11,13\"]");
        ASSERT_TRUE(waitSent("setEquip", 1));
        EXPECT_EQ(sent("setEquip").front(), "[\"0\"]");
        EXPECT_EQ(ZUVORecordWhole((*pieceOf(1)), "advlv", Whole::Floor), 2);
        EXPECT_EQ(pieceOf(11), nullptr);
        EXPECT_EQ(pieceOf(13), nullptr);
        EXPECT_NE(pieceOf(12), nullptr);
        EXPECT_EQ(User::getInstance().ucoin, 93000);
        EXPECT_TRUE(screen->chosen().empty());
        // The fed piece has level 2 and experience 2. Level 1 used up 1, which leaves 1 of 3.
        EXPECT_EQ(screen->expText(), "1/3");
        EXPECT_EQ(ZUVORecordWhole(icon->Equipment, "advlv", Whole::Floor), cardFace ? 1 : 2);
        EXPECT_FALSE(toolRoot->loading);
        screen->removeFromParent();
        if (face)
            face->removeFromParent();
    }
}

// Each reply is answered by one of the functions; nothing local moves.
const std::vector<json> kDamaged = [] {
    // One list serves both screens, although they read the coin balance from different places:
    // inheritance at index 3 and devouring at index 6. Bad balances are therefore put at both
    // indices. A reply that is changed must stay damaged for both functions.
    std::vector<json> replies = {
        json::array({0, "服务器忙"}),
        json::array({1, json::array({0, "铜钱不足"})}),
        json::array({1, json::array({1})}),
        json::array({1, json::array({1, "记录"})}),
        json::array({1, json::array({1, json{{"advlv", 3}}, json{{"eid", 2}}, "x", 0, 0, "y"})}),
        json::array({1, json::array({1, json{{"eid", 1}}, json{{"eid", 2}}, json::array(), 0, 0, json::object()})}),
    };
    // Pieces and coin balances no count holds.
    for (const json& beyond : kBeyondRange) {
        // The first reply has a bad eid with good balances, the second good eids with bad
        // balances, so each check is reached on its own.
        replies.push_back(json::array({1, json::array({1, json{{"eid", beyond}}, json{{"eid", 2}}, 5, 0, 0, 5})}));
        replies.push_back(json::array({1, json::array({1, json{{"eid", 1}}, json{{"eid", 2}}, beyond, 0, 0, beyond})}));
    }
    return replies;
}();

TEST_F(ArtifactTest, DamagedDevourRepliesChangeNothing)
{
    for (const auto& reply : kDamaged) {
        SCOPED_TRACE(reply.dump());
        ownFodder(2);
        User::getInstance().ucoin = 100000;
        const json before = ZUVO_Equipment;
        auto screen = open<EquipmentDevour>(*pieceOf(1));
        screen->refresh(json::array({*pieceOf(11)}));
        toolRoot->prompts.clear();
        server.clearRequests();
        server.setRule("upAdvp", ScriptedReply::withJson(reply));
        screen->devour();
        ASSERT_TRUE(waitSent("upAdvp", 1));
        ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
        EXPECT_EQ(ZUVO_Equipment, before);
        // The choice survives a failed request, so the player can try again without picking the
        // fodder anew.
        EXPECT_EQ(screen->chosen().size(), 1u);
        EXPECT_EQ(User::getInstance().ucoin, 100000);
        EXPECT_FALSE(toolRoot->loading);
        screen->removeFromParent();
    }
}

TEST_F(ArtifactTest, InheritanceRefusesLocallyWithoutTargetOrCoins)
{
    own({artifact(1, 1, {{"lv", 5}, {"advlv", 2}}), samplePiece(2, 3019, 0, {{"lv", 10}})});
    auto screen = open<EquipmentInherit>(*pieceOf(1));
    screen->inherit();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID100228"));
    // Chooses piece 2 through the event the pick list sends, where other tests call refresh
    // directly. The price is then 40000, and 39999 coins are one short of it.
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::refreshInherit,
                                                                       json{{"equipmentTable", *pieceOf(2)}});
    EXPECT_EQ(screen->cost(), 40000);
    auto cost = std::dynamic_pointer_cast<ui::Text>(
        zuvo_ui::child(zuvo_ui::child(screen->panel(), EquipmentInherit::CostFrameTag), 3));
    EXPECT_EQ(cost->getString(), "40000");
    User::getInstance().ucoin = 39999;
    screen->inherit();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID100220") + ZUVOGetLanguage("ID100221"));
    EXPECT_TRUE(server.requests().empty());
    // An advp above 1000 holds two properties: 16017 splits into 17 and 16, written in that order.
    // At level 2 each of them adds 6 %.
    EXPECT_EQ(EquipmentInherit::propertyText(artifact(9, 0, {{"advp", 16017}, {"advlv", 2}})),
              EquipmentText::attributeName(17) + "+6%；" + EquipmentText::attributeName(16) + "+6%");
}

TEST_F(ArtifactTest, InheritanceRefreshesBothWearersAndOpensTheTargetsDetails)
{
    putOnStage({sampleGeneral(57, 1), sampleGeneral(58, 2)});
    // A refresh of several generals asks for each after the reply of the one before.
    server.setRule("setPartnerEquip", ScriptedReply::withJson(json::array(
                                          {1, json::array({1, "", 0, json::array({0, json::array({sampleGeneral(57, 1)})})})})));
    // A wearer of 0 is nobody, 1 is the role and a larger number is a general. The role is
    // refreshed once even if it wears both pieces, and before a general. Two different generals
    // take one request each.
    struct Case {
        int64_t target, source;
        std::vector<std::string> sent; // setEquip for the role, setPartnerEquip per general
    } cases[] = {
        {0, 0, {}},
        {1, 0, {"setEquip"}},
        {0, 1, {"setEquip"}},
        {1, 1, {"setEquip"}},
        {57, 0, {"setPartnerEquip"}},
        {57, 1, {"setEquip", "setPartnerEquip"}},
        {57, 58, {"setPartnerEquip", "setPartnerEquip"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.target) + " " + std::to_string(c.source));
        own({artifact(1, c.source, {{"lv", 5}, {"advlv", 2}}), samplePiece(2, 3019, c.target, {{"lv", 10}})});
        auto screen = open<EquipmentInherit>(*pieceOf(1));
        screen->refresh(*pieceOf(2));
        // Builds the reply from copies: the property and its level move to the target and the
        // source is left with zeros. The local records stay as they are until the reply is booked.
        json source = *pieceOf(1), target = *pieceOf(2);
        target["advp"] = 17;
        target["advlv"] = 2;
        source["advp"] = 0;
        source["advlv"] = 0;
        server.clearRequests();
        server.setRule("transAdvp",
                       ScriptedReply::withJson(json::array({1, json::array({1, source, target, 60000})})));
        screen->inherit();
        ASSERT_TRUE(waitSent("transAdvp", 1));
        EXPECT_EQ(sent("transAdvp").front(), "[1,2]");
        // A fixed time is pumped instead of waiting for a request, because the case without
        // wearers sends none, and in the others a surplus request should have time to show up.
        pumpFor(0.3);
        std::vector<std::string> wearers;
        for (const auto& r : server.requests())
            if (r.func == "setEquip" || r.func == "setPartnerEquip")
                wearers.push_back(r.func);
        EXPECT_EQ(wearers, c.sent);
        EXPECT_EQ(ZUVORecordWhole(*pieceOf(2), "advp", Whole::Floor), 17);
        EXPECT_EQ(ZUVORecordWhole(*pieceOf(1), "advp", Whole::Floor), 0);
        EXPECT_EQ(User::getInstance().ucoin, 60000);
        EXPECT_FALSE(screen->parent());
        EXPECT_TRUE(popupNamed("EquipmentDetails"));
        // Closes the details, or the next case would find this popup and pass without opening its
        // own.
        if (auto details = popupNamed("EquipmentDetails"))
            details->removeFromParent();
        // Back to another amount than the reply's 60000. Otherwise the next case would start with
        // the expected balance and its check would prove nothing.
        User::getInstance().ucoin = 100000;
    }
}

TEST_F(ArtifactTest, DamagedInheritanceRepliesChangeNothing)
{
    for (const auto& reply : kDamaged) {
        SCOPED_TRACE(reply.dump());
        own({artifact(1, 1, {{"lv", 5}, {"advlv", 2}}), samplePiece(2, 3019, 0, {{"lv", 10}})});
        User::getInstance().ucoin = 100000;
        const json before = ZUVO_Equipment;
        auto screen = open<EquipmentInherit>(*pieceOf(1));
        screen->refresh(*pieceOf(2));
        toolRoot->prompts.clear();
        server.clearRequests();
        server.setRule("transAdvp", ScriptedReply::withJson(reply));
        screen->inherit();
        ASSERT_TRUE(waitSent("transAdvp", 1));
        ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
        EXPECT_EQ(ZUVO_Equipment, before);
        EXPECT_EQ(User::getInstance().ucoin, 100000);
        // Unlike after a success, the screen stays open, and the loading block must be gone so
        // that it can still be used.
        EXPECT_TRUE(screen->parent());
        EXPECT_FALSE(toolRoot->loading);
        screen->removeFromParent();
    }
}

} // namespace
