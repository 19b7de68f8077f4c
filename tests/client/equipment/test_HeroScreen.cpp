// The hero screen: its build and unload, the tab row and its locks, the
// portrait's tap and swipe, and one-key wear and strengthen against the
// local server, with damaged replies.
#include "HeroTestEnv.h"

#include "Layer/EquipmentLayer/HeroMainLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVORequest.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/EventDispatcher.h"
#include "ui/Text.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// One screen object serves a whole test. unInit() empties it but it stays on toolRoot, so a loop
// can call show() and unInit() in turn and build it anew each round.
class HeroScreenTest : public HeroServerTest {
protected:
    void TearDown() override
    {
        // The listeners sit on the dispatcher of the shared Director, so the screen gives them
        // back here, before the base fixture is torn down. A test that failed before creating the
        // screen has nothing to undo.
        if (hero)
            hero->unInit();
        hero.reset();
        HeroServerTest::TearDown();
    }
    void show()
    {
        // A second call must not add another screen to toolRoot, or the listener counts would grow
        // with the rounds.
        if (!hero) {
            hero = HeroMainLayer::create();
            toolRoot->addChild(hero, 1);
        }
        // Build, then show, then one drawn frame. Callers read widgets and tap tabs right after
        // this returns.
        hero->setLayer();
        hero->onShow();
        engine::Director::instance().drawFrame();
    }
    // Counts the listeners of everyone on the shared dispatcher, not just this screen's, so a test
    // compares with a count taken beforehand.
    static size_t listeners(const char* name)
    {
        return engine::Director::instance().eventDispatcher().customListenerCount(name);
    }
    // The role's reply of setEquip/getUinfo: element 2 {1, player, {attributes, breakdown}} at 1-based 4.
    static json roleReply(double power)
    {
        // The outer 1 says the call went through, the inner 1 that it was granted. roleReply(321)
        // carries the power as "zhanli" in the first object of the inner list's last element, from
        // where it ends up in User's zhanli.
        return json::array({1, json::array({1, json::object(), json{{"ujob", 1}},
                                            json::array({json{{"zhanli", power}}, json::object()})})});
    }
    engine::Ptr<HeroMainLayer> hero;
};

// Each show must add exactly one listener per event and each unInit must take it back. A leak
// would show as before + 2 in the second round.
TEST_F(HeroScreenTest, ShownAndLeftOftenKeepsOneListenerPerEvent)
{
    const char* events[] = {ZUVOEvent::refreshRole, ZUVOEvent::newGeneralsData, ZUVOEvent::refreshGeneralInfor};
    // Taken before the screen exists, so that listeners held by others do not count against it.
    std::vector<size_t> before;
    for (const char* e : events)
        before.push_back(listeners(e));
    for (int round = 0; round < 4; ++round) {
        show();
        ASSERT_TRUE(hero->isInit());
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(listeners(events[i]), before[i] + 1) << events[i] << " round " << round;
        EXPECT_EQ(hero->highlightedTab(), 0);
        EXPECT_EQ(hero->m_type, 0);
        hero->unInit();
        EXPECT_FALSE(hero->isInit());
        // Children left behind would pile up under those of the next build, as the same object is
        // used again.
        EXPECT_EQ(hero->childrenCount(), 0u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(listeners(events[i]), before[i]) << events[i];
    }
}

// samplePiece takes the piece's id, its design and its wearer: 1 is the role, 0 nobody, and a
// general is given by its id, such as 57. Piece 3 has wearer 0, so two of the ten slots are
// filled.
TEST_F(HeroScreenTest, RoleFaceFillsTheTenSlotsByType)
{
    own({samplePiece(1, 1102, 1), samplePiece(2, 3010, 1), samplePiece(3, 13001, 0)});
    show();
    int filled = 0, slots = 0;
    // Slots are numbered from 1. An empty one still holds an icon at tag 1, which tells its state
    // through isEmptySlot().
    for (int n = 1; n <= 10; ++n) {
        auto slot = hero->slotWidget(false, n);
        ASSERT_NE(slot, nullptr) << n;
        auto icon = std::dynamic_pointer_cast<EquipmentSprite>(slot->getChildByTag(1));
        ASSERT_NE(icon, nullptr) << n;
        // The slot's tag is the equipment type it takes, and an empty icon must carry that type as
        // well.
        EXPECT_EQ(icon->equipmentType, slot->getTag());
        ++slots;
        filled += icon->isEmptySlot() ? 0 : 1;
    }
    EXPECT_EQ(slots, 10);
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(hero->hero_equip.size(), 2u);
    EXPECT_EQ(hero->getMainEquipBtn(), hero->slotWidget(false, 9));
}

// Locked while the level is below 0/30/50 and the VIP below 0/2/4.
TEST_F(HeroScreenTest, GeneralTabLocks)
{
    // Either condition opens a tab. Level 49 with VIP 3 misses both limits of tab 3, and VIP 4
    // alone opens it at the same level.
    struct {
        int level, vip, tab;
        bool locked;
    } cases[] = {{1, 0, 1, false}, {20, 0, 2, true},  {20, 2, 2, false}, {30, 0, 2, false},
                 {49, 3, 3, true}, {49, 4, 3, false}, {50, 0, 3, false}};
    // Every tab needs a general behind it, because an open tab without one leads away to the
    // tavern and leaves m_type at 0.
    putOnStage({sampleGeneral(57, 1), sampleGeneral(58, 2), sampleGeneral(59, 3)});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " vip " << c.vip << " tab " << c.tab);
        auto& user = User::getInstance();
        user.ulv = c.level;
        user.vip = c.vip;
        show();
        // Cleared after the build and before the tap, so that the single dialog expected below
        // comes from the tap.
        toolRoot->dialogs.clear();
        hero->tabTapped(c.tab);
        if (c.locked) {
            ASSERT_EQ(toolRoot->dialogs.size(), 1u);
            // The dialog names both limits: 30 and 2 for tab 2, 50 and 4 for tab 3. Two values are
            // enough, since no locked case uses tab 1.
            EXPECT_EQ(toolRoot->dialogs[0].params.describe,
                      ZUVOFormatText(ZUVOGetLanguage("ID3262"), {c.tab == 2 ? 30 : 50, c.tab == 2 ? 2 : 4}));
            // A refused tap must leave the role's face and its tab in place, not just raise the
            // dialog.
            EXPECT_EQ(hero->m_type, 0);
            EXPECT_EQ(hero->highlightedTab(), 0);
        } else {
            EXPECT_TRUE(toolRoot->dialogs.empty());
            EXPECT_EQ(hero->m_type, 1);
            EXPECT_EQ(hero->highlightedTab(), c.tab);
            // topimg_index counts the role as 1, so general tab n stands at n + 1.
            EXPECT_EQ(hero->topimg_index, c.tab + 1);
        }
        // The next round has to be built again under its own level and VIP.
        hero->unInit();
    }
}

// Strengthen levels sent as text are compared as numbers: a general's slot
// gets the task finger as the role's does.
TEST_F(HeroScreenTest, TaskFingerOnAGeneralsSlot)
{
    own({samplePiece(1, 1103, 57, {{"uplv", "40"}}), samplePiece(2, 3010, 57, {{"uplv", "3"}})});
    putOnStage({sampleGeneral(57, 1)});
    // The guide state is set before the build, so it is in place whenever the slots are drawn.
    ZUVOTastGuideData.isTastGuide = true;
    ZUVOTastGuideData.tastType = 1042;
    show();
    // Slots asked for with true are those of the general's face, so the tab has to be switched
    // before they are searched.
    hero->tabTapped(1);
    int fingers = 0;
    for (int n = 1; n <= 10; ++n)
        if (hero->slotWidget(true, n)->getChildByTag(kTaskFingerTag))
            ++fingers;
    EXPECT_EQ(fingers, 1);
    // ZUVOEid holds the id of the piece the finger points at: piece 2 at level 3, not piece 1 at
    // level 40.
    EXPECT_EQ(ZUVOEid, 2);
}

// The first general tab has no lock, so with an empty stage the tap gets past the lock check and
// ends at the missing general.
TEST_F(HeroScreenTest, EmptyGeneralTabLeadsToTheTavern)
{
    show();
    hero->tabTapped(1);
    EXPECT_EQ(hero->m_type, 0);
    // The role's face is checked before time moves on, and the visit to the tavern after it.
    engine::Director::instance().advance(0.02);
    ASSERT_FALSE(toolRoot->visited.empty());
    EXPECT_EQ(toolRoot->visited.back(), ZUVO_MAINLAYER::DRAWCARD_LAYER);
}

// The portrait panel is 640 wide: a quarter is 160.
TEST_F(HeroScreenTest, PortraitDragThresholds)
{
    putOnStage({sampleGeneral(57, 1), sampleGeneral(58, 2)});
    show();
    // Plays a whole touch from x = 300. The move and the end share one position, so d is both the
    // distance dragged and the distance judged at the end.
    auto drag = [&](float d) {
        hero->portraitBegan(300);
        hero->portraitMoved(300 + d);
        hero->portraitEnded(300 + d);
    };
    drag(-49); // a tap on the role before the last main guide: nothing
    EXPECT_EQ(hero->topimg_index, 1);
    drag(150); // between the thresholds, and no tab to the left anyway
    EXPECT_EQ(hero->topimg_index, 1);
    // Here a tab does lie in the swipe's direction, but 150 is below the quarter of 160, so the
    // portrait snaps back.
    drag(-150);
    EXPECT_EQ(hero->topimg_index, 1);
    // One pixel past the quarter. A drag to the left goes on to the next face, here from the role
    // to general 57, whose id m_id then holds.
    drag(-161);
    EXPECT_EQ(hero->topimg_index, 2);
    EXPECT_EQ(hero->m_id, 57);
    drag(-161);
    EXPECT_EQ(hero->topimg_index, 3);
    drag(-161); // two generals: no third tab to swipe to
    EXPECT_EQ(hero->topimg_index, 3);
    drag(161);
    EXPECT_EQ(hero->topimg_index, 2);
    drag(161);
    EXPECT_EQ(hero->topimg_index, 1);
    // Swiping back to the first face must also return the screen to the role, not just move the
    // index.
    EXPECT_EQ(hero->m_type, 0);
}

TEST_F(HeroScreenTest, OneKeyWearChoosesAStrictlyHigherStage)
{
    // Stages: 1102 is 2, 1103 is 3, 3010 is 10; 1202 a job-2 weapon.
    own({samplePiece(1, 1103, 1), samplePiece(2, 1103, 0), samplePiece(3, 1102, 0), samplePiece(4, 3010, 0),
         samplePiece(5, 1203, 0)});
    show();
    // The choice covers worn pieces too. For the weapon, pieces 1 and 2 tie at stage 3, piece 3
    // has stage 2 and piece 5 belongs to another job, so the worn piece 1 stays. Piece 4 is the
    // one candidate for its type.
    auto chosen = hero->wearChoice();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0]["eid"], "1"); // equal stages: the first in the list
    EXPECT_EQ(chosen[1]["eid"], "4");

    // A standing rule and not a single scripted reply, because setEquip is called twice: once to
    // wear the pieces and once to read the role again.
    server.setRule("setEquip", ScriptedReply::withJson(roleReply(321)));
    hero->oneKeyWear();
    ASSERT_TRUE(waitSent("setEquip", 1));
    // Each entry is the piece's id and its type: 1 for design 1103, 3 for design 3010. The piece
    // already worn is sent along with the new one.
    EXPECT_EQ(sent("setEquip").front(), R"(["1-1","4-3"])");
    ASSERT_TRUE(waitSent("setEquip", 2));
    EXPECT_EQ(sent("setEquip").back(), R"(["0"])"); // the role's record read again
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Equipment[3], "euser", Whole::Truncate), 1);
    EXPECT_EQ(User::getInstance().zhanli, 321);

    // Everything best is worn already.
    hero->oneKeyWear();
    // The choice now equals what is worn, so a prompt takes the place of a third request.
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("IDL7008"));
    EXPECT_EQ(sent("setEquip").size(), 2u);
}

TEST_F(HeroScreenTest, OneKeyWearOfAGeneralTakesItsJob)
{
    own({samplePiece(1, 1103, 0), samplePiece(2, 1203, 0), samplePiece(3, 3010, 0)});
    // The general's "mainp" of 2 is what selects weapon 1203 over 1103. Piece 3 is taken as well,
    // so the job does not rule it out.
    putOnStage({sampleGeneral(57, 1, 100, {{"mainp", 2}})});
    show();
    hero->tabTapped(1);
    auto chosen = hero->wearChoice();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0]["eid"], "2");
    server.setRule("setPartnerEquip", ScriptedReply::withJson(json::array({1, json::array({1, ""})})));
    hero->oneKeyWear();
    ASSERT_TRUE(waitSent("setPartnerEquip", 1));
    // The general's id leads the list as a number, followed by the same id-type texts as in the
    // role's request.
    EXPECT_EQ(sent("setPartnerEquip").front(), R"([57,"2-1","3-3"])");
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Equipment[1], "euser", Whole::Truncate), 57);
}

TEST_F(HeroScreenTest, OneKeyGates)
{
    auto& user = User::getInstance();
    // One level below the limit for wearing, with too low a VIP. Wearing opens at VIP 3 or level
    // 20, strengthening at VIP 3 or level 30.
    user.ulv = 19;
    show();
    hero->oneKeyWear();
    EXPECT_EQ(lastPrompt(), ZUVOFormatText(ZUVOGetLanguage("ID3385"), {3, 20}));
    user.ulv = 29;
    hero->oneKeyStrengthen();
    EXPECT_EQ(lastPrompt(), ZUVOFormatText(ZUVOGetLanguage("ID3385"), {3, 30}));
    // VIP 3 opens strengthening although the level is still 29. The call then reaches its next
    // check and finds no worn piece.
    user.vip = 3;
    hero->oneKeyStrengthen();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID3305")); // nothing worn
    hero->oneKeyWear();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID100351")); // nothing to wear
    // A locked wear function: its own tips from the shell, nothing else.
    own({samplePiece(1, 3010, 0)});
    heroRoot->locked = {35};
    toolRoot->prompts.clear();
    hero->oneKeyWear();
    EXPECT_TRUE(toolRoot->prompts.empty());
    // Gives a request that was sent by mistake the time to reach the server before the list is
    // found empty.
    pumpFor(0.05);
    EXPECT_TRUE(sent("setEquip").empty());
}

TEST_F(HeroScreenTest, OneKeyStrengthenPlansAndChargesAfterSuccess)
{
    auto& user = User::getInstance();
    user.ulv = 4;
    user.vip = 3;
    user.ucoin = 5000;
    own({samplePiece(1, 1101, 1, {{"uplv", "5"}}), samplePiece(2, 3001, 1, {{"uplv", 3}}),
         samplePiece(3, 6001, 1, {{"uplv", 3}})});
    show();
    hero->oneKeyStrengthen();
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    // Pieces 2 and 3 can each rise from 3 to the player's level 4, which costs 2000 together.
    // Piece 1 stands at 5, above the level, and adds nothing.
    EXPECT_EQ(toolRoot->dialogs[0].params.describe, ZUVOFormatText(ZUVOGetLanguage("ID3300"), {2000}));
    // The planned price waits here until the reply, so the coins are untouched while the dialog is
    // open.
    EXPECT_EQ(hero->max_Gold, 2000);

    // The reply lists just the two raised pieces. They are matched to the owned ones by id, and
    // piece 1 keeps its level.
    json changed = json::array({samplePiece(2, 3001, 1, {{"uplv", 4}}), samplePiece(3, 6001, 1, {{"uplv", 4}})});
    server.setRule("upAllEquip", ScriptedReply::withJson(json::array({1, json::array({1, changed})})));
    toolRoot->confirm(0);
    ASSERT_TRUE(waitSent("upAllEquip", 1));
    // The request names every worn piece with its target level, so piece 1 goes out with its
    // unchanged 5.
    EXPECT_EQ(sent("upAllEquip").front(), R"(["1-5","2-4","3-4"])");
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Equipment[1], "uplv", Whole::Truncate), 4);
    // 5000 - 2000: the planned price is taken once the server has granted the call.
    EXPECT_EQ(user.ucoin, 3000);
    EXPECT_EQ(hero->max_Gold, 0);

    // A granted list naming a piece the player does not have adds none.
    user.ulv = 10;
    user.ucoin = 100000;
    // A full copy, so the comparison below catches an added piece as well as a changed level.
    const json before = ZUVO_Equipment;
    const json stranger = samplePiece(99, 3001, 1);
    server.setRule("upAllEquip", ScriptedReply::withJson(ok(json::array({1, json::array({stranger})}))));
    hero->oneKeyStrengthen();
    ASSERT_EQ(toolRoot->dialogs.size(), 2u);
    // The dialogs add up over the test, so the second one has index 1.
    toolRoot->confirm(1);
    ASSERT_TRUE(waitSent("upAllEquip", 2));
    // waitSent shows just that the request arrived. max_Gold falling back to 0 shows that the
    // reply has been dealt with, and the list can be compared.
    ASSERT_TRUE(pumpUntil([&] { return hero->max_Gold == 0; }));
    EXPECT_EQ(ZUVO_Equipment, before);
}

// Nothing can be raised: coins are short only while a piece stands below
// the player's level; a piece above it does not make them short.
TEST_F(HeroScreenTest, OneKeyStrengthenWhenNothingCanBeRaised)
{
    auto& user = User::getInstance();
    user.ulv = 4;
    user.vip = 3;
    // With the player at level 4, {5, 4, 4} leaves no piece below the level, so plenty of coins
    // must not lead to the message for short coins. In {3, 3, 4} two pieces could rise, but 500
    // coins do not pay for it.
    struct {
        const char* what;
        int64_t coins;
        std::vector<int> levels;
        bool coinsShort;
    } cases[] = {{"all at the level", 100000, {4, 4, 4}, false},
                 {"one above the level", 100000, {5, 4, 4}, false},
                 {"coins short", 500, {3, 3, 4}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.ucoin = c.coins;
        own({samplePiece(1, 1101, 1, {{"uplv", c.levels[0]}}), samplePiece(2, 3001, 1, {{"uplv", c.levels[1]}}),
             samplePiece(3, 6001, 1, {{"uplv", c.levels[2]}})});
        show();
        toolRoot->prompts.clear();
        toolRoot->dialogs.clear();
        hero->oneKeyStrengthen();
        if (c.coinsShort) {
            // This case rules out the text for "nothing to raise" and leaves open what is shown in
            // its place.
            EXPECT_TRUE(toolRoot->prompts.empty() || lastPrompt() != ZUVOGetLanguage("ID3302"));
        } else {
            EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID3302"));
            EXPECT_TRUE(toolRoot->dialogs.empty());
        }
        hero->unInit();
    }
}

// A damaged reply changes nothing: the lists, Role and the coins stay.
TEST_F(HeroScreenTest, DamagedRepliesChangeNothing)
{
    auto& user = User::getInstance();
    // VIP 3 opens both one-key functions at any level, so each case gets as far as its request.
    user.vip = 3;
    // Two kinds of refusal: here the call went through and the inner 0 refuses it, while in the
    // next one the outer 0 fails the call itself. The others are granted in form but lack a part
    // or hold the wrong type.
    const json refused = json::array({1, json::array({0, "不行"})});
    const json failed = json::array({0, "服务器忙"});
    const json noRole = json::array({1, json::array({1, json::object()})});
    const json noList = json::array({1, json::array({1, "x"})});
    const json badList = json::array({1, json::array({1, json::array({1, 2})})});
    const json noPayload = json::array({1});
    const json powerNoNumber =
        json::array({1, json::array({1, json::object(), json::object(), json::array({json{{"zhanli", "强"}}})})});
    struct {
        const char* func;
        json reply;
    } cases[] = {{"setEquip", refused},   {"setEquip", failed},    {"setEquip", noRole},   {"setEquip", powerNoNumber},
                 {"setEquip", noPayload}, {"upAllEquip", refused}, {"upAllEquip", failed}, {"upAllEquip", noList},
                 {"upAllEquip", badList}, {"getUinfo", refused},   {"getUinfo", failed},   {"getUinfo", noPayload}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.func << " " << c.reply.dump());
        user.ucoin = 100000;
        // Piece 1 is worn and low, which gives strengthening something to raise. Piece 2 lies
        // unworn, which gives wearing something to put on.
        own({samplePiece(1, 1101, 1, {{"uplv", 2}}), samplePiece(2, 3010, 0)});
        // A marker that no reply contains, so any overwriting of Role shows.
        Role = json{{"kept", true}};
        const json before = ZUVO_Equipment;
        show();
        toolRoot->prompts.clear();
        server.setRule(c.func, ScriptedReply::withJson(c.reply));
        // A std::string, because == between two char pointers would compare addresses and not
        // text.
        const std::string func = c.func;
        if (func == "setEquip") {
            hero->oneKeyWear();
        } else if (func == "upAllEquip") {
            hero->oneKeyStrengthen();
            ASSERT_FALSE(toolRoot->dialogs.empty());
            toolRoot->confirm(toolRoot->dialogs.size() - 1);
        } else {
            HeroMainLayer::getRoleInforamtion();
        }
        ASSERT_TRUE(waitSent(c.func, 1));
        // The prompt marks the point where the reply has been handled. Comparing earlier would
        // pass merely because nothing had happened yet.
        ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
        EXPECT_FALSE(toolRoot->loading);
        EXPECT_EQ(ZUVO_Equipment, before);
        EXPECT_EQ(Role, (json{{"kept", true}}));
        EXPECT_EQ(user.ucoin, 100000);
        // Functions recur in the table, so the requests are cleared to let waitSent count from 1
        // again in the next case.
        server.clearRequests();
        hero->unInit();
    }
}

// A general's wear is followed by the reload of its record; a reload that
// fails, is refused or brings no record of that general leaves the shown
// record and the stage as they were. A record of a design the tables lack
// is taken and drawn. The refresh of the generals list that follows the
// wear fails here, so only the reload can change the records.
TEST_F(HeroScreenTest, GeneralReloadTakesOnlyTheAskedGeneralsRecord)
{
    const json general = sampleGeneral(57, 1, 100, {{"mainp", 1}});
    const std::string refreshFailed = "刷新失败";
    // Sets the records back and wears one piece on general 57. The stage and the generals list
    // start with the same record, so a change to either can be traced to the reload.
    auto wearThenReload = [&](const json& reload) {
        own({samplePiece(1, 1103, 0)});
        putOnStage({general});
        ZUVO_Generals = json::array({general});
        show();
        hero->tabTapped(1);
        server.clearRequests();
        toolRoot->prompts.clear();
        // Wear and list refresh both go through setPartnerEquip. The scripted reply serves the
        // first call, the wear, and the standing rule then fails the refresh.
        server.script("setPartnerEquip", ScriptedReply::withJson(ok(json::array({1, ""}))));
        server.setRule("setPartnerEquip", ScriptedReply::withJson(json::array({0, refreshFailed})));
        server.setRule("getPartnerdetailbyid", ScriptedReply::withJson(reload));
        hero->oneKeyWear();
    };
    // Searches all prompts and not just the last, since the reload and the refresh each raise one
    // and their order is not fixed.
    auto prompted = [&](const std::string& text) {
        for (const auto& p : toolRoot->prompts)
            if (!p.lines.empty() && p.lines[0] == text)
                return true;
        return false;
    };
    struct Case {
        const char* what;
        json reply;
        std::string prompt;
    };
    // A payload that is no list gets the general text for bad replies. A proper list whose record
    // is missing, is no object or belongs to another general gets the text for a failed operation.
    const Case cases[] = {
        {"failed", json::array({0, "服务器忙"}), "服务器忙"},
        {"refused", ok(json::array({0, "不行"})), "不行"},
        {"payload no list", ok("文本"), ZUVORequest::kBadReplyText},
        {"no record", ok(json::array({1})), "操作异常"},
        {"record no object", ok(json::array({1, "x"})), "操作异常"},
        {"another general", ok(json::array({1, sampleGeneral(999, 1)})), "操作异常"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wearThenReload(c.reply);
        const json shown = general;
        ASSERT_TRUE(waitSent("getPartnerdetailbyid", 1));
        // Both prompts must be there, so that neither reply is still on its way when the records
        // are compared.
        ASSERT_TRUE(pumpUntil([&] { return prompted(c.prompt) && prompted(refreshFailed); }));
        EXPECT_FALSE(toolRoot->loading);
        EXPECT_EQ(hero->m_data, shown);
        ASSERT_EQ(ZUVO_CardArray.size(), 1u);
        EXPECT_EQ(ZUVO_CardArray[0], general);
        hero->unInit();
    }

    // Well formed, of a design no table row has.
    const json stranger = sampleGeneral(57, 999, 100, {{"plv", 12}});
    wearThenReload(ok(json::array({1, stranger})));
    ASSERT_TRUE(pumpUntil([&] { return prompted(refreshFailed); }));
    EXPECT_EQ(hero->m_data, stranger);
    EXPECT_EQ(ZUVO_CardArray[0], stranger);
    auto name = std::dynamic_pointer_cast<ui::Text>(zuvo_ui::named(hero->layout(), "Lab_lvName"));
    ASSERT_TRUE(name);
    // The level comes from the record's "plv". The name would follow the space, and stays empty
    // without a table row.
    EXPECT_EQ(name->getString(), "Lv.12 ");
}

} // namespace
