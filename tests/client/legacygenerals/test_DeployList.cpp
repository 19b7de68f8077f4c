// The earlier deploy list and its filter popup: the orders, the job filter,
// labels, choosing for dismissal and for the stage (the limit of two), the
// dismissal text, buying slots, the grid's rows, the filter's preselection
// and what OK and close write, and the replies that fail.
#include "LegacyGenTestEnv.h"

#include "Layer/GeneralsLayer/GeneralsDeploy.h"
#include "Layer/GeneralsLayer/GeneralsSelect.h"
#include "engine/scene/Label.h"
#include "ui/Find.h"
#include "ui/ScrollView.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;
using zuvo_ui::child;

// Builds one record on top of sampleGeneral, overriding the fields that ordering, filtering and
// dismissal read. The id goes into the name, so general 7 is "将7" and a name label can be matched
// to its card. The lock defaults to 0, so a record is locked only when the last argument is given.
json general(int64_t id, int job, int rare, int star, int quality, double power, int lock = 0)
{
    return sampleGeneral(id, 1, power,
                         {{"mainp", job}, {"rare", rare}, {"starlv", star}, {"quality", quality}, {"islock", lock},
                          {"name", "将" + std::to_string(id)}, {"picindex", "10001"}});
}

// Reduces a list of records to their partnerid values in list order, so a failed comparison prints
// ids and not whole records.
std::vector<int64_t> ids(const json& list)
{
    std::vector<int64_t> out;
    for (const auto& g : list)
        out.push_back(ZUVORecordWhole(g, "partnerid", Whole::Truncate));
    return out;
}

// Five generals whose rarity, stars, quality and power differ enough for the orders to be told
// apart. Each test starts with the list stored in roster, two of them on stage, and a server rule
// that answers getPartner with all five.
class DeployListTest : public LegacyGenTest {
protected:
    void SetUp() override
    {
        LegacyGenTest::SetUp();
        // ZUVO_CardType and ZUVO_CardRare are globals that the list and the popup read when they
        // are built, so they need known values before either is created: 0 keeps every job, 3003
        // is the starting order.
        ZUVO_CardType = 0;
        ZUVO_CardRare = 3003;
        User::getInstance().PartnerBagNum = 50;
        // 7 and 3 on stage; 3 is a warrior.
        roster = json::array({general(1, 2, 1, 1, 0, 10), general(3, 1, 2, 2, 1, 30), general(5, 2, 4, 3, 2, 50),
                              general(7, 2, 3, 4, 3, 70), general(9, 3, 2, 5, 4, 90, 1)});
        // The sequence matters: the stage is held as 7 then 3, and the expected orders below start
        // with 7, 3 or its reverse.
        putOnStage({roster[3], roster[1]});
        server.setRule("getPartner", ScriptedReply::withJson(ok(json::array({1, roster}))));
    }
    void TearDown() override
    {
        // These globals outlive the fixture and several tests change them, so they are put back
        // before the base class tears down.
        ZUVO_CardType = 0;
        ZUVO_CardRare = 3003;
        LegacyGenTest::TearDown();
    }
    // Returns a list that already has cards. The getPartner rule must be in place first, and its
    // roster must not be empty, because the second wait ends only once a card exists.
    engine::Ptr<GeneralsDeploy> open()
    {
        auto list = GeneralsDeploy::create();
        toolRoot->addChild(list, 10);
        EXPECT_TRUE(waitSent("getPartner", sent("getPartner").size()));
        pumpUntil([&] { return !list->cards().empty(); });
        return list;
    }
    static std::vector<int64_t> order(const engine::Ptr<GeneralsDeploy>& list)
    {
        std::vector<int64_t> out;
        for (const auto& c : list->cards())
            out.push_back(c.id);
        return out;
    }
    json roster;
};

// Calls the ordering function directly, without a scene or a request. Job 0 keeps everyone;
// another job drops the others, except those on stage.
TEST_F(DeployListTest, OrdersPutTheStageFirst)
{
    struct Case {
        int job, order;
        std::vector<int64_t> cards;
    };
    const Case cases[] = {
        {0, 3005, {7, 3, 5, 9, 1}}, // rarity highest first, the stage as ZUVO_CardArray holds it
        {0, 3001, {3, 7, 1, 9, 5}}, // from the end: the stage reversed, then the lowest rarity
        {0, 3008, {7, 3, 9, 5, 1}}, {0, 3004, {3, 7, 1, 5, 9}},
        {0, 3006, {7, 3, 9, 5, 1}}, {0, 3003, {3, 7, 1, 5, 9}},
        {2, 3005, {7, 3, 5, 1}},    // archers, and the warrior on stage
        {3, 3007, {7, 3, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.job) + " " + std::to_string(c.order));
        EXPECT_EQ(ids(ZUVOLegacyDeployOrder(roster, ZUVO_CardArray, c.job, c.order)), c.cards);
    }
}

TEST_F(DeployListTest, CardsShowLabelsMarkersAndTheCount)
{
    ZUVO_CardRare = 3005;
    auto list = open();
    EXPECT_EQ(order(list), (std::vector<int64_t>{7, 3, 5, 9, 1}));
    const auto cards = list->cards();
    // Under 3005 the label follows rarity: card 7 has rarity 3 and card 5, third in the list, has
    // rarity 4.
    EXPECT_EQ(cards[0].label, L("ID3183"));
    EXPECT_EQ(cards[2].label, L("ID3184"));
    EXPECT_TRUE(cards[0].onStage && cards[1].onStage && !cards[2].onStage);
    EXPECT_TRUE(cards[3].locked);
    EXPECT_EQ(list->staged(), 2);
    // Five records held against a PartnerBagNum of 50.
    EXPECT_EQ(textOf(child(child(child(list->layout(), 1000), 1001), 2005)), "5/50");
    EXPECT_TRUE(child(child(child(list->layout(), 1000), 1001), 2006)->isVisible());

    struct Label {
        int order;
        std::string first;
    };
    // Card 7 is first in all three orders, so each label comes from the same record: 4 stars, its
    // name, 70 power.
    for (const Label& l : {Label{3006, "4" + L("ID2294")}, Label{3007, "将7"}, Label{3008, "70"}}) {
        ZUVO_CardRare = l.order;
        dispatch(ZUVOEvent::GeneralsPaiXu);
        EXPECT_EQ(list->cards()[0].label, l.first) << l.order;
    }
    EXPECT_EQ(sent("getPartner").size(), 1u) << "a new order rebuilds without a request";
    // The event makes the list read PartnerBagNum again; at 200 node 2006 is hidden, while at 50
    // it was shown.
    User::getInstance().PartnerBagNum = 200;
    dispatch(ZUVOEvent::GeneralsPaiXu);
    EXPECT_FALSE(child(child(child(list->layout(), 1000), 1001), 2006)->isVisible());
}

TEST_F(DeployListTest, ChoosingTheStageKeepsTheLimitOfTwo)
{
    auto list = open();
    list->enterMode(2);
    // Cards 7 and 3 already fill both places, so this tap is refused with a prompt.
    list->tapCard(5);
    EXPECT_EQ(lastPrompt(), L("ID3191"));
    EXPECT_FALSE(list->cards()[2].onStage);
    list->tapCard(7); // unmark one: room for another
    list->tapCard(5);
    // Now 3 and 5 are marked. The count alone would not show whether back() undid this, so the
    // loop below checks each id.
    EXPECT_EQ(list->staged(), 2);
    list->back(); // restores the line-up's markers
    EXPECT_EQ(list->staged(), 2);
    EXPECT_EQ(list->mode(), 0);
    for (const auto& c : list->cards())
        EXPECT_EQ(c.onStage, c.id == 7 || c.id == 3) << c.id;

    listen({ZUVOEvent::newGeneralsData});
    server.setRule("setPartner", ScriptedReply::withJson(ok(json::array({1}))));
    list->enterMode(2);
    // Tapping a marked card takes it off, so after both taps nobody is left and confirm sends an
    // empty array. An empty line-up is accepted: stagepartner becomes an empty string and the
    // stage records are cleared.
    list->tapCard(7);
    list->tapCard(3);
    list->confirm();
    ASSERT_TRUE(waitSent("setPartner", 1));
    EXPECT_EQ(sent("setPartner").back(), "[]");
    EXPECT_EQ(User::getInstance().stagepartner, "");
    EXPECT_TRUE(ZUVO_CardArray.empty());
    EXPECT_EQ(events, std::vector<std::string>{ZUVOEvent::newGeneralsData});

    list->enterMode(2);
    list->tapCard(9);
    list->tapCard(1);
    list->confirm();
    ASSERT_TRUE(waitSent("setPartner", 2));
    // The expected line-up is read from the request itself, so the test does not depend on the
    // sequence in which 9 and 1 are sent. The joined string and ZUVO_CardArray must both follow
    // that sequence.
    const auto sentIds = json::parse(sent("setPartner").back());
    EXPECT_EQ(User::getInstance().stagepartner,
              std::to_string(sentIds[0].get<int>()) + "," + std::to_string(sentIds[1].get<int>()));
    ASSERT_EQ(ZUVO_CardArray.size(), 2u);
    EXPECT_EQ(ZUVORecordWhole(ZUVO_CardArray[0], "partnerid", Whole::Truncate), sentIds[0].get<int64_t>())
        << "the stage records in line-up order";
}

TEST_F(DeployListTest, DismissalRefusalsTextAndRewards)
{
    auto list = open();
    list->enterMode(1);
    // Card 7 is on stage and card 9 is locked. Each refusal has its own prompt and leaves the card
    // unchosen, which is why the confirm that follows finds nothing to dismiss.
    list->tapCard(7);
    EXPECT_EQ(lastPrompt(), L("ID3192"));
    list->tapCard(9);
    EXPECT_EQ(lastPrompt(), L("ID3190"));
    list->confirm();
    EXPECT_EQ(lastPrompt(), L("ID3198"));
    list->tapCard(1);
    list->tapCard(5);
    list->confirm();
    ASSERT_FALSE(toolRoot->dialogs.empty());
    EXPECT_EQ(toolRoot->dialogs.back().params.titleImage, "分解统计");
    // Cards 1 and 5 have rarities 1 and 4, so only the first and last reward lines appear, each
    // with 10 for its single card.
    EXPECT_EQ(toolRoot->dialogs.back().params.describe, L("ID3199") + "\n1" + L("ID3200") + "   10" + L("ID3201") +
                                                            "\n1" + L("ID3206") + "   10" + L("ID3207"));
    // Slot i counts the cards of rarity i + 1, and each card is worth 10: two of rarity 1 give 20,
    // one of rarity 3 gives 10. Rarities with a count of zero get no line. The first three lines
    // end with a line break and the fourth does not.
    int counts[4] = {2, 0, 1, 0};
    EXPECT_EQ(ZUVOLegacyDismissText(counts), L("ID3199") + "\n2" + L("ID3200") + "   20" + L("ID3201") + "\n1" +
                                                 L("ID3204") + "   10" + L("ID3205") + "\n");

    // The shared roster, items and equipment are filled before the dialog is confirmed, since the
    // reply is applied to them. Starting with no items makes the final count of 18001 exactly the
    // 3 granted.
    ZUVO_Generals = roster;
    ZUVO_Item = json::array();
    own({samplePiece(1, 1101, 5)});
    server.setRule("resolvepartner", ScriptedReply::withJson(ok(json::array({1, json::array({json::array({18001, 3})})}))));
    toolRoot->confirm(toolRoot->dialogs.size() - 1);
    ASSERT_TRUE(waitSent("resolvepartner", 1));
    EXPECT_EQ(sent("resolvepartner").back(), "[1,5]");
    ASSERT_TRUE(waitSent("getPartner", 2)) << "loaded again";
    EXPECT_EQ(ZUVOItemCount(18001), 3);
    // The getPartner rule still answers with five records, so three here means that 1 and 5 were
    // removed locally.
    EXPECT_EQ(ZUVO_Generals.size(), 3u) << "the dismissed leave the shared roster";
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Equipment[0], "euser", Whole::Truncate), 0) << "and their pieces go back to the bag";
    EXPECT_EQ(list->mode(), 0);
}

TEST_F(DeployListTest, BuyingSlotsAndTheGridRows)
{
    auto list = open();
    list->buySlots();
    ASSERT_FALSE(toolRoot->dialogs.empty());
    EXPECT_EQ(toolRoot->dialogs.back().params.describe, L("ID3187") + "100" + L("ID3188") + "10" + L("ID3189"));
    // The new size arrives as a string and has to end up as the number 60, both in the user data
    // and in the count on screen.
    server.setRule("buyPartnerBag", ScriptedReply::withJson(ok(json::array({1, {{"partnerbag", "60"}}}))));
    toolRoot->confirm(toolRoot->dialogs.size() - 1);
    ASSERT_TRUE(waitSent("buyPartnerBag", 1));
    EXPECT_EQ(User::getInstance().PartnerBagNum, 60);
    EXPECT_EQ(textOf(child(child(child(list->layout(), 1000), 1001), 2005)), "5/60");

    json many = json::array();
    // Ids 101 to 117 include neither of the two on stage, and the list must still show exactly 17
    // cards.
    for (int i = 1; i <= 17; ++i)
        many.push_back(general(100 + i, 1, 1, 1, 0, i));
    server.setRule("getPartner", ScriptedReply::withJson(ok(json::array({1, many}))));
    list->PartnerFunc();
    ASSERT_TRUE(waitSent("getPartner", 2));
    EXPECT_EQ(list->cards().size(), 17u);
    auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(child(child(list->layout(), 1000), 1002));
    // Four cards fit in a row, so 17 need four full rows and a fifth for the last one: 750 in
    // height.
    EXPECT_EQ(scroll->getInnerContainerSize().height, 5 * 150) << "five rows of 150 scroll in the view";
}

TEST_F(DeployListTest, RepliesThatFailChangeNothing)
{
    auto list = open();
    const std::string stage = User::getInstance().stagepartner;
    // getPartner comes last because its rule stays replaced from then on, while the dismissal case
    // needs card 1 from a properly loaded roster.
    for (const char* func : {"setPartner", "resolvepartner", "buyPartnerBag", "getPartner"})
        for (const auto& reply : damagedReplies()) {
            if (granted(reply) && std::string(func) == "setPartner")
                continue; // a granted deploy reads nothing more
            SCOPED_TRACE(std::string(func) + " " + reply.dump());
            server.setRule(func, ScriptedReply::withJson(reply));
            // Requests and prompts pile up over the whole loop, so each round compares with the
            // counts taken just before it acts. The errors are cleared for the same reason: an old
            // one would satisfy the message check.
            const size_t n = sent(func).size(), prompts = toolRoot->prompts.size();
            errors.clear();
            if (std::string(func) == "setPartner") {
                // Nothing is tapped, so the current line-up is what gets confirmed.
                list->enterMode(2);
                list->confirm();
            } else if (std::string(func) == "resolvepartner") {
                list->enterMode(1);
                list->tapCard(1);
                list->confirm();
                toolRoot->confirm(toolRoot->dialogs.size() - 1);
            } else if (std::string(func) == "buyPartnerBag") {
                list->buySlots();
                toolRoot->confirm(toolRoot->dialogs.size() - 1);
            } else {
                list->PartnerFunc();
            }
            ASSERT_TRUE(waitSent(func, n + 1));
            EXPECT_EQ(list->mode(), 0);
            EXPECT_EQ(User::getInstance().stagepartner, stage);
            EXPECT_EQ(User::getInstance().PartnerBagNum, 50);
            EXPECT_TRUE(toolRoot->prompts.size() > prompts || !errors.empty()) << "a message";
            list->back();
        }
}

TEST_F(DeployListTest, FilterPreselectsAndWritesOnOkOnly)
{
    auto popup = GeneralsSelect::create();
    toolRoot->addChild(popup, 10);
    // Job buttons are numbered from 2001 for type 0, so 2003 stands for type 2. Sort buttons carry
    // the value of ZUVO_CardRare itself.
    EXPECT_EQ(popup->chosenJob(), 2001);
    EXPECT_EQ(popup->chosenSort(), 3003);
    popup->tapJob(2003);
    popup->tapJob(2003);
    popup->tapSort(3008);
    EXPECT_EQ(popup->chosenJob(), 2003) << "a second tap keeps the choice";
    // The chosen order shows: its picture is not the one the other seven show.
    auto shown = [&](int64_t tag) {
        auto button = ui::findByTag(popup, tag);
        for (const auto& c : button ? button->children() : std::vector<engine::Ptr<engine::Node>>{})
            if (c->isVisible() && !std::dynamic_pointer_cast<engine::Label>(c))
                return std::string(c->describe());
        return std::string();
    };
    for (int64_t tag = 3001; tag <= 3007; ++tag)
        EXPECT_NE(shown(tag), shown(3008)) << tag;
    listen({ZUVOEvent::GeneralsPaiXu});
    // Closing after other choices were tapped must drop them: both globals keep their values and
    // no event is sent.
    popup->close();
    EXPECT_EQ(ZUVO_CardType, 0);
    EXPECT_EQ(ZUVO_CardRare, 3003);
    EXPECT_TRUE(events.empty());

    auto again = GeneralsSelect::create();
    toolRoot->addChild(again, 10);
    again->tapJob(2003);
    again->tapSort(3008);
    // OK writes both choices, sends one event and takes the popup out of the scene; the pointer
    // held here keeps it alive for the parent check.
    again->ok();
    EXPECT_EQ(ZUVO_CardType, 2);
    EXPECT_EQ(ZUVO_CardRare, 3008);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(again->parent());

    ZUVO_CardRare = 4000; // no sort button: OK leaves it
    auto odd = GeneralsSelect::create();
    // A value without a button preselects nothing, reported as 0. The job still comes from the 2
    // written by the previous OK, and this OK sends its event too, making two in all.
    EXPECT_EQ(odd->chosenSort(), 0);
    EXPECT_EQ(odd->chosenJob(), 2003);
    odd->ok();
    EXPECT_EQ(ZUVO_CardRare, 4000);
    EXPECT_EQ(events.size(), 2u);
}

} // namespace
