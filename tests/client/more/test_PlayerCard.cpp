// The player card with its signature editor and title chooser: the cut of
// a signature to 24 units, the labels, the changes sent to the server, the
// chooser's taps and rows over frames, and damaged replies.
#include "MoreFixture.h"

#include "Layer/MoreLayer/ChangeSign.h"
#include "Layer/MoreLayer/ChangeTitle.h"
#include "Layer/MoreLayer/PersonalInformation.h"
#include "ui/EditBox.h"
#include "ui/ListView.h"

// Covers a signature or title from the text helpers up to the server request. The editor and the
// chooser don't have to know the card: a change travels as a "changeSign" event whose json carries
// a type (1 signature, 2 title) and a text, and the open card listens, sends setUserSig or
// setChenghao and shows the new value once it is granted. The tests therefore open the card first
// and settle before touching an editor, so that the signature reply is already in. User holds the
// state that the card and the popups share.
TEST(SignatureCut, KeepsTheWholeCharactersOfTwentyFourUnits)
{
    struct Case {
        const char* what;
        std::string text;
        std::string kept;
    };
    const std::string ascii30(30, 'a');
    // A Chinese character counts as two units, so 15 of them make 30 and the cut at 24 leaves 12.
    std::string chinese15, chinese12;
    for (int i = 0; i < 15; ++i)
        chinese15 += "汉";
    for (int i = 0; i < 12; ++i)
        chinese12 += "汉";
    // Width does not follow the UTF-8 length: a two-byte and a four-byte character both count as
    // two units. Thirteen of either make 26, and twelve are kept.
    std::string twoByte13, twoByte12, fourByte13, fourByte12;
    for (int i = 0; i < 13; ++i) {
        twoByte13 += "é";
        fourByte13 += "😀";
    }
    for (int i = 0; i < 12; ++i) {
        twoByte12 += "é";
        fourByte12 += "😀";
    }
    // The mixed cases sit on both sides of the limit. 23 letters and a Chinese character make 25
    // units, and as a character is never split the result is 23 units, not 24. 22 letters and the
    // same character make exactly 24 and stay whole.
    const Case cases[] = {
        {"30 ASCII letters", ascii30, std::string(24, 'a')},
        {"15 Chinese characters", chinese15, chinese12},
        {"23 letters and a Chinese character", std::string(23, 'b') + "汉", std::string(23, 'b')},
        {"exactly 24 units", std::string(22, 'c') + "汉", std::string(22, 'c') + "汉"},
        {"two-byte characters", twoByte13, twoByte12},
        {"four-byte characters", fourByte13, fourByte12},
        {"quotes and backslashes", "\"a\\b\"", "\"a\\b\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(more::cutSignature(c.text), c.kept);
        // The bound is "at most", because dropping a two-unit character can leave 23.
        EXPECT_LE(more::signatureWidth(more::cutSignature(c.text)), 24u);
    }
    EXPECT_EQ(more::signatureWidth("ab汉"), 4u);
    // Counting stops at a NUL byte. The length 5 is passed explicitly, as a std::string built from
    // the bare literal would end at the NUL by itself.
    EXPECT_EQ(more::signatureWidth(std::string("ab\0cd", 5)), 2u);
}

TEST_F(MoreTest, TheCardShowsThePlayerAndReadsTheSignature)
{
    User& user = User::getInstance();
    user.uid = 501;
    user.ujob = 2;
    user.ulv = 20;
    user.vip = 3;
    user.nowchid = 5;
    open();
    auto card = openMore<PersonalInformation>(2);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getLocalZOrder(), 11);
    ASSERT_TRUE(settle());
    EXPECT_EQ(params("getUserSig"), (std::vector<std::string>{"[]"}));
    EXPECT_EQ(user.sig, "旧签名");
    EXPECT_EQ(card->text("Label_sig"), "旧签名");
    EXPECT_EQ(card->text("Label_title"), "十全十美");
    EXPECT_EQ(card->text("Label_job"), "弓手");
    EXPECT_EQ(card->text("Label_id"), "501");
    EXPECT_EQ(card->text("Label_level"), "Lv20");
    EXPECT_EQ(card->text("Label_vip"), "3");
    // Experience is shown relative to the level: both numbers have the row's allexp taken off.
    // With allexp 100, maxexp 250 and uexp 130 the label would read 30/150.
    const auto& level = configures::needDesignRow("cfg_userlv", 20);
    EXPECT_EQ(card->text("Label_exp"), std::to_string(user.uexp - level.needNumber("allexp")) + "/" +
                                           std::to_string(level.needNumber("maxexp") - level.needNumber("allexp")));
    // A worn title the chooser does not offer still shows on the card.
    card->removeFromParent();
    user.nowchid = 1;
    card = openMore<PersonalInformation>(2);
    EXPECT_EQ(card->text("Label_title"), "补刀大神");
    card->removeFromParent();
    // Id 0 means that no title is worn, and the card then shows a fixed text instead of a title
    // name.
    user.nowchid = 0;
    card = openMore<PersonalInformation>(2);
    EXPECT_EQ(card->text("Label_title"), lang("ID100303"));
}

TEST_F(MoreTest, TheEditorHandsItsTextToTheCard)
{
    open();
    auto card = openMore<PersonalInformation>(2);
    // The signature has to arrive before the editor opens, since the editor starts from the one
    // the player has at that moment.
    ASSERT_TRUE(settle());
    auto editor = openMore<ChangeSign>(5);
    ASSERT_TRUE(editor);
    // It opens on the signature worn now.
    EXPECT_EQ(editor->field()->getText(), "旧签名");
    // The field is emptied first because the old signature already takes 6 of the 24 units, which
    // would leave room for 18 letters only.
    editor->field()->setText("");
    editor->field()->insertText(std::string(30, 'x'));
    EXPECT_EQ(editor->field()->getText(), std::string(24, 'x'));
    editor->field()->setText("");
    editor->field()->insertText("say \"hi\" \\ 你");
    tapNamed(editor->layout(), "Button_ok");
    EXPECT_FALSE(editor->parent());
    ASSERT_TRUE(settle());
    ASSERT_EQ(params("setUserSig").size(), 1u);
    // The param is parsed before comparing, so the check is on the text the server would read and
    // not on how quotes and backslashes were escaped.
    EXPECT_EQ(json::parse(params("setUserSig")[0]), json::array({"say \"hi\" \\ 你"}));
    EXPECT_EQ(card->text("Label_sig"), "say \"hi\" \\ 你");
    // An emptied signature is sent too and reads as none.
    editor = openMore<ChangeSign>(5);
    EXPECT_EQ(editor->field()->getText(), "say \"hi\" \\ 你");
    editor->field()->openKeyboard();
    editor->field()->setText("");
    editor->field()->submit();
    tapNamed(editor->layout(), "Button_ok");
    ASSERT_TRUE(settle());
    // An empty signature goes out as a list with one empty string, not as an empty list. The card
    // then shows its text for "none".
    EXPECT_EQ(params("setUserSig").back(), "[\"\"]");
    EXPECT_EQ(card->text("Label_sig"), lang("ID100309"));
    // Close sends nothing.
    editor = openMore<ChangeSign>(5);
    tapNamed(editor->layout(), "Button_close");
    ASSERT_TRUE(settle());
    // The two requests are the ones from the earlier OK taps.
    EXPECT_EQ(params("setUserSig").size(), 2u);
}

TEST_F(MoreTest, TheChooserListsSixTitlesOverFramesAndSendsTheChoice)
{
    User& user = User::getInstance();
    user.nowchid = 5;
    open();
    auto card = openMore<PersonalInformation>(2);
    ASSERT_TRUE(settle());
    // The delay leaves time to read the header that the chooser shows before any reply is in.
    server.script("getAllChenghao", Reply_::withJson({1, {1, owned({2, 5, 7})}}).after(0.2));
    auto chooser = openMore<ChangeTitle>(6);
    EXPECT_EQ(textOf(chooser->layout(), "Label_header"), more::titleHeader());
    EXPECT_EQ(more::titleHeader(), "已解锁称号：0个(未达到：11个)");
    // Rows are built over several frames. Three are there when the first is seen, a fourth comes
    // with the next frame, and all six are there two frames later.
    ASSERT_TRUE(pumpUntil([&] { return chooser->row(0) != nullptr; }));
    EXPECT_EQ(chooser->list()->getItemCount(), 3u);
    harness.frames(1);
    EXPECT_EQ(chooser->list()->getItemCount(), 4u);
    harness.frames(2);
    EXPECT_EQ(chooser->list()->getItemCount(), 6u);
    EXPECT_EQ(textOf(chooser->layout(), "Label_header"), "已解锁称号(3/8)");
    // Both lambdas look the row up again at each call, so they show the state after the latest
    // tap.
    auto mark = [&](size_t i) { return ui::requireByName<ui::Widget>(chooser->row(i), "Image_mark")->isVisible(); };
    auto lock = [&](size_t i) { return ui::requireByName<ui::Widget>(chooser->row(i), "Image_lock")->isVisible(); };
    // Offered 2, 5, 6, 7, 11, 12; owned 2, 5, 7; worn 5.
    EXPECT_EQ((std::vector<bool>{lock(0), lock(1), lock(2), lock(3), lock(4), lock(5)}),
              (std::vector<bool>{false, false, true, false, true, true}));
    EXPECT_TRUE(mark(1));
    EXPECT_EQ(chooser->chosen(), 5);
    struct Tap {
        size_t row;
        int64_t chosen;
        std::vector<bool> marks;
    };
    // The taps build on each other and their order matters: each starts from the marks and the
    // choice the one before it left. Row 2 is title 6, which is not owned. Row 3 is title 7, and
    // its second tap only clears the mark.
    const Tap taps[] = {
        {2, 5, {false, true, false, false, false, false}}, // locked: nothing
        {3, 7, {false, false, false, true, false, false}},
        {3, 7, {false, false, false, false, false, false}}, // the marked row: mark cleared, choice kept
        {0, 2, {true, false, false, false, false, false}},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.row);
        harness.tap(chooser->row(t.row));
        EXPECT_EQ(chooser->chosen(), t.chosen);
        std::vector<bool> marks;
        for (size_t i = 0; i < 6; ++i)
            marks.push_back(mark(i));
        EXPECT_EQ(marks, t.marks);
    }
    // The last tap chose row 0, which is title 2, so that id is sent, stored in User and named on
    // the card.
    tapNamed(chooser->layout(), "Button_ok");
    ASSERT_TRUE(settle());
    EXPECT_EQ(params("setChenghao"), (std::vector<std::string>{"[2]"}));
    EXPECT_EQ(user.nowchid, 2);
    EXPECT_EQ(card->text("Label_title"), "竞技精英");
    // OK without a tap keeps the worn title.
    chooser = openMore<ChangeTitle>(6);
    // The worn title is 2 by now, so a chooser confirmed untouched leaves both the last request
    // and User at 2.
    tapNamed(chooser->layout(), "Button_ok");
    ASSERT_TRUE(settle());
    EXPECT_EQ(params("setChenghao").back(), "[2]");
    EXPECT_EQ(user.nowchid, 2);
}

TEST_F(MoreTest, ClosingTheCardTakesAwayOnlyItsOwnListener)
{
    open();
    int heard = 0;
    auto& events = engine::Director::instance().eventDispatcher();
    // This second listener on the same event stands for other code that must go on hearing it
    // after the card has closed. The id is kept so that it can be removed at the end.
    const int other = events.addCustomListener("changeSign", [&](engine::EventCustom&) { ++heard; }, 5);
    auto card = openMore<PersonalInformation>(2);
    ASSERT_TRUE(settle());
    tapNamed(card->layout(), "Button_close");
    EXPECT_FALSE(card->parent());
    // The payload is wrapped as a json object explicitly, because std::any gives a value back only
    // under the exact type it was stored with.
    events.dispatchCustomEvent("changeSign", std::any(json{{"type", 1}, {"text", "x"}}));
    EXPECT_EQ(heard, 1);
    // A request sent by mistake gets time to reach the server before the list is checked for being
    // empty.
    pumpFor(0.05);
    EXPECT_TRUE(calls("setUserSig").empty());
    // The lambda refers to the local heard, so it has to leave the dispatcher before the test
    // returns.
    events.removeListener(other);
}

TEST_F(MoreTest, DamagedCardRepliesChangeNothing)
{
    User& user = User::getInstance();
    user.sig = "原来的";
    user.nowchid = 5;
    open();
    // In order: a refusal by status, a refusal inside a good status, no body, a granted body
    // without a value, and an object where the signature text belongs.
    const json damaged[] = {json{0, "服务器繁忙"}, json{1, {0, "不行"}}, json{1}, json{1, {1}}, json{1, {1, json::object()}}};
    for (const auto& reply : damaged) {
        SCOPED_TRACE(reply.dump());
        // Errors are cleared for each reply, so the check below sees only what this one caused.
        harness.clearErrors();
        server.script("getUserSig", Reply_::withJson(reply));
        auto card = openMore<PersonalInformation>(2);
        ASSERT_TRUE(settle());
        pumpFor(0.05);
        EXPECT_EQ(user.sig, "原来的");
        EXPECT_EQ(card->text("Label_sig"), "原来的");
        // True for the last two replies, which are granted at both levels yet hold no usable text.
        // The size is tested before reply[1] is read, because indexing a const json array past its
        // end is undefined.
        const bool readable = reply[0] == 1 && reply.size() > 1 && reply[1][0] == 1;
        EXPECT_EQ(!harness.errors().empty(), readable) << "a granted reply it cannot read goes to the error trap";
        card->removeFromParent();
        clearPrompt();
    }
    // The last two are granted but unusable: a string in place of the list, and an entry that has
    // a uid but no chid.
    const json titles[] = {json{0, "服务器繁忙"}, json{1, {0, "不行"}}, json{1, {1, "x"}}, json{1, {1, {{{"uid", 1}}}}}};
    for (const auto& reply : titles) {
        SCOPED_TRACE(reply.dump());
        server.script("getAllChenghao", Reply_::withJson(reply));
        auto chooser = openMore<ChangeTitle>(6);
        ASSERT_TRUE(settle());
        pumpFor(0.05);
        EXPECT_EQ(chooser->list()->getItemCount(), 0u);
        // The header still shows its text from before a reply, with no owned count filled in.
        EXPECT_EQ(textOf(chooser->layout(), "Label_header"), more::titleHeader());
        chooser->removeFromParent();
        clearPrompt();
    }
    for (const char* func : {"setUserSig", "setChenghao"}) {
        SCOPED_TRACE(func);
        server.script(func, Reply_::withJson({0, "服务器繁忙"}));
        auto card = openMore<PersonalInformation>(2);
        ASSERT_TRUE(settle());
        // The change has the form each request needs, a string for a signature and a number for a
        // title. It is dispatched directly, so no editor or chooser has to be opened.
        const json change = std::string(func) == "setUserSig" ? json{{"type", 1}, {"text", "新的"}} : json{{"type", 2}, {"text", 7}};
        engine::Director::instance().eventDispatcher().dispatchCustomEvent("changeSign", std::any(change));
        ASSERT_TRUE(settle());
        EXPECT_EQ(user.nowchid, 5);
        EXPECT_EQ(card->text("Label_title"), "十全十美");
        // The card loaded a signature from the server when it opened, so all that is asked here is
        // that the refused text is not shown.
        EXPECT_NE(card->text("Label_sig"), "新的");
        card->removeFromParent();
        clearPrompt();
    }
}
