/*
 * Builds a help popup from a title and a json list of markup lines. The text is gathered first:
 * rank lines, if asked for, from the player's camp record matched against cfg_giftcup, then the
 * caller's lines. Only then is the layout loaded, its title and close button set up, and the text
 * placed in a scroll view on the panel. The gathered list stays in textTable_, without the gap
 * entries the view gets.
 */
#include "Layer/Shared/HelpLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

namespace {

// The first cfg_giftcup row whose band holds the count (row 1 when none),
// and the row after it (the same at the top).
std::pair<const configures::DesignRow*, const configures::DesignRow*> rankRows(int64_t cups)
{
    const auto& table = configures::designTable("cfg_giftcup");
    int found = 1;
    // The walk stops at the first missing id, so a row after a gap in the numbering is not
    // reached. An empty table gives two nulls, which create tests for before using them.
    for (int i = 1; table.row(int64_t{i}); ++i) {
        const auto* row = table.row(int64_t{i});
        if (row->number("cupbegin").value_or(0) <= cups && row->number("cupend").value_or(0) >= cups) {
            found = i;
            break;
        }
    }
    const auto* rank = table.row(int64_t{found});
    const auto* next = table.row(int64_t{found + 1});
    return {rank, next ? next : rank};
}

} // namespace

engine::Ptr<HelpLayer> HelpLayer::create(const std::string& title, const nlohmann::json& lines, bool withRank)
{
    auto page = std::make_shared<HelpLayer>();
    page->setName("HelpLayer");
    nlohmann::json& list = page->textTable_;
    if (withRank) {
        const auto& camp = User::getInstance().tuntianData;
        const int64_t cups = tryRecordWhole(camp, "cupnums", Whole::Truncate).value_or(0);
        auto [rank, next] = rankRows(cups);
        if (rank && next) {
            list.push_back(ZUVOFormatText(ZUVOGetLanguage("ID3344"), {rank->text("name").value_or("")}));
            list.push_back(ZUVOFormatText(ZUVOGetLanguage("ID3345"), {std::to_string(cups)}));
            list.push_back(ZUVOFormatText(ZUVOGetLanguage("ID3346"), {next->text("name").value_or("")}));
            list.push_back(ZUVOFormatText(ZUVOGetLanguage("ID3347"), {std::to_string(next->number("cupbegin").value_or(0))}));
            list.push_back("<font fontsize=30 color=255,255,255> </font>");
        }
    }
    // Anything but an array, null included, adds no lines.
    if (lines.is_array())
        for (const auto& line : lines)
            list.push_back(line);

    auto panel = ui::loadLayout("HelpUI_1.json");
    page->addChild(panel);
    auto child = ui::requireByTag<engine::Node>(panel, kChildPanelTag);
    if (auto t = ui::findByTag<ui::Text>(child, kTitleTag))
        t->setString(title);
    if (auto close = ui::findByTag<ui::Widget>(child, kCloseTag)) {
        // The button sits under the page, so a strong pointer in its callback would form a cycle
        // and keep the page alive.
        std::weak_ptr<HelpLayer> weak = page;
        zuvo_ui::onClose(close, [weak] {
            if (auto self = weak.lock())
                self->removeFromParent();
        });
    }
    // The bare 1 at each end is the gap entry: lines "a" and "b" become [1, "a", "b", 1].
    nlohmann::json items = nlohmann::json::array({1});
    for (const auto& line : list)
        items.push_back(line);
    items.push_back(1);
    page->textView_ = TextScrollView::createWithTable({74, 156}, {494, 584}, items, 25);
    child->addChild(page->textView_, 3);
    return page;
}
