// The earlier equipment screen: its host and attribute panel (grid, digits,
// name and power lines before and after a refresh, the divine beasts), the
// slot panel's marks, one-key choice and wear, and the listeners it leaves
// to the live screens.
#include "LegacyTestEnv.h"

#include "Layer/EquipmentLayer/EquipmentBottom.h"
#include "Layer/EquipmentLayer/EquipmentLayer.h"
#include "Layer/EquipmentLayer/EquipmentTop.h"
#include "Layer/RichText/KQRichText.h"
#include "Singleton/ZUVOAttributeSheet.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// The fractions tell the rounding rules apart: the grid shows 12.2 as 13 and 10.1 to 19.5 as
// 11~20, while the digits cut 99.9 to 99 and the text "50.5" to 50.
const json kAttributes = {{"zhanli", 1500.2}, {"liliang", 12.2}, {"minjie", 20}, {"zhili", 7}, {"naili", 9},
                          {"zxsh", 10.1},     {"zdsh", 19.5},    {"hp", 99.9},   {"mp", "50.5"}, {"hujia", 3},
                          {"mokang", 4},      {"baoji", 5},      {"mingzhong", 6}, {"shanbi", 7}, {"renxing", 8}};

// Puts the two halves of the screen under the root without the screen that normally holds them, so
// each can be tested alone. Both are filled from the global records when created, so Role, User
// and the equipment lists have to be ready first.
class LegacyEquipmentTest : public LegacyServerTest {
protected:
    // Role is overwritten on every call; a test that needs a later state sets Role after this
    // returns.
    engine::Ptr<EquipmentTop> top(const json& attributes = kAttributes)
    {
        Role = roleReply(attributes);
        auto panel = EquipmentTop::create();
        toolRoot->addChild(panel);
        return panel;
    }
    // Shows whatever pieces the last own() or ZUVOClassify left behind.
    engine::Ptr<EquipmentBottom> bottom()
    {
        auto panel = EquipmentBottom::create();
        toolRoot->addChild(panel);
        return panel;
    }
};

TEST_F(LegacyEquipmentTest, GridRoundsUpAndGreensTheJobsMainAttribute)
{
    // Strength, agility and intelligence are cells 0, 2 and 5; damage is 1.
    for (int job : {1, 2, 3}) {
        SCOPED_TRACE(job);
        // The job is read while the panel is built, so it is set before top() and a new panel is
        // made for each job.
        User::getInstance().ujob = job;
        auto panel = top();
        const auto& texts = panel->cells();
        ASSERT_EQ(texts.size(), 11u);
        // Indexed by job - 1: job 1 has cell 0, job 2 cell 2 and job 3 cell 5. The other two of
        // these cells must stay white.
        const size_t mainCell[] = {0, 2, 5};
        for (size_t i : {size_t{0}, size_t{2}, size_t{5}}) {
            const bool green = i == mainCell[job - 1];
            EXPECT_NE(texts[i].find(green ? "color=11,214,21" : "color=255,255,255"), std::string::npos) << i;
        }
        // The damage cell is green whatever the job. Both ends round up, 10.1 to 11 and 19.5 to
        // 20.
        EXPECT_NE(texts[1].find("color=11,214,21>11~20<"), std::string::npos) << texts[1];
        EXPECT_NE(texts[0].find(">13</font>"), std::string::npos) << "12.2 rounded up";
        // The digits round down where the grid rounds up, so the two must not share one rounding
        // helper.
        EXPECT_EQ(panel->hpDigits()->getString(), "99");
        EXPECT_EQ(panel->mpDigits()->getString(), "50");
        panel->removeFromParent();
    }
}

TEST_F(LegacyEquipmentTest, NameAndPowerLinesChangeFormAtTheFirstRefresh)
{
    User::getInstance().vip = 5;
    auto panel = top();
    // As first built, the power line carries the level and the value as sent, and the name stands
    // alone.
    EXPECT_EQ(panel->powerLine()->getString(), "Lv.40 " + ZUVOGetLanguage("ID1003") + "：1500.2");
    EXPECT_EQ(panel->nameLine(), "主公");
    // The event carries no data and the panel rereads Role, so the new record must be in place
    // before the dispatch.
    Role = roleReply({{"zhanli", 1600.1}});
    ZUVODispatchEvent(ZUVOEvent::refreshRole);
    // After the refresh the level moves to the name line, next to the vip mark, and the power is
    // rounded up, 1600.1 to 1601.
    EXPECT_EQ(panel->powerLine()->getString(), ZUVOGetLanguage("ID1003") + "：1601");
    EXPECT_EQ(panel->nameLine(), "<font fontSize=20 color=255,255,255>Lv.40 主公</font>"
                                            "<font fontSize=20 color=255,255,90>[vip 5]</font>");
}

TEST_F(LegacyEquipmentTest, DivineBeastsOpenFromLevel10)
{
    // Levels come as numbers or as text. The label for beast n has tag 3001 + n, so soul1lv is
    // read at 3002 and soul4lv at 3005.
    User::getInstance().usoul = {{"soul1lv", 3}, {"soul2lv", "4"}, {"soul3lv", 0}, {"soul4lv", 20}};
    auto panel = top();
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Text>(zuvo_ui::child(panel->layout(), 3002))->getString(), "3");
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Text>(zuvo_ui::child(panel->layout(), 3005))->getString(), "20");
    // Level 9 is the last that is refused: a prompt appears and nothing opens. Level 10 opens kind
    // 13, which the fixture's opener records in details instead of showing.
    User::getInstance().ulv = 9;
    panel->openShenshou();
    EXPECT_EQ(promptTexts(), std::vector<std::string>{ZUVOGetLanguage("ID3148")});
    EXPECT_TRUE(toolRoot->details.empty());
    User::getInstance().ulv = 10;
    panel->openShenshou();
    ASSERT_EQ(toolRoot->details.size(), 1u);
    EXPECT_EQ(toolRoot->details[0].first, 13);
}

TEST_F(LegacyEquipmentTest, SlotPanelStandsByWindowHeight)
{
    // The three heights do not lie on one line: 800 gives 0, higher than the -40 for 960. A
    // formula fitted to the two taller windows would misplace the panel in the short one.
    EXPECT_EQ(EquipmentLayer::bottomY(960), -40);
    EXPECT_EQ(EquipmentLayer::bottomY(1136), 68);
    EXPECT_EQ(EquipmentLayer::bottomY(800), 0);
}

// In a 1136-high window the slot panel stands 68 up (its Part) and the
// attribute panel over it: every slot frame stays below the panel's
// picture, and the role stands once, its idle figure in the middle between
// the two slot columns, over the light of its portrait.
TEST_F(LegacyEquipmentTest, SlotsStayBelowTheAttributePanelAndTheRoleStandsOnce)
{
    auto slots = bottom();
    // No EquipmentLayer is created here, so the slot panel is moved by hand to where the screen
    // would put it.
    slots->setPosition(0, EquipmentLayer::bottomY(1136));
    auto attributes = top();
    const engine::Node* plate = nullptr;
    // The plate is the first image among the children of the layout's inner panel, so a picture
    // placed before it in the layout would be measured instead.
    for (const auto& c : attributes->layout()->children().front()->children())
        if (!plate && dynamic_cast<const ui::ImageView*>(c.get()))
            plate = c.get();
    ASSERT_TRUE(plate);
    // The two panels have different parents, so heights can be compared only in world coordinates.
    const float plateBottom = plate->convertToWorldSpace({0, 0}).y;
    for (int slot : EquipmentBottom::kSlots) {
        auto h = slots->holder(slot);
        ASSERT_TRUE(h) << slot;
        // Half the holder's height reaches its centre, and 46 more the top of the 92-point frame
        // around it.
        const float frameTop = h->convertToWorldSpace({0, h->getContentSize().height / 2 + 46}).y;
        EXPECT_LE(frameTop, plateBottom) << "slot " << slot;
    }
    // A worn piece's name bar (92 x 30, its corner 66 below the icon's centre)
    // lies clear of every other slot's 92-point frame.
    auto slotBox = [&](int slot, float below) {
        // The box reaches 46 above the centre and the given distance below it: 66 takes in the
        // name bar, making the box 112 high, and 46 gives the plain frame, 92 high.
        auto h = slots->holder(slot);
        const engine::Vec2 centre = h->convertToWorldSpace({h->getContentSize().width / 2, h->getContentSize().height / 2});
        return engine::Rect(centre.x - 46, centre.y - below, 92, 46 + below);
    };
    // Pairs are tried both ways round, because only the first slot of a pair is measured with its
    // name bar.
    for (int a : EquipmentBottom::kSlots)
        for (int b : EquipmentBottom::kSlots)
            if (a != b) {
                const engine::Rect named = slotBox(a, 66), other = slotBox(b, 46);
                // Boxes that merely touch count as apart; only a real overlap fails.
                const bool apart = named.maxX() <= other.minX() || other.maxX() <= named.minX() ||
                                   named.maxY() <= other.minY() || other.maxY() <= named.minY();
                EXPECT_TRUE(apart) << "slot " << a << "'s name over slot " << b;
            }
    auto human = zuvo_ui::child(slots->layout(), 1014);
    ASSERT_TRUE(human);
    // Calling back() on an empty list is undefined, so this check has to come first. The idle
    // figure is taken to be the last child.
    ASSERT_FALSE(human->children().empty());
    const auto& idle = human->children().back();
    EXPECT_NEAR(idle->convertToWorldSpace({0, 0}).x, 320.f, 40.f) << "the figure stands in the middle";
}

TEST_F(LegacyEquipmentTest, LeavingKeepsOtherScreensListeners)
{
    // These listeners stand in for the live screens and are added before the panels, so they are
    // there while the panels come and go.
    int heard = 0;
    auto& events = engine::Director::instance().eventDispatcher();
    for (const char* name : {ZUVOEvent::refreshRole, ZUVOEvent::refreshEquipment, ZUVOEvent::tipEquipment})
        events.addCustomListener(name, [&heard](engine::EventCustom&) { ++heard; }, 1);
    auto panel = top();
    auto slots = bottom();
    // A panel must drop only its own listeners when it leaves. Clearing by event name would
    // silence the others too, and heard would stay 0.
    panel->removeFromParent();
    slots->removeFromParent();
    for (const char* name : {ZUVOEvent::refreshRole, ZUVOEvent::refreshEquipment, ZUVOEvent::tipEquipment})
        ZUVODispatchEvent(name);
    EXPECT_EQ(heard, 3) << "the live screens still hear all three";
    // A count of 1 shows the other side as well: the panels left none of their own listeners
    // behind.
    for (const char* name : {ZUVOEvent::refreshRole, ZUVOEvent::refreshEquipment, ZUVOEvent::tipEquipment})
        EXPECT_EQ(events.customListenerCount(name), 1u) << name;
}

TEST_F(LegacyEquipmentTest, MarksPerSlot)
{
    User::getInstance().ujob = 1;
    // Worn helmet 3010; the bag: a weapon of job 0, a weapon of job 2, a belt, a better helmet.
    const json helmet = samplePiece(1, 3010, 1);
    // Strengthening 9 lifts the score above that of the worn helmet, which is what earns slot 3
    // its mark.
    const json betterHelmet = samplePiece(2, 3010, 0, {{"uplv", 9}});
    own({helmet, betterHelmet, samplePiece(3, 1102, 0, {{"ejob", 0}}), samplePiece(4, 1102, 0, {{"ejob", 2}}),
         samplePiece(5, 6002, 0)});
    // Slot 3 is marked for a better piece and slot 6 because the belt's slot is empty. Slot 1 is
    // empty too, but neither weapon in the bag fits job 1.
    EXPECT_EQ(EquipmentBottom::markedSlots(), (std::vector<int>{3, 6})) << "no weapon of another job or of job 0";
    own({samplePiece(1, 3010, 1, {{"uplv", 9}}), samplePiece(2, 3010, 0), samplePiece(3, 1102, 0, {{"ejob", 1}})});
    EXPECT_EQ(EquipmentBottom::markedSlots(), (std::vector<int>{1})) << "a weaker helmet marks nothing";

    // A new panel shows its marks at once. Later, refreshEquipment redraws the slots without them
    // and tipEquipment puts them back, so code that changes the pieces has to send tipEquipment
    // after refreshEquipment or the marks are lost.
    auto panel = bottom();
    EXPECT_TRUE(panel->holder(1)->getChildByTag(EquipmentBottom::kMarkTag));
    ZUVODispatchEvent(ZUVOEvent::refreshEquipment);
    EXPECT_FALSE(panel->holder(1)->getChildByTag(EquipmentBottom::kMarkTag)) << "marks wait for tipEquipment";
    ZUVODispatchEvent(ZUVOEvent::tipEquipment);
    EXPECT_TRUE(panel->holder(1)->getChildByTag(EquipmentBottom::kMarkTag));
}

TEST_F(LegacyEquipmentTest, TheGlovesMarkSitsOnTheGlovesHolderAtEveryRefresh)
{
    User::getInstance().ujob = 1;
    // Bag pieces for an empty main weapon slot and empty gloves.
    own({samplePiece(1, 1102, 0, {{"ejob", 1}}), samplePiece(2, 10001, 0)});
    auto panel = bottom();
    // The holders as the layout places them, side by side in its inner panel.
    auto inner = panel->layout()->children().front();
    // The holders are fetched by tag from the layout itself, so holder() is checked against the
    // real nodes and not against its own answer.
    auto weapon = inner->getChildByTag(1), gloves = inner->getChildByTag(10);
    ASSERT_TRUE(weapon && gloves);
    // The first round checks the marks made on creation, the next two those left after one and two
    // refreshes. The gloves' holder must be the same node each time.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(panel->holder(10), gloves) << round;
        EXPECT_TRUE(gloves->getChildByTag(EquipmentBottom::kMarkTag)) << round;
        EXPECT_TRUE(weapon->getChildByTag(EquipmentBottom::kMarkTag)) << round;
        ZUVODispatchEvent(ZUVOEvent::tipEquipment);
    }
}

TEST_F(LegacyEquipmentTest, TwoWornPiecesOfOneSlotShowTheLater)
{
    // 3010 and 3002 are different pieces for the same slot 3, and both are marked as worn by the
    // role.
    own({samplePiece(1, 3010, 1), samplePiece(2, 3002, 1)});
    auto panel = bottom();
    engine::Ptr<EquipmentSprite> icon;
    // The loop keeps the last icon it meets; the piece shown must be the one later in the list.
    for (const auto& c : panel->holder(3)->children())
        if (auto sprite = std::dynamic_pointer_cast<EquipmentSprite>(c))
            icon = sprite;
    ASSERT_TRUE(icon);
    EXPECT_EQ(ZUVORecordText(icon->Equipment, "eid"), "2");
}

TEST_F(LegacyEquipmentTest, OneKeyPicks)
{
    auto& user = User::getInstance();
    // Job and level decide what qualifies, so both are fixed for the whole table.
    user.ujob = 1;
    user.ulv = 20;
    auto eids = [] {
        std::vector<std::string> out;
        for (const auto& p : EquipmentBottom::oneKeyChoice())
            out.push_back(ZUVORecordText(p, "eid"));
        return out;
    };
    // At role level 20 a piece of level 34 still qualifies and one of level 35 does not. A weapon
    // of job 0 is chosen here although it earns no mark on the panel. The role's own worn piece
    // competes too and is returned if it stays the best. The last case follows the slots, neither
    // the list nor the ceids: 3010, 13002, 7002.
    struct {
        const char* what;
        std::vector<json> pieces;
        std::vector<std::string> chosen;
    } cases[] = {
        {"equal scores: the earlier", {samplePiece(1, 3010, 0), samplePiece(2, 3010, 0)}, {"1"}},
        {"a higher score wins", {samplePiece(1, 3010, 0), samplePiece(2, 3010, 0, {{"uplv", 3}})}, {"2"}},
        {"level 34 at role level 20", {samplePiece(1, 3010, 0, {{"lv", 34}})}, {"1"}},
        {"level 35 at role level 20", {samplePiece(1, 3010, 0, {{"lv", 35}})}, {}},
        {"job 0 weapon", {samplePiece(1, 1102, 0, {{"ejob", 0}})}, {"1"}},
        {"weapon of another job", {samplePiece(1, 1102, 0, {{"ejob", 2}})}, {}},
        {"worn by a general", {samplePiece(1, 3010, 57)}, {}},
        {"the role's own piece again", {samplePiece(1, 3010, 1, {{"uplv", 5}}), samplePiece(2, 3010, 0)}, {"1"}},
        {"slot order", {samplePiece(1, 7002, 0), samplePiece(2, 13002, 0), samplePiece(3, 3010, 0)}, {"3", "2", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The choice works on the classified lists, so replacing the pieces without classifying
        // them again would test the previous case's data.
        ZUVO_Equipment = json(c.pieces);
        ZUVOClassify(ZUVO_Equipment);
        EXPECT_EQ(eids(), c.chosen);
    }
}

TEST_F(LegacyEquipmentTest, OneKeyWearNeedsVip4AndShowsTheChange)
{
    auto& user = User::getInstance();
    user.ulv = 40;
    // The toast compares this record with the reply: power 112.7 - 100 = 12.7 gives +12, and
    // strength 9.6 - 10 = -0.4 gives -1.
    Role = roleReply({{"zhanli", 100}, {"liliang", 10}});
    own({samplePiece(1201, 1102, 0, {{"ejob", 1}}), samplePiece(877, 13002, 0)});
    listen({ZUVOEvent::refreshRole});
    server.setRule("setEquip", ScriptedReply::withJson(roleReply({{"zhanli", 112.7}, {"liliang", 9.6}})));
    // The bag reply is the same list with each euser set to the text "1". The setEquip reply names
    // no pieces, so the worn list must be filled from this one.
    json bag = ZUVO_Equipment;
    for (auto& p : bag)
        p["euser"] = "1";
    server.setRule("getBag", ScriptedReply::withJson(json::array({1, json::array({1, bag})})));
    auto panel = bottom();
    // One level below the limit. The short pump gives an unwanted request time to arrive before
    // the log is checked.
    user.vip = 3;
    panel->oneKeyWear();
    pumpFor(0.1);
    EXPECT_TRUE(sent("setEquip").empty());
    user.vip = 4;
    panel->oneKeyWear();
    // getBag follows setEquip in the same action, so waiting for it covers both requests.
    ASSERT_TRUE(waitSent("getBag", 1));
    // Each entry is piece id, dash, slot: piece 1201 goes to slot 1 and piece 877, ceid 13002, to
    // slot 14.
    EXPECT_EQ(sent("setEquip").front(), R"(["1201-1","877-14"])");
    ASSERT_EQ(legacyRoot->toasts.size(), 1u);
    EXPECT_EQ(legacyRoot->toasts[0].size(), 2u) << "power +12, strength -1";
    EXPECT_EQ(ZUVORecordNumber(*ZUVORoleAttributeRecord(Role), "zhanli"), 112.7);
    EXPECT_EQ(user.zhanli, 112.7);
    EXPECT_EQ(events, std::vector<std::string>{ZUVOEvent::refreshRole});
    EXPECT_EQ(ZUVO_Role_Equipment.size(), 2u);

    // Nothing changed: the prompt instead of a toast.
    panel->oneKeyWear();
    ASSERT_TRUE(waitSent("getBag", 2));
    EXPECT_EQ(legacyRoot->toasts.size(), 1u);
    EXPECT_EQ(promptTexts().back(), ZUVOGetLanguage("IDL7008"));

    // Nothing qualifies.
    ZUVO_Equipment = json::array();
    ZUVOClassify(ZUVO_Equipment);
    // With nothing to choose, the prompt is there as soon as the call returns, without waiting for
    // the server.
    panel->oneKeyWear();
    EXPECT_EQ(promptTexts().back(), ZUVOGetLanguage("ID100351"));
}

TEST_F(LegacyEquipmentTest, DamagedRepliesChangeNothing)
{
    // One-key wear needs vip 4; below that no request would go out and the replies would never be
    // read.
    User::getInstance().vip = 4;
    const json role = roleReply({{"zhanli", 100}});
    for (const char* func : {"getUinfo", "setEquip", "getBag"})
        for (const auto& reply : damagedReplies()) {
            SCOPED_TRACE(std::string(func) + " " + reply.dump());
            own({samplePiece(1, 3010, 0)});
            Role = role;
            // In the getBag rounds setEquip succeeds with power 5, yet Role must still hold 100 at
            // the end. The new attributes may therefore be stored only once the bag reply has been
            // read as well.
            server.setRule("setEquip", ScriptedReply::withJson(std::string(func) == "setEquip" ? reply : roleReply({{"zhanli", 5}})));
            server.setRule("getBag", ScriptedReply::withJson(reply));
            server.setRule("getUinfo", ScriptedReply::withJson(reply));
            const size_t prompts = toolRoot->prompts.size();
            errors.clear();
            if (std::string(func) == "getUinfo") {
                // The screen asks for getUinfo in setLayer and adds the attribute panel only after
                // a readable reply, so a damaged one must leave no child with that tag.
                auto screen = EquipmentLayer::create();
                toolRoot->addChild(screen);
                screen->setLayer();
                ASSERT_TRUE(waitSent("getUinfo", sent("getUinfo").size()));
                pumpFor(0.1);
                EXPECT_FALSE(screen->getChildByTag(EquipmentTop::kTag)) << "no attribute panel";
                screen->removeFromParent();
            } else {
                auto panel = bottom();
                panel->oneKeyWear();
                // The requests are cleared after each round, so a count above 0 means this round's
                // call. Waiting for loading to end as well lets the handler finish first.
                pumpUntil([&] { return !toolRoot->loading && sent(func).size() > 0; });
                pumpFor(0.15);
                panel->removeFromParent();
            }
            EXPECT_EQ(Role, role) << "Role untouched";
            EXPECT_EQ(ZUVO_Equipment.size(), 1u);
            // The loading state has to end on failure too, or the screen would be left waiting.
            EXPECT_FALSE(toolRoot->loading);
            EXPECT_TRUE(toolRoot->prompts.size() > prompts || !errors.empty()) << "a message";
            // Without this, the next round's wait would be met by an old request.
            server.clearRequests();
        }
}

} // namespace
