// The mailbox and the mail detail: the list and its rows, the empty list,
// the four attachment displays with the item cells' places, a claim booked
// locally and a delete, a piece claimed through the bag's reload, failed
// and damaged replies.
#include "BagTestEnv.h"

#include "Layer/EmailLayer/EmailDesLayer.h"
#include "Layer/EmailLayer/EmailLayer.h"
#include "Layer/UtilLayer/PromptBoxLayer.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/text/Utf8.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ListView.h"
#include "ui/Text.h"

// Runs the mailbox, its rows and the mail detail against a scripted local server. A test sets the
// reply first, then opens the popup by name, which works only after registerEmailFamily has filled
// the registry, waits for the request and pumps frames until the outcome shows. The detail and the
// row are also built directly from a mail() record where no request matters. ZUVOHaveMailNum is a
// global that outlives a test, so SetUp resets it.
void registerEmailFamily(ScreenRegistry& registry);

namespace {

using nlohmann::json;

// A mail record with its numbers written as texts and each attachment field at "0", which means
// nothing attached. `fields` replaces or adds top-level keys, so mail(1, {{"ug", "100"}}) differs
// from mail(1) in that one amount.
json mail(int mid, json fields = json::object())
{
    json m = {{"mid", std::to_string(mid)}, {"mtype", "3"}, {"mcontent", "第" + std::to_string(mid) + "封"},
              {"ts", "1767225600"}, {"ug", "0"}, {"ucoin", "0"}, {"us", "0"}, {"ceid", "0"},
              {"itemid", "0"}, {"count", "0"}, {"itemid1", "0"}, {"count1", "0"},
              {"itemid2", "0"}, {"count2", "0"}, {"itemid3", "0"}, {"count3", "0"}};
    m.update(fields);
    return m;
}

class MailTest : public BagServerTest {
protected:
    void SetUp() override
    {
        BagServerTest::SetUp();
        registerEmailFamily(ZUVOScreens());
        // The mails' ts is midnight UTC, so a zone west of it would show the day before in the
        // row. tzset makes the C library take up the changed variable.
        setenv("TZ", "UTC0", 1);
        tzset();
        ZUVOHaveMailNum = 0;
    }
    // Opens the mailbox on the given mails. The rule has to stand before the popup opens, because
    // opening is what sends getMail. The checks here do not stop the test; a failed opening
    // reaches the caller as null.
    engine::Ptr<EmailLayer> openMailbox(json mails)
    {
        server.setRule("getMail", granted({std::move(mails)}));
        auto box = std::dynamic_pointer_cast<EmailLayer>(ZUVOOpenPopup("showEmailLayerWithTag", {.kind = 1}));
        EXPECT_TRUE(box);
        EXPECT_TRUE(waitSent("getMail", 1));
        return box;
    }
};

TEST_F(MailTest, ListRowsAndTheEmptyList)
{
    auto box = openMailbox(json::array({mail(1), mail(2, {{"mtype", "8"}})}));
    ASSERT_TRUE(box->list());
    ASSERT_EQ(box->list()->getItems().size(), 2u);
    EXPECT_EQ(ZUVOHaveMailNum, 2);
    auto label = [&](size_t i, const char* name) { return ui::findByName<ui::Text>(box->row(i), name)->getString(); };
    EXPECT_EQ(label(0, "LabelName"), "竞技场每日奖励");
    EXPECT_EQ(label(0, "LabelName_Sender"), "发件人：竞技场管理员");
    // Month and day are written without leading zeros.
    EXPECT_EQ(label(0, "LabelName_Time"), "2026-1-1");
    EXPECT_EQ(label(1, "LabelName"), "公会战奖励");
    EXPECT_EQ(ui::findByName(box->row(0), "ImageYun1")->getColor(), (engine::Color3B{139, 101, 63}));
    EXPECT_EQ(ui::findByName(box->row(1), "ImageYun1")->getColor(), (engine::Color3B{198, 121, 12}));
    box->removeFromParent();

    // Forgets the first getMail, so that the wait inside openMailbox is met by the second
    // mailbox's request and not by the old one.
    server.clearRequests();
    auto empty = openMailbox(json::array());
    EXPECT_EQ(ZUVOHaveMailNum, 0);
    auto text = std::dynamic_pointer_cast<engine::Label>(empty->getChildByName("Label_empty"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getString(), ZUVOGetLanguage("ID2052"));
}

TEST_F(MailTest, DetailDisplays)
{
    // cellX holds the item cells' x positions in order. `four` is the number shown in the frame's
    // child 4; when it is empty, neither that number nor fiveShown is checked.
    struct Case {
        json fields;
        EmailDesLayer::Display display;
        std::vector<float> cellX;
        std::string four;
        bool fiveShown;
    };
    // Item 2 counts as the same currency as ug, so 100 and 50 show as one 150 and need no cell. A
    // lone ucoin takes place 4 as well; only with both currencies is place 5 shown. Real items get
    // cells: one at 75 beside currencies, three from 117 in steps of 110 when alone.
    const Case cases[] = {
        {{{"ug", "100"}, {"itemid", "2"}, {"count", "50"}}, EmailDesLayer::Display::Currencies, {}, "150", false},
        {{{"ucoin", "800"}}, EmailDesLayer::Display::Currencies, {}, "800", false},
        // Sums of amounts at the range's end are held there.
        {{{"ug", "9223372036854775807"}, {"itemid", "2"}, {"count", "9223372036854775807"}},
         EmailDesLayer::Display::Currencies, {}, "9223372036854775807", false},
        {{{"ug", "5"}, {"ucoin", "6"}, {"itemid", "605"}, {"count", "1"}}, EmailDesLayer::Display::Mixed, {75}, "5", true},
        {{{"itemid", "605"}, {"count", "1"}, {"itemid1", "101"}, {"count1", "2"}, {"itemid2", "4"}, {"count2", "3"}},
         EmailDesLayer::Display::Items, {117, 227, 337}, "", false},
        {json::object(), EmailDesLayer::Display::None, {}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        auto detail = EmailDesLayer::create(ui::Widget::create(), mail(1, c.fields));
        toolRoot->addChild(detail);
        EXPECT_EQ(detail->display(), c.display);
        std::vector<float> xs;
        for (const auto& cell : detail->itemCells())
            xs.push_back(cell->getPositionX());
        EXPECT_EQ(xs, c.cellX);
        auto frame = ui::findByTag(detail->layout(), 1006);
        if (!c.four.empty()) {
            EXPECT_EQ(ui::findByName<ui::Text>(ui::findByTag(frame, 4), "Num")->getString(), c.four);
            EXPECT_EQ(ui::findByTag(frame, 5)->isVisible(), c.fiveShown);
        }
        auto button = ui::findByTag<ui::Button>(detail->layout(), 1005);
        // Action 1 claims and 2 deletes. Only a mail with nothing attached gets 2, and its
        // attachment frame is hidden.
        EXPECT_EQ(detail->action(), c.display == EmailDesLayer::Display::None ? 2 : 1);
        if (c.display == EmailDesLayer::Display::None) {
            EXPECT_FALSE(frame->isVisible());
            EXPECT_EQ(button->getTitleText(), "关闭");
        }
        detail->removeFromParent();
    }
}

TEST_F(MailTest, ClaimBooksTheMailLocallyAndDeleteRemovesTheRow)
{
    User::getInstance().ucoin = 0;
    hold({});
    // What the first mail must book: ug gives 100 diamonds; ucoin 500 and item 1 with count 7 are
    // both coins but arrive as two changes, not as 507; us 2 becomes two of item 4; item 605 gives
    // 3. The second mail is there to show that a claim takes one row only.
    auto box = openMailbox(json::array(
        {mail(11, {{"ug", "100"}, {"ucoin", "500"}, {"us", "2"}, {"itemid", "605"}, {"count", "3"}, {"itemid1", "1"},
                   {"count1", "7"}, {"itemid2", "101"}, {"count2", "0"}}),
         mail(12)}));
    ASSERT_EQ(box->list()->getItems().size(), 2u);
    server.setRule("getMailReward", granted({}));
    tap(ui::findByName(box->row(0), "Button_View"));
    // The detail opens on top of the mailbox, so it is the box's last child.
    auto detail = std::dynamic_pointer_cast<EmailDesLayer>(box->children().back());
    ASSERT_TRUE(detail);
    detail->pressButton();
    ASSERT_TRUE(waitSent("getMailReward", 1));
    // The id goes out as a number although the mail carries it as a text.
    EXPECT_EQ(sent("getMailReward")[0], "[11]");
    // The row goes only once the reply is handled, so the bookings are read after this wait.
    ASSERT_TRUE(pumpUntil([&] { return box->list()->getItems().size() == 1; }));
    EXPECT_EQ(toolRoot->topBar.diamondChanges, std::vector<int64_t>{100});
    EXPECT_EQ(toolRoot->topBar.coinChanges, (std::vector<int64_t>{500, 7}));
    EXPECT_EQ(count(4), 2);
    EXPECT_EQ(count(605), 3);
    EXPECT_EQ(count(101), 0); // a slot with count 0 is skipped
    EXPECT_EQ(ZUVOHaveMailNum, 1);

    // The other mail has no attachments: its button deletes (once the
    // presentation of the claim, which holds every touch, has gone).
    pumpFor(4);
    server.setRule("delMail", granted({}));
    // With the claimed row gone, row 0 is now mail 12.
    tap(ui::findByName(box->row(0), "Button_View"));
    detail = std::dynamic_pointer_cast<EmailDesLayer>(box->children().back());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->action(), 2);
    detail->pressButton();
    ASSERT_TRUE(waitSent("delMail", 1));
    EXPECT_EQ(sent("delMail")[0], "[12]");
    ASSERT_TRUE(pumpUntil([&] { return box->list()->getItems().empty(); }));
    EXPECT_EQ(ZUVOHaveMailNum, 0);
    // Emptying the list by hand does not bring the empty-list text; that one appears when a
    // mailbox opens on no mails.
    EXPECT_FALSE(box->getChildByName("Label_empty"));
}

TEST_F(MailTest, ClaimedAmountsAtTheEndsOfTheRangeAreHeldThere)
{
    // Five are held already, so adding the largest count would overflow: 5 + INT64_MAX has to stay
    // at INT64_MAX rather than wrap to a negative number.
    hold({{605, 5}});
    // ug comes as a JSON number and the others as texts; both forms are read to the last digit.
    // Item 1 carries the lowest count, so the two coin changes sit at opposite ends of the range.
    auto box = openMailbox(json::array({mail(13, {{"ug", json(INT64_MAX)}, {"ucoin", "9223372036854775807"},
                                                  {"itemid", "605"}, {"count", "9223372036854775807"},
                                                  {"itemid1", "1"}, {"count1", "-9223372036854775808"}})}));
    ASSERT_EQ(box->list()->getItems().size(), 1u);
    server.setRule("getMailReward", granted({}));
    // Calls the claim directly with the mail and its row, as no detail is needed here.
    box->claim(box->mails()[0], box->row(0));
    ASSERT_TRUE(waitSent("getMailReward", 1));
    ASSERT_TRUE(pumpUntil([&] { return box->list()->getItems().empty(); }));
    EXPECT_EQ(toolRoot->topBar.diamondChanges, std::vector<int64_t>{INT64_MAX});
    EXPECT_EQ(toolRoot->topBar.coinChanges, (std::vector<int64_t>{INT64_MAX, INT64_MIN}));
    EXPECT_EQ(count(605), INT64_MAX);
}

TEST_F(MailTest, ClaimedPieceComesFromTheBag)
{
    own({});
    auto box = openMailbox(json::array({mail(21, {{"ceid", "1101"}})}));
    server.setRule("getMailReward", granted({}));
    // A piece has an id of its own, 501 here, which the mail does not carry: it names the design
    // 1101 only. The claim therefore asks for the bag again, and this rule must be set before
    // claiming because that request follows by itself.
    server.setRule("getBag", granted({json::array({samplePiece(501, 1101, 0)}), json::array()}));
    box->claim(box->mails()[0], box->row(0));
    ASSERT_TRUE(waitSent("getBag", 1));
    ASSERT_TRUE(pumpUntil([&] { return ZUVO_Bag_Equipment.size() == 1; }));
    EXPECT_EQ(ZUVO_Bag_Equipment[0]["eid"], "501");
}

TEST_F(MailTest, FailedAndDamagedReplies)
{
    // A failed or damaged list: a prompt, and the mailbox goes.
    for (const json& reply : {json::array({0, "维护中"}), json::array({1, json::array({0, "无"})}),
                              json::array({1, json::array({1, "x"})}),
                              json::array({1, json::array({1, json::array({json{{"mid", "1"}, {"ug", "多"}}})})}),
                              // Amounts no count holds: the list is not read.
                              json::array({1, json::array({1, json::array({mail(1, {{"ug", "9223372036854775808"}})})})}),
                              json::array({1, json::array({1, json::array({mail(1, {{"ucoin", 1e300}})})})}),
                              json::array({1, json::array({1, json::array({mail(1, {{"count1", "-1e300"}, {"itemid1", "605"}})})})})}) {
        // The replies in order: a failed call, a refusal, a text where the list belongs, and an
        // amount that is no number. The first oversized amount is one above INT64_MAX, the largest
        // that is still accepted.
        SCOPED_TRACE(reply.dump());
        server.clearRequests();
        // Without this the wait below would end at once on the prompt of the round before.
        toolRoot->prompts.clear();
        server.setRule("getMail", ScriptedReply::withJson(reply));
        auto box = std::dynamic_pointer_cast<EmailLayer>(ZUVOOpenPopup("showEmailLayerWithTag", {.kind = 1}));
        ASSERT_TRUE(waitSent("getMail", 1));
        ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
        EXPECT_FALSE(box->list());
        // `box` still holds the object, so its missing parent shows that it left the root.
        EXPECT_FALSE(box->parent()) << "an empty mailbox stays on the root";
        EXPECT_FALSE(toolRoot->loading);
    }
    // A refused claim or delete keeps the row and books nothing.
    User::getInstance().ucoin = 0;
    server.clearRequests();
    auto box = openMailbox(json::array({mail(31, {{"ucoin", "900"}})}));
    // Both rounds use the same mailbox. That works because a refusal leaves the mail and its row
    // in place, so index 0 is still valid for the delete.
    for (const char* func : {"getMailReward", "delMail"}) {
        toolRoot->prompts.clear();
        server.setRule(func, ScriptedReply::withJson(json::array({1, json::array({0, "已领取"})})));
        if (std::string(func) == "getMailReward")
            box->claim(box->mails()[0], box->row(0));
        else
            box->remove(box->mails()[0], box->row(0));
        ASSERT_TRUE(waitSent(func, 1));
        ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
        EXPECT_EQ(box->list()->getItems().size(), 1u);
        EXPECT_EQ(User::getInstance().ucoin, 0);
        EXPECT_EQ(ZUVOHaveMailNum, 1);
    }
}

// A reply written as a text with the huge value in place of "@@": a huge
// JSON value would be dumped on every ask.
localserver::ScriptedReply replyWith(const json& reply, const std::string& text)
{
    std::string body = reply.dump();
    // The marker's quotes stay, so the value remains a JSON text. The text goes in as it is and
    // must need no escaping, and the reply must contain "@@": without it find gives npos and
    // replace throws.
    body.replace(body.find("@@"), 2, text);
    return localserver::ScriptedReply::withText(body);
}

// A refusal of 50 MB is shown by its start, in a prompt box the window
// holds, and the loop runs on while it shows.
TEST_F(MailTest, AHugeRefusalIsShownCut)
{
    std::string huge = "满";
    // The character takes 3 bytes, and doubling stops at the first size not below 52,428,800. 3 *
    // 2^24 = 50,331,648 is still short, so the text ends at 100,663,296 bytes.
    while (huge.size() < (50u << 20))
        huge += huge;
    server.setRule("getMail", replyWith(json::array({1, json::array({0, "@@"})}), huge));
    auto box = std::dynamic_pointer_cast<EmailLayer>(ZUVOOpenPopup("showEmailLayerWithTag", {.kind = 1}));
    ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }, 30));
    const std::string shown = toolRoot->prompts[0].lines.at(0);
    // The prompt may end in a mark of the cut, so only the part up to its last whole character (3
    // bytes) is compared. rfind from position 0 tests for a beginning without searching the whole
    // huge text.
    EXPECT_EQ(huge.rfind(shown.substr(0, shown.rfind("满") + 3), 0), 0u) << "not the refusal's start";
    EXPECT_GE(engine::utf8::count(shown), 10u);
    EXPECT_FALSE(box->parent());
    const long before = engine::Director::instance().totalFrames();
    // Builds the real box from the recorded lines, since its height can only be measured on a box
    // that was laid out.
    auto prompt = PromptBoxLayer::create(toolRoot->prompts[0].lines);
    toolRoot->addChild(prompt, 100);
    EXPECT_LE(prompt->bandSize().height, engine::Director::instance().winSize().height) << "the prompt runs off the window";
    pumpFor(0.1);
    // At least two more frames must have been drawn.
    EXPECT_GT(engine::Director::instance().totalFrames(), before + 1) << "the main loop stopped";
}

// A mail whose piece is 50 MB of digits is a list the mailbox cannot read:
// it closes with a prompt rather than staying empty on the root.
TEST_F(MailTest, AHugePieceIdClosesTheMailbox)
{
    // Digits need no escaping, so they can stand for the marker directly. The result is
    // well-formed JSON whose number is far beyond any 64-bit id.
    server.setRule("getMail", replyWith(json::array({1, json::array({1, json::array({mail(51, {{"ceid", "@@"}})})})}),
                                        std::string(50u << 20, '7')));
    auto box = std::dynamic_pointer_cast<EmailLayer>(ZUVOOpenPopup("showEmailLayerWithTag", {.kind = 1}));
    ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }, 30));
    EXPECT_FALSE(box->parent()) << "an empty mailbox stays on the root";
    EXPECT_FALSE(toolRoot->loading);
}

TEST_F(MailTest, ARetriedListAfterALostConnectionOpensTheMailbox)
{
    // The mailbox closes on the lost list, as on any failed one; the list
    // the player's confirmed retry brings opens it again, with no third ask.
    server.script("getMail", ScriptedReply::dropped());
    // Scripted replies are used up in order: the first getMail loses its connection, the retry
    // gets the list.
    server.script("getMail", granted({json::array({mail(41), mail(42)})}));
    auto first = std::dynamic_pointer_cast<EmailLayer>(ZUVOOpenPopup("showEmailLayerWithTag", {.kind = 1}));
    ASSERT_TRUE(first);
    // The loss brings two things, a prompt with the loss text and a dialog offering the retry;
    // both must be there before the dialog is confirmed.
    ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty() && !toolRoot->dialogs.empty(); }));
    EXPECT_EQ(toolRoot->prompts.back().lines.at(0), ZUVORequest::kLossText);
    EXPECT_FALSE(first->isRunning());
    toolRoot->confirm(toolRoot->dialogs.size() - 1);
    engine::Ptr<EmailLayer> box;
    // Looks the mailbox up anew on each try, because the retry brings one the test holds no
    // pointer to. It also waits for the list, which the checks below read.
    ASSERT_TRUE(pumpUntil([&] {
        box = std::dynamic_pointer_cast<EmailLayer>(toolRoot->getChildByName("EmailLayer"));
        return box && box->list();
    }));
    EXPECT_TRUE(box->isRunning());
    EXPECT_EQ(box->getLocalZOrder(), 10);
    EXPECT_EQ(box->list()->getItems().size(), 2u);
    EXPECT_EQ(ZUVOHaveMailNum, 2);
    // Leaves time for a third getMail to show up, if there were one; the two expected are the lost
    // one and its retry.
    pumpFor(0.1);
    EXPECT_EQ(sent("getMail").size(), 2u);
    // The reopened mailbox is the player's: its exit button closes it.
    auto exit = ui::findByTag<ui::Widget>(box->layout(), 1002);
    ASSERT_TRUE(exit);
    tap(exit);
    EXPECT_FALSE(box->isRunning());
}

} // namespace

#include "Layer/EmailLayer/EmailCell.h"

namespace {

TEST_F(MailTest, CodeBuiltRowListsTwoItemSlots)
{
    const auto* item = configures::designRow("cfg_item", 605);
    const auto* piece = configures::designRow("cfg_equip", 1101);
    ASSERT_TRUE(item && piece);
    // Three slots are filled with the same item under different counts, 3, 4 and 5, so the text
    // shows which were listed: the third, *5, must be missing. The piece has no count field and is
    // written as *1.
    auto cell = EmailCell::create(mail(1, {{"ug", "10"}, {"ucoin", "20"}, {"ceid", "1101"}, {"itemid", "605"},
                                           {"count", "3"}, {"itemid1", "605"}, {"count1", "4"}, {"itemid2", "605"},
                                           {"count2", "5"}}),
                                  1);
    const std::string name = item->text("name").value_or("");
    EXPECT_EQ(cell->attachmentMarkup(), "<font fontSize=20 color=222,98,6>" + ZUVOGetLanguage("ID2016") + "*10 " +
                                            ZUVOGetLanguage("ID2030") + "*20 " + piece->text("ename").value_or("") +
                                            "*1 " + name + "*3 " + name + "*4 </font>");
    // 145 is the least height: attachments may make the row taller, while a row without them has
    // exactly that.
    EXPECT_GE(cell->height(), 145);
    auto plain = EmailCell::create(mail(2), 2);
    EXPECT_EQ(plain->attachmentMarkup(), "");
    EXPECT_FLOAT_EQ(plain->height(), 145);
}

} // namespace
