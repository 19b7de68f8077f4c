/*
 * Builds and stacks markup blocks inside a scroll view, with y counted upwards from the bottom of
 * the inner container. The log path keeps textTable newest first and repositions every block on
 * each addText. The page path measures all items first, then places them from the top down, since
 * no y is known until the inner height is.
 */
#include "Layer/RichText/TextScrollView.h"

#include <algorithm>

using engine::Ptr;

Ptr<TextScrollView> TextScrollView::create(engine::Vec2 position, engine::Size size, engine::Size innerSize,
                                           bool scrollable)
{
    auto view = std::make_shared<TextScrollView>();
    view->setDirection(ui::ScrollDirection::Vertical);
    view->setBounceEnabled(false);
    view->setTouchEnabled(scrollable);
    view->setContentSize(size);
    view->setInnerContainerSize(innerSize);
    view->setPosition(position);
    return view;
}

// Expects every entry to have a block, as log entries do; the gap and marker entries of a page
// have none.
void TextScrollView::addText(const std::string& text, int gap)
{
    const engine::Size view = getContentSize();
    const float innerHeight = getInnerContainerSize().height;
    auto block = KQRichText::create(text, view.width, textFontSize);
    addChild(block);
    // The newest entry goes to the front because the loop below stacks from the bottom up.
    textTable.insert(textTable.begin(), Entry{block, gap, nullptr});

    float total = 0;
    for (const auto& e : textTable)
        total += e.block->getMyContentSize().height + static_cast<float>(e.gap) * kGapLine;
    // A short log hangs below the top margin: inner height 500 and total 100 give y = 390. Once
    // total passes 490, y stays 0 and older blocks move out at the top.
    float y = std::max(0.f, innerHeight - kTopMargin - total);
    float oldestY = y;
    for (const auto& e : textTable) {
        e.block->setPosition(0, y);
        oldestY = y;
        y += e.block->getMyContentSize().height + static_cast<float>(e.gap) * kGapLine;
    }
    // Tests the oldest block's lower edge, so a partly visible block stays. With inner height 300
    // and blocks of 100, the fourth sits at 300 and is kept; a fifth pushes it to 400 and it goes.
    if (oldestY > innerHeight) {
        removeChild(textTable.back().block);
        textTable.pop_back();
    }
    if (total > view.height)
        jumpToBottom();
}

// Only empties the view; the inner size and font size stay.
void TextScrollView::refreshText()
{
    for (const auto& e : textTable)
        if (e.block)
            removeChild(e.block);
    textTable.clear();
}

Ptr<TextScrollView> TextScrollView::createWithTable(engine::Vec2 position, engine::Size size, const nlohmann::json& items,
                                                    float fontSize)
{
    auto view = std::make_shared<TextScrollView>();
    view->textFontSize = fontSize;
    float total = 0;
    if (items.is_array()) {
        // Items of other types, such as null or objects, are skipped.
        for (const auto& item : items) {
            if (item.is_string()) {
                auto block = KQRichText::create(item.get<std::string>(), size.width, fontSize);
                total += block->getMyContentSize().height;
                view->textTable.push_back(Entry{block, 0, nullptr});
            } else if (item.is_number()) {
                total += item.get<float>() * fontSize;
                view->textTable.push_back(Entry{nullptr, 0, item});
            } else if (item.is_boolean()) {
                view->textTable.push_back(Entry{nullptr, 0, item});
            }
        }
    }
    const float innerHeight = std::max(total, size.height);
    view->setTouchEnabled(true);
    view->setBounceEnabled(false);
    view->setDirection(ui::ScrollDirection::Vertical);
    view->setContentSize(size);
    view->setInnerContainerSize({size.width, innerHeight});
    view->setPosition(position);

    // A marker lasts until the next string, even across a gap, and then falls back to left.
    enum class Align { Left, Centre, Right } align = Align::Left;
    float h = 0;
    for (const auto& e : view->textTable) {
        if (e.block) {
            h += e.block->getMyContentSize().height;
            float width = e.block->getRealWidth();
            // In a width of 300, a block 100 wide gets x = 100 centred or 200 right-aligned.
            float x = align == Align::Centre ? (size.width - width) / 2 : align == Align::Right ? size.width - width : 0;
            e.block->setPosition(x, innerHeight - h);
            view->addChild(e.block);
            align = Align::Left;
        } else if (e.item.is_number()) {
            h += e.item.get<float>() * fontSize;
        } else if (e.item.is_boolean()) {
            align = e.item.get<bool>() ? Align::Centre : Align::Right;
        }
    }
    view->jumpToTop();
    return view;
}
