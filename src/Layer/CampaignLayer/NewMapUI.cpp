/*
 * Builds the campaign hub's list by cloning hidden templates from the layout, then gives each
 * lockable entry its open or locked look. An entry is known by its widget name throughout: the
 * name finds its row in the look table and decides where a tap leads. Building and emptying work
 * against each other through one scheduler key, since unInit() only plans the removal and a
 * setLayer() that comes first has to cancel it. The star dot and the locks are worked out during
 * the build, so they change only when the hub is built again.
 */
#include "Layer/CampaignLayer/NewMapUI.h"

#include "Layer/Shared/CampaignRedDots.h"
#include "Layer/Shared/CampaignScreens.h"
#include "Layer/MainScreen.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"

namespace {

// The trials entry is a second clone of the tower template. This name, set after cloning, is what
// keeps the two apart in setBtnState() and onEntry().
constexpr const char* kTrialsEntry = "shinian";
constexpr const char* kClearKey = "NewMapUI.clear";

// One entry's two looks. The Y values place its caption, "Image_text", which sits at a different
// height on some locked pictures: 30 open and 10 locked for the elite copies. The chapter map has
// no row, so setBtnState() leaves it alone.
struct EntryLook {
    const char* name;
    int function;
    const char* open;
    float openY;
    const char* locked;
    float lockedY;
};

const EntryLook kLooks[] = {
    {"Image_copy", ZUVO_OpenIndex::Elitec, "icon_zhenzhan_jingying.png", 30, "icon_zhenzhan_jingying2.png", 10},
    {"Image_dou", ZUVO_OpenIndex::Tower, "icon_zhenzhan_doushenta.png", 20, "icon_zhenzhan_doushenta2.png", 5},
    {kTrialsEntry, ZUVO_OpenIndex::trial, "icon_zhenzhan_mingjiangshilian.png", 20, "icon_zhenzhan_mingjiangshilian2.png", 20},
};

} // namespace

engine::Ptr<NewMapUI> NewMapUI::create() { return std::make_shared<NewMapUI>(); }

void NewMapUI::setLayer()
{
    // A removal planned by unInit() may still be pending; left to run, it would empty the hub that
    // is about to be built.
    unschedule(kClearKey);
    removeAllChildren();
    map_data.clear();
    ContentLayer::setLayer();
    isInitReady = true;

    auto layout = ui::loadLayout("NewMapUI.json");
    addChild(layout);
    panel = ui::requireByName<ui::Widget>(layout, "Panel_lay");
    auto weak = weakSelf<NewMapUI>();
    auto templateOf = [&](const char* name) {
        auto t = ui::requireByName<ui::Widget>(panel, name);
        t->setVisible(false);
        // The handler is attached to the template alone, so the entries in the list rely on
        // clone() carrying it over. It passes on the widget that was tapped, whose name onEntry()
        // reads. The weak reference keeps the hub's own widgets from holding it alive.
        zuvo_ui::onRelease(t, [weak](ui::Widget* w) {
            if (auto self = weak.lock())
                self->onEntry(w);
        }, {.sound = ZUVO_Sound::faceclose});
        return t;
    };
    auto copyTemplate = templateOf("Image_copy");
    auto mapTemplate = templateOf("Image_map");
    auto towerTemplate = templateOf("Image_dou");

    auto list = ui::requireByName<ui::ListView>(panel, "ListView");
    list->setBounceEnabled(false);
    auto add = [&](const engine::Ptr<ui::Widget>& from) {
        auto entry = from->clone();
        entry->setVisible(true);
        list->pushBackCustomItem(entry);
        map_data.push_back(entry);
        return entry;
    };
    // The order of these calls is the order on the screen and in map_data.
    pu_map = add(mapTemplate);
    imgMapNew = ui::findByName<ui::Widget>(pu_map, "ImageNew");
    elitec_map = add(copyTemplate);
    tower_map = add(towerTemplate);
    auto trials = add(towerTemplate);
    trials->setName(kTrialsEntry);
    if (auto caption = ui::findByName<ui::ImageView>(trials, "Image_text"))
        caption->loadTexture("text_zhengzhan_004.png");
    if (auto caption = ui::findByName<ui::ImageView>(trials, "Image_num"))
        caption->loadTexture("text_40kaifang.png");
    list->refreshView();

    // The held star records are gone through first, because canTakeStarRewards is read for the dot
    // right after.
    ZUVO_analyzemapDataRedXin(ZUVO_analyzeMapStarData(User::getInstance().mapStarData));
    if (imgMapNew)
        imgMapNew->setVisible(User::getInstance().canTakeStarRewards);
    setBtnState();
}

void NewMapUI::setBtnState()
{
    auto main = ZUVOMainScreen();
    for (const auto& look : kLooks) {
        engine::Ptr<ui::Widget> entry;
        for (const auto& e : map_data)
            if (e->getName() == look.name)
                entry = e;
        if (!entry)
            continue;
        // Without a main screen every entry in the table counts as locked, showing its locked
        // picture and the "Image_num" note.
        const bool open = main && main->isOpenfunction(look.function, true);
        if (auto picture = std::dynamic_pointer_cast<ui::ImageView>(entry))
            picture->loadTexture(open ? look.open : look.locked);
        if (auto caption = ui::findByName(entry, "Image_text"))
            caption->setPositionY(open ? look.openY : look.lockedY);
        if (auto unlock = ui::findByName(entry, "Image_num"))
            unlock->setVisible(!open);
    }
}

void NewMapUI::onEntry(ui::Widget* entry)
{
    auto main = ZUVOMainScreen();
    if (!main)
        return;
    const std::string name = entry->getName();
    if (name == "Image_map") {
        // The layer is switched before the guide's area is set, so the area given here belongs to
        // the screen being opened, not to the hub.
        main->setLayer(ZUVO_MAINLAYER::CHANGEMAP_LAYER);
        if (campaignGuideOpen(5)) {
            campaignGuideRect(456, 185, 100, 100);
            campaignGuideNext();
        } else if (campaignGuideOpen(7)) {
            campaignGuideRect(191, 260, 100, 100);
            campaignGuideNext();
        }
    } else if (name == "Image_copy") {
        main->gotoIndex(ZUVO_OpenIndex::Elitec);
    } else if (name == "Image_dou") {
        main->gotoIndex(ZUVO_OpenIndex::Tower);
        if (campaignSpecialGuideOpen(1002)) {
            campaignGuideRect(270, 560, 100, 60);
            campaignGuideNext();
        }
    } else if (name == kTrialsEntry) {
        main->gotoIndex(ZUVO_OpenIndex::trial);
    }
}

void NewMapUI::unInit()
{
    // The entry that switched away is still in its touch handler: the hub
    // empties itself a moment later. Until then it counts as unbuilt, so a
    // show in between builds it anew.
    isInitReady = false;
    built_ = false;
    auto weak = weakSelf<NewMapUI>();
    scheduleOnce(
        [weak](float) {
            auto self = weak.lock();
            if (!self)
                return;
            // These pointers share ownership of the widgets, so removing the children alone would
            // not free them; map_data is cleared for the same reason.
            self->panel = self->pu_map = self->elitec_map = self->tower_map = self->imgMapNew = nullptr;
            self->removeAllChildren();
            self->map_data.clear();
        },
        0.01f, kClearKey);
}
