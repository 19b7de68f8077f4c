// The guild screen's root, hall and join page on the main screen: which
// page each visit builds, the one "getClub" listener, the reload that
// decides membership, the sign-in's level-up and button state, the rows of
// the join page and what the player types.
#include "GuildFixture.h"

#include "Layer/Shared/AlertViewWithEdit.h"
#include "Layer/Sociaty/SociatyLayer_1.h"
#include "Layer/Sociaty/SiciatyLayer_2.h"
#include "Singleton/ZUVOEventNames.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;

std::string labelOf(const engine::Ptr<engine::Node>& root, int64_t tag)
{
    auto t = ui::findByTag<ui::Text>(root, tag);
    return t ? t->getString() : "";
}

class GuildHallTest : public GuildTest {};

TEST_F(GuildHallTest, EachVisitBuildsThePageOfTheMembership)
{
    open();
    auto guild = showGuild();
    ASSERT_TRUE(guild);
    EXPECT_TRUE(std::dynamic_pointer_cast<SociatyLayer_1>(guild->page()));
    // Several visits keep one listener and send one hall load each.
    for (int i = 0; i < 3; ++i) {
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
        showGuild();
    }
    EXPECT_EQ(listeners(ZUVOEvent::getClub), 1u);
    EXPECT_EQ(calls("getMyClub").size(), 4u);
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    EXPECT_EQ(listeners(ZUVOEvent::getClub), 0u);

    User::getInstance().joinClub = false;
    ZUVO_Club_Recommend = guilds(3);
    guild = showGuild();
    EXPECT_TRUE(std::dynamic_pointer_cast<SiciatyLayer_2>(guild->page()));
    // A rebuild asks nothing of this layer; the new hall loads on its own.
    User::getInstance().joinClub = true;
    const size_t before = calls("getMyClub").size();
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::getClub, json{{"type", 2}});
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<SociatyLayer_1>(guild->page()));
    EXPECT_EQ(calls("getMyClub").size(), before + 1);
}

TEST_F(GuildHallTest, AReloadDecidesTheMembership)
{
    open();
    auto guild = showGuild();
    // Left the guild: the reload answers without a guild and the join page shows.
    server.setRule("getMyClub", Reply_::withJson({1, {2, guilds(3)}}));
    User::getInstance().joinClub = false;
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::getClub, json{{"type", 1}});
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<SiciatyLayer_2>(guild->page()));
    EXPECT_EQ(ZUVO_Club_Recommend.size(), 3u);
    // Still in a guild by the server although the flag says no: the hall.
    server.setRule("getMyClub", Reply_::withJson({1, {1, person(), club()}}));
    guild->request();
    settle();
    EXPECT_TRUE(User::getInstance().joinClub);
    EXPECT_TRUE(std::dynamic_pointer_cast<SociatyLayer_1>(guild->page()));
    // A hall whose load says no guild hands over to the join page, not a blank hall.
    server.setRule("getMyClub", Reply_::withJson({1, {2, guilds(2)}}));
    guild->refreshLayer();
    settle();
    EXPECT_FALSE(User::getInstance().joinClub);
    EXPECT_TRUE(std::dynamic_pointer_cast<SiciatyLayer_2>(guild->page()));
}

TEST_F(GuildHallTest, TheHallShowsTheGuild)
{
    server.setRule("getMyClub", Reply_::withJson({1, {1, person(), club({{"note", ""}, {"clv", "10"}})}}));
    open();
    auto hall = std::dynamic_pointer_cast<SociatyLayer_1>(showGuild()->page());
    ASSERT_TRUE(hall && hall->panel()->isVisible());
    EXPECT_EQ(labelOf(hall->panel(), SociatyLayer_1::kNoticeTag), lang("ID2074") + "：" + lang("ID2073"));
    EXPECT_EQ(labelOf(hall->panel(), SociatyLayer_1::kMembersTag), lang("ID2075") + "：5 / 40");
    EXPECT_EQ(labelOf(hall->panel(), SociatyLayer_1::kIdTag), "ID:301");
    // Level 10: a full bar and no experience text.
    EXPECT_FLOAT_EQ(ui::findByTag<ui::LoadingBar>(hall->panel(), SociatyLayer_1::kExpBarTag)->getPercent(), 100);
    EXPECT_FALSE(ui::findByTag(hall->panel(), SociatyLayer_1::kExpTag)->isVisible());
    // The hall's clock runs the player's server time and the boss countdown.
    ZUVO_Club_Total["bossleft"] = "2";
    harness.advance(3.05);
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Club_Person, "nowts", Whole::Floor), 1003);
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Club_Total, "bossleft", Whole::Floor), 0);
}

TEST_F(GuildHallTest, SignIn)
{
    struct Case {
        const char* name;
        json total;
        int64_t gain;
        const char* clv;
        const char* exp;
    };
    const Case cases[] = {
        {"level 3 gains 20", club(), 20, "4", "10"},
        {"level 9 reaches level 10", club({{"clv", "9"}, {"exp", "2018990"}}), 10, "10", "0"},
        {"level 10 keeps its level", club({{"clv", "10"}, {"exp", "7"}}), 20, "10", "7"},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.setRule("getMyClub", Reply_::withJson({1, {1, person({{"cits", "4999"}}), c.total}}));
        server.setRule("checkinClub", Reply_::withJson({1, {1, c.gain, "", 3000}}));
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
        auto hall = std::dynamic_pointer_cast<SociatyLayer_1>(showGuild()->page());
        ASSERT_TRUE(hall);
        auto sign = std::dynamic_pointer_cast<ui::Button>(hall->button(SociatyLayer_1::kSignInTag));
        ASSERT_TRUE(sign->isTouchEnabled());
        EXPECT_TRUE(sign->parent()->getChildByTag(SociatyLayer_1::kSignMarkTag));
        const int64_t coins = User::getInstance().ucoin;
        harness.tap(sign);
        ASSERT_TRUE(sent("checkinClub"));
        EXPECT_EQ(lastParam("checkinClub"), "[301]");
        EXPECT_EQ(ZUVO_Club_Total["clv"], c.clv);
        EXPECT_EQ(ZUVO_Club_Total["exp"], c.exp);
        EXPECT_EQ(ZUVORecordWhole(ZUVO_Club_Person, "score", Whole::Floor), 500 + c.gain);
        EXPECT_EQ(User::getInstance().ucoin, coins + 3000);
        EXPECT_FALSE(sign->isTouchEnabled());
        EXPECT_FALSE(sign->parent()->getChildByTag(SociatyLayer_1::kSignMarkTag));
        EXPECT_TRUE(prompted(lang("ID2076")));
        clearPrompt();
    }
    // Signed in already (the next sign-in opens after the server time): closed.
    server.setRule("getMyClub", Reply_::withJson({1, {1, person({{"cits", std::to_string(User::getInstance().ts + 100)}}), club()}}));
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    auto hall = std::dynamic_pointer_cast<SociatyLayer_1>(showGuild()->page());
    EXPECT_FALSE(hall->button(SociatyLayer_1::kSignInTag)->isTouchEnabled());
}

TEST_F(GuildHallTest, JoinRowsFollowTheList)
{
    User::getInstance().joinClub = false;
    open();
    for (int n : {0, 3, 8}) {
        SCOPED_TRACE(n);
        ZUVO_Club_Recommend = guilds(n);
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
        auto page = std::dynamic_pointer_cast<SiciatyLayer_2>(showGuild()->page());
        ASSERT_TRUE(page);
        for (int i = 1; i <= 8; ++i)
            EXPECT_EQ(page->row(i)->isVisible(), i <= n) << i;
        if (n > 0) {
            EXPECT_FLOAT_EQ(page->row(1)->getPositionY(), 599.0f - 80.0f * (8 - n));
            EXPECT_EQ(labelOf(page->row(1), 4), "3/22");
        }
        // The search bar sits right below the last guild, its hint right below it.
        EXPECT_FLOAT_EQ(page->searchField()->getPositionY(), 230.0f + 80.0f * (8 - n));
        const engine::Rect field = page->searchField()->boundingBox();
        const engine::Rect hint = ui::findByTag(page->layout(), SiciatyLayer_2::kLabel3Tag)->boundingBox();
        EXPECT_LE(hint.maxY(), field.minY());
        EXPECT_GE(hint.maxY(), field.minY() - 12);
        // The page's own buttons stay above the tab bar's and below the hint.
        auto home = main->bottomLayer()->homeButton();
        ASSERT_TRUE(home);
        const float barTop = home->convertToWorldSpace({0, home->getContentSize().height}).y;
        for (int tag : {SiciatyLayer_2::kRefreshTag, SiciatyLayer_2::kFoundTag, SiciatyLayer_2::kRankTag}) {
            const engine::Rect button = ui::findByTag(page->layout(), tag)->boundingBox();
            EXPECT_LE(button.maxY(), hint.minY()) << tag;
            EXPECT_GE(button.minY(), barTop) << tag;
        }
    }
}

TEST_F(GuildHallTest, SearchJoinAndFound)
{
    User::getInstance().joinClub = false;
    ZUVO_Club_Recommend = guilds(3);
    open();
    auto guild = showGuild();
    auto page = std::dynamic_pointer_cast<SiciatyLayer_2>(guild->page());
    // A typed text that is no id is not sent as one.
    page->searchField()->setText("12a");
    page->search();
    EXPECT_TRUE(prompted(lang("ID2068") + "！"));
    EXPECT_TRUE(calls("findClub").empty());
    clearPrompt();
    // Nothing found: the list and the typed id stay.
    server.setRule("findClub", Reply_::withJson({1, {1, json::array()}}));
    page->searchField()->setText("999");
    page->search();
    ASSERT_TRUE(sent("findClub"));
    EXPECT_EQ(lastParam("findClub"), "[999]");
    EXPECT_TRUE(prompted(lang("ID2067")));
    EXPECT_EQ(ZUVO_Club_Recommend.size(), 3u);
    EXPECT_EQ(page->searchField()->getText(), "999");

    // Founding: an empty name sends nothing; a name with quotes goes as that text.
    page->found("");
    EXPECT_TRUE(calls("createClub").empty());
    server.setRule("createClub", Reply_::withJson({1, {0, "元宝不足"}}));
    page->found("a\"b\\c");
    ASSERT_TRUE(sent("createClub"));
    EXPECT_EQ(json::parse(lastParam("createClub")), json::array({"a\"b\\c"}));
    EXPECT_TRUE(prompted("元宝不足"));
    EXPECT_EQ(User::getInstance().ug, 1000);
    EXPECT_EQ(guild->page(), page);

    // A join asks first, then the hall replaces the page.
    server.setRule("joinClub", Reply_::withJson({1, {1, person({{"state", "1"}}), club()}}));
    harness.tap(page->row(2));
    confirmAlert();
    ASSERT_TRUE(sent("joinClub"));
    EXPECT_EQ(lastParam("joinClub"), "[402]");
    EXPECT_TRUE(User::getInstance().joinClub);
    EXPECT_TRUE(std::dynamic_pointer_cast<SociatyLayer_1>(guild->page()));
}

TEST_F(GuildHallTest, TheEditDialogTakesWhatIsTyped)
{
    User::getInstance().joinClub = false;
    open();
    auto page = std::dynamic_pointer_cast<SiciatyLayer_2>(showGuild()->page());
    server.setRule("createClub", Reply_::withJson({1, {1, person(), club({{"cname", "新盟"}})}}));
    harness.tap(ui::findByTag(page->layout(), SiciatyLayer_2::kFoundTag));
    auto dialog = popup<AlertViewWithEdit>();
    ASSERT_TRUE(dialog);
    // Typed without pressing return: the confirm still hands it over.
    dialog->inputTextField()->openKeyboard();
    dialog->inputTextField()->insertText("新盟");
    harness.tap(ui::findByTag(dialog->panel(), AlertViewWithEdit::kConfirmTag));
    ASSERT_TRUE(sent("createClub"));
    EXPECT_EQ(json::parse(lastParam("createClub")), json::array({"新盟"}));
    EXPECT_EQ(User::getInstance().ug, 700);
    EXPECT_TRUE(User::getInstance().joinClub);
}

} // namespace
