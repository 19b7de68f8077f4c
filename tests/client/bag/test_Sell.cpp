// Selling by colour: the counts and dimmed buttons, the plain-piece rule,
// the param of the marked colours, what a sale removes from the lists and
// the grid, a failed sale, damaged replies.
#include "BagTestEnv.h"

#include "Layer/BackpackLayer/BackpackSell.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/Text.h"
#include "tests/support/Harness.h"

namespace {

using nlohmann::json;

// Drives the sell popup against the scripted server. A test fills the equipment list with own(),
// opens the popup, marks colours and sells through press(), then looks with holds() at what is
// left. Pieces go only after the server has granted the sale with a readable amount, so each check
// of the lists comes after a wait for the reply. The lists, the grid's sprites and the player's
// coins are globals, which the tests set again before use.
class SellTest : public BagServerTest {
protected:
    engine::Ptr<BackpackSell> openSell()
    {
        auto popup = std::dynamic_pointer_cast<BackpackSell>(ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 1}));
        EXPECT_TRUE(popup);
        return popup;
    }
    // A piece of that colour (design stars differ, so the star is set).
    static json piece(int64_t eid, int star, json extra = {})
    {
        json p = samplePiece(eid, 1101, 0, std::move(extra));
        // A star given in `extra` is kept if it differs from the sample's own; otherwise the
        // `star` argument decides.
        if (!p.contains("star") || p["star"] == samplePiece(eid, 1101, 0)["star"])
            p["star"] = star;
        return p;
    }
    // A control of the popup's panel (1000) by the layout's tag or name,
    // tapped where the player taps it: colours 4011 white to 4014 purple,
    // "btn_sell", 4019 close.
    static void press(const engine::Ptr<BackpackSell>& popup, const std::string& control)
    {
        auto node = test_support::findByPath(popup->layout(), "1000/" + control);
        // The assert ends only this function, so the calling test runs on after a missing control.
        ASSERT_TRUE(node) << "no control " << control;
        tap(node);
    }
    // Searches the whole equipment list, not the grid, and reads the id through the record helper,
    // as records may carry numbers as texts.
    static bool holds(int64_t eid)
    {
        for (const auto& p : ZUVO_Equipment)
            if (ZUVORecordWhole(p, "eid", Whole::Floor) == eid)
                return true;
        return false;
    }
};

TEST_F(SellTest, PlainPieceRule)
{
    struct Case {
        json extra;
        bool plain;
    };
    // One trait is enough to make a piece not plain. An unreadable fumoid counts as set, and a
    // gemstr of three zeros is not plain although it names nothing, while a negative advp counts
    // as none.
    const Case cases[] = {
        {json::object(), true},
        {{{"uplv", "1"}}, false},
        {{{"fumoid", 3}}, false},
        {{{"fumoid", "x"}}, false},
        {{{"gemstr", "101,0,0,0"}}, false},
        {{{"gemstr", "0,0,0"}}, false},
        {{{"advp", 2}}, false},
        {{{"advp", -1}}, true},
        {{{"euser", "1"}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZUVOPlainPiece(samplePiece(1, 1101, 0, c.extra)), c.plain) << c.extra.dump();
}

TEST_F(SellTest, CountsMarksAndTheSale)
{
    // White: a plain piece, a strengthened one and a socketed one; blue:
    // one plain piece; green: plain; no purple; an orange piece.
    own({piece(1, 0), piece(2, 0, {{"uplv", "3"}}), piece(3, 0, {{"gemstr", "101,0,0,0"}}), piece(4, 2),
         piece(5, 1), piece(6, 4)});
    // With no items the bag's counter can be worked out from the pieces alone: 6 less the 2 sold
    // gives "4 / 50".
    ZUVO_Item = json::array();
    User::getInstance().ucoin = 0;
    // The bag opens before the popup so that there are a grid and a counter for the sale to
    // change.
    openBag();
    auto popup = openSell();
    ASSERT_TRUE(popup);
    auto label = [&](int tag) { return ui::findByTag<ui::Text>(popup->layout(), tag)->getString(); };
    // The counts take in each piece of a colour, sellable or not: pieces 1, 2 and 3 make X3 though
    // only piece 1 can go. The orange piece has no label.
    EXPECT_EQ(label(4015), ZUVOGetLanguage("ID2001") + "X3");
    EXPECT_EQ(label(4016), ZUVOGetLanguage("ID2002") + "X1");
    EXPECT_EQ(label(4017), ZUVOGetLanguage("ID2003") + "X1");
    EXPECT_EQ(label(4018), ZUVOGetLanguage("ID2004") + "X0");
    // A colour with no pieces cannot be touched, so it cannot be marked.
    EXPECT_FALSE(std::dynamic_pointer_cast<ui::Widget>(test_support::findByPath(popup->layout(), "1000/4014"))->isTouchEnabled());
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::Widget>(test_support::findByPath(popup->layout(), "1000/4011"))->isTouchEnabled());

    press(popup, "btn_sell");
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID3276"));
    // Gives a wrongly sent request time to reach the server before its absence is checked.
    pumpFor(0.05);
    EXPECT_TRUE(sent("sellEquipByStars").empty());

    press(popup, "4011");
    press(popup, "4013");
    press(popup, "4012");
    press(popup, "4012"); // marked and unmarked
    auto mark = [&](const char* button) { return test_support::findByPath(popup->layout(), std::string("1000/") + button + "/img_state")->isVisible(); };
    EXPECT_TRUE(mark("4011") && mark("4013"));
    EXPECT_FALSE(mark("4012") || mark("4014"));
    server.setRule("sellEquipByStars", granted({"1500"}));
    press(popup, "btn_sell");
    ASSERT_TRUE(waitSent("sellEquipByStars", 1));
    // The marked stars travel as one text joined by commas: white is 0 and blue is 2, hence "0,2".
    EXPECT_EQ(sent("sellEquipByStars")[0], R"(["0,2"])");
    ASSERT_TRUE(pumpUntil([&] { return !holds(1); }));
    EXPECT_FALSE(holds(4));
    // Pieces 2 and 3 are white and marked but not plain; 5 and 6 are of colours that were not
    // marked.
    EXPECT_TRUE(holds(2) && holds(3) && holds(5) && holds(6));
    EXPECT_EQ(ZUVO_Bag_Sprite.count(1), 0u);
    EXPECT_EQ(ZUVO_Bag_Sprite.count(2), 1u);
    EXPECT_EQ(bag->counter()->getString(), "4 / 50");
    // The amount comes from the reply, not from prices worked out locally.
    EXPECT_EQ(toolRoot->topBar.coinChanges, std::vector<int64_t>{1500});
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID2030") + "+1500");
    // A finished sale clears the marks and counts again: three white pieces less the plain one
    // leave X2.
    EXPECT_FALSE(mark("4011") || mark("4013"));
    EXPECT_EQ(label(4015), ZUVOGetLanguage("ID2001") + "X2");
    press(popup, "4019");
    EXPECT_FALSE(popup->parent());
}

TEST_F(SellTest, FailedAndDamagedSalesKeepEverything)
{
    // In order: a failed call, a refusal, a grant without an amount, and one whose amount is no
    // number. The last two must count as failures although the server said yes.
    const json cases[] = {
        json::array({0, "服务器忙"}),
        json::array({1, json::array({0, "不能出售"})}),
        json::array({1, json::array({1})}),
        json::array({1, json::array({1, "很多"})}),
    };
    for (const auto& reply : cases) {
        SCOPED_TRACE(reply.dump());
        own({piece(1, 0), piece(2, 1)});
        User::getInstance().ucoin = 0;
        auto popup = openSell();
        ASSERT_TRUE(popup);
        press(popup, "4011");
        // Drops earlier prompts so that the wait below ends on the one for this reply.
        toolRoot->prompts.clear();
        server.clearRequests();
        server.setRule("sellEquipByStars", ScriptedReply::withJson(reply));
        press(popup, "btn_sell");
        ASSERT_TRUE(waitSent("sellEquipByStars", 1));
        ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
        EXPECT_TRUE(holds(1));
        EXPECT_EQ(User::getInstance().ucoin, 0);
        // White stays marked after a failure, unlike after a sale, so the player can press sell
        // again.
        EXPECT_EQ(popup->marked(), std::vector<int>{0});
        EXPECT_FALSE(toolRoot->loading);
        // The next round must start from a new popup with no marks, as a second press on white
        // would unmark it.
        popup->removeFromParent();
    }
}

} // namespace
