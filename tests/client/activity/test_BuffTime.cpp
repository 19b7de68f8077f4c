// The buff timers popup: which buffs get a row, the countdown on the
// headless clock, the time spent in the background, and damaged records.
#include "ActivityFixture.h"

#include <functional>

#include "Layer/ActivityLayer/BuffTime.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/ScreenRegistry.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using Scripted = localserver::ScriptedReply;

// Calls the row filter directly with hand-made records, so neither server nor scene is involved.
TEST(BuffRows, OnlyRunningBuffsGetARow)
{
    // Each entry reads "code|seconds left": 602 stands for doublecoin, 603 for doubleexp, 604 for
    // doubledrop. The vectors are compared whole, so the order of the entries counts too.
    struct Case {
        const char* name;
        json record;
        std::vector<std::string> entries;
    };
    // Seconds left are the end minus ts: 4725 - 1000 = 3725. Times come as strings or as plain
    // numbers. In the last case the coin difference exceeds int64 and is held at the maximum, -1
    // minus the minimum lands exactly on that maximum, and 1e300 does not fit and gets no entry.
    const Case cases[] = {
        {"coin 3725 s, drop 600 s", {{"ts", "1000"}, {"doublecoin", "4725"}, {"doubleexp", "0"}, {"doubledrop", "1600"}},
         {"602|3725", "604|600"}},
        {"an end at ts or before gets none", {{"ts", "1000"}, {"doublecoin", "1000"}, {"doubleexp", "999"}, {"doubledrop", "0"}}, {}},
        {"fields that are no number get none", {{"ts", "1000"}, {"doublecoin", "soon"}, {"doubleexp", nullptr}}, {}},
        {"experience only", {{"ts", 5}, {"doubleexp", 65}}, {"603|60"}},
        {"times at the range's ends and beyond",
         {{"ts", "-9223372036854775808"}, {"doublecoin", "9223372036854775807"}, {"doubleexp", 1e300}, {"doubledrop", "-1"}},
         {"602|9223372036854775807", "604|9223372036854775807"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(activity::runningBuffs(c.record), c.entries);
    }
}

class BuffTest : public ActivityTest {
protected:
    // Returns null when the registry opens something else, so callers assert on the result. The
    // check inside is an EXPECT because gtest's ASSERT macros need a function returning void.
    engine::Ptr<BuffTime> openPopup(const json& reply)
    {
        server.setRule("getSecShopData", Scripted::withJson(reply));
        if (!main)
            open();
        // Counted after open(), so that a request made while the main screen starts is not taken
        // for the popup's own.
        const size_t before = calls("getSecShopData").size();
        auto popup = std::dynamic_pointer_cast<BuffTime>(ZUVOOpenPopup("showBuffLayer"));
        EXPECT_TRUE(answered("getSecShopData", before));
        return popup;
    }
    // The cell sits as a direct child of its list item; items without one are skipped.
    static std::vector<engine::Ptr<BuffTimeCell>> rows(const engine::Ptr<BuffTime>& popup)
    {
        std::vector<engine::Ptr<BuffTimeCell>> out;
        for (const auto& item : popup->list()->getItems())
            for (const auto& child : item->children())
                if (auto cell = std::dynamic_pointer_cast<BuffTimeCell>(child))
                    out.push_back(cell);
        return out;
    }
};

TEST_F(BuffTest, CountsDownFromTheFirstImmediateTick)
{
    auto popup = openPopup({1, {1, {{"ts", "1000"}, {"doublecoin", "4725"}, {"doubleexp", "0"}, {"doubledrop", "1600"}}}});
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->parent(), main.get());
    EXPECT_EQ(popup->getLocalZOrder(), 30);
    auto cells = rows(popup);
    ASSERT_EQ(cells.size(), 2u);
    // The rows are told apart by their remaining time, so the test does not depend on their order
    // in the list.
    auto coin = cells[0]->secondsLeft() > 1000 ? cells[0] : cells[1];
    auto drop = coin == cells[0] ? cells[1] : cells[0];
    EXPECT_EQ(coin->secondsLeft(), 3724) << "one second below the value received";
    // 3724 s is 1 h (3600), 2 min (120) and 4 s.
    EXPECT_EQ(coin->timeLabel()->getString(), ZUVOFormatText(lang("IDL6001"), {1, 2, 4}));
    harness.advance(1.0);
    EXPECT_EQ(coin->secondsLeft(), 3723);

    // 600 s in the background lower every row at once.
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(APP_DIFFTIME, int64_t{600});
    // 3723 - 600 = 3123. The drop buff started from 600 and has already ticked, so the same step
    // would take it below zero.
    EXPECT_EQ(coin->secondsLeft(), 3123);
    EXPECT_EQ(drop->secondsLeft(), 0) << "a run-out buff stops at zero";
    harness.advance(1.0);
    EXPECT_EQ(drop->secondsLeft(), 0);
    EXPECT_EQ(drop->timeLabel()->getString(), ZUVOFormatText(lang("IDL6001"), {0, 0, 0}));
}

TEST_F(BuffTest, DamagedRecordsLeaveTheListEmpty)
{
    // Only the template for the damaged variants; it is not itself sent.
    const json good = {1, {1, {{"ts", "1000"}, {"doublecoin", "4725"}}}};
    for (const auto& [name, reply] : damaged(good, 2)) {
        SCOPED_TRACE(name);
        // The counter runs on through the loop, so each case compares with its own starting value.
        const int before = trapped;
        auto popup = openPopup(reply);
        ASSERT_TRUE(popup);
        harness.frames(2);
        EXPECT_TRUE(rows(popup).empty());
        EXPECT_TRUE(popup->parent()) << "the popup stays open";
        // Either sign will do: a prompt for the player or one more trapped error.
        EXPECT_TRUE(!prompt().empty() || trapped > before);
        // A prompt left standing would let the next case pass without reporting anything.
        clearPrompt();
        popup->removeFromParent();
    }
}

// The row is a light plate: the obtain text's words outside its markup
// are dark ink like the row's other words, not the markup's white.
TEST_F(BuffTest, TheObtainTextReadsDarkOnTheRow)
{
    auto popup = openPopup({1, {1, {{"ts", "1000"}, {"doublecoin", "4725"}}}});
    ASSERT_TRUE(popup);
    auto cells = rows(popup);
    ASSERT_EQ(cells.size(), 1u);
    std::vector<engine::Label*> words;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
        // Takes labels whose parent or grandparent is the rich text; the row's other labels are
        // passed over.
        if (dynamic_cast<KQRichText*>(n.parent()) || (n.parent() && dynamic_cast<KQRichText*>(n.parent()->parent())))
            if (auto* label = dynamic_cast<engine::Label*>(&n))
                words.push_back(label);
        for (const auto& c : n.children())
            walk(*c);
    };
    walk(*cells[0]);
    // With no words found the loop below would pass without checking a colour.
    ASSERT_FALSE(words.empty());
    for (auto* w : words) {
        SCOPED_TRACE(w->getString());
        const auto c = w->getColor();
        // White would sum to 765, so it fails clearly.
        EXPECT_LT(c.r + c.g + c.b, 400);
    }
}

} // namespace
