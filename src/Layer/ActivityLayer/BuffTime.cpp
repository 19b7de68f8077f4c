/*
 * Turns a record of buff ends into a list of countdown rows. The popup asks for the record,
 * runningBuffs() reduces it to short texts, and each text becomes a cell that counts down by
 * itself. The starting seconds come from two times of the same record, so the device's clock has
 * no part in them. A cell ticks only between onEnter() and onExit().
 */
#include "Layer/ActivityLayer/BuffTime.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace activity {

// With ts 1000 and a doubleexp end of 4600 the entry is "603|3600". An end that is missing,
// unreadable, 0 or not after ts gives no entry, so the result may be empty. The entries keep the
// order of the table below, not the order in which the buffs end.
std::vector<std::string> runningBuffs(const json& record)
{
    static const std::pair<const char*, int> buffs[3] = {{"doublecoin", 602}, {"doubleexp", 603}, {"doubledrop", 604}};
    std::vector<std::string> entries;
    const int64_t ts = ZUVORecordWhole(record, "ts", Whole::Floor);
    for (const auto& [field, item] : buffs) {
        const auto end = tryRecordWhole(record, field, Whole::Floor);
        if (!end || *end == 0)
            continue;
        const int64_t left = ZUVOSubCounts(*end, ts);
        if (left > 0)
            entries.push_back(std::to_string(item) + "|" + std::to_string(left));
    }
    return entries;
}

} // namespace activity

Ptr<BuffTimeCell> BuffTimeCell::create(const std::string& entry)
{
    auto cell = std::make_shared<BuffTimeCell>();
    cell->build(entry);
    return cell;
}

// Expects the form that runningBuffs() writes, with the item before the bar and the seconds after
// it; stoi and stoll throw where no number can be read.
void BuffTimeCell::build(const std::string& entry)
{
    const auto bar = entry.find('|');
    item_ = std::stoi(entry.substr(0, bar));
    seconds_ = std::stoll(entry.substr(bar + 1));
    // Takes off the seconds the event carries, stopping at 0: 100 left and 130 away give 0. The
    // label follows at the next tick. An event without an int64_t changes nothing.
    engine::Director::instance().eventDispatcher().addCustomListener(
        APP_DIFFTIME,
        [this](engine::EventCustom& e) {
            if (const auto* away = e.data<int64_t>())
                seconds_ = std::max<int64_t>(seconds_ - *away, 0);
        },
        this);
    auto layout = ui::loadLayout("BuffTimeCell.json");
    addChild(layout);
    if (auto image = ui::findByTag<ui::ImageView>(layout, 1))
        image->loadTexture("icon_item_" + std::to_string(item_) + ".png");
    // An item the table lacks leaves the name and the description empty, but the cell still counts
    // down.
    const auto* row = configures::designRow("cfg_item", item_);
    auto name = ui::findByTag<ui::Text>(layout, 3);
    auto desc = ui::findByTag<ui::Text>(layout, 4);
    if (name)
        name->setString(row ? row->text("name").value_or("") : "");
    if (desc)
        desc->setString(row ? row->text("desc").value_or("") : "");
    time_ = ui::findByTag<ui::Text>(layout, 5);
    if (time_)
        time_->setString("");
    // This label is only a placeholder: it is hidden and lends its colour, place and parent to the
    // rich text. The rich text sits 32 below the description, or at the placeholder's own height
    // when there is no description.
    if (auto anchor = ui::findByTag<ui::Text>(layout, 6)) {
        anchor->setVisible(false);
        const std::string trace = row && row->field("trace") ? row->field("trace")->textOrNone().value_or("") : "";
        auto rich = KQRichText::create("", 330.0f, 20.0f);
        // The untagged words take the row's ink, as the label they stand for.
        rich->setDefaultFontColor(anchor->getColor());
        rich->updateTextData(trace);
        rich->setAnchorPoint({0, 0.5f});
        rich->setPosition({anchor->getPositionX(), desc ? desc->getPositionY() - 32 : anchor->getPositionY()});
        if (auto* parent = anchor->parent())
            parent->addChild(rich);
    }
}

void BuffTimeCell::onEnter()
{
    engine::Layer::onEnter();
    schedule([this](float) { tick(); }, 1.0f, "countdown");
    // Fills the label at once instead of leaving it blank for the first second. This call also
    // takes off a second, so an entry of 3600 first reads 0 hours, 59 minutes and 59 seconds.
    tick();
}

void BuffTimeCell::onExit()
{
    unschedule("countdown");
    engine::Layer::onExit();
}

void BuffTimeCell::tick()
{
    // A buff that has run out reads 0 rather than a negative time.
    seconds_ = std::max<int64_t>(seconds_ - 1, 0);
    // The language text gets hours, minutes and seconds in this order; 3725 seconds give 1, 2 and
    // 5. Hours are not split into days, so they can pass 24.
    if (time_)
        time_->setString(ZUVOFormatText(ZUVOGetLanguage("IDL6001"),
                                        {seconds_ / 3600, (seconds_ % 3600) / 60, seconds_ % 60}));
}

Ptr<BuffTime> BuffTime::create()
{
    auto popup = std::make_shared<BuffTime>();
    popup->build();
    return popup;
}

void BuffTime::build()
{
    auto layout = ui::loadLayout("BuffTimeUI_1.json");
    addChild(layout);
    auto panel = ui::requireByTag<ui::Widget>(layout, kPanelTag);
    if (auto title = ui::findByTag<ui::Text>(panel, kTitleTag))
        title->setString(ZUVOGetLanguage("IDL6000"));
    // The panel and the list are required, while the title and the close button may be missing
    // from the layout.
    list_ = ui::requireByTag<ui::ListView>(panel, kListTag);
    if (auto close = ui::findByTag<ui::Widget>(panel, kCloseTag)) {
        close->setTouchEnabled(true);
        auto weak = weakSelf<BuffTime>();
        zuvo_ui::onRelease(close, [weak] {
            if (auto self = weak.lock())
                self->removeFromParent();
        });
    }
    // The callback uses the popup directly, so the request is sent with the popup as its owner.
    ZUVOCall("getSecShopData").send(this, [this](const ServerResponse& reply) { fill(reply[2][2]); });
}

void BuffTime::fill(const Reply& record)
{
    if (!record.isObject())
        record["ts"].asInt(); // names the damaged record in the error
    const auto entries = activity::runningBuffs(record.json());
    list_->removeAllItems();
    list_->setBounceEnabled(false);
    for (const std::string& entry : entries) {
        // The cell is a layer and not a widget, so a layout of 480 by 120 carries it and gives the
        // list the size of the row.
        auto holder = ui::Layout::create();
        holder->setContentSize({480, 120});
        holder->addChild(BuffTimeCell::create(entry));
        list_->pushBackCustomItem(holder);
    }
    list_->refreshView();
}
