// The markup log and page, and the pooled list with its recycling.
#include <gtest/gtest.h>

#include "Layer/RichText/ListViewLayer.h"
#include "Layer/RichText/TextScrollView.h"
#include "tests/support/Harness.h"

namespace {

float blockHeight(const KQRichText& b) { return b.getMyContentSize().height; }

class TextScrollViewTest : public ::testing::Test {
protected:
    test_support::Harness harness;
};

TEST_F(TextScrollViewTest, LogStacksNewestLowestAndDropsWhatFallsOffTheTop)
{
    auto log = TextScrollView::create({0, 0}, {540, 410}, {540, 820}, true);
    log->addText("first");
    ASSERT_EQ(log->entries().size(), 1u);
    const auto& first = *log->entries()[0].block;
    const float h = blockHeight(first);
    // The first block's top edge sits 10 below the top of the 820-high inner container.
    EXPECT_FLOAT_EQ(first.getPositionY() + h, 820 - 10);
    EXPECT_FLOAT_EQ(log->getInnerContainerPosition().y, 410 - 820); // still at the top

    int added = 1;
    // Adds lines while one more block of the first one's height still fits the 410-high view, so
    // the log has no reason to scroll yet. The next line overflows the view and must bring the
    // inner container to y 0.
    while ((added + 1) * h <= 410) {
        log->addText("line");
        ++added;
    }
    EXPECT_FLOAT_EQ(log->getInnerContainerPosition().y, 410 - 820);
    log->addText("past the view");
    ++added;
    EXPECT_FLOAT_EQ(log->getInnerContainerPosition().y, 0); // jumped to the newest

    for (int i = 0; i < 40; ++i)
        log->addText("more");
    // Blocks stay within the inner height: whatever lies wholly above it went.
    for (const auto& e : log->entries())
        EXPECT_LE(e.block->getPositionY(), 820 + h);
    // Fewer entries than were added proves that old blocks were dropped, not just moved out of
    // sight.
    EXPECT_LT(log->entries().size(), static_cast<size_t>(added + 40));
    EXPECT_FLOAT_EQ(log->entries().front().block->getPositionY(), 0);
    // A dropped block must leave the node tree as well as the entry list, so the two counts stay
    // equal.
    EXPECT_EQ(log->getChildren().size(), log->entries().size());

    log->refreshText();
    EXPECT_TRUE(log->entries().empty());
    EXPECT_TRUE(log->getChildren().empty());
}

TEST_F(TextScrollViewTest, GapLeavesLinesFreeAboveTheBlock)
{
    auto log = TextScrollView::create({0, 0}, {540, 330}, {540, 330}, false);
    log->addText("older");
    log->addText("newer", 1);
    // Entries run from newest to oldest, so the block added last is at index 0.
    const auto& newer = *log->entries()[0].block;
    const auto& older = *log->entries()[1].block;
    // The space between the older block's bottom edge and the newer one's top edge is 25 for a gap
    // of one line.
    EXPECT_FLOAT_EQ(older.getPositionY() - (newer.getPositionY() + blockHeight(newer)), 25);
}

TEST_F(TextScrollViewTest, PageLaysOutGapsAndAlignmentTopDown)
{
    const float W = 500, H = 600;
    // In the table a number leaves that many lines free, a string is a text block, and a bool sets
    // the alignment of the text after it: true centres, false puts it against the right edge. Text
    // with no bool before it starts at the left.
    auto page = TextScrollView::createWithTable({10, 20}, {W, H}, nlohmann::json::array({1, "left", true, "centre", false, "right", 1}));
    std::vector<KQRichText*> blocks;
    // Gap entries carry no block, so they are skipped. The raw pointers stay usable because the
    // page keeps owning the blocks.
    for (const auto& e : page->entries())
        if (e.block)
            blocks.push_back(e.block.get());
    ASSERT_EQ(blocks.size(), 3u);
    const float inner = page->getInnerContainerSize().height;
    EXPECT_FLOAT_EQ(inner, H); // short page: no taller than the view
    EXPECT_FLOAT_EQ(page->getInnerContainerPosition().y, 0);
    // Tracks the distance from the page's top to the current block's bottom edge: one free line of
    // 25, then the block itself. Positions count from the bottom, hence inner - h.
    float h = 25 + blockHeight(*blocks[0]);
    EXPECT_FLOAT_EQ(blocks[0]->getPositionY(), inner - h);
    EXPECT_FLOAT_EQ(blocks[0]->getPositionX(), 0);
    h += blockHeight(*blocks[1]);
    EXPECT_FLOAT_EQ(blocks[1]->getPositionY(), inner - h);
    EXPECT_FLOAT_EQ(blocks[1]->getPositionX(), (W - blocks[1]->getRealWidth()) / 2);
    EXPECT_FLOAT_EQ(blocks[2]->getPositionX(), W - blocks[2]->getRealWidth());

    nlohmann::json tall = nlohmann::json::array();
    for (int i = 0; i < 60; ++i)
        tall.push_back("line");
    auto longPage = TextScrollView::createWithTable({0, 0}, {W, H}, tall, 20);
    EXPECT_GT(longPage->getInnerContainerSize().height, H);
    // A page taller than the view opens at its top, which is the lowest y the inner container can
    // take.
    EXPECT_FLOAT_EQ(longPage->getInnerContainerPosition().y, H - longPage->getInnerContainerSize().height);

    // A null table gives an empty page that still fills the view's height.
    auto none = TextScrollView::createWithTable({0, 0}, {W, H}, nullptr);
    EXPECT_FLOAT_EQ(none->getInnerContainerSize().height, H);
}

class ListViewTest : public ::testing::Test {
protected:
    static constexpr float kH = 156;

    engine::Ptr<ListViewLayer> makeList(int items, int asked = 7)
    {
        nlohmann::json data = nlohmann::json::array();
        for (int i = 1; i <= items; ++i)
            data.push_back(i);
        return ListViewLayer::create(data, {578, kH}, ListViewDirection::Vertical, LIST_VIEW_LAYER_SHOW::CENTER, asked,
                                     {600, 700}, [this](int index, engine::Ptr<ListViewCell> cell, ListViewLayer* list) {
                                         // A null cell asks for a new one, which is attached to
                                         // the list and counted. A recycled cell arrives non-null
                                         // and only gets a new tag, so the tag tells which item a
                                         // cell shows.
                                         if (!cell) {
                                             cell = ListViewCell::create();
                                             cell->cellSize = {578, kH};
                                             list->addChild(cell);
                                             ++made;
                                         }
                                         cell->setTag(index);
                                         return cell;
                                     });
    }
    // Moves the inner container to y through a scrolling event.
    static void scrollTo(ListViewLayer& list, float y)
    {
        // The inner container's y runs from minY at 0 percent to 0 at 100 percent. For 100 items
        // minY is 700 - 15600 = -14900, so y = -14400 becomes about 3.36 percent. The list must be
        // taller than its view, or this divides by zero.
        const float minY = list.getContentSize().height - list.getInnerContainerSize().height;
        list.jumpToPercentVertical(100 * (1 - y / minY));
        // A failure here returns from this helper only; the calling test goes on.
        ASSERT_NEAR(list.getInnerContainerPosition().y, y, 0.01);
    }
    static std::vector<int64_t> tags(const ListViewLayer& list)
    {
        std::vector<int64_t> out;
        for (const auto& c : list.cells())
            out.push_back(c->getTag());
        return out;
    }

    test_support::Harness harness;
    // Counts cells built by every list of one test, so a test compares it with an earlier reading
    // before it makes another list.
    int made = 0;
};

TEST_F(ListViewTest, PoolIsAtLeastWhatFitsPlusFourAndNeverMoreThanTheItems)
{
    auto list = makeList(100);
    // 700 / 156 is about 4.49, so five cells cover the view; with four more that is 9, which beats
    // the 7 asked for.
    EXPECT_EQ(list->showNum(), 9);
    EXPECT_EQ(list->cells().size(), 9u);
    EXPECT_EQ(tags(*list).front(), 1);
    EXPECT_FLOAT_EQ(list->cells()[0]->getPositionY(), 99 * kH);
    // The cell is centred across the view: (600 - 578) / 2 = 11.
    EXPECT_FLOAT_EQ(list->cells()[0]->getPositionX(), 11);
    EXPECT_EQ(makeList(100, 12)->showNum(), 12);

    auto few = makeList(3);
    EXPECT_EQ(few->cells().size(), 3u);
    auto empty = makeList(0);
    EXPECT_TRUE(empty->cells().empty());
    empty->jumpToPercentVertical(50); // no cells: the listener does nothing
    EXPECT_TRUE(empty->cells().empty());
}

TEST_F(ListViewTest, RecyclesOnlyPastTheThresholdsAndRefillsTheSameCells)
{
    auto list = makeList(100);
    const int madeAtStart = made;
    const float top = 700 - 100 * kH;
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top);

    // The first cell's bottom edge must pass 7 cell heights above the view's bottom.
    scrollTo(*list, top + 500); // 544 + 500 = 1044 <= 1092
    EXPECT_EQ(list->curFirstIdx(), 1);
    scrollTo(*list, top + 600); // 1144 > 1092
    EXPECT_EQ(list->curFirstIdx(), 2);
    EXPECT_EQ(tags(*list).back(), 10);
    // Item 10 has 90 items below it, so its bottom edge is at 90 * 156 = 14040.
    EXPECT_FLOAT_EQ(list->cells().back()->getPositionY(), 90 * kH);
    EXPECT_EQ(made, madeAtStart);

    // Back: the last cell's bottom edge must pass two cell heights below the view's bottom.
    scrollTo(*list, -14340); // -14340 + 14040 = -300 >= -312
    EXPECT_EQ(list->curFirstIdx(), 2);
    // -14400 + 14040 = -360 is below -312, so item 1 comes back. Both thresholds meet at y =
    // -14352 here (1092 - 15444 and -312 - 14040), so a resting list does not flip between the two
    // states.
    scrollTo(*list, -14400);
    EXPECT_EQ(list->curFirstIdx(), 1);
    EXPECT_EQ(tags(*list).front(), 1);
    EXPECT_EQ(made, madeAtStart);

    // Stops at the last item.
    auto shortList = makeList(10);
    scrollTo(*shortList, 0);
    // Item 2's bottom edge, at 8 * 156 = 1248, is past 1092 too, but there is no item 11 to show,
    // so the first index stays at 2.
    EXPECT_EQ(shortList->curFirstIdx(), 2);
    EXPECT_EQ(tags(*shortList).back(), 10);
    shortList->jumpToPercentVertical(99);
    shortList->jumpToPercentVertical(100);
    EXPECT_EQ(shortList->curFirstIdx(), 2);

    list->updateShowData(nlohmann::json::array({1, 2, 3}));
    list->jumpToTop();
    list->refreshShow();
    // With fewer items than pooled cells, the refresh must leave only as many cells as there are
    // items.
    EXPECT_EQ(tags(*list), (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(ListViewTest, GrownCellPushesTheCellsAfterIt)
{
    auto list = makeList(100);
    auto inner = [&] { return list->getInnerContainerSize().height; };
    const float innerBefore = inner();
    // Measured from the top, because the inner container grows and bottom-based positions shift
    // with it.
    const float fromTopBefore = innerBefore - list->cells()[3]->getPositionY();
    list->cells()[2]->cellSize.height = 214;
    // The argument is the item's index counted from 1, so 3 means cells()[2]. Its growth of 214 -
    // 156 = 58 goes to the inner height and to the cells after it.
    list->refreshCellPos(3);
    EXPECT_FLOAT_EQ(inner(), innerBefore + 58);
    EXPECT_FLOAT_EQ(inner() - list->cells()[3]->getPositionY(), fromTopBefore + 58);
    // The cell before the grown one keeps its distance from the top.
    EXPECT_FLOAT_EQ(inner() - list->cells()[1]->getPositionY(), 2 * kH);
}

} // namespace
