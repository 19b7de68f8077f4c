// The arena's result popups: the numbers and the bar, the cards turned
// picked first and the others in card order, the faces by reward, the loss
// popup's shortcuts by level, the rank rise; and the road through the
// battle panel from a challenge to the popups and back to the arena.
#include "ArenaFixture.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/BattleLog.h"
#include "Layer/MatchLayer/MatchLostLayer.h"
#include "Layer/MatchLayer/MatchOverRankLayer.h"
#include "Layer/MatchLayer/MatchWinLayer.h"
#include "Singleton/Services/ArenaService.h"
#include "ui/ImageView.h"

namespace {

using nlohmann::json;

// Builds the win data for the popup tests. Each entry of cards is itself a list of items; the
// first entry is the reward received, which goes to whichever card is picked.
FightWinData win(json cards)
{
    FightWinData data;
    data.fightType = FightType::FightTopPvp;
    data.fightId = 20003;
    data.rankNum = 99;
    data.honorNum = 15;
    data.coin = 60;
    data.exp = 30;
    data.randomReward = std::move(cards);
    return data;
}

// Searches depth first, the node itself included, and returns the first match. A popup is found
// this way however deep the battle panel holds it.
template <class T>
engine::Ptr<T> below(const engine::Ptr<engine::Node>& node)
{
    // A null node gives null, so it can be polled before the popup exists.
    if (!node)
        return nullptr;
    if (auto found = std::dynamic_pointer_cast<T>(node))
        return found;
    for (const auto& c : node->children())
        if (auto found = below<T>(c))
            return found;
    return nullptr;
}

// Takes the same argument as the fixture's picture() but returns the file name instead of the
// drawn area. Being in the unnamed namespace, it hides the other one for the tests here. A node
// that is no image, or null, gives an empty string.
std::string picture(const engine::Ptr<engine::Node>& node)
{
    auto image = std::dynamic_pointer_cast<ui::ImageView>(node);
    return image ? image->getFile() : "";
}

class ResultsTest : public ArenaTest {};

TEST_F(ResultsTest, ThePickedCardShowsTheRewardReceivedAndTheOthersFollow)
{
    open();
    User::getInstance().ulv = 2;
    // Level 2 starts at 44 and the next level at 91, so the bar reads 44 - 44 = 0 of 91 - 44 = 47.
    User::getInstance().uexp = 44;
    // For itemid 6 the count is no amount but the equipment: here an object whose ceid, 1103,
    // names the picture. The picked card 2 gets this first entry, card 1 the second and card 3 the
    // third.
    const json cards = {json::array({{{"itemid", 6}, {"count", {{"eid", 9}, {"ceid", 1103}}}}}),
                        json::array({{{"itemid", 2}, {"count", 30}}}), json::array({{{"itemid", 1}, {"count", 0}}})};
    auto popup = MatchWinLayer::create();
    popup->setWinData(win(cards));
    main->addChild(popup, 40);
    EXPECT_EQ(text(in(popup->layout(), "LabelFightTimes")), "99");
    EXPECT_EQ(text(in(popup->layout(), "LabelFightTimes_0")), "15");
    EXPECT_EQ(text(in(popup->layout(), "Label_110")), "0/47");
    EXPECT_EQ(text(in(popup->layout(), "Label_Lv")), "Lv2");
    auto right = in(popup->layout(), "ButtonRight");
    // Both buttons stay hidden at first; the right one comes only after all three cards have
    // turned.
    EXPECT_FALSE(right->isVisible());
    EXPECT_FALSE(in(popup->layout(), "ButtonCenter")->isVisible());

    harness.tap(popup->card(2));
    harness.tap(popup->card(1)); // only the first tap turns
    // Long enough for the picked card to turn and short enough that the others have not: the child
    // tagged 11 is hidden on a turned card and still visible on card 1.
    wait(0.45);
    // Card 2: the equipment received, framed by its design's star, no amount.
    EXPECT_EQ(picture(in(popup->card(2), "ImageReward")), "1103.png");
    EXPECT_FALSE(in(popup->card(2), "LabelNum")->isVisible());
    EXPECT_FALSE(zuvo_ui::child(popup->card(2), 11)->isVisible());
    EXPECT_TRUE(zuvo_ui::child(popup->card(1), 11)->isVisible());
    EXPECT_FALSE(right->isVisible());
    wait(1.8);
    // Card 1 the diamonds, at 0.7 with their amount; card 3 coins of 0, no amount.
    EXPECT_EQ(picture(in(popup->card(1), "ImageReward")), "icon_yuanbao_BIG.png");
    EXPECT_FLOAT_EQ(in(popup->card(1), "ImageReward")->getScaleX(), 0.7f);
    EXPECT_EQ(text(in(popup->card(1), "LabelNum")), "30");
    EXPECT_TRUE(in(popup->card(1), "LabelNum")->isVisible());
    EXPECT_EQ(picture(in(popup->card(3), "ImageReward")), "icon_tongqian_BIG.png");
    EXPECT_FALSE(in(popup->card(3), "LabelNum")->isVisible());
    EXPECT_FALSE(in(popup->card(3), "ImageBgTx")->isVisible());
    EXPECT_TRUE(right->isVisible());
    EXPECT_EQ(trapped, 0);
}

// An item whose row names no picture (food) shows the shared item picture
// with its amount, not a bare count on an empty card.
TEST_F(ResultsTest, ItemCardsShowTheirItemsPicture)
{
    open();
    // The third entry gives equipment with a plain number as count. That number is the design's
    // id, as ceid is in the object form, so the picture is 1101.png.
    const json cards = {json::array({{{"itemid", 80005}, {"count", 50}}}), json::array({{{"itemid", 80001}, {"count", 3}}}),
                        json::array({{{"itemid", 6}, {"count", 1101}}})};
    auto popup = MatchWinLayer::create();
    popup->setWinData(win(cards));
    main->addChild(popup, 40);
    harness.tap(popup->card(2));
    // Covers the turn of the picked card and of the two that follow, 2.25 s in the test above.
    wait(3);
    EXPECT_EQ(picture(in(popup->card(2), "ImageReward")), "icon_liangcao.png");
    EXPECT_TRUE(in(popup->card(2), "ImageReward")->isVisible());
    EXPECT_EQ(text(in(popup->card(2), "LabelNum")), "50");
    EXPECT_EQ(picture(in(popup->card(1), "ImageReward")), "icon_item_80001.png");
    EXPECT_EQ(picture(in(popup->card(3), "ImageReward")), "1101.png");
    EXPECT_EQ(trapped, 0);
}

TEST_F(ResultsTest, AShortRewardListTurnsEmptyCards)
{
    open();
    auto popup = MatchWinLayer::create();
    // One entry for three cards: the picked card 3 takes it, and cards 1 and 2 have nothing to
    // show. The button must still appear, or the popup could not be left.
    popup->setWinData(win(json::array({json::array({{{"itemid", 2}, {"count", 5}}})})));
    main->addChild(popup, 40);
    harness.tap(popup->card(3));
    wait(3);
    EXPECT_EQ(text(in(popup->card(3), "LabelNum")), "5");
    EXPECT_FALSE(in(popup->card(1), "LabelNum")->isVisible());
    EXPECT_FALSE(in(popup->card(1), "ImageReward")->isVisible());
    EXPECT_TRUE(in(popup->layout(), "ButtonRight")->isVisible());
    EXPECT_EQ(trapped, 0);
}

TEST_F(ResultsTest, LossShortcutsFollowTheLevel)
{
    open();
    struct Case {
        int level;
        std::vector<int> shown;
    };
    // Unlock levels of rows 37, 43, 33, 41, 58: 6, 9, 4, 10, 28.
    for (const Case& c : {Case{3, {}}, Case{9, {1, 2, 3}}, Case{30, {1, 2, 3, 4, 5}}}) {
        // The level is set before the popup is created, and each case builds a new popup.
        User::getInstance().ulv = c.level;
        auto popup = MatchLostLayer::create();
        std::vector<int> shown;
        std::vector<float> xs;
        for (int i = 1; i <= 5; ++i)
            if (popup->shortcut(i)->isVisible()) {
                shown.push_back(i);
                xs.push_back(popup->shortcut(i)->getPositionX());
            }
        // A shortcut opens at its unlock level itself: at level 9 the ones for 6, 9 and 4 show
        // while 10 and 28 stay closed, and level 3 is below them all.
        EXPECT_EQ(shown, c.shown) << c.level;
        if (c.shown.size() == 3) {
            // The visible shortcuts are centred on 239 and stand 118 apart: 239 - 118 = 121 and
            // 239 + 118 = 357.
            EXPECT_EQ(xs, (std::vector<float>{121, 239, 357}));
            EXPECT_EQ(text(in(popup->shortcut(1), "Name")), "技能");
        }
    }
    // A shortcut shows its screen and closes the popup.
    User::getInstance().ulv = 30;
    auto popup = MatchLostLayer::create();
    main->addChild(popup, 40);
    harness.tap(in(popup->shortcut(1), "Button"));
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::EQUIPMENT_LAYER);
    // The test's own pointer keeps the popup alive after it is closed, so its missing parent can
    // be checked.
    EXPECT_FALSE(popup->parent());
}

TEST_F(ResultsTest, TheRankRiseShowsBestNewRiseAndDiamonds)
{
    open();
    FightWinData data;
    // A smaller rank is better, so the rise is old minus new: 120 - 100 = 20.
    data.oldRankNum = 120;
    data.newRankNum = 100;
    data.ug = 50;
    auto popup = MatchOverRankLayer::create();
    popup->setRewardData(data);
    main->addChild(popup, 41);
    EXPECT_EQ(text(zuvo_ui::child(popup->layout(), 1004)), "120");
    EXPECT_EQ(text(zuvo_ui::child(popup->layout(), 1005)), "100");
    EXPECT_EQ(text(zuvo_ui::child(popup->layout(), 1008)), "20");
    EXPECT_EQ(text(zuvo_ui::child(popup->layout(), 1006)), "50");
    auto rank = zuvo_ui::child(popup->layout(), 1005), group = zuvo_ui::child(popup->layout(), 1009);
    // The group is placed 10 past the end of the rank's text, so its position follows the width of
    // the number.
    EXPECT_FLOAT_EQ(group->getPositionX(), rank->getPositionX() + rank->getContentSize().width + 10);
    harness.tap(zuvo_ui::child(popup->layout(), 1007));
    EXPECT_FALSE(popup->parent());
}

TEST_F(ResultsTest, AChallengeFightsThroughTheBattlePanelAndReturns)
{
    // Recorded fight 0 is a win and fight 1 a loss, so the reply fixes which popup comes.
    server.setRule("pvpNew", Reply_::withJson({1, {1, recordedFight("pvpNew", 0)}}));
    // Well inside level 40, so the fight's experience brings no level-up popup.
    User::getInstance().uexp = configures::designRow("cfg_userlv", 40)->number("allexp").value_or(0) + 1;
    auto layer = openArena();
    harness.tap(in(row(3), "tiaozhan"));
    // The request is waited for, not expected at once, as the battle panel sends it and not the
    // tap. It carries the opponent's uid.
    ASSERT_TRUE(pumpUntil([&] { return !calls("pvpNew").empty(); }, 40));
    EXPECT_EQ(calls("pvpNew")[0].field("param"), "[20004]");
    // The attempt is taken in the battle panel: 5 become 4.
    ASSERT_TRUE(pumpUntil([&] { return User::getInstance().pvp == 4; }, 5));
    auto panel = main->getLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
    engine::Ptr<MatchWinLayer> popup;
    // The condition also stores what it finds, so popup is set as soon as the wait succeeds.
    ASSERT_TRUE(pumpUntil([&] { return (popup = below<MatchWinLayer>(panel)) != nullptr; }, 60));
    // The fight's log brings diamonds: the rank rise stands above the win popup.
    auto rise = below<MatchOverRankLayer>(panel);
    ASSERT_TRUE(rise);
    wait(1);
    // The upper popup is closed first, so that the next tap reaches the card beneath it.
    harness.tap(zuvo_ui::child(rise->layout(), 1007));
    EXPECT_FALSE(rise->parent());
    harness.tap(popup->card(1));
    wait(3);
    ASSERT_TRUE(in(popup->layout(), "ButtonRight")->isVisible());
    harness.tap(in(popup->layout(), "ButtonRight"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::MATCH_LAYER);
    // One request from opening the arena and one from coming back, so the list is fetched anew
    // after the fight.
    EXPECT_EQ(calls("getPvpNew").size(), 2u);
    EXPECT_EQ(trapped, 0);
}

TEST_F(ResultsTest, ALostChallengeOpensTheDefeatPopupWhoseButtonReturns)
{
    server.setRule("pvpNew", Reply_::withJson({1, {1, recordedFight("pvpNew", 1)}}));
    User::getInstance().uexp = configures::designRow("cfg_userlv", 40)->number("allexp").value_or(0) + 1;
    auto layer = openArena();
    harness.tap(in(row(4), "tiaozhan"));
    auto panel = main->getLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
    engine::Ptr<MatchLostLayer> popup;
    // This one wait spans the request and the whole fight, so the checks on the request come after
    // it.
    ASSERT_TRUE(pumpUntil([&] { return (popup = below<MatchLostLayer>(panel)) != nullptr; }, 60));
    EXPECT_EQ(calls("pvpNew")[0].field("param"), "[20005]");
    // A lost fight costs an attempt as well.
    EXPECT_EQ(User::getInstance().pvp, 4);
    EXPECT_FALSE(below<MatchWinLayer>(panel));
    wait(1);
    // The defeat popup has no cards to turn, so its button leads straight back to the arena, which
    // again asks for the list.
    harness.tap(zuvo_ui::child(popup->layout(), MatchLostLayer::kOkTag));
    ASSERT_TRUE(settle());
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::MATCH_LAYER);
    EXPECT_EQ(calls("getPvpNew").size(), 2u);
    EXPECT_FALSE(popup->parent());
    EXPECT_EQ(trapped, 0);
}

} // namespace
