// The draw reveal stepped on the headless clock: when its buttons come, the
// ten-draw's halts at rare generals and the taps that resume it, its own
// countdowns and the again offers by kind.
#include "TavernTestEnv.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Widget.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

class RevealTest : public TavernTestEnv {
protected:
    engine::Ptr<DrawCardAction> open(const json& data, int kind, double seconds)
    {
        auto overlay = DrawCardAction::create(data, kind, seconds);
        toolRoot->addChild(overlay, 39);
        return overlay;
    }
    // The time card i of a ten-draw takes to its slot.
    static double dealTime(int i)
    {
        const double H = engine::Director::instance().winSize().height;
        const int c = (i - 1) % 5 + 1, r = (i + 4) / 5;
        const double x = 60 + 130.0 * (c - 1), y = H / 2 + (2 - r) * 140;
        return std::sqrt(x * x + y * y) / 2000;
    }
};

TEST_F(RevealTest, ButtonsComeAfterTheSingleReveal)
{
    struct Case {
        json entry;
        double at;
    } cases[] = {{generalEntry(601, 2), 1.9}, {{{"type", "6"}, {"value", {{"eid", 5}, {"etype", 1}}}}, 1.55},
                 {itemEntry(513, 2), 1.55}, {itemEntry(90005, 3), 1.55}};
    for (const auto& c : cases) {
        auto overlay = open(result(0, json::array({c.entry})), 2, 500);
        step(c.at - 0.05);
        EXPECT_FALSE(overlay->buttonsShown()) << c.entry.dump();
        step(0.1);
        EXPECT_TRUE(overlay->buttonsShown()) << c.entry.dump();
        overlay->removeFromParent();
    }
    // Kind 4 reveals the first general of its list and offers only the back button.
    auto overlay = open(json::array({sampleGeneral(1, 1), sampleGeneral(2, 2)}), 4, 99999);
    step(2);
    EXPECT_TRUE(overlay->buttonsShown());
    EXPECT_FALSE(overlay->widget(2101)->isVisible());
    EXPECT_FALSE(overlay->widget(2103)->isVisible());
    EXPECT_TRUE(overlay->widget(2102)->isVisible());
    EXPECT_EQ(overlay->zhaomuTabel.size(), 2u);
}

// A drawn item shows its own picture; a fragment, whose row has none, shows its general.
TEST_F(RevealTest, AnItemCellShowsTheItemsPicture)
{
    const struct {
        int64_t id;
        std::string picture;
    } cases[] = {{513, ZUVOGetItemPicture(513)}, {90005, ZUVOGetHeadPicStrByIndexOrId(5).value_or("")}};
    for (const auto& c : cases) {
        auto overlay = open(result(0, json::array({itemEntry(c.id, 3)})), 2, 500);
        step(2);
        std::vector<std::string> shown;
        std::function<void(const engine::Ptr<engine::Node>&)> walk = [&](const engine::Ptr<engine::Node>& node) {
            for (const auto& child : node->children()) {
                if (auto image = std::dynamic_pointer_cast<ui::ImageView>(child); image && image->getName() == "ImageReward")
                    shown.push_back(image->getFile());
                walk(child);
            }
        };
        walk(overlay->cards());
        ASSERT_EQ(shown.size(), 1u) << c.id;
        EXPECT_EQ(shown[0], c.picture) << c.id;
        EXPECT_NE(shown[0], "icon_item_605.png") << c.id;
        overlay->removeFromParent();
    }
}

// A single reveal names and shows the general it reveals.
TEST_F(RevealTest, TheRevealShowsTheDrawnGeneralsNameAndFigure)
{
    for (int design : {1, 4, 8}) {
        auto overlay = open(json::array({sampleGeneral(600 + design, design)}), 4, 99999);
        step(2);
        char name[32], figure[32];
        std::snprintf(name, sizeof name, "text_wujiang%03d.png", design);
        std::snprintf(figure, sizeof figure, "role_wujiang%03d.png", design);
        auto title = std::dynamic_pointer_cast<ui::ImageView>(overlay->widget(302));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->getFile(), name);
        bool shown = false;
        for (const auto& child : overlay->cards()->children())
            if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(child))
                shown = shown || (sprite->getTexture()->path().find(figure) != std::string::npos && !sprite->getTexture()->isPlaceholder());
        EXPECT_TRUE(shown) << figure;
        overlay->removeFromParent();
    }
}

TEST_F(RevealTest, TenDrawHaltsAtEveryRareGeneralUntilATap)
{
    // Rarity 3 first and 4 last; rarity 2, pieces and items never halt.
    json ten = json::array({generalEntry(701, 3)});
    for (int i = 2; i <= 9; ++i)
        ten.push_back(i % 3 == 0 ? generalEntry(700 + i, 2) : i % 3 == 1 ? itemEntry(513, 1) : json{{"type", "6"}, {"value", {{"eid", i}}}});
    ten.push_back(generalEntry(710, 4));
    auto overlay = open(result(0, ten), 3, 0);

    // Opening 0.5 s, dealing 1 s after it; card 1 lands and the dealing halts.
    step(1.45);
    EXPECT_EQ(overlay->index, 0);
    step(0.1 + dealTime(1));
    EXPECT_EQ(overlay->index, 1);
    EXPECT_TRUE(overlay->revealHeld());
    step(5); // it waits for the player
    EXPECT_EQ(overlay->index, 1);
    EXPECT_TRUE(overlay->revealHeld());

    overlay->tapReveal();
    step(1.0 / 24 + 0.01);
    EXPECT_FALSE(overlay->revealHeld());
    double cards = 0;
    for (int i = 2; i <= 10; ++i)
        cards += dealTime(i);
    step(cards + 0.3); // each landing starts the next card on the following frame
    EXPECT_EQ(overlay->index, 10);
    EXPECT_TRUE(overlay->revealHeld()); // the last card is rare: no buttons yet
    EXPECT_FALSE(overlay->buttonsShown());
    overlay->tapReveal();
    step(0.1);
    EXPECT_TRUE(overlay->buttonsShown());
    EXPECT_EQ(textOf(overlay->widget(2201)), "×2888");
    // Kind 3 is never free, whatever it was handed.
    EXPECT_EQ(overlay->isOneFree, 0);
    EXPECT_FALSE(overlay->widget(2302)->isVisible());
}

TEST_F(RevealTest, OwnCountdownsByKind)
{
    User::getInstance().getPartnerDrawData = drawRecord(0, 1, 0, 0);
    struct Case {
        int kind;
        double seconds;
        bool freeAfterATick;
    } cases[] = {{2, 0, true}, {2, -1, false}, {1, 0, true}, {3, 0, false}, {2, 1.5, false}};
    for (const auto& c : cases) {
        auto overlay = open(result(0, json::array({itemEntry(513, 1)})), c.kind, c.seconds);
        EXPECT_EQ(overlay->isOneFree, 0);
        step(1);
        EXPECT_EQ(overlay->isOneFree == 1, c.freeAfterATick) << c.kind << " " << c.seconds;
        overlay->removeFromParent();
    }
    // The wine offer needs a free wine draw left in the record.
    User::getInstance().getPartnerDrawData = drawRecord(0, 0, 0, 0);
    auto overlay = open(result(0, json::array({itemEntry(513, 1)})), 1, 0);
    step(1);
    EXPECT_EQ(overlay->isOneFree, 0);
}

TEST_F(RevealTest, AgainByKindAtItsLimits)
{
    const json one = result(0, json::array({itemEntry(513, 1)}));
    scriptDraw(one);
    User& user = User::getInstance();
    size_t sentCount = 0;
    auto expectSent = [&](const char* param) {
        ASSERT_TRUE(waitSent("drawPartnerNew", ++sentCount)) << param;
        EXPECT_EQ(sent("drawPartnerNew").back(), param);
    };
    auto expectNothing = [&] {
        pumpFor(0.1);
        EXPECT_EQ(sent("drawPartnerNew").size(), sentCount);
    };

    // Kind 1: nine wine dims the ten button and prompts; ten draws "[1,0,10]".
    User::getInstance().getPartnerDrawData = drawRecord(5000, 0, 0, 0);
    setWine(9);
    auto wineOverlay = open(one, 1, 5000);
    step(1.6);
    auto tenWine = std::dynamic_pointer_cast<ui::Button>(wineOverlay->widget("ButtonJiu10"));
    ASSERT_TRUE(tenWine);
    EXPECT_FALSE(tenWine->isBright());
    // Dimmed on screen: the picture shown is not the bright one.
    EXPECT_EQ(tenWine->shownPicture(), 2);
    EXPECT_NE(tenWine->getDisabledFile(), tenWine->getNormalFile());
    wineOverlay->pressAgain(DrawCardAction::Again::Wine10);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("IDL6004"));
    expectNothing();
    wineOverlay->pressAgain(DrawCardAction::Again::Wine1);
    expectSent("[1,0]");
    EXPECT_EQ(wine(), 8);
    setWine(10);
    json ten = json::array();
    for (int i = 0; i < 10; ++i)
        ten.push_back(itemEntry(514, 1));
    scriptDraw(result(0, ten));
    step(1.6);
    wineOverlay->pressAgain(DrawCardAction::Again::Wine10);
    expectSent("[1,0,10]");
    EXPECT_EQ(wine(), 0);
    EXPECT_EQ(ZUVOItemCount(514), 10); // all ten booked, revealed as a ten-draw
    EXPECT_EQ(wineOverlay->type, 1);
    setWine(0);
    step(20);
    wineOverlay->tapReveal();
    step(1);
    ASSERT_TRUE(wineOverlay->buttonsShown());
    wineOverlay->pressAgain(DrawCardAction::Again::Wine1);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("IDL6004"));
    expectNothing();
    wineOverlay->removeFromParent();

    // Kind 2: 299 gives the notice, 300 draws paid; a free offer draws free.
    scriptDraw(one);
    user.ug = 299;
    auto divine = open(one, 2, 5000);
    step(2);
    divine->pressAgain(DrawCardAction::Again::Button);
    EXPECT_EQ(toolRoot->dialogs.size(), 1u);
    expectNothing();
    user.ug = 300;
    divine->pressAgain(DrawCardAction::Again::Button);
    EXPECT_FALSE(divine->buttonsShown()); // hidden while the draw is out
    expectSent("[2,0]");
    EXPECT_EQ(user.ug, 0);
    divine->removeFromParent();
    auto freeOverlay = open(one, 2, 0);
    step(2);
    ASSERT_EQ(freeOverlay->isOneFree, 1);
    freeOverlay->pressAgain(DrawCardAction::Again::Button);
    expectSent("[2,1]");
    EXPECT_EQ(user.ug, 0);
    EXPECT_GT(freeOverlay->UGOneTime, 99990); // the free offer is gone
    step(1);
    EXPECT_EQ(freeOverlay->isOneFree, 0);
    freeOverlay->removeFromParent();

    // Kind 3: 2887 the notice, 2888 draws at once, without confirmation.
    user.ug = 2887;
    auto tenOverlay = open(result(0, ten), 3, 0);
    tenOverlay->pressAgain(DrawCardAction::Again::Button);
    EXPECT_EQ(toolRoot->dialogs.size(), 2u);
    user.ug = 2888;
    scriptDraw(result(0, ten));
    tenOverlay->pressAgain(DrawCardAction::Again::Button);
    expectSent("[2,0,10]");
    EXPECT_EQ(toolRoot->dialogs.size(), 2u);
    EXPECT_EQ(user.ug, 0);
}

TEST_F(RevealTest, RefusedOrDamagedDrawTakesNothingAndBringsTheButtonsBack)
{
    User::getInstance().ug = 1000;
    const json good = result(0, json::array({itemEntry(513, 1)}));
    auto overlay = open(good, 2, 5000);
    step(2);
    size_t n = 0;
    for (const json& reply : {json::array({0, "服务器维护"}), ok(json::array({0, "条件不足"})), json::array({1}),
                              ok(json::array({1, 0})), ok(json::array({1, 0, json::array({{{"type", "6"}}})}))}) {
        server.setRule("drawPartnerNew", ScriptedReply::withJson(reply));
        const int traps = trapped;
        const size_t prompts = toolRoot->prompts.size();
        overlay->pressAgain(DrawCardAction::Again::Button);
        ASSERT_TRUE(waitSent("drawPartnerNew", ++n)) << reply.dump();
        pumpUntil([&] { return overlay->buttonsShown(); }, 1);
        EXPECT_TRUE(toolRoot->prompts.size() > prompts || trapped > traps) << reply.dump();
        EXPECT_TRUE(overlay->buttonsShown()) << reply.dump();
        EXPECT_EQ(User::getInstance().ug, 1000) << reply.dump();
        EXPECT_EQ(ZUVOItemCount(513), 0) << reply.dump();
        EXPECT_EQ(overlay->zhaomuNewDate, good) << reply.dump();
    }
}

TEST_F(RevealTest, BackWithoutABuiltTavernOnlyTellsTheOthers)
{
    int labels = 0, lists = 0;
    auto& events = engine::Director::instance().eventDispatcher();
    events.addCustomListener("refreshDrawCardBodyLabel", [&](engine::EventCustom&) { ++labels; }, toolRoot.get());
    events.addCustomListener("refreshWujiangListView", [&](engine::EventCustom&) { ++lists; }, toolRoot.get());
    // No tavern built (a kind-4 overlay from elsewhere): the events only.
    auto overlay = open(json::array({sampleGeneral(1, 1)}), 4, 99999);
    overlay->pressBack();
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(lists, 1);
    EXPECT_FALSE(overlay->parent());
    pumpFor(0.1);
    EXPECT_TRUE(sent("getPartnerDraw").empty());
    events.removeListenersForTarget(toolRoot.get());
}

} // namespace
