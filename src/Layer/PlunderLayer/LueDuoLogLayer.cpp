/*
 * Runs two popups about robberies: a log with two tabs, and a report of the entries in User's
 * outLinetuntianData. The log copies myroblog and robedlog from the camp record in init; a tab tap
 * then changes logType_, repaints the tab buttons and rebuilds the rows from those copies, with no
 * request. A lost entry on the second tab offers revenge, which sends a fight event and closes the
 * log. The report's second button closes it and opens the log by its popup name.
 */
#include "Layer/PlunderLayer/LueDuoLogLayer.h"

#include "Layer/PlunderLayer/LueDuoRows.h"
#include "Layer/PlunderLayer/OutLineCountLayer.h"
#include "Layer/Shared/CampRecord.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using engine::Ptr;

namespace {

// Returns a copy, so the popup keeps its entries when the camp record is replaced. Anything but an
// array becomes an empty list, which lets the row loop run without a check.
nlohmann::json listOf(const nlohmann::json& record, const char* key)
{
    const auto& list = ZUVORecordField(record, key);
    return list.is_array() ? list : nlohmann::json::array();
}

} // namespace

// ---- the logs ------------------------------------------------------------------------------

Ptr<LueDuoLogLayer> LueDuoLogLayer::create()
{
    auto popup = std::make_shared<LueDuoLogLayer>();
    popup->setName("LueDuoLogLayer");
    popup->init();
    return popup;
}

void LueDuoLogLayer::init()
{
    layout_ = std::dynamic_pointer_cast<ui::Widget>(ui::loadLayout("LueDuoLogUI.json"));
    addChild(layout_);
    list_ = ui::requireByName<ui::ListView>(layout_, "ListView");
    gongdata = listOf(camp::record(), "myroblog");
    fangdata = listOf(camp::record(), "robedlog");
    auto weak = weakSelf<LueDuoLogLayer>();
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(layout_, "ButtonClose"), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(layout_, "ButtonGong"), [weak] {
        if (auto self = weak.lock())
            self->onTab(1);
    });
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(layout_, "ButtonFang"), [weak] {
        if (auto self = weak.lock())
            self->onTab(2);
    });
    // showTabs paints from logType_, while setListView takes the tab as an argument and leaves
    // logType_ alone, so the two must agree on tab 1 here.
    showTabs();
    setListView(1);
}

void LueDuoLogLayer::showTabs()
{
    for (int tab : {1, 2}) {
        auto button = ui::requireByName<ui::Button>(layout_, tab == 1 ? "ButtonGong" : "ButtonFang");
        const char* picture = tab == logType_ ? "btn_orange_02.png" : "btn_orange_01.png";
        // One picture serves all the button's states, so a press does not change how the tab
        // looks.
        button->loadTextures(picture, picture, picture);
    }
}

void LueDuoLogLayer::onTab(int tab)
{
    // A tap on the open tab does nothing, not even a sound. For the other tab, logType_ must
    // change before showTabs, which reads it.
    if (tab == logType_)
        return;
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    logType_ = tab;
    showTabs();
    setListView(tab);
}

void LueDuoLogLayer::setListView(int tab)
{
    auto templ = ui::requireByName<ui::Widget>(layout_, "Row");
    templ->setVisible(false);
    list_->removeAllItems();
    const nlohmann::json& entries = tab == 1 ? gongdata : fangdata;
    auto weak = weakSelf<LueDuoLogLayer>();
    for (size_t i = 0; i < entries.size(); ++i) {
        // A copy, because the revenge handler keeps the entry after this loop has ended.
        const nlohmann::json entry = entries[i];
        auto row = templ->clone();
        row->setVisible(true);
        // The log entries use other keys than the map's targets, but their values fill the same
        // row type by position.
        lueduo::fillPlayerRow(row, i,
                              {ZUVORecordWhole(entry, "ruid", Whole::Floor), ZUVORecordText(entry, "rname"), ZUVORecordField(entry, "pnum"),
                               ZUVORecordNumber(entry, "zhanli"), ZUVORecordField(entry, "cupnum"),
                               ZUVORecordField(entry, "rtype"), ZUVORecordField(entry, "rnum"), ZUVORecordWhole(entry, "rjob", Whole::Floor),
                               ZUVORecordWhole(entry, "rlv", Whole::Floor)});
        // A result of 1 is a win; every other value counts as a loss.
        const bool won = ZUVORecordWhole(entry, "result", Whole::Floor) == 1;
        // Revenge belongs to losses on tab 2: the result mark is hidden, the caption changes to
        // the loss text and the button appears. A loss on tab 1 keeps the lose mark and the gain
        // caption, and a win on either tab shows the win mark.
        const bool revenge = !won && tab == 2;
        auto mark = ui::requireByName<ui::ImageView>(row, "ImageResult");
        mark->setVisible(!revenge);
        mark->loadTexture(won ? "icon_zhengzhan_win.png" : "icon_zhengzhan_lose.png");
        ui::requireByName<ui::Text>(row, "LabelResCaption")->setString(revenge ? "损失资源:" : "获得资源:");
        auto button = ui::requireByName<ui::Widget>(row, "ButtonRevenge");
        button->setVisible(revenge);
        if (revenge)
            zuvo_ui::onRelease(button, [weak, entry] {
                // The fight event goes out whether or not the popup still lives; only closing it
                // needs the lock.
                engine::Director::instance().eventDispatcher().dispatchCustomEvent(
                    ZUVOEvent::PlunderFight, nlohmann::json{{"_id", ZUVORecordWhole(entry, "ruid", Whole::Floor)},
                                                            {"_itemid", ZUVORecordWhole(entry, "rtype", Whole::Floor)},
                                                            {"_itemNum", ZUVORecordWhole(entry, "rnum", Whole::Floor)}});
                if (auto self = weak.lock())
                    self->removeFromParent();
            });
        list_->pushBackCustomItem(row);
    }
    list_->refreshView();
}

void LueDuoLogLayer::requestLueDuoInfo()
{
    // The reply handler is empty, so the lists stay as init read them.
    ZUVOCall("initInviteInfo").withoutParam().send(this, [](const ServerResponse&) {});
}

// ---- the offline report --------------------------------------------------------------------

Ptr<OutLineCountLayer> OutLineCountLayer::create()
{
    auto popup = std::make_shared<OutLineCountLayer>();
    popup->setName("OutLineCountLayer");
    popup->init();
    return popup;
}

void OutLineCountLayer::init()
{
    layout_ = std::dynamic_pointer_cast<ui::Widget>(ui::loadLayout("OutLineCountUI.json"));
    addChild(layout_);
    list_ = ui::requireByName<ui::ListView>(layout_, "ListViewEnmey");
    // Both cells are templates that refreshListView finds by name and clones, so they stay hidden.
    for (const char* name : {"PanelCell0", "PanelCell1"})
        ui::requireByName<ui::Widget>(layout_, name)->setVisible(false);
    auto weak = weakSelf<OutLineCountLayer>();
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(layout_, "ButtonClose"),
        [weak] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto self = weak.lock())
                self->removeFromParent();
        }, {.feedback = false});
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(layout_, "ButtonZhanbao"),
        [weak] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            // The report leaves before the log opens, so the two do not stack, and the log opens
            // even if the report is already gone.
            if (auto self = weak.lock())
                self->removeFromParent();
            ZUVOOpenPopup("showLueDuoLoging");
        }, {.feedback = false});
    refreshListView();
}

void OutLineCountLayer::refreshListView()
{
    // The old rows go before the type check, so data that is not an array leaves an empty list
    // instead of stale rows.
    list_->removeAllItems();
    const auto& entries = User::getInstance().outLinetuntianData;
    if (!entries.is_array())
        return;
    // One reading of the time serves every row, so all ages are measured from the same moment.
    const int64_t now = User::getInstance().ts;
    for (size_t i = 0; i < entries.size(); ++i) {
        // A reference is enough here, since no handler keeps the entry beyond the loop.
        const nlohmann::json& entry = entries[i];
        // Rows 1, 11, 21 ... (counted from 1) take the second look.
        auto row = ui::requireByName<ui::Widget>(layout_, (i + 1) % 10 == 1 ? "PanelCell1" : "PanelCell0")->clone();
        row->setVisible(true);
        ui::requireByName<ui::Text>(row, "LabelLv")->setString("Lv." + ZUVORecordText(entry, "rlv", "0"));
        ui::requireByName<ui::Text>(row, "LabelName")->setString(ZUVORecordText(entry, "rname"));
        ui::requireByName<ui::Text>(row, "LabelTime")->setString(camp::timeAgo(now, ZUVORecordWhole(entry, "nts", Whole::Floor)));
        list_->pushBackCustomItem(row);
    }
    list_->refreshView();
}
