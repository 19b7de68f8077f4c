/*
 * Builds the two bars and one content layer for each registry entry that can create one, then
 * switches between them through setLayer, which keeps layerIndex, the bars and the layers' build
 * and show hooks in step. Startup has two stages: init makes the tree, the clock and the app
 * listeners, and onEnterTransitionDidFinish adds the chat panel, the first screen and the chat
 * connection. The clock tick and the return from the background both advance User::ts and test
 * that step for a period boundary. Dialogs go on this layer, but prompts, the loading overlay and
 * help pages go on the running scene, so closing everything sweeps both.
 */
#include "Layer/MainLayer/MainLayer.h"

#include <algorithm>
#include <ctime>

#include "Configures/DesignTables.h"
#include "Layer/Shared/AlertViewWithEdit.h"
#include "Layer/Shared/AlterView.h"
#include "Layer/Shared/HelpLayer.h"
#include "Layer/MainLayer/BottomLayer.h"
#include "Layer/Shared/LoadingLayer.h"
#include "Layer/Shared/PerpleActionLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/MainLayer/TopLayer.h"
#include "Layer/UtilLayer/PromptBoxLayer.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Scene/LoginScene.h"
#include "Scene/MainScene.h"
#include "Singleton/Services/CampService.h"
#include "Singleton/Services/ChatPanelService.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/Services/HeroService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOBackLayerControl.h"
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOServices.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;

namespace {

// Emptied when another id is shown.
bool onUnloadList(int id)
{
    // An id without a registry entry counts as not on the list, so its content is kept.
    const ScreenEntry* entry = ZUVOScreens().find(id);
    return entry && entry->unload;
}

Ptr<engine::Scene> runningScene() { return engine::Director::instance().runningScene(); }

int64_t deviceSeconds() { return ZUVOService<ClockService>().now(); }

} // namespace

// The cast gives null both when there is no root layer and when the root is of another type, so
// callers have to test the result.
Ptr<MainLayer> ZUVOMainLayer() { return std::dynamic_pointer_cast<MainLayer>(ZUVORootLayer()); }

void ZUVORegisterMainLayer()
{
    MainScene::setRootFactory([] { return MainLayer::create(); });
}

Ptr<MainLayer> MainLayer::create()
{
    // init hands out weak references to the layer, which need an owning shared_ptr first; that is
    // why this work is not done in a constructor.
    auto layer = std::make_shared<MainLayer>();
    layer->init();
    return layer;
}

// Covers a layer that is destroyed without having gone through onExit.
MainLayer::~MainLayer() { stopClock(); }

void MainLayer::init()
{
    const engine::Size win = engine::Director::instance().winSize();
    auto bg = engine::Sprite::create("bg_map_back.jpg");
    bg->setPosition(320, win.height / 2);
    addChild(bg, -1, std::string("MainBg"));
    initLayer();

    // The scheduler and the dispatcher store these callbacks. Holding the layer weakly keeps them
    // from extending its life, and each callback does nothing once the layer is gone.
    auto weak = weakSelf<MainLayer>();
    schedulerTime = engine::Director::instance().scheduler().scheduleGlobal(
        [weak](float) {
            if (auto self = weak.lock())
                self->tick();
        },
        1.f, false);
    clockRunning_ = true;

    auto& events = engine::Director::instance().eventDispatcher();
    events.addCustomListener(
        APP_BACKGROUND,
        [weak](engine::EventCustom&) {
            if (auto self = weak.lock())
                self->backgroundAt_ = deviceSeconds();
        },
        this);
    events.addCustomListener(
        APP_FRONTGROUND,
        [weak](engine::EventCustom&) {
            auto self = weak.lock();
            if (!self)
                return;
            // The absence is measured on the device clock and added to the server time as a
            // difference, so the two clocks need not agree. Left at device second 1000 and back at
            // 1090, a user.ts of 5000 becomes 5090.
            const int64_t away = deviceSeconds() - self->backgroundAt_;
            engine::Director::instance().eventDispatcher().dispatchCustomEvent(APP_DIFFTIME, away);
            User& user = User::getInstance();
            const int64_t now = ZUVOAddCounts(user.ts, away);
            // The check needs the old and the new time, so user.ts is overwritten after it; tick
            // keeps the same order.
            self->checkIsNetRequest(user.ts, now);
            user.ts = now;
        },
        this);
}

void MainLayer::initLayer()
{
    // Both bars must exist before the first setLayer, which uses them without a null test. Their
    // z-orders 5 and 7 put them above the content layers at 0.
    topLayer_ = TopLayer::create();
    addChild(topLayer_, 5, int64_t{kTopBarTag});
    bottomLayer_ = BottomLayer::create();
    addChild(bottomLayer_, 7, int64_t{kBottomBarTag});
    for (const auto& [id, entry] : ZUVOScreens().screens()) {
        // A registry entry without a create function gets no content layer, and contentLayer then
        // returns null for its id.
        if (!entry.create)
            continue;
        auto layer = entry.create();
        addChild(layer, 0, int64_t{id});
        layerTable.push_back(layer);
    }
    // -1 stands for no layer shown, so the first setLayer does not take its id for the current one
    // and runs the whole switch.
    layerIndex = -1;
}

TopBar* MainLayer::topLayer() const { return topLayer_.get(); }
BottomBar* MainLayer::bottomLayer() const { return bottomLayer_.get(); }
Ptr<engine::Node> MainLayer::getButtonLay() { return bottomLayer_; }

void MainLayer::onEnterTransitionDidFinish()
{
    RootLayer::onEnterTransitionDidFinish();
    // The tag test keeps a repeated enter from adding a second panel. The service may also return
    // none, and then the main layer runs without one.
    if (!getChildByTag(kChatTag))
        if (auto chat = ZUVOService<ChatPanelService>().createPanel()) {
            chat->setPosition(640, 0);
            addChild(chat, 8, int64_t{kChatTag});
        }
    startSequence();
}

void MainLayer::startSequence()
{
    User::getInstance().isEnterGame = true;
    setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    // The battle panel builds while hidden and starts its fight loop.
    if (auto fight = contentLayer(ZUVO_MAINLAYER::FIGHT_LAYER); fight && !fight->isInit())
        fight->setLayer();
    ZUVOService<HeroService>().getRoleInforamtion();
    auto& chat = ChatControlUtil::instance();
    // The flag is raised before the connection is opened; onExit takes both back, again flag
    // first.
    chat.isConnect = true;
    chat.connectChatServe();
    ZUVOCheckState();
    auto weak = weakSelf<MainLayer>();
    engine::Director::instance().eventDispatcher().addCustomListener(
        ZUVOEvent::LoginOutSuccessed,
        [weak](engine::EventCustom&) {
            // The weak reference serves as a test that this layer still lives; without it the
            // event neither logs out nor replaces the scene.
            if (!weak.lock())
                return;
            Logout();
            engine::Director::instance().replaceScene(LoginScene::create());
        },
        this);
    recoverGuide();
}

void MainLayer::showWorldBossLayer()
{
    // The eye fire on the world-boss buttons follows the hour again.
    for (int id : {ZUVO_MAINLAYER::INDEX_LAYER, ZUVO_MAINLAYER::FIGHT_LAYER})
        if (auto layer = contentLayer(id))
            layer->showFireEyes();
    setLayer(ZUVO_MAINLAYER::WorldBoss_LAYER);
}

void MainLayer::recoverGuide()
{
    // An open main guide goes on where the resume table says; without one
    // the notice page comes up.
    if (!ZUVOService<GuideService>().recoverGuide())
        showNoticeLayerWithTag(1);
}

void MainLayer::stopClock()
{
    // Both onExit and the destructor come here. The flag makes the second call do nothing, so the
    // timer id is not unscheduled twice.
    if (!clockRunning_)
        return;
    clockRunning_ = false;
    engine::Director::instance().scheduler().unscheduleGlobal(schedulerTime);
}

void MainLayer::onExit()
{
    // init is where the clock is started, and entering again does not restart it, so a layer that
    // has exited no longer ticks.
    stopClock();
    auto& chat = ChatControlUtil::instance();
    chat.isConnect = false;
    chat.closeChat();
    RootLayer::onExit();
}

void MainLayer::tick()
{
    User& user = User::getInstance();
    const int64_t now = ZUVOAddCounts(user.ts, 1);
    checkIsNetRequest(user.ts, now);
    user.ts = now;
    chatClock_.tick();
    // The home page gets its second whether or not it is visible or built, so an onSecond override
    // must cope with missing widgets.
    if (auto home = contentLayer(ZUVO_MAINLAYER::INDEX_LAYER))
        home->onSecond();
}

// Finds the latest boundary at or before `after` and asks whether `before` lies ahead of it. A
// step from 11:59:59 to 12:00:00 gives the boundary 12:00:00 and true; the next second starts on
// the boundary and gives false. A long absence from 05:00 to 19:00 passes three boundaries but is
// reported as a single true.
bool MainLayer::crossesPeriodBoundary(int64_t before, int64_t after)
{
    const std::tm local = ZUVOLocalTime(after);
    const int64_t sinceMidnight = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const int64_t midnight = ZUVOSubCounts(after, sinceMidnight);
    int64_t boundary = 0;
    // Before 06:00 the latest boundary is 18:00 of the day before, six hours back from midnight.
    // Midnight itself is not a boundary.
    if (local.tm_hour < 6)
        boundary = ZUVOSubCounts(midnight, 6 * 3600);
    else if (local.tm_hour < 12)
        boundary = ZUVOAddCounts(midnight, 6 * 3600);
    else if (local.tm_hour < 18)
        boundary = ZUVOAddCounts(midnight, 12 * 3600);
    else
        boundary = ZUVOAddCounts(midnight, 18 * 3600);
    // Strictly less: a `before` that falls exactly on the boundary was already counted by the step
    // that reached it.
    return before < boundary;
}

bool MainLayer::checkIsNetRequest(int64_t before, int64_t after)
{
    if (!crossesPeriodBoundary(before, after))
        return false;
    // The hook runs even while the battle panel is hidden, and the result is true even if there is
    // no such panel.
    if (auto fight = contentLayer(ZUVO_MAINLAYER::FIGHT_LAYER))
        fight->hechengNetRequest();
    return true;
}

// ---- content layers ----

Ptr<ContentLayer> MainLayer::contentLayer(int id) const
{
    // Searches layerTable and not the children, because a popup on this layer can carry the same
    // tag number as a content layer.
    for (const auto& layer : layerTable)
        if (layer->getTag() == id)
            return layer;
    return nullptr;
}

bool MainLayer::isContentLayer(const engine::Node& node) const
{
    // The id test comes first, so the 64-bit tag is narrowed to int only when it is a content id.
    // Comparing the node itself then tells the layer from a popup: a popup tagged 13 finds another
    // node, or none, under 13 and gives false.
    const int64_t tag = node.getTag();
    return ZUVO_MAINLAYER::isId(tag) && contentLayer(static_cast<int>(tag)).get() == &node;
}

Ptr<engine::Node> MainLayer::getLayer(int id) { return contentLayer(id); }

// Asking for the layer already shown skips the whole switch, onShow included, and reaches only the
// guide check at the end. An id without a content layer still becomes layerIndex and leaves all
// the content layers hidden.
void MainLayer::setLayer(int id)
{
    if (id != layerIndex) {
        // The chat panel shows over the home and battle layers only.
        if (auto chat = getChildByTag(kChatTag))
            chat->setVisible(id == ZUVO_MAINLAYER::INDEX_LAYER || id == ZUVO_MAINLAYER::FIGHT_LAYER);
        // Takes the new and the old id, so this and the battle-layer test below must run before
        // layerIndex is overwritten.
        ZUVOBackLayerControl::getInstance().setEnterIndex(id, layerIndex);
        if (layerIndex == ZUVO_MAINLAYER::FIGHT_LAYER)
            ZUVOPlunderChooseLayerChangeLayer();
        // Set before the bars and the layer hooks run, so that whatever they call already reads
        // the new index, and a nested setLayer with the same id does not start the switch again.
        layerIndex = id;
        bottomLayer_->setButtonStatus(id);
        topLayer_->setPannelVisible(id);
        for (const auto& layer : layerTable) {
            const int tag = static_cast<int>(layer->getTag());
            if (tag == id) {
                layer->setVisible(true);
                ZUVOBUttonBack(this, id);
                // The build has to come before onShow, which may rely on the widgets. A layer
                // emptied by unInit reports false here and is built anew.
                if (!layer->isInit())
                    layer->setLayer();
                layer->onShow();
                bottomLayer_->showNewTitle();
            } else {
                // isInit stands first on purpose of its side effect: layers may refresh themselves
                // in it, and with the operands swapped those outside the unload list would no
                // longer be asked.
                if (layer->isInit() && onUnloadList(tag))
                    layer->unInit();
                layer->setVisible(false);
            }
        }
        // The report of the robberies suffered while away, once a run.
        if (id == ZUVO_MAINLAYER::FIGHT_LAYER)
            ZUVOService<CampService>().battleScreenShown();
    }
    // Runs even when the id did not change. Guide data meant for another screen is dropped here,
    // so code that opens a screen for this guide has to set tastGuideType to that id before it
    // calls setLayer.
    if (ZUVOTastGuideData.isTastGuide && ZUVOTastGuideData.tastGuideType != layerIndex) {
        ZUVOTastGuideData.isTastGuide = false;
        ZUVOTastGuideData.tastGuideType = 0;
    }
}

// Changes the tab bar alone; layerIndex and the visible content stay as they are. Without an id it
// passes 6, one past the last tab id 5. The id of the layer already shown does nothing.
void MainLayer::setShouYeButtonNomble(std::optional<int> id)
{
    if (!id)
        bottomLayer_->setButtonStatus(6);
    else if (*id != layerIndex)
        bottomLayer_->setButtonStatus(*id);
}

// ---- unlocks and jumps ----

bool MainLayer::isOpenfunction(int fid, bool silent)
{
    const auto& table = configures::designTable("cfg_function");
    // Counts the rows keyed 1, 2, 3 and so on up to the first gap, once per layer: keys 1, 2, 3
    // and 5 give 3, and row 5 is not looked at. New rows must therefore continue the sequence.
    if (!max_function) {
        int n = 0;
        while (table.row(int64_t{n + 1}))
            ++n;
        max_function = n;
    }
    // The row key is not the function id, hence the search on "fid". The first matching row
    // decides, and a function without a row counts as open.
    for (int i = 1; i <= *max_function; ++i) {
        const auto* row = table.row(int64_t{i});
        if (!row || row->number("fid") != fid)
            continue;
        // A missing count reads as 0 and a missing type falls to the default case, which leaves
        // the function open.
        const int count = row->number("active_count").value_or(0);
        bool locked = false;
        User& user = User::getInstance();
        switch (row->number("type").value_or(0)) {
        case 1: locked = user.ulv < count; break;
        // The step is compared one ahead: with a count of 5 the function is locked at step 3 (4 <
        // 5) and open at step 4 (5 < 5 is false).
        case 2: locked = ZUVOService<GuideService>().guideStep() + 1 < count; break;
        case 3:
            // Once isStart is set, the item count is no longer checked and the function stays
            // open. Until the answer sets it, each successful check sends the report, silent ones
            // too.
            if (user.isStart == 0) {
                locked = ZUVOItemCount(row->number("active_id").value_or(0)) < count;
                if (!locked) {
                    // Report the battle start as seen; the answer does not wait.
                    ZUVOCall("viewGuide", "[\"battle\"]").on(ZUVORequest::Channel::Guid).quiet().send([](const ServerResponse&) {
                        User::getInstance().isStart = 1;
                    });
                }
            }
            break;
        case 4: locked = user.SumAtk < count; break;
        default: break;
        }
        if (locked) {
            // silent holds back the tip alone; the result is the same.
            if (!silent)
                addPromptBox(row->text("tips").value_or(""));
            return false;
        }
        return true;
    }
    return true;
}

void MainLayer::gotoIndex(const std::string& fid, const nlohmann::json& argument)
{
    int id = 0;
    try {
        // std::stoi throws on text without a leading number and on values too large for int; both
        // are ignored. Trailing text is accepted, so "12a" jumps to 12.
        id = std::stoi(fid);
    } catch (const std::exception&) {
        return;
    }
    gotoIndex(id, argument);
}

void MainLayer::gotoIndex(int id, const nlohmann::json& argument)
{
    // Not silent: a locked target shows its tip and nothing opens.
    if (!isOpenfunction(id))
        return;
    // Ids no family registers yet belong to popups still to come.
    if (const JumpAction* jump = ZUVOScreens().findJump(id)) {
        // Runs a copy, so the action does not depend on its registry entry staying in place while
        // it opens screens.
        const JumpAction go = *jump;
        go(*this, argument);
    }
}

// ---- prompts and overlays ----

void MainLayer::removePromptBox()
{
    // Every kind of prompt uses this one tag, so a new prompt of any kind replaces the one on
    // show.
    if (auto scene = runningScene())
        scene->removeChildByTag(kPromptTag);
}

void MainLayer::addPromptBox(const std::vector<std::string>& lines, float seconds, std::optional<float> delay)
{
    // A prompt ends any wait: the overlay goes whatever the count.
    loadingCount_ = 1;
    // The count of 1 set above lets this single call reach 0 and take the overlay away; with three
    // requests out, a plain call would only go from 3 to 2.
    removeLoading();
    removePromptBox();
    // Holds copies of its arguments and looks up the scene when it runs, since a delayed prompt
    // appears after this call has returned and perhaps in another scene.
    auto show = [lines, seconds] {
        auto scene = runningScene();
        if (!scene)
            return;
        auto prompt = lines.size() == 1 ? PromptBoxLayer::create(lines[0], seconds) : PromptBoxLayer::create(lines, seconds);
        scene->addChild(prompt, kPromptZOrder, kPromptTag);
    };
    if (!delay || *delay <= 0) {
        show();
        return;
    }
    // Each delayed prompt keeps its own timer; a later one does not cancel it.
    scheduleOnce([show](float) { show(); }, *delay, "MainLayer.prompt." + std::to_string(++delayedPrompts_));
}

void MainLayer::addOthePromptBox(const std::vector<std::string>& lines, float seconds)
{
    removePromptBox();
    if (auto scene = runningScene())
        scene->addChild(PromptBoxLayer::createOther(lines, seconds), kOtherPromptZOrder, kPromptTag);
}

void MainLayer::addPromptAtk(const std::vector<std::string>& lines, double oldPower, double change)
{
    removePromptBox();
    if (auto scene = runningScene())
        scene->addChild(PromptBoxLayer::createOther(lines, 3, oldPower, change), kOtherPromptZOrder, kPromptTag);
}

void MainLayer::addLoading()
{
    // Counted: with several requests out, the overlay stays until the last
    // one is answered (a second show used to take it away).
    ++loadingCount_;
    auto scene = runningScene();
    // Tests for the overlay itself and not the count, so a second request adds no second overlay,
    // while a request made after a scene change still gets one on the new scene.
    if (scene && !scene->getChildByTag(kLoadingTag))
        scene->addChild(LoadingLayer::create(), kLoadingZOrder, kLoadingTag);
}

void MainLayer::removeLoading()
{
    // Prompts and closeAllPopWindow reset the count while requests may still be out, so surplus
    // calls arrive here. If the count fell to -1, two new requests would bring it only to 1, and
    // the first answer would remove the overlay too early.
    loadingCount_ = std::max(0, loadingCount_ - 1);
    if (loadingCount_ > 0)
        return;
    if (auto scene = runningScene())
        scene->removeChildByTag(kLoadingTag);
}

// ---- dialogs ----

void MainLayer::addAlterView(const AlertParams& params, bool withImage) { addAlterView(params, std::optional<bool>(withImage)); }

void MainLayer::addAlterView(const AlertParams& params, std::optional<bool> withImage)
{
    addChild(AlterView::choose(params, withImage), kDialogZOrder);
}

// The view is returned without being added to this layer; the caller has to place it.
Ptr<engine::Node> MainLayer::createAlterView(const AlertParams& params) { return AlterView::create(params, false); }

void MainLayer::showHelpLayer(const std::string& title, const nlohmann::json& lines, int zOffset, bool withRank)
{
    auto scene = runningScene();
    if (!scene)
        return;
    auto page = HelpLayer::create(title, lines, withRank);
    // Centres a page laid out 640 wide: a window width of 640 gives 0, one of 768 gives 64.
    page->setPositionX(engine::Director::instance().winSize().width / 2 - 320);
    scene->addChild(page, kHelpZOrder + zOffset);
}

void MainLayer::addAlertViewEdit(const AlertEditParams& params) { addChild(AlertViewWithEdit::create(params), kDialogZOrder); }

// ---- popups ----

void MainLayer::Cardface(std::optional<int64_t> partnerid, const nlohmann::json& preview, int tab, bool finger)
{
    // A missing partner is passed as JSON null and not as 0, so the opener can tell it from a real
    // id.
    const nlohmann::json id = partnerid ? nlohmann::json(*partnerid) : nlohmann::json();
    ZUVOOpenPopup("Cardface", {.kind = tab, .id = id, .data = preview, .finger = finger}, this);
}

void MainLayer::showLayerWithTag(int which, Ptr<engine::Node> cell, const nlohmann::json& second,
                                 const nlohmann::json& third)
{
    ZUVOOpenPopup("showLayerWithTag", {.kind = which, .id = second, .data = third, .cell = std::move(cell)}, this);
}

void MainLayer::removeLayerWithTag(int slot) { ZUVORemoveKeptPopup(slot); }

void MainLayer::changeSkillAlertView(int kind, bool pvp, std::optional<int> position)
{
    // A missing position becomes JSON null, which keeps "the whole list" apart from position 0.
    ZUVOOpenPopup("changeSkillAlertView",
                  {.kind = kind, .id = pvp, .data = position ? nlohmann::json(*position) : nlohmann::json()}, this);
}

void MainLayer::showEquipGuide(int etype, int job)
{
    ZUVOOpenPopup("showEquipGuide", {.kind = etype, .id = job}, this);
}

void MainLayer::showLueDuoListLayer() { ZUVOOpenPopup("showLueDuoListLayer", {}, this); }
void MainLayer::showBackpackLayerWithTag(int which) { ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = which}, this); }
void MainLayer::showMoreLayerWithTag(int which) { ZUVOOpenPopup("showMoreLayerWithTag", {.kind = which}, this); }
void MainLayer::showNoticeLayerWithTag(int kind) { ZUVOOpenPopup("showNoticeLayerWithTag", {.kind = kind}, this); }
void MainLayer::showLevelUp(int oldLevel, int newLevel)
{
    // The two levels travel as a JSON array, old level first, for example [12, 13].
    ZUVOOpenPopup("showLevelUp", {.data = {oldLevel, newLevel}}, this);
}
void MainLayer::showChapterReward() { ZUVOOpenPopup("showChapterReward", {}, this); }
void MainLayer::exchangeCodeLayer() { ZUVOOpenPopup("exchangeCodeLayer", {}, this); }
void MainLayer::showWorldBossGiftLayer() { ZUVOOpenPopup("showWorldBossGiftLayer", {}, this); }

void MainLayer::createSwallowLayer()
{
    if (_swallowLayer)
        return;
    auto layer = engine::Layer::create();
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The listener has to claim the touch by returning true; only a claimed touch is swallowed and
    // kept from the listeners below.
    listener->onTouchBegan = [](engine::Touch&, engine::Event&) { return true; };
    engine::Director::instance().eventDispatcher().addTouchListener(listener, layer.get());
    addChild(layer, kSwallowZOrder);
    _swallowLayer = layer;
}

void MainLayer::removeSwallowLayer()
{
    if (!_swallowLayer)
        return;
    _swallowLayer->removeFromParent();
    // createSwallowLayer tests this pointer, so it must be cleared or no new layer could be made.
    _swallowLayer = nullptr;
}

void MainLayer::closeAllPopWindow()
{
    if (auto chat = getChildByTag(kChatTag); chat && chat->isVisible())
        ZUVOService<ChatPanelService>().closePanel(*chat);
    // The children are collected first and removed afterwards, because removing them inside the
    // loop would change the list being walked.
    std::vector<Ptr<engine::Node>> doomed;
    for (const auto& child : children()) {
        const int64_t tag = child->getTag();
        // The content layers by themselves: a popup may carry a tag in their
        // ids' range (the equipment choose list's 13).
        const bool keep = isContentLayer(*child) || tag == kTopBarTag || tag == kBottomBarTag || tag == kChatTag ||
                          child->getName() == "MainBg" || child->getName() == "BackButton";
        if (!keep)
            doomed.push_back(child);
    }
    for (const auto& child : doomed)
        removeChild(child);
    // The sweep above takes the swallow layer as well. Dropping the detached node lets
    // createSwallowLayer make a new one.
    if (_swallowLayer && !_swallowLayer->parent())
        _swallowLayer = nullptr;
    if (auto scene = runningScene()) {
        doomed.clear();
        for (const auto& child : scene->children()) {
            const std::string& name = child->getName();
            if (child->getTag() != kTag && name != "GuideLayer" && name != "TouchLayer" && name != "IPAD_BORDER")
                doomed.push_back(child);
        }
        for (const auto& child : doomed)
            scene->removeChild(child);
    }
    // The overlay went with the scene's children, so the count restarts at 0; late answers are
    // absorbed by the lower limit in removeLoading.
    loadingCount_ = 0;
}

void MainLayer::addPerpleAction()
{
    if (perpleAction)
        return;
    perpleAction = PerpleActionLayer::create();
    addChild(perpleAction, 30);
}
