/*
 * Builds a scrolling catalogue of generals and refills it each time a country tab is chosen. init
 * records the picture indexes found in the roster, wires the buttons and ends by opening tab 5.
 * selectTab empties the list, zeroes the two counters and lets addCountry append a heading and
 * rows of up to four heads per country while adding to those counters; only then are the totals
 * written to the labels. The roster is read once in init, whereas the design table is read again
 * for each country added.
 */
#include "Layer/GeneralsLayer/WuJiangTuJian.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/GeneralsLayer/GeneralDetailLayer.h"
#include "Layer/Shared/GeneralsRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/scene/Label.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace generals_ui;

namespace {

struct Entry {
    int64_t id, rare, country, picindex, visible;
    std::string name;
};

// A number missing from a row becomes 0 and a missing name becomes empty, so no row is dropped. A
// row without a visiable number is therefore treated as hidden.
std::vector<Entry> catalogue()
{
    std::vector<Entry> all;
    configures::designTable("cfg_partner").forEachRow([&](const std::string&, const configures::DesignRow& row) {
        all.push_back({row.number("partnerid").value_or(0), row.number("rare").value_or(0), row.number("country").value_or(0),
                       row.number("picindex").value_or(0), row.number("visiable").value_or(0), row.text("name").value_or("")});
    });
    // Rarest first, then by rising id: the rare/id pairs 2/1, 4/7, 4/3 come out as 4/3, 4/7, 2/1.
    // addCountry keeps this order when it filters.
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        return a.rare != b.rare ? a.rare > b.rare : a.id < b.id;
    });
    return all;
}

const char* kTabs[] = {"Button_104_0", "Button_104_1", "Button_104_2", "Button_104_3", "Button_104"};

} // namespace

engine::Ptr<WuJiangTuJian> WuJiangTuJian::create()
{
    auto popup = std::make_shared<WuJiangTuJian>();
    popup->init();
    return popup;
}

void WuJiangTuJian::init()
{
    setName("WuJiangTuJian");
    // Must be filled before selectTab runs, since addCountry looks heads up here. Being a set of
    // picture indexes, it holds one entry for several roster records with the same picture.
    for (const auto& g : ZUVO_Generals)
        ownedPictures_.insert(tryRecordWhole(g, "picindex", Whole::Floor).value_or(0));
    layout_ = ui::loadLayout("wujiangtujian.json");
    addChild(layout_);
    auto weak = weakSelf<WuJiangTuJian>();
    zuvo_ui::onClose(named(layout_, "Button_5"), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    zuvo_ui::onClose(named(layout_, "Button_35_0"), [] {});
    for (int k = 0; k < 5; ++k) {
        // The fifth button is the "all" tab: k 0-3 give countries 1-4, k 4 gives 5. selectTab
        // repeats this mapping to highlight the chosen button.
        const int tab = k == 4 ? 5 : k + 1;
        zuvo_ui::onClose(named(layout_, kTabs[k]), [weak, tab] {
            if (auto self = weak.lock())
                self->selectTab(tab);
        });
    }
    selectTab(5);
}

void WuJiangTuJian::selectTab(int tab)
{
    tab_ = tab;
    for (int k = 0; k < 5; ++k)
        setChosen(named(layout_, kTabs[k]), (k == 4 ? 5 : k + 1) == tab);
    auto list = std::dynamic_pointer_cast<ui::ListView>(named(layout_, "ListView_42"));
    if (!list)
        return;
    list->removeAllItems();
    // addCountry only adds to these, so without the reset a second tab would show the sum of both.
    hava_ = count_ = 0;
    if (tab == 5)
        for (int c = 1; c <= 4; ++c)
            addCountry(c);
    else
        addCountry(tab);
    auto owned = std::dynamic_pointer_cast<ui::Text>(named(layout_, "Label_24_0"));
    auto listed = named(layout_, "Label_24_1");
    setText(owned, std::to_string(hava_));
    setTextColour(owned, 0, 255, 0);
    setText(listed, "/" + std::to_string(count_));
    // Done after setText because the width depends on the new number: with the owned label at x
    // 100 and 24 wide, the total goes to 124.
    if (owned && listed)
        listed->setPositionX(owned->getPositionX() + owned->getContentSize().width);
    list->refreshView();
}

// Expects the list to exist, which selectTab has checked. The heading is added even when the
// country has no generals.
void WuJiangTuJian::addCountry(int country)
{
    auto list = std::dynamic_pointer_cast<ui::ListView>(named(layout_, "ListView_42"));
    auto heading = ui::Widget::create();
    heading->setContentSize({522, 49});
    heading->setName("country" + std::to_string(country));
    auto flag = ui::ImageView::create(ZUVOFormatFrameName("icon_country_%d.png", country));
    flag->setPosition({95, 25});
    heading->addChild(flag);
    list->pushBackCustomItem(heading);

    std::vector<Entry> generals;
    for (auto& e : catalogue())
        if (e.country == country)
            generals.push_back(e);
    static const char* frames[] = {"table_tujian_lv.png", "table_tujian_lan.png", "table_tujian_zi.png", "table_tujian_cheng.png"};
    static const engine::Color3B colours[] = {{95, 255, 121}, {0, 228, 255}, {186, 0, 255}, {255, 158, 3}};
    // Ten generals give starts 0, 4 and 8, thus lines of 4, 4 and 2 heads.
    for (size_t start = 0; start < generals.size(); start += 4) {
        auto frameLine = ui::Widget::create();
        frameLine->setContentSize({522, 130});
        frameLine->setName("frames");
        auto nameLine = ui::Widget::create();
        nameLine->setContentSize({522, 25});
        nameLine->setName("names");
        for (size_t j = 0; j < 4 && start + j < generals.size(); ++j) {
            const Entry& g = generals[start + j];
            // Keeps rare - 1 inside the two four-entry arrays: 0 is shown as 1 and 6 as 4. The
            // info card is opened with this limited value too.
            const int64_t rare = std::clamp<int64_t>(g.rare, 1, 4);
            const float x = 65 + 128.f * static_cast<float>(j);
            auto frame = ui::ImageView::create(frames[rare - 1]);
            frame->setPosition({x, 67});
            frame->setName("general" + std::to_string(g.id));
            frameLine->addChild(frame);
            auto head = ui::ImageView::create(g.visible == 0 ? "role_head_999.png"
                                                              : ZUVOGetHeadPicStrByIndexOrId(g.picindex).value_or("role_head_999.png"));
            head->setPosition({61, 61});
            head->setName("head");
            // Ownership goes by picture, not id, so entries that share a picture index all count
            // as owned together.
            if (ownedPictures_.count(g.picindex))
                ++hava_;
            else
                head->setOpacity(78);
            ++count_;
            head->setTouchEnabled(true);
            // Copied out because g refers into a local vector that is gone by the time a head is
            // tapped.
            const int64_t id = g.id, visible = g.visible;
            zuvo_ui::onRelease(head, [id, rare, visible] {
                if (visible == 0)
                    ZUVOPromptBox(ZUVOGetLanguage("ID11003"));
                else
                    ZUVOOpenPopup("Cardface", {.data = ZUVOGetPartnerInfoByIdAndRare(id, rare)});
            }, {.feedback = false});
            frame->addChild(head);
            auto name = engine::Label::createWithTTF(g.name, ZUVOLanguage::SimpleChineseTTF, 24);
            name->setColor(colours[rare - 1]);
            name->setPosition(x, 15);
            nameLine->addChild(name);
        }
        list->pushBackCustomItem(frameLine);
        list->pushBackCustomItem(nameLine);
    }
}
