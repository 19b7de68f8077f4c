// The role-creation screen: the name rules, the carousel and the request.
#include "LoginFixture.h"

#include "Layer/LoginLayer/CreateNewRoleLayer.h"
#include "Layer/LoginLayer/CreateRoleLayer.h"
#include "Layer/RichText/KQRichText.h"
#include "Singleton/User.h"
#include "engine/scene/Sprite.h"
#include "ui/EditBox.h"
#include "ui/check/ScreenContrast.h"

namespace login_test {
namespace {

TEST(RoleNameTest, WidthCountsChineseAsTwo)
{
    // A Chinese character counts two and a Latin letter one, so five characters and "ab" make 5 *
    // 2 + 2 = 12. The name of width 14 is used again below, where it must not be sent.
    const std::pair<const char*, int> cases[] = {
        {"六个汉字名字", 12}, {"七个汉字的名字", 14}, {"abcdefghijkl", 12}, {"abcdefghijklm", 13}, {"五个汉字名ab", 12}, {"", 0}};
    for (const auto& [name, width] : cases)
        EXPECT_EQ(CreateNewRoleLayer::nameWidth(name), width) << name;
}

class CreateNewRoleTest : public LoginFixture {
protected:
    engine::Ptr<CreateNewRoleLayer> openScreen()
    {
        // The screen is a child of the login layer, so that layer has to exist first. One frame is
        // drawn before a test touches the screen.
        openLogin();
        auto screen = CreateNewRoleLayer::create();
        login->addChild(screen, LoginLayer::kRoleZ);
        engine::Director::instance().drawFrame();
        return screen;
    }
    // The player replaces the field's text and presses the return key.
    static void typeAndConfirm(CreateNewRoleLayer& screen, const std::string& text)
    {
        // This goes through the field, so the screen's own handling of the return key runs. The
        // tests that call confirmTypedName() or createRole() directly skip that step deliberately
        // chosen here.
        screen.nameField()->openKeyboard();
        screen.nameField()->setText(text);
        screen.nameField()->submit();
    }
};

TEST_F(CreateNewRoleTest, CarouselKeepsTheCentreLooksAndDropsMovesWhileOneRuns)
{
    auto screen = openScreen();
    EXPECT_EQ(screen->centreJob(), 1);
    // The screen opens with a proposed name already in the field, which lets other tests create a
    // role without typing one.
    EXPECT_FALSE(screen->textString().empty());
    EXPECT_EQ(screen->nameField()->getText(), screen->textString());

    screen->LeftMoveRole();
    screen->LeftMoveRole(); // dropped: the first move still runs
    // Forty frames are enough for one move to end; the next move must wait for that, or it would
    // be dropped as well.
    for (int i = 0; i < 40; ++i)
        engine::Director::instance().drawFrame();
    // Left moves go 1, 2, 3 and back to 1, so a second move that had been kept instead of dropped
    // would show 3 here.
    EXPECT_EQ(screen->centreJob(), 2);
    screen->LeftMoveRole();
    for (int i = 0; i < 40; ++i)
        engine::Director::instance().drawFrame();
    screen->LeftMoveRole();
    for (int i = 0; i < 40; ++i)
        engine::Director::instance().drawFrame();
    EXPECT_EQ(screen->centreJob(), 1) << "three moves bring the first figure back";
    auto figures = screen->figures();
    // Place 1 of the list is the centre: full opacity, twice the scale of its neighbours and drawn
    // above them. It is checked after a full turn, when each figure has stood in each place, so a
    // look left over from an earlier place would show.
    for (int i = 0; i < 3; ++i) {
        const bool centre = i == 1;
        EXPECT_FLOAT_EQ(figures[static_cast<size_t>(i)]->getScaleX(), centre ? 0.8f : 0.4f) << i;
        EXPECT_EQ(figures[static_cast<size_t>(i)]->getOpacity(), centre ? 255 : 170) << i;
        EXPECT_EQ(figures[static_cast<size_t>(i)]->getLocalZOrder(), centre ? 9 : 8) << i;
    }
}

TEST_F(CreateNewRoleTest, NameChecksStopTheRequest)
{
    auto screen = openScreen();
    const std::string proposed = screen->textString();
    // The space is what gets this name refused. The three characters tried next have width 6 and
    // pass.
    screen->confirmTypedName("a b");
    EXPECT_EQ(screen->textString(), proposed) << "a refused name gives the last good one back";
    EXPECT_EQ(screen->nameField()->getText(), proposed);
    screen->confirmTypedName("一二三");
    EXPECT_EQ(screen->textString(), "一二三");

    server.clearRequests();
    // An empty name and one of width 14 are each confirmed and followed by a tap on create, and
    // neither may lead to a request.
    typeAndConfirm(*screen, "");
    screen->createRole();
    typeAndConfirm(*screen, "七个汉字的名字");
    screen->createRole();
    // A request that was wrongly sent needs time to reach the server; a count taken at once could
    // be 0 without proving anything.
    pumpFor(0.1);
    EXPECT_EQ(server.requestCount("setUinfo"), 0u);
}

TEST_F(CreateNewRoleTest, CreateSendsTheCentreJobAndItsSexAndFailuresKeepTheScreen)
{
    auto screen = openScreen();
    screen->RightMoveRole(); // job 3 comes to the centre
    for (int i = 0; i < 40; ++i)
        engine::Director::instance().drawFrame();
    // The centre goes from 1 to 3, back to 1 and on to 2, so the job sent must be the one now in
    // the centre and not the first or the last one added.
    screen->LeftMoveRole(); // back to job 1
    for (int i = 0; i < 40; ++i)
        engine::Director::instance().drawFrame();
    screen->LeftMoveRole(); // job 2
    for (int i = 0; i < 40; ++i)
        engine::Director::instance().drawFrame();
    ASSERT_EQ(screen->centreJob(), 2);
    typeAndConfirm(*screen, "阿二");
    // The refusal sits in the second element, whose leading 0 comes with the text to show. The
    // outer 1 alone therefore does not mean that the role was made.
    server.script("setUinfo", ScriptedReply::withJson({1, {0, "名字已被占用"}, json::array(), 0}));
    server.clearRequests();
    screen->createRole();
    // This prompt is looked for on the role screen itself, whereas promptText() looks on the login
    // layer.
    ASSERT_TRUE(pumpUntil([&] { return screen->getChildByName("PromptBoxLayer") != nullptr; }));
    EXPECT_EQ(User::getInstance().uname, "Zuvo") << "nothing is taken over on a refusal";
    ASSERT_EQ(server.requestCount("setUinfo"), 1u);
    // The param is parsed before it is compared, so spacing does not matter. Its order is job,
    // name, sex: job 2 goes out with sex 2 although the test never chose a sex.
    EXPECT_EQ(json::parse(server.requests().back().field("param")), json({2, "阿二", 2}));
    // getPartner is what follows once a role is accepted, as the older screen's test shows, so a
    // count of 0 means that the login did not go on.
    EXPECT_EQ(server.requestCount("getPartner"), 0u);
}

TEST_F(CreateNewRoleTest, OneTapSendsOneRequestUntilItsReply)
{
    auto screen = openScreen();
    // The reply is held back for 0.3 seconds. The pause of 0.1 below ends well inside that time,
    // so the third tap comes while the first request is still open.
    server.script("setUinfo", ScriptedReply::withJson({1, {0, "名字已被占用"}, json::array(), 0}).after(0.3));
    server.clearRequests();
    screen->createRole();
    screen->createRole(); // a second tap in the same frame
    pumpFor(0.1);
    screen->createRole(); // and one while the reply is still out
    ASSERT_TRUE(pumpUntil([&] { return screen->getChildByName("PromptBoxLayer") != nullptr; }));
    EXPECT_EQ(server.requestCount("setUinfo"), 1u);
    // The mark must be cleared by a refusal too; otherwise the button would stay dead after the
    // first failed try.
    EXPECT_FALSE(screen->isCreating());
    // After the reply the button works again.
    screen->createRole();
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount("setUinfo") == 2; }));
}

TEST_F(CreateNewRoleTest, TheShownNameIsTheNameSentWithoutTheReturnKey)
{
    auto screen = openScreen();
    server.script("setUinfo", ScriptedReply::withJson({1, {0, "名字已被占用"}, json::array(), 0}));
    server.clearRequests();
    // Typed, then the button clicked: the typed name goes out.
    screen->nameField()->openKeyboard();
    screen->nameField()->setText("阿三");
    // submit() was not called, so the tap itself has to take over the text from the field.
    screen->createRole();
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount("setUinfo") == 1; }));
    EXPECT_EQ(json::parse(server.requests().back().field("param"))[1], "阿三");
    EXPECT_EQ(screen->textString(), "阿三");
    // A typed name the rule refuses is not sent; the last good name comes back.
    ASSERT_TRUE(pumpUntil([&] { return !screen->isCreating(); }));
    // The screen is idle by now, so the next tap is stopped by the name rule and not by a request
    // still under way. Clearing the record makes the count at the end cover that tap alone.
    server.clearRequests();
    screen->nameField()->setText("a b");
    screen->createRole();
    // The prompt is expected right after the tap, without a frame in between, because the name is
    // refused before anything is sent.
    EXPECT_EQ(promptText(), ZUVOGetLanguage("ID3292"));
    EXPECT_EQ(screen->nameField()->getText(), "阿三");
    pumpFor(0.2);
    EXPECT_EQ(server.requestCount("setUinfo"), 0u);
}

// An emoji the field's fonts cannot draw is refused as it is typed, with the
// name rule's prompt; the text typed before it stays.
TEST_F(CreateNewRoleTest, AnEmojiIsRefusedAsItIsTyped)
{
    for (const char* emoji : {"\xF0\x9F\x98\x80", "\xE2\x9D\xA4\xEF\xB8\x8F", "\xE2\x98\x80"}) {
        // Each round opens a new login layer, so the prompt raised in the round before cannot be
        // taken for one of this round.
        auto screen = openScreen();
        auto field = screen->nameField();
        field->openKeyboard();
        const std::string before = field->getText();
        // A drawable character is typed first, to show that the field accepts input and raises no
        // prompt for it.
        field->insertText("阿");
        EXPECT_EQ(field->getText(), before + "阿");
        EXPECT_NE(promptText(), ZUVOGetLanguage("ID3292"));
        field->insertText(emoji);
        EXPECT_EQ(field->getText(), before + "阿") << emoji;
        EXPECT_EQ(promptText(), ZUVOGetLanguage("ID3292")) << emoji;
        // The refusal must not block the field: typing goes on from the text that was kept.
        field->insertText("b");
        EXPECT_EQ(field->getText(), before + "阿b");
        screen->removeFromParent();
    }
    // Being drawable is a narrower question than being a valid name: this text contains a space,
    // and a space gets "a b" refused as a name.
    EXPECT_TRUE(CreateNewRoleLayer::drawable("阿三ab <font>"));
}

TEST_F(CreateNewRoleTest, JobDescriptionHangsFromItsPlace)
{
    auto screen = openScreen();
    auto description = ui::findByName(screen, "JobDescription");
    ASSERT_TRUE(description);
    EXPECT_EQ(description->getPosition(), (engine::Vec2{0, 160}));
    // The block's top edge lies on the node's place, its lines below it.
    float top = -1e9f, bottom = 1e9f;
    for (const auto& line : description->children()) {
        // The content size leaves scale out, so the height is multiplied by it to get what the
        // line takes up in its parent.
        const float h = line->getContentSize().height * line->getScaleY();
        top = std::max(top, line->getPositionY() + (1 - line->getAnchorPoint().y) * h);
        bottom = std::min(bottom, line->getPositionY() - line->getAnchorPoint().y * h);
    }
    EXPECT_NEAR(top, 0, 3);
    EXPECT_LT(bottom, -60) << "job 1 has three lines below the top";
}
} // namespace
} // namespace login_test

namespace login_test {
namespace {

class CreateRoleLayerTest : public LoginFixture {};

TEST_F(CreateRoleLayerTest, OlderScreenTurnsTheJobsAndSendsTheCentreJobWithTheChosenSex)
{
    openLogin();
    auto screen = CreateRoleLayer::create();
    login->addChild(screen, LoginLayer::kRoleZ);
    EXPECT_EQ(screen->centreJob(), 1);
    // The turns follow one another with no frames drawn, since here centreJob() changes at once
    // and no move is dropped. One turn left gives 2, and two turns right pass through 1 to 3.
    screen->leftButton();
    EXPECT_EQ(screen->centreJob(), 2) << "the left figure comes to the centre";
    screen->rightButton();
    screen->rightButton();
    EXPECT_EQ(screen->centreJob(), 3);

    server.clearRequests();
    screen->createRole();
    EXPECT_EQ(server.requestCount("setUinfo"), 0u) << "no name, no request";

    // Here the sex is chosen separately from the job, so job 3 is paired with sex 2 and the
    // request must carry both as set.
    screen->chooseSex(2);
    screen->setName("老三");
    screen->createRole();
    // No reply is scripted, so the world handlers accept the role. The getPartner request shows
    // that the login has moved on, and the checks on User wait for that.
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount("getPartner") == 1; }));
    // The first request is the right one to read, because the record was cleared above and
    // getPartner has been added after setUinfo by now.
    EXPECT_EQ(json::parse(server.requests().front().field("param")), json({3, "老三", 2}));
    EXPECT_EQ(User::getInstance().ujob, 3);
    EXPECT_EQ(User::getInstance().sex, 2);
}

TEST_F(CreateRoleLayerTest, TheCentreJobsTextIsCentredOnItsPlace)
{
    openLogin();
    auto screen = CreateRoleLayer::create();
    login->addChild(screen, LoginLayer::kRoleZ);
    // Three turns to the left put jobs 1, 2 and 3 in the centre one after the other. The
    // description is looked up anew each time and not kept across a turn.
    for (int turn = 0; turn < 3; ++turn) {
        auto description = std::dynamic_pointer_cast<KQRichText>(ui::findByName(screen, "JobDescription"));
        ASSERT_TRUE(description);
        // The block, 450 wide once it wraps, is centred on (320, 150); its lines start at its left.
        const float width = description->getMyContentSize().width;
        float left = 1e9f, top = -1e9f, bottom = 1e9f;
        for (const auto& line : description->children()) {
            // The transform covers position, anchor and scale of the line and its parents, so the
            // edges can be compared with places on the screen.
            const auto box = line->nodeToWorldTransform().apply(engine::Rect({0, 0}, line->getContentSize()));
            left = std::min(left, box.minX());
            bottom = std::min(bottom, box.minY());
            top = std::max(top, box.maxY());
        }
        // For a block 450 wide the left edge is expected at 320 - 225 = 95. A shorter text has a
        // smaller width and so starts further right.
        EXPECT_NEAR(left, 320 - width / 2, 2) << "job " << screen->centreJob();
        EXPECT_NEAR((bottom + top) / 2, 150, 6) << "job " << screen->centreJob();
        screen->leftButton();
    }
}

// Nothing opens this older screen, so the every-screen test never reaches
// it: the screen check runs here, on its fixture.
TEST_F(CreateRoleLayerTest, TheOlderScreenKeepsTheScreenRules)
{
    openLogin();
    auto screen = CreateRoleLayer::create();
    login->addChild(screen, LoginLayer::kRoleZ);
    // Each finding is added as a failure of its own without ending the test, so one run lists them
    // all.
    for (const auto& f : screen_check::checkScreen(screen, {0, 0, 640, 1136}, "CreateRoleLayer", {}))
        ADD_FAILURE() << screen_check::describe(f);
}

} // namespace
} // namespace login_test
