// The earlier generals popups: the training chooser and the attribute
// training (start sets, previews after cancel and save, prices), the
// specialisation reroll (caps, locks and their price, bars), the halo
// panel (states, animations, activation) and their damaged replies.
#include "LegacyTestEnv.h"

#include "Layer/GeneralsLayer/GeneralsDeveloper.h"
#include "Layer/GeneralsLayer/GeneralsDeveloperN.h"
#include "Layer/GeneralsLayer/GeneralsHalo.h"
#include "Layer/GeneralsLayer/LegacySpecialisation.h"
#include "Layer/GeneralsLayer/LegacyTrainingParts.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// Builds the markup a preview line is expected to carry: the label in white with a full-width
// colon, then the figure in green for a rise or in red for a fall. The caller decides which. The
// tests pass true for a change of +0, so an unchanged attribute is expected in green.
std::string previewLine(const char* name, const std::string& value, bool rise)
{
    return "<font color=255,255,255>" + ZUVOGetLanguage(name) + "：</font><font color=" +
           (rise ? "181,236,47" : "255,0,0") + ">" + value + "</font>";
}

// The picture a panel stands on is still there and shown.
bool keepsItsPlate(const engine::Ptr<engine::Node>& popup, int64_t tag)
{
    // A missing panel counts as a lost plate. A panel whose children are all gone fails as well,
    // since any_of over an empty list is false.
    auto panel = ui::findByTag(popup, tag);
    if (!panel)
        return false;
    const auto& kids = panel->children();
    // Looks for a visible child that the widget owns as its own renderer, not one added as
    // content. Redrawing lines must clear the content only. If it cleared every child, this
    // renderer would go too.
    return std::any_of(kids.begin(), kids.end(),
                       [](const auto& c) { return ui::Widget::isOwnRenderer(*c) && c->isVisible(); });
}

// Adds two helpers to the server fixture. One puts a popup under the tool root. The other catches
// the event that a save sends out, so a test can look at both the widgets and the payload.
class LegacyGeneralsTest : public LegacyServerTest {
protected:
    // Popup can be any type with a create(record) that toolRoot can hold. The popup is a child of
    // toolRoot, so it stays in the scene after the returned pointer is dropped. A test that opens
    // several in a loop has to remove each one itself.
    template <class Popup>
    engine::Ptr<Popup> open(const json& record)
    {
        auto popup = Popup::create(record);
        toolRoot->addChild(popup, 11);
        return popup;
    }
    // Holds the latest payload only. A test with two saves must reset it in between, or the checks
    // on the second could pass on what the first left behind.
    json savedEvent;
    // Call this before the save, because the listener catches only events sent after it is added.
    // The any_cast takes the payload as json and throws on any other type, so an event with a
    // wrong payload can't pass unnoticed.
    void listenSaved()
    {
        engine::Director::instance().eventDispatcher().addCustomListener(
            ZUVOEvent::refreshGeneralInfor,
            [this](engine::EventCustom& e) { savedEvent = std::any_cast<json>(e.payload()); }, 1);
    }
};

// The start set is the general's trained "oldep" where he has one, else his base attributes. Only
// the first four entries are kept, so the trailing "5|9" in the second case is dropped.
TEST_F(LegacyGeneralsTest, TrainingStartsFromTrainedOrBaseAttributes)
{
    EXPECT_EQ(ZUVOLegacyStartSet(legacyGeneral(1)), "1|30,2|20,3|10,4|25");
    EXPECT_EQ(ZUVOLegacyStartSet(legacyGeneral(1, {{"oldep", "1|40,2|21,3|11,4|26,5|9"}})), "1|40,2|21,3|11,4|26");
    // Both entries carry the id 9, yet they land in the first and second places as 7 and 8. The
    // two places with no entry are filled with 0.
    EXPECT_EQ(ZUVOLegacyAttributeValues("9|7,9|8"), (std::vector<double>{7, 8, 0, 0})) << "read by position";
}

// Follows one popup through train, cancel, train, save and train again. The point is which set the
// differences are measured against: always the last saved one, first 1|30,2|20,3|10,4|25 and after
// the save 1|31,2|20,3|10,4|25.
TEST_F(LegacyGeneralsTest, TrainPreviewCancelAndSave)
{
    listenSaved();
    // Copied before anything is pressed, so that the event's entry can later be compared with the
    // roster entry as it stood before the save.
    const json entryBefore = ZUVO_Generals[1];
    auto popup = open<GeneralsDeveloperN>(legacyGeneral(2));
    server.setRule("upPartner", ScriptedReply::withJson(json::array({1, json::array({1, "1|33,2|20,3|8,4|25"})})));
    popup->developerN(1);
    ASSERT_TRUE(waitSent("upPartner", 1));
    EXPECT_EQ(sent("upPartner").back(), "[102,1]");
    // Each line shows the new value and its distance from the start set: 33 - 30 gives +3, 20 - 20
    // gives +0, 8 - 10 gives -2 and 25 - 25 gives +0. Only the negative one is red.
    EXPECT_EQ(popup->preview(), (std::vector<std::string>{previewLine("ID10014", "33(+3)", true),
                                                          previewLine("ID10015", "20(+0)", true),
                                                          previewLine("ID10016", "8(-2)", false),
                                                          previewLine("ID10017", "25(+0)", true)}));
    EXPECT_TRUE(popup->pending());
    // Kind 1 is paid in coins, 20000 of them here. The diamond list checked after the kind 3
    // training holds a single entry, which shows that kind 1 took no diamonds.
    EXPECT_EQ(toolRoot->topBar.coinChanges, std::vector<int64_t>{-40 * 500});

    popup->cancelN();
    EXPECT_FALSE(popup->pending());
    server.setRule("upPartner", ScriptedReply::withJson(json::array({1, json::array({1, "1|31,2|20,3|10,4|25"})})));
    popup->developerN(3);
    ASSERT_TRUE(waitSent("upPartner", 2));
    // 31 against the saved 30 is +1 in green. Measured against the cancelled 33 it would be -2 in
    // red.
    EXPECT_EQ(popup->preview()[0], previewLine("ID10014", "31(+1)", true)) << "against the saved set, not the dropped one";
    EXPECT_EQ(toolRoot->topBar.diamondChanges, std::vector<int64_t>{-60});

    server.setRule("comfirmPartner", ScriptedReply::withJson(json::array({1, json::array({1})})));
    popup->saveN();
    ASSERT_TRUE(waitSent("comfirmPartner", 1));
    // The save reply carries no attributes, so the saved set can only come from the pending
    // preview that the popup kept. Saving also empties the preview.
    EXPECT_EQ(popup->savedSet(), "1|31,2|20,3|10,4|25");
    EXPECT_TRUE(popup->preview().empty());
    // The index counts from 1: general 2 is ZUVO_Generals[1] and is reported as 2.
    EXPECT_EQ(savedEvent["index"], 2);
    EXPECT_EQ(savedEvent["generalTable"], entryBefore);
    server.setRule("upPartner", ScriptedReply::withJson(json::array({1, json::array({1, "1|30,2|20,3|10,4|25"})})));
    popup->developerN(2);
    ASSERT_TRUE(waitSent("upPartner", 3));
    // The reply holds the very first values again, but the base has moved to 31, so 30 now reads
    // as a fall of 1.
    EXPECT_EQ(popup->preview()[0], previewLine("ID10014", "30(-1)", false)) << "against the values just saved";
    // Redrawn lines leave the saved and preview panels on their plates.
    EXPECT_TRUE(keepsItsPlate(popup, 1006));
    EXPECT_TRUE(keepsItsPlate(popup, 1007));
}

// The roster need not hold a general at his job's position: both saves
// name him by his id.
TEST_F(LegacyGeneralsTest, SavesNameTheGeneralByHisIdWhereverTheRosterHoldsHim)
{
    listenSaved();
    // The order 3, 1, 2 puts no general at the position of his own number. Code that used the
    // number as a position would report index 2 and general 1's entry for general 2, where 3 and
    // partner 102 are right.
    ZUVO_Generals = json::array({legacyGeneral(3), legacyGeneral(1), legacyGeneral(2)});
    auto training = open<GeneralsDeveloperN>(legacyGeneral(2));
    server.setRule("upPartner", ScriptedReply::withJson(json::array({1, json::array({1, "1|33,2|20,3|8,4|25"})})));
    training->developerN(1);
    ASSERT_TRUE(waitSent("upPartner", 1));
    server.setRule("comfirmPartner", ScriptedReply::withJson(json::array({1, json::array({1})})));
    training->saveN();
    ASSERT_TRUE(waitSent("comfirmPartner", 1));
    EXPECT_EQ(savedEvent["index"], 3);
    EXPECT_EQ(ZUVORecordText(savedEvent["generalTable"], "partnerid"), "102");

    // Clears the payload of the training save, so the checks below can only pass on the event of
    // the specialisation save.
    savedEvent = nullptr;
    // The specialisation popup asks for the old values as soon as it opens, so this rule has to be
    // in place before open() is called.
    server.setRule("getoldzhuanjing", ScriptedReply::withJson(json::array({1, json::array({1, json::array({0.1, 0.2, 0.3, 0.4, 0.5})})})));
    server.setRule("skillzhuanjing", ScriptedReply::withJson(json::array({1, json::array({1, json::array({0.2, 0.2, 0.1, 0.4, 0.6})})})));
    server.setRule("comfirmzhuanjing", ScriptedReply::withJson(json::array({1, json::array({1})})));
    auto special = open<GeneralsDeveloperS>(legacyGeneral(3));
    ASSERT_TRUE(waitSent("getoldzhuanjing", 1));
    // The reroll must be answered before mysave() is called, since the new values that the save
    // confirms come with that reply.
    special->developerS();
    ASSERT_TRUE(waitSent("skillzhuanjing", 1));
    special->mysave();
    ASSERT_TRUE(waitSent("comfirmzhuanjing", 1));
    EXPECT_EQ(savedEvent["index"], 1);
    EXPECT_EQ(ZUVORecordText(savedEvent["generalTable"], "partnerid"), "103");

    // A general the roster lacks is named by nobody.
    ZUVO_Generals = json::array({legacyGeneral(1)});
    // Positions count from 1, so index 0 stands for no position, and the entry that goes with it
    // is null.
    EXPECT_EQ(ZUVOLegacySavedEvent(legacyGeneral(2))["index"], 0);
    EXPECT_TRUE(ZUVOLegacySavedEvent(legacyGeneral(2))["generalTable"].is_null());
}

// Runs both requests of the popup through every damaged reply on one and the same popup. The state
// must hold across the whole run, so a single change that slips through also fails the rounds
// after it.
TEST_F(LegacyGeneralsTest, TrainingRepliesThatFailChangeNothing)
{
    auto popup = open<GeneralsDeveloperN>(legacyGeneral(1));
    for (const char* func : {"upPartner", "comfirmPartner"})
        for (const auto& reply : damagedReplies()) {
            SCOPED_TRACE(std::string(func) + " " + reply.dump());
            if (std::string(func) == "comfirmPartner" && granted(reply))
                continue; // a granted save reads nothing more
            server.setRule(func, ScriptedReply::withJson(reply));
            // Both counts are taken before the press. The request and the message looked for below
            // must therefore come from this round and not from an earlier one.
            const size_t prompts = toolRoot->prompts.size(), calls = sent(func).size();
            errors.clear();
            // Kind 4 goes with the check on diamonds below. The save is pressed with no set
            // pending, and the request still goes out, which is why the save replies can be tried
            // without a training first.
            if (std::string(func) == "upPartner")
                popup->developerN(4);
            else
                popup->saveN();
            ASSERT_TRUE(waitSent(func, calls + 1));
            EXPECT_FALSE(popup->pending());
            EXPECT_EQ(popup->savedSet(), "1|30,2|20,3|10,4|25");
            // The list is never cleared in the loop, so this also shows that no earlier round took
            // diamonds.
            EXPECT_TRUE(toolRoot->topBar.diamondChanges.empty());
            EXPECT_TRUE(toolRoot->prompts.size() > prompts || !errors.empty()) << "a message";
        }
}

// With an empty Role the level comes from the User record, 40 in this fixture. Once the Role reply
// holds a level of its own, here 33, that one wins. Role is a global, so the test sets it for both
// halves.
TEST_F(LegacyGeneralsTest, InformationLinesTakeTheLevelFromRoleElseFromUser)
{
    Role = json::array();
    EXPECT_EQ(ZUVOLegacyInfoTexts(legacyGeneral(2)),
              (std::vector<std::string>{"Lv.40 武将2", ZUVOGetLanguage("ID100305") + "：" + ZUVOGetLanguage("ID100102"),
                                        ZUVOGetLanguage("ID100214") + "：" + ZUVOGetLanguage("ID10015")}));
    Role = roleReply(json::object());
    // The level sits in the third element of the reply's second element.
    Role[1][2]["ulv"] = 33;
    EXPECT_EQ(ZUVOLegacyInfoTexts(legacyGeneral(1))[0], "Lv.33 武将1");
}

// Level 24 gets a prompt and no popup, level 25 gets the popup and no further refusal. The prompt
// list is compared whole, so an extra message at 24 would fail too.
TEST_F(LegacyGeneralsTest, ChooserOpensSpecialTrainingFromLevel25)
{
    auto chooser = open<GeneralsDeveloper>(legacyGeneral(1));
    User::getInstance().ulv = 24;
    chooser->openSpecial();
    EXPECT_EQ(promptTexts(), std::vector<std::string>{ZUVOGetLanguage("ID100382")});
    EXPECT_FALSE(popupNamed("GeneralsDeveloperS"));
    User::getInstance().ulv = 25;
    chooser->openSpecial();
    EXPECT_TRUE(popupNamed("GeneralsDeveloperS"));
    chooser->openNormal();
    EXPECT_TRUE(popupNamed("GeneralsDeveloperN"));
    EXPECT_TRUE(chooser->parent()) << "the chooser stays under them";
}

// The expected caps follow one step of 0.1 for every five full levels, plus one step: 24 gives 4 +
// 1 steps, or 0.5, and 25 gives 5 + 1, or 0.6. Levels 24 and 25 pin the edge of a step, and 160
// gives 32 + 1, or 3.3.
TEST_F(LegacyGeneralsTest, SpecialisationCapAndDescriptions)
{
    struct {
        int level;
        const char* cap;
    } caps[] = {{4, "0.1"}, {10, "0.3"}, {24, "0.5"}, {25, "0.6"}, {160, "3.3"}};
    // The cap is compared as text, in the form serverText gives it, so there is no tolerance for a
    // rounding tail.
    for (const auto& c : caps)
        EXPECT_EQ(serverText(json(ZUVOSpecialisationCap(c.level))), c.cap) << c.level;
    User::getInstance().ulv = 25;
    auto row = GeneralsCell::create(1, 0.3, 0);
    // The figure follows the cap and not the row's own value: 60 is 0.6 × 100, while the value 0.3
    // would give 30. The fifth row's 300 is 0.6 × 500.
    EXPECT_EQ(row->description(), ZUVOGetLanguage("ID100376") + "60" + ZUVOGetLanguage("ID100375") + ZUVOGetLanguage("ID10030"));
    EXPECT_EQ(GeneralsCell::create(5, 0.3, 0)->description(),
              ZUVOGetLanguage("ID100380") + "25" + ZUVOGetLanguage("ID100381") + "300" + ZUVOGetLanguage("ID100375") +
                  ZUVOGetLanguage("ID10029"));
}

// A bar's width is value / cap × 358. At a cap of 0.6 the value 0.45 gives 268.5, 0.3 gives 179
// and 0.15 gives 89.5. A value above the cap isn't cut: 0.9 gives 537.
TEST_F(LegacyGeneralsTest, SpecialisationBars)
{
    User::getInstance().ulv = 25; // cap 0.6: 358 points
    const engine::Color3B blue{16, 134, 181}, green{11, 214, 21}, red{234, 18, 18};
    struct {
        const char* what;
        double v, w;
        // The longer bar comes first. For a gain that is the new value in green over the old in
        // blue, for a loss the old value in red over the new in blue. Equal values leave one blue
        // bar. A new value of 0 means there is none, and the text then shows the cap after a
        // slash.
        std::vector<std::pair<engine::Color3B, float>> bars;
        const char* text;
    } cases[] = {
        {"gain", 0.3, 0.45, {{green, 268.5f}, {blue, 179}}, "0.3->0.45"},
        {"loss", 0.3, 0.15, {{red, 179}, {blue, 89.5f}}, "0.3->0.15"},
        {"no new value", 0.3, 0, {{blue, 179}}, "0.3/0.6"},
        {"equal", 0.3, 0.3, {{blue, 179}}, "0.3->0.3"},
        {"above the cap", 0.9, 0, {{blue, 537}}, "0.9/0.6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto row = GeneralsCell::create(2, c.v, c.w);
        // An assertion and not an expectation, because the loop below indexes both lists by the
        // same number.
        ASSERT_EQ(row->bars().size(), c.bars.size());
        for (size_t i = 0; i < c.bars.size(); ++i) {
            EXPECT_EQ(row->bars()[i].colour, c.bars[i].first);
            EXPECT_NEAR(row->bars()[i].width, c.bars[i].second, 0.01);
        }
        EXPECT_EQ(row->valueText(), c.text);
    }
}

// The five rows stand inside the popup's frame picture, below its exit and
// help buttons, and the longest description (the fifth row's, at level
// 160) ends short of the row's lock.
TEST_F(LegacyGeneralsTest, SpecialisationRowsStayInsideTheirFrame)
{
    User::getInstance().ulv = 160;
    server.setRule("getoldzhuanjing", ScriptedReply::withJson(json::array({1, json::array({1, json::array({0.1, 0.2, 0.3, 0.4, 0.5})})})));
    auto popup = open<GeneralsDeveloperS>(legacyGeneral(3));
    ASSERT_TRUE(waitSent("getoldzhuanjing", 1));
    ASSERT_EQ(popup->rows().size(), 5u);
    auto panel = zuvo_ui::child(popup->layout(), 1001);
    ASSERT_TRUE(panel);
    const engine::Node* picture = nullptr;
    // The panel's first image child is taken as the frame picture. If another image were put
    // before it in the layout, every bound below would be measured against the wrong node.
    for (const auto& c : panel->children())
        if (!picture && dynamic_cast<const ui::ImageView*>(c.get()))
            picture = c.get();
    ASSERT_TRUE(picture);
    // Gives left, bottom, right and top in world space, in that order. The rows, buttons and
    // picture have different parents, so their own positions can't be compared directly.
    auto box = [](const engine::Node& n) {
        const auto a = n.convertToWorldSpace({0, 0});
        const auto b = n.convertToWorldSpace({n.getContentSize().width, n.getContentSize().height});
        return std::array<float, 4>{a.x, a.y, b.x, b.y};
    };
    const auto frame = box(*picture);
    // Starts at the frame's top edge and sinks to the lower of the two buttons' bottom edges. A
    // button the layout lacks is passed over, so with neither present the frame's top remains the
    // limit.
    float lowestButton = frame[3];
    for (int tag : {1002, 1003})
        if (auto b = zuvo_ui::child(panel, tag))
            lowestButton = std::min(lowestButton, box(*b)[1]);
    for (const auto& row : popup->rows()) {
        const auto r = box(*row);
        EXPECT_GE(r[0], frame[0]);
        EXPECT_LE(r[2], frame[2]);
        EXPECT_GE(r[1], frame[1]);
        EXPECT_LE(r[3], lowestButton) << "a row under the exit or help button";
    }
    const auto last = popup->rows().back();
    const engine::Node* text = nullptr;
    const engine::Node* lock = nullptr;
    // The text is recognised by its string, since the row holds other texts too, and the lock by
    // being a button. If the description and the drawn text ever differ, the text stays null and
    // the assertion below fails.
    for (const auto& c : last->children().front()->children()) {
        if (auto* t = dynamic_cast<const ui::Text*>(c.get()); t && t->getString() == last->description())
            text = t;
        if (dynamic_cast<const ui::Button*>(c.get()))
            lock = c.get();
    }
    ASSERT_TRUE(text && lock);
    const auto a = text->convertToWorldSpace({0, 0});
    const auto b = text->convertToWorldSpace({text->getContentSize().width, 0});
    // The larger of the two ends is the right edge even if the text is mirrored. It may touch the
    // lock's left edge but not pass it.
    EXPECT_LE(std::max(a.x, b.x), box(*lock)[0]);
}

TEST_F(LegacyGeneralsTest, RerollLocksAndPrices)
{
    listenSaved();
    server.setRule("getoldzhuanjing", ScriptedReply::withJson(json::array({1, json::array({1, json::array({0.1, 0.2, 0.3, 0.4, 0.5})})})));
    server.setRule("skillzhuanjing", ScriptedReply::withJson(json::array({1, json::array({1, json::array({0.2, 0.2, 0.1, 0.4, 0.6})})})));
    auto popup = open<GeneralsDeveloperS>(legacyGeneral(3));
    ASSERT_TRUE(waitSent("getoldzhuanjing", 1));
    ASSERT_EQ(popup->rows().size(), 5u);
    // After the general's id come five flags, 1 for a row to reroll and 0 for a locked one. Each
    // lock costs 20 diamonds: none is 0, two are 40, five are 100.
    struct {
        std::vector<size_t> locked;
        const char* flags;
        int64_t cost;
    } cases[] = {{{}, "[103,1,1,1,1,1]", 0}, {{0, 3}, "[103,0,1,1,0,1]", -40}, {{0, 1, 2, 3, 4}, "[103,0,0,0,0,0]", -100}};
    size_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // Drops the previous round's pending values, and does nothing harmful in the first round.
        // It keeps the locks of the last press, and the loop below only adds locks, so each case
        // must contain the locks of the one before it.
        popup->cancel();
        for (size_t i : c.locked)
            popup->rows()[i]->setLocked(true);
        popup->developerS();
        ASSERT_TRUE(waitSent("skillzhuanjing", ++n));
        EXPECT_EQ(sent("skillzhuanjing").back(), c.flags);
        EXPECT_EQ(toolRoot->topBar.diamondChanges.back(), c.cost);
        EXPECT_TRUE(popup->pending());
        // The reply alone decides the new value: row 0 shows 0.2 even in the cases where it is
        // locked.
        EXPECT_EQ(popup->rows()[0]->valueText(), "0.1->0.2");
    }
    // Locks toggled while pending go at cancel: the last press's locks show.
    popup->rows()[0]->toggleLock();
    // The toggle opened row 0 after the last press had locked all five. Cancelling brings back the
    // locks of that press, so every row is locked again.
    popup->cancel();
    for (const auto& row : popup->rows())
        EXPECT_TRUE(row->locked());
    server.setRule("comfirmzhuanjing", ScriptedReply::withJson(json::array({1, json::array({1})})));
    popup->developerS();
    ASSERT_TRUE(waitSent("skillzhuanjing", ++n));
    popup->mysave();
    ASSERT_TRUE(waitSent("comfirmzhuanjing", 1));
    // The whole replied set becomes the current one on saving. The save reply itself holds no
    // values.
    EXPECT_EQ(popup->current(), json::array({0.2, 0.2, 0.1, 0.4, 0.6}));
    EXPECT_EQ(savedEvent["index"], 3);
}

TEST_F(LegacyGeneralsTest, RerollRepliesThatFailChangeNothing)
{
    for (const char* func : {"getoldzhuanjing", "skillzhuanjing", "comfirmzhuanjing"})
        for (const auto& reply : damagedReplies()) {
            SCOPED_TRACE(std::string(func) + " " + reply.dump());
            const std::string f = func;
            if (f == "comfirmzhuanjing" && granted(reply))
                continue; // a granted save reads nothing more
            // Only the request under test gets the damaged reply, while those before it in the
            // sequence get good ones. A failure therefore comes from the step named in the trace.
            server.setRule("getoldzhuanjing",
                           ScriptedReply::withJson(f == "getoldzhuanjing" ? reply
                                                                         : json::array({1, json::array({1, json::array({0.1, 0.2, 0.3, 0.4, 0.5})})})));
            server.setRule("skillzhuanjing", ScriptedReply::withJson(
                                                 f == "skillzhuanjing" ? reply : json::array({1, json::array({1, json::array({1, 1, 1, 1, 1})})})));
            server.setRule("comfirmzhuanjing", ScriptedReply::withJson(reply));
            const size_t calls = sent(func).size(), prompts = toolRoot->prompts.size();
            errors.clear();
            auto popup = open<GeneralsDeveloperS>(legacyGeneral(1));
            // The popup loads its old values on opening. Pressing before that reply is in would
            // test the overlay or an empty popup instead of the reroll.
            pumpUntil([&] { return !toolRoot->loading; });
            if (f != "getoldzhuanjing") {
                popup->developerS();
                pumpUntil([&] { return !toolRoot->loading; });
            }
            if (f == "comfirmzhuanjing")
                popup->mysave();
            ASSERT_TRUE(waitSent(func, calls + 1));
            // Without the old values there is nothing to build rows from, so the popup stays
            // empty. A failed reroll or save leaves the loaded values as they were.
            if (f == "getoldzhuanjing")
                EXPECT_TRUE(popup->rows().empty());
            else
                EXPECT_EQ(popup->current(), json::array({0.1, 0.2, 0.3, 0.4, 0.5}));
            // A refused save keeps the rerolled values pending, so the player can try again. In
            // the other two cases no new values ever arrived.
            EXPECT_EQ(popup->pending(), f == "comfirmzhuanjing");
            EXPECT_TRUE(toolRoot->prompts.size() > prompts || !errors.empty()) << "a message";
            popup->removeFromParent();
        }
}

// Each general owns three halo ids in a row, 1 to 3 for general 1 and 4 to 6 for general 2. The
// number of animations is how many of his own are active: id 3 gives 3 for general 1, id 4 gives 1
// for general 2.
TEST_F(LegacyGeneralsTest, HaloStatesAndAnimations)
{
    struct {
        const char* what;
        int general;
        int64_t star, halo;
        int animations;
        int64_t state;
    } cases[] = {
        {"star 2", 1, 2, 0, 0, 7025},      {"star 3, none active", 1, 3, 0, 0, 7024},
        {"star 3, active", 1, 3, 1, 1, 7026}, {"all three of general 1", 1, 10, 3, 3, 7026},
        {"first of general 2", 2, 3, 4, 1, 7026},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto panel = open<GeneralsHalo>(legacyGeneral(c.general, {{"starlv", c.star}, {"guanghuanid", c.halo}}));
        EXPECT_EQ(panel->animations(), c.animations);
        EXPECT_EQ(panel->stateShown(), c.state);
        EXPECT_EQ(panel->selected(), 1);
        panel->removeFromParent();
    }
    // A general the halo table has no rows for: nothing to show or pay.
    auto stranger = open<GeneralsHalo>(legacyGeneral(2, {{"picindex", "10007"}, {"starlv", 10}}));
    // Ten stars would be enough for any halo, yet the state is the same 7025 as with too few
    // stars. The changed picindex alone takes the rows away, as the next panel with ten stars and
    // the usual picindex has them.
    EXPECT_EQ(stranger->stateShown(), 7025);
    EXPECT_EQ(stranger->cost(), 0);
    EXPECT_EQ(stranger->effectText(), "");
    stranger->removeFromParent();

    auto panel = open<GeneralsHalo>(legacyGeneral(2, {{"starlv", 10}}));
    panel->select(3);
    // General 2's third halo: (2 - 1) × 3 + 3 = 6.
    EXPECT_EQ(panel->haloIdOf(), 6);
    EXPECT_EQ(panel->cost(), 1500000);
    EXPECT_NE(panel->effectText().find("30%"), std::string::npos);
    EXPECT_NE(panel->effectText().find("护甲穿透等级"), std::string::npos);
}

TEST_F(LegacyGeneralsTest, HaloActivation)
{
    User::getInstance().ucoin = 1000000;
    auto panel = open<GeneralsHalo>(ZUVO_Generals[1]);
    server.setRule("activateguanghuan", ScriptedReply::withJson(json::array({1, json::array({1})})));
    // This only opens the dialog with the price. The request goes out once the dialog is
    // confirmed.
    panel->activate();
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    EXPECT_EQ(toolRoot->dialogs[0].params.describe, ZUVOGetLanguage("ID2303") + "200000");
    toolRoot->confirm(0);
    EXPECT_TRUE(toolRoot->loading) << "the overlay stops a second charge while the first is out";
    ASSERT_TRUE(waitSent("activateguanghuan", 1));
    // Only the general's id is sent, so the choice of the halo is the server's. The client has to
    // work out the same one for itself.
    EXPECT_EQ(sent("activateguanghuan").back(), "[102]");
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Generals[1], "guanghuanid", Whole::Truncate), 4) << "(n - 1) × 3 + 1";
    // The panel's own record must change along with the roster entry, because it is what the panel
    // draws from.
    EXPECT_EQ(ZUVORecordWhole(panel->record(), "guanghuanid", Whole::Truncate), 4);
    EXPECT_EQ(toolRoot->topBar.coinChanges, std::vector<int64_t>{-200000});
    EXPECT_EQ(panel->animations(), 1);

    for (const auto& reply : damagedReplies()) {
        SCOPED_TRACE(reply.dump());
        if (granted(reply))
            continue; // a granted reply reads nothing more
        server.setRule("activateguanghuan", ScriptedReply::withJson(reply));
        const size_t calls = sent("activateguanghuan").size(), prompts = toolRoot->prompts.size();
        // Goes straight to the request, past the dialog. Halo 1 is active and paid for by now, so
        // a refused reply must leave id 4 and the single coin change as they are.
        panel->sendActivation();
        ASSERT_TRUE(waitSent("activateguanghuan", calls + 1));
        EXPECT_EQ(ZUVORecordWhole(ZUVO_Generals[1], "guanghuanid", Whole::Truncate), 4);
        EXPECT_EQ(toolRoot->topBar.coinChanges.size(), 1u);
        EXPECT_GT(toolRoot->prompts.size(), prompts);
    }
    panel->removeFromParent();

    // Halo 3 selected with only halo 1 active: the server activates and
    // charges halo 2, and so does the client, on the general's own entry
    // wherever the roster holds him.
    ZUVO_Generals = json::array({legacyGeneral(1), legacyGeneral(3), legacyGeneral(2, {{"starlv", 10}, {"guanghuanid", 4}})});
    server.setRule("activateguanghuan", ScriptedReply::withJson(json::array({1, json::array({1})})));
    auto later = open<GeneralsHalo>(ZUVO_Generals[2]);
    later->select(3);
    // The panel shows the price of the selected halo 3. The charge below is halo 2's 500000, so
    // the price on show can't simply be taken as the sum to pay.
    ASSERT_EQ(later->cost(), 1500000);
    const size_t calls = sent("activateguanghuan").size();
    later->sendActivation();
    ASSERT_TRUE(waitSent("activateguanghuan", calls + 1));
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Generals[2], "guanghuanid", Whole::Truncate), 5);
    // General 3 now stands where general 2 would stand by his number. A write by position would
    // show up here as a halo he never got.
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Generals[1], "guanghuanid", Whole::Truncate), 0);
    EXPECT_EQ(toolRoot->topBar.coinChanges.back(), -500000);
}

} // namespace
