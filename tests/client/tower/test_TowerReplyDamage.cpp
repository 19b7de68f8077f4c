// Damaged replies to the tower calls.
#include "../PveDamageFixture.h"

namespace {

// Each call is sent once per damaged form of its good reply, and the record, opened boxes,
// diamonds and item count are compared afterwards. The rounds share one tower, so whatever a round
// leaves open carries into the next.
TEST_F(PveDamageTest, TowerCallsChangeNothing)
{
    User::getInstance().vip = 6;
    auto tower = openTower();
    ASSERT_TRUE(tower->record());
    const json good = {1, {1, kTower, json::array()}};
    struct Call {
        const char* func;
        json good;
        size_t element; // the one the handler cannot do without
        std::function<void()> send;
    };
    const json sweep = {1, {1, {0}, json::array(), kTower, 0, json::array()}};
    const json claim = {1, {1, {0}, {{{"itemid", 513}, {"count", 1}}}}};
    const json all = {1, {1, {1010, {0}, json::array()}}};
    // The element numbers fit a count from one inside the inner array: in sweep the fourth is
    // kTower, in claim the third and last is the item list.
    const Call calls_[] = {
        {"getMyPvtInfo", good, 2, [&] { tower->resetTower(); }},
        {"pvtQuick", sweep, 4, [&] { harness.tap(ui::findByName<ui::Widget>(ui::findByTag(tower->layout(), TowerLayer::TowerBottomTag), "btn_sd")); }},
        {"getpvtreward", claim, 3, [&] {
             // Shifts the list so that the icon of floor 5 lies at height 300; an icon at 1000
             // puts the container at -700.
             tower->floorList()->setInnerContainerPosition({0, 300 - tower->floorIcon(5)->getPositionY()});
             harness.tap(std::dynamic_pointer_cast<ui::Widget>(tower->floorBox(5)));
             harness.tap(ui::findByName<ui::Widget>(ui::findByName(tower->layout(), "lay_box"), "Button_open"));
         }},
        {"getpvtrewardall", all, 2, [&] {
             tower->floorList()->setInnerContainerPosition({0, 300 - tower->floorIcon(10)->getPositionY()});
             harness.tap(std::dynamic_pointer_cast<ui::Widget>(tower->floorBox(10)));
             harness.tap(ui::findByName<ui::Widget>(ui::findByName(tower->layout(), "lay_box"), "Button_open_0"));
         }},
    };
    for (const auto& call : calls_)
        for (const auto& [name, reply] : damaged(call.good, call.element)) {
            // A claim of all boxes that lists none is an answer: nothing was claimed.
            if (std::string(call.func) == "getpvtrewardall" && name == "missing element")
                continue;
            SCOPED_TRACE(std::string(call.func) + ": " + name);
            server.setRule(call.func, ScriptedReply::withJson(reply));
            // The dereference copies the record, so the checks below compare with old values and
            // not with the live record itself.
            const auto before = *tower->record();
            const auto opened = tower->openedBoxes();
            const int64_t diamonds = User::getInstance().ug;
            call.send();
            // Both claim names contain "reward". Their send taps a floor box first, and this shows
            // that the tap opened the panel.
            if (std::string(call.func).find("reward") != std::string::npos) {
                ASSERT_TRUE(ui::findByName(tower->layout(), "lay_box")->isVisible());
            }
            answered(call.func);
            EXPECT_EQ(tower->record()->progress, before.progress);
            EXPECT_EQ(tower->record()->best, before.best);
            EXPECT_EQ(tower->openedBoxes(), opened);
            EXPECT_EQ(User::getInstance().ug, diamonds);
            // The good claim grants one piece of item 513, so a damaged one that was still booked
            // would show here.
            EXPECT_EQ(ZUVOItemCount(513), 0);
            // A panel left visible would let the next round's visibility check pass without its
            // floor tap having opened anything.
            ui::findByName(tower->layout(), "lay_box")->setVisible(false);
            ui::findByName(tower->layout(), "lay_Reward")->setVisible(false);
        }
}

TEST_F(PveDamageTest, TheResetNeitherChargesNorStaysPending)
{
    auto tower = openTower();
    for (const auto& [name, reply] : damaged({1, {1, kTower, json::array()}}, 2)) {
        SCOPED_TRACE(name);
        server.setRule("buyPvt", ScriptedReply::withJson(reply));
        harness.tap(ui::findByName<ui::Widget>(ui::findByTag(tower->layout(), TowerLayer::TowerBottomTag), "btn_cz"));
        engine::Ptr<AlterView> dialog;
        // If several dialogs hang on the main screen, the last in child order is the one
        // confirmed.
        for (const auto& child : main->children())
            if (auto view = std::dynamic_pointer_cast<AlterView>(child))
                dialog = view;
        ASSERT_TRUE(dialog);
        harness.tap(dialog->confirmButton());
        answered("buyPvt");
        EXPECT_FALSE(tower->resetPending());
        // The balance is not restored between rounds, so one charge would fail the later rounds
        // too.
        EXPECT_EQ(User::getInstance().ug, 300);
    }
}

} // namespace
