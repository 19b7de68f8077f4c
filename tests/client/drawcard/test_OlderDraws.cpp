// The older one-draw reveal and ten-draw popup, which nothing opens, on
// fixtures: the ten-draw's rare reveals and their timing, the again offer,
// and the popup's free draw handed to the live reveal.
#include "TavernTestEnv.h"

#include "Layer/DrawCardLayer/DrawCardOneAct.h"
#include "Layer/DrawCardLayer/DrawCardTen.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Widget.h"
#include "ui/check/ScreenContrast.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

json generals(std::initializer_list<int> rarities)
{
    json list = json::array();
    int id = 800;
    for (int r : rarities)
        list.push_back(sampleGeneral(++id, 4, 100, {{"rare", std::to_string(r)}}));
    return list;
}

class OlderDrawsTest : public TavernTestEnv {};

TEST_F(OlderDrawsTest, TenRevealsTheRareOnesOneAfterAnother)
{
    struct Case {
        json list;
        double buttonsAt;
    } cases[] = {{generals({1, 2, 1, 2, 1, 2, 1, 2, 1, 2}), 2.0},   // 1.5 s after the cards set out
                 {generals({3, 1, 1, 4, 1, 1, 2, 1, 3, 1}), 2.0 + 3 * 1.8}}; // three rare, 1.8 s each
    for (const auto& c : cases) {
        auto overlay = DrawCardOneAct::create(c.list, 3, 0);
        toolRoot->addChild(overlay, 100);
        step(c.buttonsAt - 0.1);
        EXPECT_FALSE(overlay->buttonsShown()) << c.buttonsAt;
        step(0.2);
        EXPECT_TRUE(overlay->buttonsShown()) << c.buttonsAt;
        EXPECT_EQ(overlay->tenAnimaTabel.size(), c.buttonsAt > 2 ? 3u : 0u);
        // More than one general: the ten-draw offer is never free.
        EXPECT_EQ(overlay->isOneFree, 0);
        overlay->removeFromParent();
    }
    // A single reveal shows its buttons 1.5 s after it starts.
    auto one = DrawCardOneAct::create(generals({4}), 2, 5000);
    toolRoot->addChild(one, 100);
    step(1.4);
    EXPECT_FALSE(one->buttonsShown());
    step(0.2);
    EXPECT_TRUE(one->buttonsShown());
}

TEST_F(OlderDrawsTest, AgainSendsTheOlderDraw)
{
    server.setRule("drawPartner", ScriptedReply::withJson(ok(json::array({1, generals({2})}))));
    // The wine kind is never free: "[1,0]" and one wine.
    auto wineOverlay = DrawCardOneAct::create(generals({1}), 1, 0);
    toolRoot->addChild(wineOverlay, 100);
    step(2);
    EXPECT_EQ(wineOverlay->isOneFree, 0);
    EXPECT_FALSE(wineOverlay->widget(2201)->isVisible());
    wineOverlay->pressAgain();
    ASSERT_TRUE(waitSent("drawPartner", 1));
    EXPECT_EQ(sent("drawPartner").back(), "[1,0]");
    EXPECT_EQ(wine(), 4);
    wineOverlay->removeFromParent();

    // A free divine draw moves the countdown to 99999: the next tick clears the flag.
    User::getInstance().ug = 0;
    auto divine = DrawCardOneAct::create(generals({1}), 2, 0);
    toolRoot->addChild(divine, 100);
    step(1);
    ASSERT_EQ(divine->isOneFree, 1);
    const size_t roster = ZUVO_Generals.size();
    divine->pressAgain();
    ASSERT_TRUE(waitSent("drawPartner", 2));
    EXPECT_EQ(sent("drawPartner").back(), "[2,1]");
    EXPECT_EQ(User::getInstance().ug, 0);
    EXPECT_EQ(ZUVO_Generals.size(), roster + 1);
    EXPECT_GT(divine->UGOneTime, 99990);
    step(1);
    EXPECT_EQ(divine->isOneFree, 0);
    divine->pressAgain();
    EXPECT_EQ(toolRoot->dialogs.size(), 1u); // no diamonds: the notice

    // A damaged reply books nothing.
    User::getInstance().ug = 500;
    server.setRule("drawPartner", ScriptedReply::withJson(ok(json::array({1, "x"}))));
    divine->pressAgain();
    ASSERT_TRUE(waitSent("drawPartner", 3));
    EXPECT_EQ(ZUVO_Generals.size(), roster + 1);
    EXPECT_EQ(User::getInstance().ug, 500);
}

TEST_F(OlderDrawsTest, TenPopupDrawsFreeAndHandsTheReveal)
{
    server.setRule("drawPartner", ScriptedReply::withJson(ok(json::array({1, generals({3, 1})}))));
    auto popup = DrawCardTen::create(0);
    toolRoot->addChild(popup, 50);
    EXPECT_TRUE(popup->widget(306)->isVisible()); // due from the start
    EXPECT_FALSE(popup->widget(305)->isVisible());
    const size_t roster = ZUVO_Generals.size();
    popup->pressOne();
    ASSERT_TRUE(waitSent("drawPartner", 1));
    EXPECT_EQ(sent("drawPartner").back(), "[3,1]");
    EXPECT_EQ(User::getInstance().ug, 5000);
    EXPECT_EQ(ZUVO_Generals.size(), roster + 2);
    EXPECT_FALSE(popup->parent());
    ASSERT_EQ(reveals().size(), 1u);
    EXPECT_EQ(reveals()[0]->getLocalZOrder(), 100);
    EXPECT_EQ(reveals()[0]->type, 3);
    step(30);
    reveals()[0]->tapReveal(); // the rare first general halts the dealing until tapped
    step(10);
    EXPECT_TRUE(reveals()[0]->buttonsShown());
    EXPECT_EQ(reveals()[0]->index, 2);

    // 2887 diamonds: the ten button gives the notice; 2888 pays it.
    User::getInstance().ug = 2887;
    auto counting = DrawCardTen::create(100);
    toolRoot->addChild(counting, 50);
    EXPECT_TRUE(counting->widget(305)->isVisible());
    counting->pressTen();
    EXPECT_EQ(toolRoot->dialogs.size(), 1u);
    User::getInstance().ug = 2888;
    counting->pressTen();
    ASSERT_TRUE(waitSent("drawPartner", 2));
    EXPECT_EQ(sent("drawPartner").back(), "[3,0]");
    EXPECT_EQ(User::getInstance().ug, 0);
}

// Nothing opens this older screen, so the every-screen test never reaches
// it: the screen check runs here, on its fixture.
TEST_F(OlderDrawsTest, KeepsTheScreenRules)
{
    auto ten = DrawCardTen::create(0);
    toolRoot->addChild(ten, 100);
    step(0.5);
    for (const auto& f : screen_check::checkScreen(ten, {0, 0, 640, 1136}, "DrawCardTen", {}))
        ADD_FAILURE() << screen_check::describe(f);
    ten->removeFromParent();
    auto one = DrawCardOneAct::create(generals({4}), 2, 5000);
    toolRoot->addChild(one, 100);
    step(2);
    for (const auto& f : screen_check::checkScreen(one, {0, 0, 640, 1136}, "DrawCardOneAct", {}))
        ADD_FAILURE() << screen_check::describe(f);
}
} // namespace
