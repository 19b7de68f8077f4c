// The garrison editor on the camp's test scene: capacity and the locked
// slot, filling and removing, saves and their failures, a late reply.
#include "../camp/CampTestEnv.h"

#include "Layer/PlunderLayer/PlunderChooseLayer.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOLanguage.h"

namespace {

using nlohmann::json;
using E = PlunderChooseLayer;

// Adds three free generals to the camp's roster and keeps the one open editor. Tests tap its
// buttons and slots, then compare the garrison it holds with the text stored in the camp data and
// with the request sent.
class GarrisonEditorTest : public CampTestEnv {
protected:
    void SetUp() override
    {
        CampTestEnv::SetUp();
        showRoot(true);
        ZUVO_CardArray = json::array();
        // The values tell the sort keys apart: 105 has the highest power, 900, but the lowest
        // rarity, so sorting by power alone would put it first instead of last.
        ZUVO_Generals.push_back({{"partnerid", "104"}, {"rare", "4"}, {"ppppp", {{{"zhanli", 100}}}}});
        ZUVO_Generals.push_back({{"partnerid", "105"}, {"rare", "2"}, {"ppppp", {{{"zhanli", 900}}}}});
        ZUVO_Generals.push_back({{"partnerid", "106"}, {"rare", "4"}, {"ppppp", {{{"zhanli", 700}}}}});
    }
    void TearDown() override
    {
        if (editor)
            editor->removeFromParent();
        editor = nullptr;
        CampTestEnv::TearDown();
    }
    // Only replaces the pointer. A test that opens a second editor has to have closed or removed
    // the first one itself.
    void open(int barrack)
    {
        editor = E::create(barrack);
        root->addChild(editor, 10);
    }
    // Keeps the order of the list, so comparing the ids checks the order of the slots too.
    static std::vector<std::string> ids(const std::vector<json>& list)
    {
        std::vector<std::string> out;
        for (const auto& g : list)
            out.push_back(g["partnerid"].get<std::string>());
        return out;
    }
    engine::Ptr<E> editor;
};

TEST_F(GarrisonEditorTest, OpensWithTheStoredGarrisonTheFreeGeneralsAndTheLockedSlot)
{
    // Barrack 1 at level 2: three slots, "101,999" stored; 102 and 103 are in barrack 2.
    open(1);
    EXPECT_EQ(editor->capacity(), 3);
    EXPECT_EQ(ids(editor->garrison()), (std::vector<std::string>{"101"})) << "999 is no general of the roster";
    // With one general in three slots, cell 2 is open and empty, which is kind 3. Cell 4, the
    // first one past the capacity, is the locked slot of kind 4, and the cells after it are
    // hidden.
    EXPECT_EQ(editor->slot(2)->kind(), 3);
    EXPECT_EQ(editor->slot(4)->kind(), 4);
    EXPECT_TRUE(editor->slot(4)->isVisible());
    for (int cell = 5; cell <= 21; ++cell)
        EXPECT_FALSE(editor->slot(cell)->isVisible()) << cell;
    EXPECT_EQ(editor->chosen(), 1);

    tap(editor->button(E::Button2));
    ASSERT_EQ(editor->view(), E::FreeView);
    // By rarity, then power: 106 (4, 700), 104 (4, 100), 105 (2, 900).
    EXPECT_EQ(ids(editor->freeGenerals()), (std::vector<std::string>{"106", "104", "105"}));
}

TEST_F(GarrisonEditorTest, ReplaceAppendAndRemoveThenSaveSendsTheIdsAsText)
{
    open(1);
    tap(editor->button(E::Button2));
    // In the free view the slots stand for the sorted free generals, so slot 1 is 106. A tap puts
    // it in and leads back to the garrison view.
    tap(editor->slot(1)); // 106 replaces the chosen 101
    ASSERT_EQ(editor->view(), E::GarrisonView);
    EXPECT_EQ(ids(editor->garrison()), (std::vector<std::string>{"106"}));

    tap(editor->slot(3)); // an empty open slot: the general goes to slot 2
    ASSERT_EQ(editor->view(), E::FreeView);
    // Slot 1 now means 104, since 106 is no longer free. The garrison has no gaps, so 104 lands in
    // slot 2 although slot 3 was tapped.
    tap(editor->slot(1));
    EXPECT_EQ(ids(editor->garrison()), (std::vector<std::string>{"106", "104"}));
    EXPECT_EQ(editor->chosen(), 3) << "the choice stays on the tapped empty slot";

    tap(editor->slot(2));
    tap(editor->button(E::Button1)); // 104 leaves
    EXPECT_EQ(ids(editor->garrison()), (std::vector<std::string>{"106"}));
    EXPECT_EQ(editor->chosen(), 1) << "the choice moves to the slot before the removed last one";

    script("partnergrain", okReply({1, ""}));
    ZUVODispatchEvent("PlunderChooseLayerChangeLayer");
    settle();
    ASSERT_EQ(server.requestCount("partnergrain"), 1u);
    // The parameters are the barrack's number and the ids as one text joined with commas.
    EXPECT_EQ(lastParam("partnergrain"), R"([1,"106"])");
    EXPECT_EQ(camp()["building1parnter"], "106");
    EXPECT_TRUE(editor->parent()) << "leaving the battle screen keeps the editor";

    script("partnergrain", okReply({1, ""}));
    tap(editor->button(E::CloseTag));
    settle();
    EXPECT_EQ(server.requestCount("partnergrain"), 2u) << "sent again though nothing changed";
    EXPECT_FALSE(editor->parent());
}

TEST_F(GarrisonEditorTest, DragsShiftTheGarrisonBothWaysAndTheSaveKeepsTheOrder)
{
    // Has to be set before open, because the editor takes its garrison from the camp data when it
    // is made.
    User::getInstance().tuntianData["building1parnter"] = "101,104,105";
    open(1);
    ASSERT_EQ(ids(editor->garrison()), (std::vector<std::string>{"101", "104", "105"}));
    auto& events = engine::Director::instance().eventDispatcher();
    auto drag = [&](int from, int to) {
        // Both centres are read before the first touch, so cells that move during the drag cannot
        // shift the goal.
        const engine::Vec2 start = test_support::Harness::worldCentre(*editor->slot(from));
        const engine::Vec2 end = test_support::Harness::worldCentre(*editor->slot(to));
        events.dispatchTouch(engine::TouchPhase::Began, start);
        events.dispatchTouch(engine::TouchPhase::Moved, start + engine::Vec2{12, 0}); // the drag starts
        events.dispatchTouch(engine::TouchPhase::Moved, end);
        events.dispatchTouch(engine::TouchPhase::Ended, end);
    };
    // The general is moved, not swapped: 101 goes to the end while 104 and 105 each move up, and
    // the choice follows the dragged one to slot 3.
    drag(1, 3); // later cells move up one
    EXPECT_EQ(ids(editor->garrison()), (std::vector<std::string>{"104", "105", "101"}));
    EXPECT_EQ(editor->chosen(), 3);
    drag(3, 1); // earlier cells move down one
    EXPECT_EQ(ids(editor->garrison()), (std::vector<std::string>{"101", "104", "105"}));
    drag(2, 3);
    EXPECT_EQ(ids(editor->garrison()), (std::vector<std::string>{"101", "105", "104"}));
    // A finger that moved less than 10 units is a tap: nothing moves.
    const engine::Vec2 at = test_support::Harness::worldCentre(*editor->slot(1));
    events.dispatchTouch(engine::TouchPhase::Began, at);
    // A move of 5 by 5 is about 7.1 units long, still below the 10 that start a drag.
    events.dispatchTouch(engine::TouchPhase::Moved, at + engine::Vec2{5, 5});
    events.dispatchTouch(engine::TouchPhase::Ended, at + engine::Vec2{5, 5});
    EXPECT_EQ(ids(editor->garrison()), (std::vector<std::string>{"101", "105", "104"}));

    script("partnergrain", okReply({1, ""}));
    tap(editor->button(E::CloseTag));
    settle();
    EXPECT_EQ(lastParam("partnergrain"), R"([1,"101,105,104"])");
}

TEST_F(GarrisonEditorTest, FailedSavesKeepTheEditorAndTheStoredGarrison)
{
    // A save can fail in three ways: the reply itself is an error, a good reply carries the result
    // 0, or a good reply carries an empty result. All three must leave the stored text alone.
    for (const json& reply : {json::array({0, "保存失败"}), okReply({0, "武将不存在"}), okReply(json::array())}) {
        open(2);
        // Takes one of the two generals out, so the editor differs from the stored "102,103" and a
        // wrongly stored save would show.
        tap(editor->button(E::Button1));
        ASSERT_EQ(editor->garrison().size(), 1u);
        script("partnergrain", reply);
        tap(editor->button(E::CloseTag));
        settle();
        EXPECT_TRUE(editor->parent()) << reply.dump();
        EXPECT_EQ(camp()["building2parnter"], "102,103") << reply.dump();
        // After a failed save the editor is still on the scene, so it is removed by hand before
        // the next pass opens another.
        editor->removeFromParent();
    }
}

TEST_F(GarrisonEditorTest, ALateReplyStoresTheGarrisonWithoutTheRemovedEditor)
{
    open(1);
    EXPECT_EQ(ids(editor->garrison()), (std::vector<std::string>{"101"})) << "999 is no general of the roster";
    script("partnergrain", okReply({1, ""}));
    editor->setPartnerInfo(false);
    // The request is already on its way here. Removing the editor and dropping the test's own
    // pointer before settle() makes the reply arrive without it.
    editor->removeFromParent();
    editor = nullptr;
    settle();
    // The stored text was "101,999" and the editor had dropped 999, so "101" proves that the late
    // reply was really written.
    EXPECT_EQ(camp()["building1parnter"], "101");
}

TEST_F(GarrisonEditorTest, TheSpecialGuideLeadsFromTheEditorToThePlunderButton)
{
    auto& guide = installFake<FakeGuide>();
    guide.openSpecials = {1006};
    guide.sub = 7;
    open(1);
    EXPECT_EQ(guide.touchTarget, editor->slot(1).get());
    EXPECT_EQ(guide.nextSteps, 1);
    guide.sub = 8;
    // Slot 1 holds 101, so slot 2 is the first empty one, and tapping it opens the free generals.
    tap(editor->slot(2));
    EXPECT_EQ(editor->view(), E::FreeView);
    EXPECT_EQ(guide.nextSteps, 2);
    guide.sub = 9;
    tap(editor->slot(1));
    EXPECT_EQ(guide.touchTarget, editor->slot(2).get());
    guide.layerShown = true;
    script("partnergrain", okReply({1, ""}));
    tap(editor->button(E::CloseTag));
    settle();
    // One step each for opening the editor, opening the free view, putting a general in and the
    // finished save.
    EXPECT_EQ(guide.nextSteps, 4);

    editor = nullptr;
    guide.sub = 3;
    open(1);
    EXPECT_EQ(guide.calls.back(), "close 1006") << "any other sub-step ends the special guide";
}

} // namespace
