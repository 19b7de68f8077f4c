/*
 * Fills the guide screen from two design tables: setLayer clones one tab for each row of
 * cfg_bianqiang1 and ends by opening tab 1. From then on a tab's tap leads to showTab, which asks
 * adviceOfTab for the ids, looks each up in cfg_bianqiang and rebuilds the whole list from clones
 * of a hidden row. The tabs_ vector ties both halves together: tab n sits at index n - 1, so it
 * must be filled before showTab places the selection.
 */
#include "Layer/MoreLayer/BeComeStrongLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/MoreLayer/MoreButtons.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOTool.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

namespace more {

std::vector<int64_t> adviceOfTab(int tab)
{
    // Cuts the comma-separated "huafen" text into numbers. Empty pieces and pieces std::stoll
    // rejects are dropped without ending the walk: "3,,x,7" gives 3 and 7.
    std::vector<int64_t> ids;
    const auto* row = configures::designRow("cfg_bianqiang1", tab);
    if (!row)
        return ids;
    const std::string text = row->text("huafen").value_or("");
    size_t start = 0;
    // The bound includes text.size() because a trailing comma leaves start there; substr then
    // returns an empty piece and the loop ends on the missing comma.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        try {
            if (!piece.empty())
                ids.push_back(std::stoll(piece));
        } catch (const std::exception&) {
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return ids;
}

int adviceTabCount()
{
    // Row numbers must run on from 1 without a gap: with rows 1, 2 and 4 the count is 2 and tab 4
    // is not built.
    int n = 0;
    while (configures::designRow("cfg_bianqiang1", n + 1))
        ++n;
    return n;
}

} // namespace more

engine::Ptr<BeComeStrongLayer> BeComeStrongLayer::create() { return std::make_shared<BeComeStrongLayer>(); }

void BeComeStrongLayer::setLayer()
{
    ContentLayer::setLayer();
    root_ = ui::loadLayout("BecomeStrongUI.json");
    addChild(root_);
    auto strip = ui::requireByName<ui::ScrollView>(root_, "ScrollView_tabs");
    auto tabTemplate = ui::requireByName<ui::Widget>(root_, "Image_tab");
    tabTemplate->setVisible(false);
    rowTemplate_ = ui::requireByName<ui::Widget>(root_, "Panel_row");
    rowTemplate_->setVisible(false);
    list_ = ui::requireByName<ui::ListView>(root_, "ListView_advice");
    selection_ = ui::requireByName<ui::Widget>(root_, "Image_selected");
    // The tabs stand 15 apart. With a template 100 wide the step is 115, so tab 3 starts at x =
    // 230.
    const float step = tabTemplate->getContentSize().width + 15;
    const int count = more::adviceTabCount();
    tabs_.clear();
    for (int n = 1; n <= count; ++n) {
        auto tab = tabTemplate->clone();
        tab->setVisible(true);
        if (auto image = std::dynamic_pointer_cast<ui::ImageView>(tab))
            image->loadTexture(configures::needDesignRow("cfg_bianqiang1", n).text("icon").value_or("") + ".png");
        tab->setAnchorPoint({0, 0});
        tab->setPosition({step * static_cast<float>(n - 1), 30});
        tab->setTag(n);
        tab->setTouchEnabled(true);
        // The handler passed here only switches the tab; nothing closes, whatever the helper's
        // name suggests.
        zuvo_ui::onClose(tab, [this, n] {
            showTab(n);
        });
        strip->addChild(tab);
        tabs_.push_back(tab);
    }
    strip->setInnerContainerSize({step * static_cast<float>(count), strip->getContentSize().height});
    showTab(1);
}

void BeComeStrongLayer::unInit()
{
    // The layer gives up its own references to the widgets before the base class cleans up and the
    // last call drops unused textures, so these members no longer hold anything by then.
    tabs_.clear();
    list_ = nullptr;
    root_ = rowTemplate_ = selection_ = nullptr;
    ContentLayer::unInit();
    ZUVORemoveUnuseTextureAndSpriteFrame();
}

void BeComeStrongLayer::showTab(int tab)
{
    tab_ = tab;
    // A number outside the built tabs leaves the selection where it is, and adviceOfTab then
    // decides what the list shows. For a built tab the selection goes to its centre, which is
    // position plus half the size because the tabs are anchored at their lower left corner.
    if (tab >= 1 && static_cast<size_t>(tab) <= tabs_.size()) {
        const auto& on = tabs_[static_cast<size_t>(tab - 1)];
        selection_->setPosition({on->getPositionX() + on->getContentSize().width / 2,
                                 on->getPositionY() + on->getContentSize().height / 2});
    }
    list_->removeAllItems();
    size_t place = 0;
    for (int64_t id : more::adviceOfTab(tab)) {
        const auto* advice = configures::designRow("cfg_bianqiang", id);
        if (!advice)
            continue;
        // Counts rows shown, not ids read, so an id without a design row leaves no break in the
        // alternating backgrounds.
        ++place;
        const bool odd = place % 2 == 1;
        auto row = rowTemplate_->clone();
        row->setVisible(true);
        // The background keeps the row's size instead of taking the picture's 60 x 60.
        auto background = ui::requireByName<ui::ImageView>(row, "Image_bg");
        const engine::Size rowSize = background->getContentSize();
        background->loadTexture(odd ? "table_text_bg_02.png" : "table_text_bg_01.png");
        background->setContentSize(rowSize);
        for (const char* name : {"Image_deco1", "Image_deco2"})
            ui::requireByName<ui::Widget>(row, name)->setColor(odd ? engine::Color3B{198, 121, 12} : engine::Color3B{139, 101, 63});
        ui::requireByName<ui::ImageView>(row, "Image_icon")->loadTexture(advice->text("icon").value_or("") + ".png");
        ui::requireByName<ui::Text>(row, "Label_name")->setString(advice->text("name").value_or(""));
        ui::requireByName<ui::Text>(row, "Label_des")->setString(advice->text("des").value_or(""));
        const int stars = advice->number("starlv").value_or(0);
        // A rating of 3 lights stars 1 to 3; 0 lights none and anything above 5 lights all five.
        for (int s = 1; s <= 5; ++s)
            ui::requireByName<ui::ImageView>(row, "Image_star" + std::to_string(s))
                ->loadTexture(s <= stars ? "icon_star_bianqiang.png" : "icon_star1_bianqiang.png");
        auto go = ui::requireByName<ui::Button>(row, "Button_go");
        more::caption("前往", go.get());
        ZUVOButtonTouchCheckAction(go.get());
        const int target = advice->number("str").value_or(0);
        // The closure keeps only the number, so it depends on neither this layer nor the design
        // row when the jump is made.
        zuvo_ui::onClose(go, [target] {
            if (auto main = ZUVOMainScreen())
                main->gotoIndex(target);
        });
        list_->pushBackCustomItem(row);
    }
    list_->refreshView();
    list_->jumpToTop();
}
