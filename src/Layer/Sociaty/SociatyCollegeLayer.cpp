/*
 * Builds a popup that lists eight guild skills and lets the player learn the next level of one.
 * create() loads the layout, keeps its list view in list_ and fills it through initListView(),
 * which takes the texts from sociaty::nextSkillRow. A learn button hands its skill number to
 * sociaty::askToLearn with a callback that runs initListView() again, so the list is rebuilt
 * rather than patched. Handlers that need the popup hold it weakly.
 */
#include "Layer/Sociaty/SociatyCollegeLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/Sociaty/SociatySkills.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOData.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using engine::Ptr;
using sociaty::lang;

Ptr<SociatyCollegeLayer> SociatyCollegeLayer::create()
{
    auto popup = std::make_shared<SociatyCollegeLayer>();
    popup->setName("SociatyCollegeLayer");
    auto layout = ui::loadLayout("SociatyCollegeUI_3.json");
    popup->addChild(layout);
    auto panel = ui::requireByTag<engine::Node>(layout, kPanelTag);
    popup->list_ = ui::requireByTag<ui::ListView>(panel, kListTag);
    // Widgets under the popup store the handlers, so a strong pointer in them would make the popup
    // keep itself alive after removal.
    std::weak_ptr<SociatyCollegeLayer> weak = popup;
    zuvo_ui::onRelease(ui::findByTag<ui::Widget>(panel, kCloseTag), [weak] {
        if (auto s = weak.lock())
            s->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(ui::findByTag<ui::Widget>(panel, kHelpTag), [] {
        std::vector<std::string> lines;
        // With no HID19 row the help still opens, with an empty set of lines.
        if (const auto* help = configures::designRow("cfg_help", "HID19"))
            lines = help->lines();
        if (auto main = ZUVOMainScreen())
            main->showHelpLayer(lang("ID8070"), lines);
    }, {.sound = ZUVO_Sound::faceclose});
    popup->initListView();
    return popup;
}

void SociatyCollegeLayer::initListView()
{
    // This also runs after a skill is learned, so the old rows must go first or the eight would
    // appear twice.
    list_->removeAllItems();
    auto weak = weakSelf<SociatyCollegeLayer>();
    for (int i = 1; i <= 8; ++i) {
        // Null at the skill's top level: the name and info stay blank, and the loop moves on only
        // after the row is added, so the list keeps eight rows.
        const auto* row = sociaty::nextSkillRow(i);
        auto item = ui::Widget::create();
        item->setContentSize({540, 135});
        item->setTag(i);
        auto bg = ui::ImageView::create(i % 2 == 0 ? "table_text_bg_01.png" : "table_text_bg_02.png");
        bg->setScale9Enabled(true);
        bg->setContentSize({540, 130});
        bg->setPosition({270, 67});
        item->addChild(bg);
        auto frame = ui::ImageView::create("table_jnkuang.png");
        frame->setPosition({70, 67});
        item->addChild(frame);
        auto icon = ui::ImageView::create("icon_club_skill_" + std::to_string(i) + ".jpg");
        icon->setPosition({70, 67});
        item->addChild(icon);
        auto name = ui::Text::create(row ? row->text("sname").value_or("") : "", "STXINWEI.TTF", 20);
        name->setName("name");
        name->setAnchorPoint({0, 0.5f});
        name->setPosition({135, 100});
        item->addChild(name);
        auto info = ui::Text::create(row ? row->text("sinfo").value_or("") : "", "STXINWEI.TTF", 20);
        info->setName("info");
        info->setTextAreaSize({290, 50});
        info->setAnchorPoint({0, 0.5f});
        info->setPosition({135, 50});
        item->addChild(info);
        list_->pushBackCustomItem(item);
        // A skill at its top level has nothing left to learn.
        if (!row)
            continue;
        auto learn = ui::Button::create("btn_bgblue_01.png", "btn_bgblue_02.png");
        learn->setTag(i);
        learn->setName("learn");
        learn->setTitleText(lang("ID3235"));
        learn->setPosition({470, 67});
        item->addChild(learn);
        // i is copied into the handler, since the loop variable is gone by the time the button is
        // released.
        zuvo_ui::onRelease(learn, [weak, i] {
            if (auto s = weak.lock())
                sociaty::askToLearn(s, i, [weak] {
                    if (auto self = weak.lock())
                        self->initListView();
                });
        }, {.sound = ZUVO_Sound::faceclose});
    }
    list_->refreshView();
}
