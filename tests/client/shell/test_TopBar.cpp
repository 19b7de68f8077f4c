// The top bar: counters written with units and never below 0, experience
// and levels, the broadcast queue and where it shows, the rising counts.
#include "ShellFixture.h"

#include "Layer/AlterView/LevelUpLayer.h"
#include "Layer/MainLayer/TopLayer.h"
#include "Singleton/AggregatorSDKControl.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "platform/Sdk.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"
#include "ui/check/ScreenContrast.h"

namespace {

std::string textOf(const engine::Ptr<engine::Node>& root, int64_t tag)
{
    auto t = ui::findByTag<ui::Text>(root, tag);
    return t ? t->getString() : "<none>";
}

TEST_F(ShellTest, CurrenciesAreClampedAndWrittenWithUnits)
{
    openMainScreen();
    auto top = main->top();
    User& user = User::getInstance();
    int coinEvents = 0;
    // The listener counts the announcements of coin changes. It holds coinEvents by reference and
    // is checked at the end of the test.
    harness.director().eventDispatcher().addCustomListener("PlunderUserCoin", [&](engine::EventCustom&) { ++coinEvents; }, 1);

    user.ug = 300;
    // The amount is a change, not a new total: 300 - 500 would be -200, and the record itself is
    // held at 0, not just the text.
    top->setDiamondNum(std::optional<int64_t>(-500));
    EXPECT_EQ(user.ug, 0);
    EXPECT_EQ(textOf(top->homePanel(), TopLayer::TopLabelUserDiamondTag), "0");
    EXPECT_EQ(textOf(top->titlePanel(), TopLayer::yuanbaonum), "0");

    struct Case {
        int64_t start, change;
        int64_t after;
        const char* shown;
    };
    // 2500000 is 250 times ten thousand and 1500000000 is 15 times a hundred million, hence the
    // two units. 999999 is still written out in full, so the first unit doesn't begin at ten
    // thousand.
    const Case cases[] = {
        {0, 2500000, 2500000, "250万"},
        {0, 1500000000, 1500000000, "15亿"},
        {100, -500, 0, "0"},
        {999999, 0, 999999, "999999"},
    };
    for (const auto& c : cases) {
        // Written straight into the record, so the start value causes no redraw and no event.
        user.ucoin = c.start;
        top->setUserCoin(std::optional<int64_t>(c.change));
        EXPECT_EQ(user.ucoin, c.after);
        EXPECT_EQ(textOf(top->homePanel(), TopLayer::TopLabelUserCoinTag), c.shown);
        EXPECT_EQ(textOf(top->titlePanel(), TopLayer::coinnum), c.shown);
    }
    // Without an amount: only redrawn (and announced).
    user.ucoin = 42;
    top->setUserCoin(std::nullopt);
    EXPECT_EQ(textOf(top->titlePanel(), TopLayer::coinnum), "42");
    // Four cases and the call without an amount make five. The diamond change at the start must
    // not count as a coin event.
    EXPECT_EQ(coinEvents, 5);
}

TEST_F(ShellTest, ExperienceOverSeveralLevelsGivesOnePopup)
{
    User& user = User::getInstance();
    user.ulv = 1;
    user.uexp = 0;
    openMainScreen();
    auto top = main->top();
    int levelUps = 0;
    // cfg_userlv: level 4 runs from 141 to 195.
    auto before = scene->getChildByName("LevelUpLayer");
    EXPECT_FALSE(before);
    // From 0 the 150 points pass levels 2 and 3 and end inside level 4's band.
    top->setUserLvProgress(std::optional<int64_t>(150));
    EXPECT_EQ(user.ulv, 4);
    // Counted by name over the whole scene, because a popup for each level passed would give three
    // here.
    for (const auto& child : scene->children())
        if (child->getName() == "LevelUpLayer")
            ++levelUps;
    EXPECT_EQ(levelUps, 1);
    auto popup = scene->getChildByName("LevelUpLayer");
    ASSERT_TRUE(popup);
    auto levelUp = std::dynamic_pointer_cast<LevelUpLayer>(popup);
    ASSERT_TRUE(levelUp);
    EXPECT_EQ(levelUp->oldLevel(), 1);
    EXPECT_EQ(levelUp->newLevel(), 4);
    EXPECT_EQ(popup->getLocalZOrder(), GUIDE_ZORDER - 2);
    EXPECT_EQ(textOf(top->homePanel(), TopLayer::TopLabelUserLvTag), "LV 4");
    // The label shows the progress within the level: 150 - 141 = 9 of 195 - 141 = 54. That is
    // 16.67 percent, and the bar gets the whole number 16.
    EXPECT_EQ(ui::findByName<ui::Text>(top->homePanel(), "Label_xp")->getString(), "9/54");
    EXPECT_FLOAT_EQ(ui::findByTag<ui::LoadingBar>(top->homePanel(), TopLayer::TopUserProgressTag)->getPercent(), 16);

    // Before game entry experience only accumulates.
    user.isEnterGame = false;
    // The total is now 350, well past the 195 where level 4 ends, yet the level stays and the bar
    // stops at 100 percent.
    top->setUserLvProgress(std::optional<int64_t>(200));
    EXPECT_EQ(user.ulv, 4);
    EXPECT_FLOAT_EQ(ui::findByTag<ui::LoadingBar>(top->homePanel(), TopLayer::TopUserProgressTag)->getPercent(), 100);

    // Level 100 is the cap of the search.
    user.isEnterGame = true;
    // Level and experience are set together as the start of the search. The amount added is far
    // more than one level needs, so only the cap can end the search at 100.
    user.ulv = 99;
    user.uexp = 140688;
    top->setUserLvProgress(std::optional<int64_t>(10000000));
    EXPECT_EQ(user.ulv, 100);
}

TEST_F(ShellTest, BroadcastsQueueOnTheStrip)
{
    openMainScreen();
    auto top = main->top();
    // A broadcast is a JSON list of segments, each with text, font size and colour. The second
    // segment carries markup in its text on purpose.
    const std::string first = R"j([["系统: ",22,"ccc3255,255,0)"],["<font color=1,1,1>hi</font>",22,"ccc3255,255,255)"]])j";
    const std::string second = R"j([["第二条",22,"ccc30,255,0)"]])j";
    top->addSmallHornText(first);
    top->addSmallHornText(second);
    // Text that can't be parsed is dropped without taking a place in the queue, so two entries
    // remain.
    top->addSmallHornText("not json");
    ASSERT_EQ(top->smallHornTable().size(), 2u);
    auto label = top->smallHornLabel();
    // The text starts at the right edge of the 640 wide screen and moves left.
    EXPECT_FLOAT_EQ(label->getPositionX(), 640);
    // Colours come from the segment; player text stays text.
    const auto& runs = label->elements();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color_.r, 255);
    EXPECT_EQ(runs[0].color_.b, 0);
    // The markup in the text neither breaks the run nor recolours it: "hi" is found in the
    // content, and the blue of 255 comes from the segment, not from the 1,1,1 in the tag.
    EXPECT_NE(runs[1].content_.find("hi"), std::string::npos);
    EXPECT_EQ(runs[1].color_.b, 255);
    auto homeHorn = ui::findByTag(top->homePanel(), TopLayer::MessageBg);
    EXPECT_TRUE(homeHorn->isVisible());

    // At 100 points a second the first has gone after (640 + width) / 100 s.
    const float firstTravel = 640 + label->getRealWidth();
    harness.advance(firstTravel / 100 + 0.1);
    ASSERT_EQ(top->smallHornTable().size(), 1u);
    EXPECT_NEAR(label->getPositionX(), 600, 12);
    EXPECT_EQ(label->elements()[0].content_, "第二条");

    // On the shop page the title panel's horn stays hidden.
    main->setLayer(ZUVO_MAINLAYER::SHOP_LAYER);
    EXPECT_FALSE(ui::findByTag(top->titlePanel(), TopLayer::MessageBg)->isVisible());
    main->setLayer(ZUVO_MAINLAYER::TOWER_LAYER);
    EXPECT_TRUE(ui::findByTag(top->titlePanel(), TopLayer::MessageBg)->isVisible());

    // The label holds the second text by now, so its width is read again. A full travel time is
    // more than enough, as part of the way is already done.
    harness.advance((640 + label->getRealWidth()) / 100 + 0.1);
    // An empty queue hides the horn on both panels, whichever page is open.
    EXPECT_TRUE(top->smallHornTable().empty());
    EXPECT_FALSE(homeHorn->isVisible());
    EXPECT_FALSE(ui::findByTag(top->titlePanel(), TopLayer::MessageBg)->isVisible());
}

TEST_F(ShellTest, MapLineColourFollowsTheWinRate)
{
    openMainScreen();
    auto line = main->top()->mapLine();
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->isVisible());
    struct Case {
        int rate;
        engine::Color3B colour;
    };
    // The limits belong to the upper band: 90 has the colour of 95, and 30 still has the middle
    // colour, while 29 drops to the lowest.
    const Case cases[] = {{95, {124, 227, 255}}, {90, {124, 227, 255}}, {30, {255, 252, 0}}, {29, {217, 40, 40}}};
    for (const auto& c : cases) {
        main->top()->setShenglv(c.rate);
        // This has to stop the test, because front() and back() on an empty list are undefined.
        ASSERT_FALSE(line->elements().empty());
        const auto& name = line->elements().front();
        // Red and blue are enough to tell the three colours apart: 124 and 255, 255 and 0, 217 and
        // 40.
        EXPECT_EQ(name.color_.r, c.colour.r) << c.rate;
        EXPECT_EQ(name.color_.b, c.colour.b) << c.rate;
        EXPECT_NE(line->elements().back().content_.find(std::to_string(c.rate) + "%"), std::string::npos);
    }
}

TEST_F(ShellTest, HeadButtonPictureAndPlaceFollowTheJob)
{
    auto layout = ui::loadLayout("TopUI_1.json");
    // The place is read from the layout file itself, so the expected offsets still hold if the
    // button is moved there.
    const engine::Vec2 at = ui::findByTag(layout, TopLayer::TopUserBtnInfoTag)->getPosition();
    struct Case {
        int job;
        const char* picture;
        engine::Vec2 by;
    };
    const Case cases[] = {{1, "role_zhujue_01.png", {10, 5}}, {2, "role_zhujue_02.png", {10, 6}},
                          {3, "role_zhujue_03.png", {5, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        // The job has to be set before create(), as the bar built there is checked without any
        // further update; each case therefore builds its own bar.
        User::getInstance().ujob = c.job;
        auto top = TopLayer::create();
        auto head = ui::findByTag<ui::Button>(top->homePanel(), TopLayer::TopUserBtnInfoTag);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->getNormalFile(), c.picture);
        EXPECT_FLOAT_EQ(head->getPositionX(), at.x + c.by.x);
        EXPECT_FLOAT_EQ(head->getPositionY(), at.y + c.by.y);
    }
}

TEST_F(ShellTest, HornsLoopTheirFramesAndFollowTheBroadcasts)
{
    openMainScreen();
    auto top = main->top();
    auto homeHorn = std::dynamic_pointer_cast<engine::Sprite>(top->homeHorn());
    auto titleHorn = top->titleHorn();
    ASSERT_TRUE(homeHorn && titleHorn);
    auto layoutIcon = ui::findByTag(top->homePanel(), TopLayer::MessageIcon);
    // The animated horn stands exactly where the layout has its icon, which it replaces while a
    // broadcast runs.
    EXPECT_EQ(homeHorn->getPosition().x, layoutIcon->getPosition().x);
    EXPECT_EQ(homeHorn->getPosition().y, layoutIcon->getPosition().y);
    EXPECT_EQ(homeHorn->getLocalZOrder(), 5);
    EXPECT_FALSE(homeHorn->isVisible());

    top->addSmallHornText(R"j([["公告",22,"ccc3255,255,0)"]])j");
    EXPECT_TRUE(homeHorn->isVisible());
    EXPECT_FALSE(layoutIcon->isVisible()) << "the animated horn takes the icon's place";
    const auto shown = picturesShown(harness, *homeHorn, 0.9);
    // The first picture appears again at the end, so the check covers the step from the last frame
    // back to the first and not just one pass.
    const std::vector<std::string> loop = {"effect_laba_01.png", "effect_laba_02.png", "effect_laba_03.png",
                                           "effect_laba_04.png", "effect_laba_01.png"};
    EXPECT_EQ(runFrom(shown, loop.front(), loop.size()), loop);

    // The shop page hides the title horn although the broadcast still runs; the next page shows it
    // again without a new broadcast.
    main->setLayer(ZUVO_MAINLAYER::SHOP_LAYER);
    EXPECT_FALSE(titleHorn->isVisible());
    main->setLayer(ZUVO_MAINLAYER::TOWER_LAYER);
    EXPECT_TRUE(titleHorn->isVisible());
    // After the full travel time the queue is empty, and both horns have to go with it.
    harness.advance((640 + top->smallHornLabel()->getRealWidth()) / 100 + 0.1);
    EXPECT_FALSE(homeHorn->isVisible());
    EXPECT_FALSE(titleHorn->isVisible());
}

TEST_F(ShellTest, OneOffEffectsPlayBesideTheNodeAndGo)
{
    openMainScreen();
    auto top = main->top();
    struct Case {
        void (TopLayer::*play)(engine::Node*);
        engine::Vec2 by;
        const char* firstFrame;
        double seconds;
    };
    // The running time is the number of frames times the time of each: 17 * 0.2 = 3.4 s and 11 *
    // 0.1 = 1.1 s.
    const Case cases[] = {{&TopLayer::initLevelUpAnimation, {0, 70}, "effect_upgrade_01.png", 17 * 0.2},
                          {&TopLayer::initHeadAnimation, {10, 0}, "effect_accumulation_01.png", 11 * 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstFrame);
        // A parent of its own makes the child count exact: one node before, two while the effect
        // plays, one again after it has removed itself. The effect is added to the node's parent,
        // so the node must have one before the call.
        auto parent = engine::Node::create();
        auto node = engine::Node::create();
        node->setPosition(100, 200);
        parent->addChild(node);
        top->addChild(parent);
        (top.get()->*c.play)(node.get());
        ASSERT_EQ(parent->children().size(), 2u);
        auto effect = std::dynamic_pointer_cast<engine::Sprite>(parent->children().back());
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->getLocalZOrder(), 100);
        // The effect is placed relative to the node in the parent's space, so the node's (100,
        // 200) gives (100, 270) for the first case and (110, 200) for the second.
        EXPECT_FLOAT_EQ(effect->getPositionX(), 100 + c.by.x);
        EXPECT_FLOAT_EQ(effect->getPositionY(), 200 + c.by.y);
        harness.frames(1);
        EXPECT_EQ(picturesShown(harness, *effect, 0.025).front(), c.firstFrame);
        // Stops shortly before the end, and the next 0.2 s goes past it. For the first effect that
        // is 3.3 s and then 3.5 s, on top of the little time already used above.
        harness.advance(c.seconds - 0.1);
        EXPECT_EQ(parent->children().size(), 2u) << "still playing";
        harness.advance(0.2);
        EXPECT_EQ(parent->children().size(), 1u);
    }

    int done = 0;
    const size_t before = top->homePanel()->children().size();
    // The fade puts two nodes on the home panel, calls back once between 0.5 and 0.7 s, and takes
    // both nodes away again. The callback holds done by reference, so done has to live until then.
    top->fadeAnimation([&done] { ++done; });
    EXPECT_EQ(top->homePanel()->children().size(), before + 2);
    harness.advance(0.5);
    EXPECT_EQ(done, 0);
    harness.advance(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(top->homePanel()->children().size(), before);
}

TEST_F(ShellTest, AddUserLvSearchesUpToTheHigherCap)
{
    openMainScreen();
    User& user = User::getInstance();
    user.ulv = 99;
    user.uexp = 100000000;
    // Unlike setUserLvProgress, which ends its search at 100, this one goes on to kAddLevelCap.
    // The experience is set far beyond the table's needs, so the cap decides the result, and the
    // label shows it as 120.
    main->top()->addUserLv();
    EXPECT_EQ(user.ulv, TopLayer::kAddLevelCap);
    EXPECT_EQ(textOf(main->top()->homePanel(), TopLayer::TopLabelUserLvTag), "LV 120");
}

// A level no row describes (set by a reply) starts the search at the
// first row: level 1's band holds no experience, so the search lands there.
TEST_F(ShellTest, LevelSearchFromALevelBelowTheTableStartsAtItsFirstRow)
{
    openMainScreen();
    User& user = User::getInstance();
    // Before game entry a change only adds experience and no level is searched, so the flag has to
    // be set for this test.
    user.isEnterGame = true;
    // The lowest int is the hardest start: counting up from it one by one would take over two
    // billion steps, and subtracting 1 from it would overflow.
    user.ulv = std::numeric_limits<int>::min();
    user.uexp = 0;
    // A change of 0 still runs the search, so the level is put right without any gain in
    // experience.
    main->top()->setUserLvProgress(std::optional<int64_t>(0));
    EXPECT_EQ(user.ulv, 1);
    EXPECT_EQ(textOf(main->top()->homePanel(), TopLayer::TopLabelUserLvTag), "LV 1");
}

TEST_F(ShellTest, LevelUpReportsTheAccountWithTheNewLevel)
{
    namespace sdk = platform::sdk;
    // Both objects are shared by the whole process. They are reset here and again at the end, so
    // that records of other tests don't count here and this test leaves none behind.
    AggregatorSDKControl::reset();
    sdk::AgentManager::reset();
    AggregatorSDKControl::init();
    harness.frames(2);
    auto* analytics = sdk::AgentManager::instance().analyticsPlugin();
    ASSERT_TRUE(analytics);
    User& user = User::getInstance();
    user.ulv = 1;
    user.uexp = 0;
    openMainScreen();
    // Taken after the screen is open, so that reports made while starting up don't count as level
    // reports.
    const size_t before = analytics->accountRecords().size();
    main->top()->setUserLvProgress(std::optional<int64_t>(150));
    ASSERT_EQ(analytics->accountRecords().size(), before + 1);
    EXPECT_EQ(analytics->accountRecords().back().at("level"), "4");
    // 151 points are still inside level 4's band of 141 to 195, so the level stays and nothing may
    // be sent.
    main->top()->setUserLvProgress(std::optional<int64_t>(1));
    EXPECT_EQ(analytics->accountRecords().size(), before + 1) << "no level change, no report";
    AggregatorSDKControl::reset();
    sdk::AgentManager::reset();
}

// The box of a node's content in the window.
engine::Rect windowBox(const engine::Node& node)
{
    const engine::Vec2 a = node.convertToWorldSpace({0, 0});
    const engine::Vec2 b = node.convertToWorldSpace({node.getContentSize().width, node.getContentSize().height});
    // The two corners may come out in either order when a node is mirrored, so the smaller values
    // form the origin and the sizes are made positive. A rotated node would need all four corners.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

TEST_F(ShellTest, TheScrollingNoticeShowsOnlyOnItsFrameAndLeftOfTheBackButton)
{
    openMainScreen();
    auto top = main->top();
    top->addSmallHornText(R"j([["系统公告：",22,"ccc3252,2,2)"],["每日12点与18点可领取免费粮草",22,"ccc3255,255,255)"]])j");
    // The cast has to succeed, because the checks below need the clipping region: what the player
    // sees is that region and not the full length of the text.
    auto strip = std::dynamic_pointer_cast<engine::ClippingRectangleNode>(top->smallHornLayer());
    ASSERT_TRUE(strip);
    struct Page {
        int id;
        engine::Ptr<engine::Node> panel;
        bool backButton;
    };
    // The strip is one node shared by both pages, so it has to fit a different frame on each. Only
    // the title page has a back button.
    const Page pages[] = {{ZUVO_MAINLAYER::INDEX_LAYER, top->homePanel(), false},
                          {ZUVO_MAINLAYER::TOWER_LAYER, top->titlePanel(), true}};
    for (const auto& page : pages) {
        main->setLayer(page.id);
        harness.advance(0.5);
        auto frame = ui::findByTag(page.panel, TopLayer::MessageBg);
        ASSERT_TRUE(frame && frame->isVisible()) << page.id;
        const engine::Rect onFrame = windowBox(*frame);
        // The region is in the strip's own coordinates. Both corners are converted to the window
        // before they are compared with the frame.
        const engine::Rect shown = strip->getClippingRegion();
        const engine::Vec2 from = strip->convertToWorldSpace(shown.origin);
        const engine::Vec2 to = strip->convertToWorldSpace({shown.maxX(), shown.maxY()});
        EXPECT_GE(from.x, onFrame.minX()) << page.id;
        EXPECT_LE(to.x, onFrame.maxX()) << page.id;
        EXPECT_GE(from.y, onFrame.minY()) << page.id;
        EXPECT_LE(to.y, onFrame.maxY()) << page.id;
        EXPECT_LE(to.x, 640) << page.id;
        auto back = main->getChildByName("BackButton");
        // This also fails if the home page has a back button, and it stops the test before a
        // missing one could be used.
        ASSERT_EQ(back != nullptr, page.backButton) << page.id;
        if (back) {
            EXPECT_LE(to.x, back->boundingBox().minX()) << "the notice passes under the back button";
        }
    }
}

// The server's notices come in their own colours, the red heading among
// them; the strip under them has to carry each over the sky of the home
// page as over a title page's screen.
TEST_F(ShellTest, ARedNoticeHeadingReadsOnTheStrip)
{
    openMainScreen();
    auto top = main->top();
    // The size of the window the picture is judged in, the same 640 width the strip uses.
    screen_check::ContrastCheck contrast(640, 1136);
    for (int page : {ZUVO_MAINLAYER::INDEX_LAYER, ZUVO_MAINLAYER::TOWER_LAYER}) {
        SCOPED_TRACE(page);
        main->setLayer(page);
        // No server answers here: the loading shade and the notice page that
        // wait over the bar (above the chat panel's z-order 8) go, so that
        // the strip is judged as a player sees it.
        for (const auto& over : std::vector<engine::Ptr<engine::Node>>(scene->children().begin(), scene->children().end()))
            if (over != main && over->getName().empty())
                over->removeFromParent();
        // The loop runs over a copy, since removeFromParent changes the child list and would break
        // an iteration over the list itself. The z-order limit keeps the bar, and the name keeps
        // the back button, which is part of what the player sees.
        for (const auto& over : std::vector<engine::Ptr<engine::Node>>(main->children().begin(), main->children().end()))
            if (over->getLocalZOrder() > 8 && over->getName() != "BackButton")
                over->removeFromParent();
        top->addSmallHornText(R"j([["系统公告：",22,"rgb(255,0,0)"],["每日12点与18点可领取免费粮草",22,"rgb(255,255,255)"]])j");
        // 2.5 s in, the heading passes the middle of the strip.
        harness.advance(2.5);
        const std::string path = screen_check::pathOf(*top->smallHornLabel());
        // The check covers everything in the scene, but only faults at or below the label's path
        // count here: rfind with position 0 gives 0 exactly when the node's path starts with it.
        for (const screen_check::Fault& f : contrast.check(scene, top))
            EXPECT_NE(f.node.rfind(path, 0), 0u) << f.node << ": " << f.detail;
        // Long enough for the notice to leave the strip, so the next page starts with an empty
        // queue and its own notice is the one being judged.
        harness.advance(30);
        ASSERT_TRUE(top->smallHornTable().empty());
    }
}

TEST_F(ShellTest, EachCoinChangeRisesAtOnceBesideTheCoinCount)
{
    openMainScreen();
    main->setLayer(ZUVO_MAINLAYER::TOWER_LAYER);
    auto top = main->top();
    // The second change comes 0.1 s after the first, while the first count is still rising. A
    // count that waited for its turn would be missing 0.05 s later.
    top->setUserCoin(std::optional<int64_t>(120));
    harness.advance(0.1);
    top->setUserCoin(std::optional<int64_t>(200));
    harness.advance(0.05);
    auto coins = ui::findByTag(top->titlePanel(), TopLayer::coinnum);
    ASSERT_TRUE(coins && coins->parent());
    std::vector<std::string> counts;
    // The rising counts are found by their form: a child with z-order 99 beside the coin label
    // that holds a label made of digits alone. The z-order keeps the other number labels out.
    for (const auto& child : coins->parent()->children())
        for (const auto& part : child->children())
            if (auto digits = std::dynamic_pointer_cast<engine::Label>(part); digits && child->getLocalZOrder() == 99 &&
                digits->getString().find_first_not_of("0123456789") == std::string::npos) {
                counts.push_back(digits->getString());
                // Starts 60 right of and 30 below the coin label, rising 50.
                EXPECT_NEAR(child->getPositionX(), coins->getPositionX() + 60, 0.5);
                // From 30 below, a rise of 50 ends 20 above the coin label. The range covers the
                // whole way, as the two counts are at different points of it, with half a unit for
                // rounding.
                EXPECT_GE(child->getPositionY(), coins->getPositionY() - 30 - 0.5);
                EXPECT_LE(child->getPositionY(), coins->getPositionY() + 20 + 0.5);
            }
    // Each count shows the change itself, 120 and 200, and not the new total; the older one comes
    // first.
    EXPECT_EQ(counts, (std::vector<std::string>{"120", "200"})) << "a change waits for the one before";
}

} // namespace
