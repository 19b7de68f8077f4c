/*
 * Fills a scrolling list with one row for each chapter the player has reached and closes it with
 * an end row. setLayer loads the layout, keeps two hidden widgets as templates, composes the
 * coloured header and then starts refreshListView, which schedules addRow so that the list grows
 * by one row per tick instead of being built in one go. The player's counters live in the User
 * singleton, so a refresh reads them anew. Button callbacks and the builder hold the layer weakly
 * and leave it alone once it is gone.
 */
#include "Layer/CampaignLayer/ChangeMapLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Layer/Shared/CampaignRules.h"
#include "Layer/Shared/CampaignScreens.h"
#include "Layer/CampaignLayer/MapCopy.h"
#include "Layer/RichText/KQRichText.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;

namespace {

// Names the scheduled builder, so that refreshListView can cancel a build still running and addRow
// can stop itself after the last row.
constexpr const char* kBuilderKey = "ChangeMapLayer.rows";

// Wraps text in one font run of the markup given to KQRichText. rgb goes in as written, in the
// form 11,214,21, so a line of several colours is made by joining runs.
std::string run(const char* rgb, const std::string& text)
{
    return std::string("<font fontSize=22 color=") + rgb + ">" + text + "</font>";
}

// Cycles through four pictures by remainder: chapter 1 gets bg_map_02, chapter 3 bg_map_04,
// chapter 4 falls to the default with bg_map_01, and chapter 5 starts over with bg_map_02.
const char* rowPicture(int64_t chapter)
{
    switch (chapter % 4) {
    case 1: return "bg_map_02.png";
    case 2: return "bg_map_03.png";
    case 3: return "bg_map_04.png";
    default: return "bg_map_01.png";
    }
}

} // namespace

engine::Ptr<ChangeMapLayer> ChangeMapLayer::create() { return std::make_shared<ChangeMapLayer>(); }

void ChangeMapLayer::setLayer()
{
    // Must be set before the refreshListView call at the end, which returns at once while it is
    // false.
    built_ = true;
    auto layout = ui::loadLayout("ChangeMapUI_1.json");
    addChild(layout);
    panel_ = ui::requireByTag<ui::Widget>(layout, ChildPanelTag);
    list_ = ui::requireByTag<ui::ListView>(panel_, ListViewTag);
    attempts_ = ui::requireByTag<ui::Text>(panel_, AttemptsTag);
    rowTemplate_ = ui::requireByName<ui::Widget>(panel_, "Panel_row");
    endTemplate_ = ui::requireByName<ui::Widget>(panel_, "Panel_end");
    // The templates stay in the panel as hidden originals, so addRow has to make each clone
    // visible itself.
    rowTemplate_->setVisible(false);
    endTemplate_->setVisible(false);

    auto weak = weakSelf<ChangeMapLayer>();
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(panel_, BuyButtonTag), [weak] {
        if (auto self = weak.lock())
            self->buyDialog();
    }, {.sound = ZUVO_Sound::faceclose});

    const auto& user = User::getInstance();
    // Label_Text only marks a place: it is hidden and the rich text header is put at its position.
    auto label = ui::requireByName<ui::Widget>(panel_, "Label_Text");
    label->setVisible(false);
    const std::string white = "255,255,255";
    // Shows umid and what remains up to max_map_count: with umid at 30 the two numbers read 30 and
    // 80 - 30 = 50.
    const std::string text = run(white.c_str(), ZUVOGetLanguage("ID3064")) + run("11,214,21", std::to_string(user.umid)) +
                             run(white.c_str(), ZUVOGetLanguage("ID3065") + ",") +
                             run("46,160,219", std::to_string(max_map_count - user.umid)) +
                             run(white.c_str(), ZUVOGetLanguage("ID3066")) + run("255,255,90", "VIP1") +
                             run(white.c_str(), ZUVOGetLanguage("ID3067"));
    auto header = KQRichText::create(text, 560.f, 22.f);
    header->setMyAnchorPoint(0.5f, 0.5f);
    header->setPosition(label->getPosition());
    panel_->addChild(header);
    header_ = header;
    attempts_->setString(std::to_string(user.pvb));
    refreshListView();
}

void ChangeMapLayer::refreshListView()
{
    if (!built_)
        return;
    // A build still in progress is cancelled before the list is emptied and the counters start
    // over, so a second call never mixes old and new rows.
    unschedule(kBuilderKey);
    list_->removeAllItems();
    next_ = 1;
    // One tick per chapter plus one for the end row: with three chapters reached, pending_ starts
    // at 4, ticks 1 to 3 add chapters and tick 4 adds the end.
    pending_ = static_cast<int>(CampaignRules::chapterOf(User::getInstance().umid)) + 1;
    auto weak = weakSelf<ChangeMapLayer>();
    schedule(
        [weak](float) {
            if (auto self = weak.lock())
                self->addRow();
        },
        kBuilderKey);
}

void ChangeMapLayer::addRow()
{
    const auto& user = User::getInstance();
    const int64_t chapters = CampaignRules::chapterOf(user.umid);
    auto weak = weakSelf<ChangeMapLayer>();
    if (next_ <= chapters) {
        // The callbacks below capture this copy, because next_ has moved on by the time a row is
        // touched.
        const int64_t k = next_;
        auto row = rowTemplate_->clone();
        row->setVisible(true);
        if (auto button = ui::findByName<ui::Button>(row, "Button_map"))
            button->loadTextures(rowPicture(k), rowPicture(k), "");
        const auto* z = configures::designRow("cfg_zhangjie", k);
        if (auto name = ui::findByName<ui::Text>(row, "Label_name"))
            name->setString(z ? z->text("name").value_or("") : "");
        // The mark goes on the row whose chapter contains the stage in nowmid.
        if (auto marker = ui::findByTag(row, HangUpTag))
            marker->setVisible(k == CampaignRules::chapterOf(user.nowmid));
        for (const char* part : {"Button_map", "Image_cheng"})
            zuvo_ui::onRelease(ui::findByName<ui::Widget>(row, part), [weak, k] {
                if (auto self = weak.lock())
                    self->openChapter(k);
            }, {.sound = ZUVO_Sound::faceclose});
        list_->pushBackCustomItem(row);
    } else {
        auto end = endTemplate_->clone();
        end->setVisible(true);
        // This text stands when umid has reached max_map_count; below that it is replaced by one
        // built around the name of stage umid.
        std::string text = ZUVOGetLanguage("ID3071");
        if (user.umid < max_map_count) {
            const auto* stage = configures::designRow("cfg_map", user.umid);
            text = ZUVOGetLanguage("ID3069") + (stage ? stage->text("mname").value_or("") : "") +
                   ZUVOGetLanguage("ID3070");
        }
        if (auto label = ui::findByName<ui::Text>(end, "Label_end"))
            label->setString(text);
        list_->pushBackCustomItem(end);
    }
    ++next_;
    --pending_;
    // The list is refreshed and scrolled once, after the end row, which brings the highest
    // chapters into view. No further tick runs until refreshListView schedules the builder again.
    if (pending_ <= 0) {
        unschedule(kBuilderKey);
        list_->refreshView();
        list_->jumpToBottom();
    }
}

void ChangeMapLayer::openChapter(int64_t chapter)
{
    // The chapter of the stage id in nowmid is skipped (it compares a
    // chapter with a stage); the map it adds draws nothing until shown as
    // a content layer.
    if (chapter == User::getInstance().nowmid && chapter != 1)
        return;
    // The old map is removed first, so at most one child carries the name by which removeMap finds
    // it.
    removeMap();
    addChild(MapCopy::create(), 1, std::string("MapCopy"));
}

void ChangeMapLayer::removeMap() { removeChildByName("MapCopy"); }

int ChangeMapLayer::getBuyPrice() const { return CampaignRules::stageSwitchPrice(User::getInstance().pvbbuy); }

void ChangeMapLayer::setBossTimes(int64_t delta)
{
    if (!built_)
        return;
    auto& user = User::getInstance();
    // The sum is formed in 64 bits and then clamped: pvb 1 with delta -3 gives -2 and is stored as
    // 0.
    user.pvb = static_cast<int>(std::max<int64_t>(0, user.pvb + delta));
    attempts_->setString(std::to_string(user.pvb));
}

void ChangeMapLayer::buyDialog()
{
    const auto& user = User::getInstance();
    const auto* vip = configures::designRow("cfg_vip", int64_t{user.vip});
    // Without a cfg_vip row or a buypvb value the limit is 0, and the player gets the prompt
    // instead of the purchase dialog.
    const int64_t limit = vip ? vip->number("buypvb").value_or(0) : 0;
    if (user.pvbbuy >= limit) {
        ZUVOPromptBox(ZUVOGetLanguage("ID3073"), 2);
        return;
    }
    // Taken once and captured, so the diamonds spent after the reply match the price the dialog
    // showed.
    const int price = getBuyPrice();
    auto weak = weakSelf<ChangeMapLayer>();
    campaignAlert("提示", ZUVOFormatText(ZUVOGetLanguage("ID3074"), {user.pvbbuy + 1, price, user.vip, limit}),
                  [weak, price] {
                      ZUVOCall("buyPvb").promptFor(2).send([weak, price](const ServerResponse&) {
                          ZUVOPromptBox(ZUVOGetLanguage("ID3072"), 2);
                          ZUVOItemSpend(ZUVOItemId::Diamond, price);
                          User::getInstance().pvbbuy += 1;
                          if (auto self = weak.lock())
                              self->setBossTimes(1);
                      });
                  });
}
