/*
 * Drives the tavern screen, whose recruit, fragments and generals tabs share one loaded layout.
 * init hooks the layer to events as soon as it exists, while setLayer builds the widgets later, so
 * handlers that touch the panels first ask isInit. Draw state and the bag size live on the User
 * singleton, the generals list is drawn from showWujiangData, and the generals ticked for
 * dismissal are held in wujiangSelect. Server replies change that state, and the lists or labels
 * are then redrawn from it.
 */
#include "Layer/DrawCardLayer/DrawCardLayer.h"

#include <algorithm>

#include "Layer/DrawCardLayer/DrawCardCell.h"
#include "Layer/Shared/DrawCardGeneralsCell.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Layer/Shared/GeneralsRules.h"
#include "Layer/MainScreen.h"
#include "Layer/RichText/ListViewLayer.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/GuildPersonInfor.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using namespace zuvo_ui;

namespace {

// Names the timer that adds fragment rows; schedule and unschedule must use the same key or the
// timer would not stop.
constexpr const char* kRowKey = "DrawCardLayer.rows";
// Each fragment cell sits inside a plain layout item under this tag, which is how initListView
// finds it again to reuse it.
constexpr int kRowTag = 101;
constexpr int kBodyTags[] = {7, 8, 9}; // recruit, fragments, generals

const char* kTabButtons[] = {"Button_zhaomu", "Button_wuhun", "Button_wujiang"}; // by tab 1, 2, 3
// The tab's word, chosen and not, by tab 1, 2, 3.
const char* kTabTexts[3][2] = {{"text_zhaomu_01.png", "text_zhaomu_02.png"},
                               {"text_wuhun_01.png", "text_wuhun_02.png"},
                               {"text_wujiang_01.png", "text_wujiang_02.png"}};

// Step 8 still counts as unfinished, step 9 does not.
bool guideUnfinished()
{
    return ZUVOService<GuideService>().guideStep() < 9;
}

} // namespace

engine::Ptr<DrawCardLayer> DrawCardLayer::create()
{
    auto layer = std::make_shared<DrawCardLayer>();
    layer->init();
    return layer;
}

// stopClocks also runs on leaving the scene and on logout, so it has to bear being called more
// than once.
DrawCardLayer::~DrawCardLayer() { stopClocks(); }

void DrawCardLayer::init()
{
    auto weak = weakSelf<DrawCardLayer>();
    auto& events = engine::Director::instance().eventDispatcher();
    // Wraps a method as an event handler that does nothing once the layer is gone or while its
    // panels are not built. The method pointer is copied into the handler, since whenBuilt's own
    // parameter is gone by the time an event arrives.
    auto whenBuilt = [weak](void (DrawCardLayer::*method)()) {
        return [weak, method](engine::EventCustom&) {
            auto self = weak.lock();
            if (self && self->isInit())
                ((*self).*method)();
        };
    };
    events.addCustomListener(
        "refreshWujiangListView",
        [weak](engine::EventCustom&) {
            // This runs ahead of the isInit check, so the general data is refreshed even when the
            // tavern has never been built.
            GuildPersonInfor::getInstance().RefreshGenerel();
            auto self = weak.lock();
            if (self && self->isInit())
                self->refreshWujiangListView();
        },
        this);
    events.addCustomListener("refreshFragmentListView", whenBuilt(&DrawCardLayer::initListView), this);
    events.addCustomListener(
        "refreshDrawCardBodyLabel",
        [weak](engine::EventCustom&) {
            auto self = weak.lock();
            if (!self || !self->isInit())
                return;
            self->reFreshBody();
            self->getJifenInfo();
        },
        this);
    events.addCustomListener("refreshlistData", whenBuilt(&DrawCardLayer::resquestData), this);
    // Time away runs both countdowns down, the wine's as well: left as it
    // was it would promise the free wine draw later than it comes.
    events.addCustomListener(
        APP_DIFFTIME,
        [weak](engine::EventCustom& event) {
            auto self = weak.lock();
            if (!self)
                return;
            // An event without an int64_t payload changes nothing. The countdowns are not clamped
            // here: 60 left and 90 away gives -30, so code reading them must accept negative
            // values.
            if (const auto* away = event.data<int64_t>()) {
                self->UGOneTime -= static_cast<double>(*away);
                self->UGNormalTime -= static_cast<double>(*away);
            }
        },
        this);
    events.addCustomListener(
        ZUVOEvent::LoginOutSuccessed,
        [weak](engine::EventCustom&) {
            if (auto self = weak.lock()) {
                self->stopRowScheduler();
                self->stopClocks();
            }
        },
        this);
    setOnExitCallback([weak] {
        if (auto self = weak.lock()) {
            self->stopRowScheduler();
            self->stopClocks();
        }
    });
}

// Builds the screen in a fixed order. initUI comes first because the later steps look their
// widgets up in layout_ or in the members it fills, and the base class's setLayer comes last,
// after the panels are in place.
void DrawCardLayer::setLayer()
{
    initUI();
    initRecruit();
    resquestData();
    reFreshBody();
    initListView();
    startDisplayClock();
    initTabs();
    showTopButton(kTabRecruit);
    for (const char* tab : kTabButtons)
        if (auto red = named(named(layout_, tab), "red"))
            red->setVisible(false);
    wireDraws();
    // The points panel depends on an activity whose "said" reads as the text "36" in entry 1 of
    // ZUVO_Activity. The flag is reset first and must be settled before getJifenInfo, which reads
    // it to decide whether to ask the server at all.
    isJifenActivityShow = false;
    if (ZUVO_Activity.is_array() && ZUVO_Activity.size() > 1 && ZUVO_Activity[1].is_array())
        for (const auto& activity : ZUVO_Activity[1])
            if (activity.is_object() && activity.contains("said") && ZUVORecordText(activity, "said") == "36")
                isJifenActivityShow = true;
    getJifenInfo();
    taskFinger();
    initjingpoBtn();
    initWujiangPanel();
    reFreshBody();
    startDrawClocks();
    ContentLayer::setLayer();
}

// Showing the layer selects the recruit tab. A jump that wants another tab selects it after
// MainScreen's setLayer, as showTab in DrawCardFamily.cpp does.
void DrawCardLayer::onShow()
{
    showTopButton(kTabRecruit);
    checkGuide();
}

void DrawCardLayer::initUI()
{
    layout_ = ui::loadLayout("DrawCard_Layer.json");
    addChild(layout_);
    auto body = named(layout_, "Panel_body");
    wujiang_panel = child(body, 9);
    auto fragments = child(body, 8);
    listView = std::dynamic_pointer_cast<ui::ListView>(child(fragments, 8555));
    if (listView)
        listView->getInnerContainer()->setName("rows");
    // This picture and the button below stand in for the fragment list: initListView shows them
    // when there are no fragments and hides them otherwise.
    hero_image_bg = child(fragments, 8004);
    jyfb_btn = child(fragments, 8101);
    jingpo_btn_image = child(named(layout_, "Button_wuhun"), 6111);
    wujiang_haveLabel = child(child(wujiang_panel, 8), 803);
    if (auto label = std::dynamic_pointer_cast<ui::Text>(wujiang_haveLabel))
        label->setFontSize(26);

    // The child with tag 6 only marks where the generals list goes. Its size and position are read
    // before it is removed; without it the list falls back to 578 by 590 at (31, 70).
    auto placeholder = wujiang_panel ? wujiang_panel->getChildByTag(6) : nullptr;
    const engine::Size size = placeholder ? placeholder->getContentSize() : engine::Size{578, 590};
    const engine::Vec2 at = placeholder ? placeholder->getPosition() : engine::Vec2{31, 70};
    if (placeholder)
        wujiang_panel->removeChild(placeholder);
    auto weak = weakSelf<DrawCardLayer>();
    // The list calls this to fill a row, either with an existing cell to reuse or with none. The
    // list belongs to this layer, so the callback holds the layer weakly; a strong pointer would
    // form a cycle and keep both alive.
    wujiang_listView = ListViewLayer::create(
        showWujiangData, {578, 156}, ListViewDirection::Vertical, LIST_VIEW_LAYER_SHOW::CENTER, 7, size,
        [weak](int index, engine::Ptr<ListViewCell> cell, ListViewLayer* list) -> engine::Ptr<ListViewCell> {
            auto self = weak.lock();
            // Rows count from 1 and records from 0, so row 1 shows record 0. An index outside the
            // current data hands the cell back untouched.
            if (!self || index < 1 || index > static_cast<int>(self->showWujiangData.size()))
                return cell;
            const json& record = self->showWujiangData[static_cast<size_t>(index - 1)];
            auto onCheck = [weak](const std::string& id, int64_t rare, bool selected) {
                auto s = weak.lock();
                if (!s)
                    return;
                auto& picks = s->wujiangSelect;
                // Any earlier pick of the same general is erased before it is added, so an id is
                // in the list at most once, however often its box is ticked.
                picks.erase(std::remove_if(picks.begin(), picks.end(), [&](const Pick& p) { return p.id == id; }), picks.end());
                if (selected)
                    picks.push_back({id, rare});
            };
            auto onResize = [weak](int i, bool) {
                if (auto s = weak.lock(); s && s->wujiang_listView)
                    s->wujiang_listView->refreshCellPos(i);
            };
            // A cell of the right type is filled again with the new record; otherwise a new one is
            // made and added to the list here. Both paths pass the same callbacks, so a change to
            // one has to be made in the other too.
            auto row = std::dynamic_pointer_cast<DrawCardGeneralsCell>(cell);
            if (!row) {
                row = DrawCardGeneralsCell::create(record, index, self->isComposition, false, onCheck, onResize);
                list->addChild(row);
            } else {
                row->init(record, index, self->isComposition, false, onCheck, onResize);
            }
            row->setTag(index);
            // A reused row may still carry the tick of the general it showed before, so the tick
            // is cleared first. In dismissal mode it is then set again from wujiangSelect, which
            // is what lets picks survive scrolling and filter changes.
            row->setCheckedStatus(false);
            if (self->isComposition)
                for (const auto& p : self->wujiangSelect)
                    if (p.id == row->getPartnerid())
                        row->setCheckedStatus(true);
            return row;
        });
    wujiang_listView->setPosition(at);
    wujiang_listView->setName("wujiang_listView");
    wujiang_listView->getInnerContainer()->setName("rows");
    if (wujiang_panel)
        wujiang_panel->addChild(wujiang_listView, 1);
}

void DrawCardLayer::initTabs()
{
    auto weak = weakSelf<DrawCardLayer>();
    for (int tab = 1; tab <= 3; ++tab) {
        onRelease(named(layout_, kTabButtons[tab - 1]), [weak, tab] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            auto self = weak.lock();
            if (!self)
                return;
            // Recruit and generals switch directly. Fragments can be locked, so that tab asks
            // isOpenfunction first and then goes through gotoIndex, whose jump for WuSoul ends in
            // showTopButton as well.
            if (tab != kTabFragments)
                return self->showTopButton(tab);
            auto main = ZUVOMainScreen();
            if (!main || !main->isOpenfunction(ZUVO_OpenIndex::WuSoul))
                return;
            main->gotoIndex(ZUVO_OpenIndex::WuSoul);
        });
    }
}

// Does nothing before the layout is loaded or for a tab outside 1 to 3, which keeps the table
// lookups below in range. The lock marks are worked out anew on every call, so a function opened
// meanwhile shows at the next tab change; with no main screen both count as locked.
void DrawCardLayer::showTopButton(int tab)
{
    if (!layout_ || tab < 1 || tab > 3)
        return;
    shownTab_ = tab;
    auto main = ZUVOMainScreen();
    auto fragmentsButton = named(layout_, "Button_wuhun");
    const bool soulOpen = main && main->isOpenfunction(ZUVO_OpenIndex::WuSoul, true);
    if (fragmentsButton) {
        ZUVOisBtnSuo(soulOpen, fragmentsButton.get());
        fragmentsButton->setColor(soulOpen ? ZUVO_ColoeRBai : ZUVO_ColoeRHui);
    }
    if (auto elite = std::dynamic_pointer_cast<ui::Button>(jyfb_btn)) {
        const bool open = main && main->isOpenfunction(ZUVO_OpenIndex::Elitec, true);
        // The locked look uses one grey picture for all three button states, so pressing it brings
        // no visible change.
        if (open)
            elite->loadTextures("btn_blue_01.png", "btn_blue_02.png", "btn_blue_01.png");
        else
            elite->loadTextures("btn_hui_01.png", "btn_hui_01.png", "btn_hui_01.png");
        ZUVOisBtnSuo(open, elite.get());
    }
    auto body = named(layout_, "Panel_body");
    // Tab k owns the body at kBodyTags[k - 1]: tab 2 shows tag 8 and hides 7 and 9.
    for (int k = 1; k <= 3; ++k)
        if (auto p = child(body, kBodyTags[k - 1]))
            p->setVisible(k == tab);
    // Places of the recruit, generals and fragments buttons per tab shown.
    struct Place {
        float x, y;
        bool front;
    };
    static const Place places[3][3] = {{{138, 12, true}, {352, 4, false}, {531, 4, true}},
                                       {{109, 4, false}, {288, 4, false}, {502, 12, true}},
                                       {{109, 4, false}, {320, 12, true}, {531, 4, false}}};
    // The columns of places follow this order and not the tab numbers, so k picks the place while
    // buttonTab picks the button and its pictures. With tab 3 shown, k = 1 is the generals button,
    // chosen, at (320, 12) and in front.
    const int order[3] = {1, 3, 2}; // recruit, generals, fragments
    for (int k = 0; k < 3; ++k) {
        const int buttonTab = order[k];
        auto button = named(layout_, kTabButtons[buttonTab - 1]);
        if (!button)
            continue;
        const bool chosen = buttonTab == tab;
        setChosen(button, chosen);
        const Place& p = places[tab - 1][k];
        button->setPosition(p.x, p.y);
        button->setLocalZOrder(p.front ? 2 : 1);
        const float w = button->getContentSize().width;
        if (auto text = named(button, "text")) {
            loadImage(text, kTabTexts[buttonTab - 1][chosen ? 0 : 1]);
            text->setPosition(w / 2, 22);
        }
        // The red dot is placed from the button's middle, further right and higher when chosen: on
        // a button 200 wide it sits at (198, 64) when chosen and at (172, 51) when not.
        if (auto red = named(button, "red"))
            red->setPosition(chosen ? 98 + w / 2 : 72 + w / 2, chosen ? 64 : 51);
    }
}

// Fetches the draw state and stores it on User before afterStateReply runs. Besides setLayer, the
// "refreshlistData" event and the jumps to a general's detail on a built tavern come through here.
void DrawCardLayer::resquestData()
{
    ZUVOCall("getPartnerDraw").promptFor(2).send(this, [this](const ServerResponse& reply) {
        User::getInstance().getPartnerDrawData = reply[2][2].json();
        afterStateReply();
    });
}

// The flag is set exactly while the row timer is scheduled, so extra calls return at once. Rows
// still queued are dropped with the timer and are built only by a later initListView.
void DrawCardLayer::stopRowScheduler()
{
    if (!listViewSchedulerTime)
        return;
    listViewSchedulerTime = false;
    unschedule(kRowKey);
    pendingFragments_.clear();
}

// Brings the fragment list in line with the current fragments and can be called again at any time.
// It first falls back to the empty look and stops a running row timer, as that timer's queue
// belongs to the previous order.
void DrawCardLayer::initListView()
{
    if (!listView)
        return;
    if (jingpo_btn_image)
        jingpo_btn_image->setVisible(false);
    User& user = User::getInstance();
    const bool before = user.isWuHunHecheng;
    user.isWuHunHecheng = false;
    if (auto bottom = ZUVOBottomLayer())
        bottom->showNewTitle();
    if (hero_image_bg)
        hero_image_bg->setVisible(true);
    if (jyfb_btn)
        jyfb_btn->setVisible(true);
    listView->setVisible(false);
    listView->setBounceEnabled(true);
    stopRowScheduler();

    const auto shown = ZUVOFragmentOrder(kGuideFragmentName, guideUnfinished());
    const size_t existing = listView->getItemCount();
    // k runs on through both loops: existing rows are refilled first, then missing ones are made.
    // With 4 rows and 12 fragments, 4 are updated, 5 are built now and 3 are queued; with 12 rows
    // and 4 fragments, 4 are updated and 8 removed.
    size_t k = 0;
    for (; k < shown.size() && k < existing; ++k)
        if (auto cell = std::dynamic_pointer_cast<DrawCardCell>(listView->getItem(k)->getChildByTag(kRowTag)))
            cell->updateCell(shown[k].id, static_cast<int>(k + 1));
    while (listView->getItemCount() > shown.size())
        listView->removeLastItem();
    int made = 0;
    for (; k < shown.size(); ++k) {
        if (made < 5) {
            auto item = ui::Layout::create();
            item->setContentSize({574, 156});
            item->setName("row" + std::to_string(k + 1));
            item->addChild(DrawCardCell::create(shown[k].id, static_cast<int>(k + 1)), 0, int64_t{kRowTag});
            listView->pushBackCustomItem(item);
            ++made;
            continue;
        }
        pendingFragments_.push_back(shown[k].id);
    }
    // The queued rows come one per tick, 24 ticks a second, which spreads the cost of building
    // cells over several frames; 3 rows take about an eighth of a second.
    if (!pendingFragments_.empty()) {
        listViewSchedulerTime = true;
        schedule([this](float) { addFragmentRow(); }, 1.f / 24, kRowKey);
    }
    if (!shown.empty()) {
        if (hero_image_bg)
            hero_image_bg->setVisible(false);
        if (jyfb_btn)
            jyfb_btn->setVisible(false);
        listView->setVisible(true);
    }
    // One composable fragment is enough to show the mark on the fragments tab.
    const bool composable = std::any_of(shown.begin(), shown.end(), [](const FragmentEntry& e) { return e.composable; });
    if (jingpo_btn_image)
        jingpo_btn_image->setVisible(composable);
    user.isWuHunHecheng = composable;
    if (composable != before)
        if (auto bottom = ZUVOBottomLayer())
            bottom->showNewTitle();
    listView->jumpToTop();
    listView->refreshView();
}

// Takes the oldest queued id and appends it, so rows keep the order initListView chose. The row
// number is the item count plus one, read before the item is pushed: with 9 rows present the new
// one is row 10. The timer stops with the last row instead of running one empty tick more.
void DrawCardLayer::addFragmentRow()
{
    if (pendingFragments_.empty()) {
        stopRowScheduler();
        return;
    }
    const int64_t id = pendingFragments_.front();
    pendingFragments_.erase(pendingFragments_.begin());
    auto item = ui::Layout::create();
    item->setContentSize({574, 156});
    item->setName("row" + std::to_string(listView->getItemCount() + 1));
    item->addChild(DrawCardCell::create(id, static_cast<int>(listView->getItemCount() + 1)), 0, int64_t{kRowTag});
    listView->pushBackCustomItem(item);
    listView->refreshView();
    if (pendingFragments_.empty())
        stopRowScheduler();
}

void DrawCardLayer::initjingpoBtn()
{
    onRelease(jyfb_btn, [] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto main = ZUVOMainScreen())
            main->gotoIndex(ZUVO_OpenIndex::Elitec);
    });
}

void DrawCardLayer::initWujiangPanel()
{
    auto weak = weakSelf<DrawCardLayer>();
    // Pairs of button tag and roster filter. The button with tag 5 selects filter 0 and is the one
    // marked as chosen at the start.
    const std::pair<int, int> filters[] = {{2, 1}, {3, 2}, {4, 3}, {5, 0}};
    for (const auto& [tag, filter] : filters) {
        // The init captures give each handler its own copy of tag and filter, since the pair they
        // refer to is gone after initWujiangPanel returns.
        onRelease(child(wujiang_panel, tag), [weak, tag = tag, filter = filter] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            auto self = weak.lock();
            if (!self)
                return;
            for (int t = 2; t <= 5; ++t)
                setChosen(child(self->wujiang_panel, t), t == tag);
            self->wujiangShowType = filter;
            self->refreshWujiangListView();
        });
    }
    setChosen(child(wujiang_panel, 5), true);
    auto batch = child(wujiang_panel, 7);
    auto dismissPanel = child(wujiang_panel, 9);
    ZUVOButtonAddText(ZUVOGetLanguage("ID8011"), batch.get());
    ZUVOButtonAddText(ZUVOGetLanguage("ID8012"), child(dismissPanel, 1).get());
    ZUVOButtonAddText(ZUVOGetLanguage("ID8011"), child(dismissPanel, 2).get());
    if (batch)
        batch->setVisible(false);
    if (dismissPanel)
        dismissPanel->setVisible(false);
    // The batch button and the first button of the dismissal panel share one handler, because
    // toggleDismiss flips the mode both ways.
    for (const auto& toggle : {batch, child(dismissPanel, 1)})
        onRelease(toggle, [weak] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto self = weak.lock())
                self->toggleDismiss();
        });
    onRelease(child(dismissPanel, 2), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->dismiss();
    });
    onRelease(child(child(wujiang_panel, 8), 802), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->buyPlaces();
    });
    refreshWujiangListView();
}

void DrawCardLayer::refreshWujiangListView()
{
    if (!wujiang_listView)
        return;
    wujiang_listView->setBounceEnabled(true);
    // The records depend on both the filter button and the dismissal mode, so either change has to
    // come through here.
    const json shown = ZUVORosterRecords(wujiangShowType, isComposition);
    showWujiangNum = static_cast<int>(shown.size());
    // The row callback reads showWujiangData, so it must hold the new records before the list is
    // told to refresh.
    showWujiangData = shown;
    setText(wujiang_haveLabel, std::to_string(showWujiangNum) + "/" + std::to_string(User::getInstance().PartnerBagNum));
    wujiang_listView->updateShowData(showWujiangData);
    wujiang_listView->jumpToTop();
    wujiang_listView->refreshShow();
    ZUVODispatchEvent("showBattleFarmNew");
}

int64_t DrawCardLayer::addWujiangMaxPrice() const { return ZUVORosterPlacePrice(User::getInstance().PartnerBagNum); }

// Sells more room for generals, up to a bag size of 200. At 190 the dialog still opens and names
// 200 as the new size; from 200 on there is only a prompt.
void DrawCardLayer::buyPlaces()
{
    const int64_t size = User::getInstance().PartnerBagNum;
    if (size >= 200)
        return prompt(ZUVOGetLanguage("ID8178"));
    auto root = ZUVORootLayer();
    if (!root)
        return;
    // The price is fixed when the dialog is built and captured, so the diamonds taken off the top
    // bar match the amount the player agreed to.
    const int64_t price = addWujiangMaxPrice();
    AlertParams params;
    params.titleImage = "购买背包";
    params.describe = ZUVOGetLanguage("ID3187") + std::to_string(price) + ZUVOGetLanguage("ID3188") + std::to_string(size + 10) +
                      ZUVOGetLanguage("ID3189");
    auto weak = weakSelf<DrawCardLayer>();
    params.rightButtonCallBack = [weak, price] {
        ZUVOCall("buyPartnerBag").promptFor(2).send([weak, price](const ServerResponse& reply) {
            // The new size is the server's, not the size plus 10 shown in the dialog. The top bar
            // and User are updated even if the tavern is gone by then; only the label needs the
            // layer.
            const int64_t fresh = reply[2][2]["partnerbag"].asInt();
            if (auto top = ZUVOTopLayer())
                top->setDiamondNum(-price);
            User::getInstance().PartnerBagNum = static_cast<int>(fresh);
            if (auto self = weak.lock())
                setText(self->wujiang_haveLabel, std::to_string(self->showWujiangNum) + "/" + std::to_string(fresh));
        });
    };
    root->addAlterView(params, false);
}

// Enters or leaves dismissal mode. The dismissal panel and the pair of batch button and bag panel
// take each other's place, and the roster is read again because its records depend on the mode.
void DrawCardLayer::toggleDismiss()
{
    isComposition = !isComposition;
    if (auto p = child(wujiang_panel, 9))
        p->setVisible(isComposition);
    for (int t : {7, 8})
        if (auto c = child(wujiang_panel, t))
            c->setVisible(!isComposition);
    refreshWujiangListView();
}

void DrawCardLayer::dismiss()
{
    // Indexed by rarity, with slot 0 unused. Only rarities 1 to 4 are tallied, which keeps the
    // index inside the array.
    int picked[5] = {};
    for (const auto& p : wujiangSelect)
        if (p.rare >= 1 && p.rare <= 4)
            ++picked[p.rare];
    if (wujiangSelect.empty())
        return prompt(ZUVOGetLanguage("ID8083"));
    auto root = ZUVORootLayer();
    if (!root)
        return;
    std::string text = ZUVOGetLanguage("ID3199") + "</br>";
    const char* names[] = {"", "ID3200", "ID3202", "ID3204", "ID3206"};
    const char* souls[] = {"", "ID3201", "ID3203", "ID3205", "ID3207"};
    // Each rarity picked adds one line with its count and ten times that count: three generals of
    // rarity 2 read as 3 and 30. Rarities without a pick are left out. These figures are only for
    // the dialog; what is credited comes from the reply.
    for (int r = 1; r <= 4; ++r) {
        if (picked[r] == 0)
            continue;
        text += std::to_string(picked[r]) + ZUVOGetLanguage(names[r]) + "   " + std::to_string(picked[r] * 10) +
                ZUVOGetLanguage(souls[r]) + (r < 4 ? "</br>" : "");
    }
    AlertParams params;
    params.titleImage = "分解统计";
    params.describe = text;
    params.useRichText = false;
    auto weak = weakSelf<DrawCardLayer>();
    params.rightButtonCallBack = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // The ids are collected on confirming, not when the dialog opens. Picks hold ids as text,
        // so each is turned into a number and dropped if it cannot be read; if none is left, the
        // player gets the same prompt as for an empty selection.
        json ids = json::array();
        for (const auto& p : self->wujiangSelect)
            if (auto n = tryServerWhole(json(p.id), Whole::Truncate))
                ids.push_back(*n);
        if (ids.empty())
            return prompt(ZUVOGetLanguage("ID8083"));
        // The reply works on its own copy of the ids, so the generals removed locally are the ones
        // named in the request, even if the ticks have changed or the layer has gone.
        ZUVOCall("resolvepartner", ids.dump()).promptFor(2).send([weak, ids](const ServerResponse& reply) {
            const Reply payload = reply[2];
            const json gained = payload[2].list().json();
            for (const auto& pair : gained)
                if (pair.is_array() && pair.size() >= 2)
                    ZUVOItemDeduct(pair[0], pair[1]);
            for (const auto& id : ids) {
                ZUVODeleteGeneralsInfo(id.get<int64_t>());
                ZUVOOneUnloadAllEquipment(id.get<int64_t>());
            }
            if (auto s = weak.lock()) {
                // Picks are cleared before the redraw, since they name generals that no longer
                // exist and the rows take their ticks from them.
                s->wujiangSelect.clear();
                s->refreshWujiangListView();
            }
            prompt(ZUVOGetLanguage("ID3162"));
        });
    };
    root->addAlterView(params, false);
}

// Runs from setLayer and again on "refreshDrawCardBodyLabel". Without the activity it only hides
// the panel and sends nothing.
void DrawCardLayer::getJifenInfo()
{
    auto panel = named(layout_, "PanelJifen");
    if (!isJifenActivityShow) {
        if (panel)
            panel->setVisible(false);
        return;
    }
    // The panel stays hidden until the reply has filled in the points, so an old or empty figure
    // is not shown while waiting.
    if (panel)
        panel->setVisible(false);
    ZUVOCall("getDrawPartnerInfo").promptFor(2).send(this, [this](const ServerResponse& reply) {
        // The same call also serves the ranking popup, which reads the list at entry 3 of the
        // payload; here only the "arg1" field of entry 2 is used.
        const double points = reply[2][2]["arg1"].asNumber();
        auto p = named(layout_, "PanelJifen");
        setText(named(p, "LabelJifen"), ZUVOFormatText(ZUVOGetLanguage("ID11045"), {points}));
        if (p)
            p->setVisible(true);
    });
}
