/*
 * Builds the two-page task screen and runs its daily half: the task list, the liveness total and
 * the chests that this total opens. setLayer() loads the layouts, binds the widgets and asks for
 * the daily list; the reply goes through takeDaily(), which repaints list and chests, and on the
 * first load the growth list is fetched next. The reply to a chest claim takes the same path.
 * unInit() lets go of the widgets, and isInitReady tells late replies to leave them alone.
 */
#include "Layer/IndexLayer/EverydayTastTestUI.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Layer/IndexLayer/TaskRedDots.h"
#include "Layer/IndexLayer/TaskRows.h"
#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/ActionInstant.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using nlohmann::json;
using namespace task_rows;

namespace {

// Marks the level label's blink, so that fillDailyRow() can stop it without touching other
// actions.
constexpr int kBlinkTag = 31;
constexpr int kGlowName = 0;

// An item without a cfg_item row gives an empty name, so the reward line is still written, with
// its count.
std::string itemName(int64_t id)
{
    const auto* row = configures::designRow("cfg_item", id);
    return row ? row->text("name").value_or("") : "";
}

// A locked button shows the same grey picture in every state and takes no touch; an open one has
// separate normal and pressed pictures.
void styleGoButton(const engine::Ptr<ui::Button>& button, bool locked)
{
    const char* normal = locked ? "btn_diamond_an.png" : "btn_diamond_01.png";
    const char* other = locked ? "btn_diamond_an.png" : "btn_diamond_02.png";
    button->loadTextureNormal(normal);
    button->loadTexturePressed(other);
    button->loadTextureDisabled(other);
    button->setEnabled(!locked);
    button->setBright(!locked);
}

} // namespace

engine::Ptr<EverydayTastTestUI> EverydayTastTestUI::create() { return std::make_shared<EverydayTastTestUI>(); }

void EverydayTastTestUI::setLayer()
{
    // Both flags are set before a request goes out: replies are dropped while isInitReady is
    // false, and _isInit lets the first daily reply lead on to the growth and main-task requests.
    isInitReady = true;
    _isInit = true;
    ContentLayer::setLayer();
    // unInit() leaves these three as they were, so they are reset here for a layer that is set up
    // again.
    rewardNumD = 0;
    offered_ = 0;
    offeredClaim_ = false;

    tabBar = ui::loadLayout("TastTestUI_1.json");
    addChild(tabBar, kTabBarZ);
    auto growTab = ui::requireByTag<ui::Button>(tabBar, kGrowTabTag);
    if (auto count = ui::findByTag(growTab, kCountLabelTag))
        count->setVisible(false);
    auto dot = ui::ImageView::create();
    dot->loadTexture("icon_new_2.png");
    dot->setVisible(false);
    growTab->addChild(dot, 5);
    growDot = dot;

    dailyPage = ui::loadLayout("EverydayTastTestUI.json");
    addChild(dailyPage);
    growPage = ui::loadLayout("UpTastTestUI.json");
    growPage->setVisible(false);
    addChild(growPage);

    dailyList = ui::requireByName<ui::ScrollView>(dailyPage, "ScrollView");
    dailyTemplate_ = ui::requireByName<ui::Widget>(dailyPage, "Image_1");
    // Taken out of the page but kept by the member: it serves only as the pattern that
    // updateScrollView() clones.
    dailyTemplate_->removeFromParent();
    growList = ui::requireByName<ui::ScrollView>(growPage, "ScrollView_0");
    growTemplate_ = ui::requireByName<ui::Widget>(growPage, "Image_0");
    growTemplate_->setVisible(false);

    mainPanel = ui::requireByTag<ui::Widget>(growPage, kMainPanelTag);
    mainGo = ui::requireByTag<ui::Button>(mainPanel, 108);
    addCaption(mainGo, "ID8067");
    // The layout supplies only the go button. The claim button is made here on the same spot and
    // stays hidden until updataMainUI() finds a reward waiting and swaps the two.
    mainClaim = ui::Button::create();
    mainClaim->setName("Button_LingQu");
    mainClaim->loadTextureNormal("btn_diamond_01.png");
    mainClaim->loadTexturePressed("btn_diamond_02.png");
    mainClaim->loadTextureDisabled("btn_diamond_02.png");
    mainClaim->setPosition(mainGo->getPosition());
    mainClaim->setVisible(false);
    mainGo->parent()->addChild(mainClaim);
    addCaption(mainClaim, "ID2077");
    // Before the panel is filled, the two fixed icons explain coins and experience.
    const std::pair<int, const char*> fixed[] = {{106, "1"}, {107, "5"}};
    for (const auto& [tag, item] : fixed)
        if (auto icon = ui::findByTag<ui::Widget>(mainPanel, tag)) {
            icon->setTouchEnabled(true);
            std::string id = item;
            icon->addTouchEventListener([id](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, id); });
        }

    // Has to run before a daily reply is handled, because updateImage_Top1() and setlayMove()
    // index the chests and reward icons gathered here.
    initButtonTouchEvery();
    const auto lives = tasks::chestThresholds();
    for (int k = 1; k <= tasks::kChestCount; ++k)
        if (auto image = ui::findByName<ui::ImageView>(dailyPage, "Image_xu_" + std::to_string(k)))
            image->loadTexture(pictureOf("num_%d.png", lives[k - 1]));
    getEveryDayInfoNet();
    initTopButton();
}

void EverydayTastTestUI::unInit()
{
    // Cleared first, so that a reply or repaint from here on turns back before it meets a null
    // widget.
    isInitReady = false;
    ContentLayer::unInit();
    dailyPage = growPage = tabBar = nullptr;
    dailyList = growList = nullptr;
    dailyRows.clear();
    growRows.clear();
    chests.clear();
    rewardIcons_.clear();
    chooseFrame = growDot = mainPanel = nullptr;
    mainGo = mainClaim = nullptr;
    dailyTemplate_ = growTemplate_ = nullptr;
    // Comes last, since textures count as unused only after the widgets that held them have been
    // released above.
    ZUVORemoveUnuseTextureAndSpriteFrame();
}

void EverydayTastTestUI::initTopButton()
{
    auto dailyTab = ui::requireByTag<ui::Button>(tabBar, kDailyTabTag);
    auto growTab = ui::requireByTag<ui::Button>(tabBar, kGrowTabTag);
    // The handlers sit in buttons that this screen holds, so they keep only a weak pointer; a
    // strong one would stop the screen from ever being freed.
    auto weak = weakSelf<EverydayTastTestUI>();
    for (const auto& [tab, daily] : {std::pair{dailyTab, true}, std::pair{growTab, false}})
        zuvo_ui::onRelease(tab, [weak, daily = daily] {
            if (auto s = weak.lock())
                s->showPage(daily);
        }, {.feedback = false});
    // Gives both tabs their pictures and makes the daily page the one shown first.
    showPage(true);

    zuvo_ui::onRelease(mainGo, [weak] {
        auto s = weak.lock();
        if (!s)
            return;
        // The task is looked up at each touch, so the button follows the record after a claim
        // without being bound again. A task without a table row leads nowhere.
        const auto* row = configures::designRow("cfg_maintask", tasks::mainTaskOf(User::getInstance().maintask).cur);
        if (auto main = ZUVOMainScreen(); main && row)
            main->gotoIndex(row->number("fid").value_or(0));
    }, {.feedback = false});
    zuvo_ui::onRelease(mainClaim, [weak] {
        auto s = weak.lock();
        if (!s)
            return;
        s->getMainReward();
        // The home button's task finger goes at once, whatever the reply.
        if (auto* bottom = ZUVOBottomLayer())
            bottom->removeHomeFinger();
    }, {.feedback = false});
}

// Shows one page and hides the other, with the tab pictures to match. It only switches visibility:
// no request is sent, and both pages keep their contents.
void EverydayTastTestUI::showPage(bool daily)
{
    auto dailyTab = ui::requireByTag<ui::Button>(tabBar, kDailyTabTag);
    auto growTab = ui::requireByTag<ui::Button>(tabBar, kGrowTabTag);
    auto style = [](const engine::Ptr<ui::Button>& tab, bool chosen, const char* caption) {
        const char* picture = chosen ? "btn_items__01.png" : "btn_items__02.png";
        tab->loadTextureNormal(picture);
        tab->loadTexturePressed(picture);
        if (auto image = ui::findByTag<ui::ImageView>(tab, 1)) {
            image->loadTexture(caption);
            image->setPosition(tab->getContentSize().width / 2, tab->getContentSize().height / 2);
        }
    };
    style(dailyTab, daily, daily ? "text_meirirenwu_01.png" : "text_meirirenwu_02.png");
    style(growTab, !daily, daily ? "text_chengzhangrenwu_02.png" : "text_chengzhangrenwu_01.png");
    dailyPage->setVisible(daily);
    growPage->setVisible(!daily);
    // Placed after the tab pictures are loaded, so it goes by the tab's present size: on a tab of
    // 160 by 60 the dot sits at 140, 50.
    growDot->setPosition(growTab->getContentSize().width - 20, growTab->getContentSize().height - 10);
}

// Called from the growth page whenever rewardNumD may have changed; the guard covers calls before
// the dot exists and after unInit().
void EverydayTastTestUI::refreshGrowRedDot()
{
    if (!isInitReady || !growDot)
        return;
    // A completed recommended task lights the dot even when no growth or main-task reward is
    // counted.
    growDot->setVisible(rewardNumD > 0 || ZUVOGetIsHaveCompletedRecommendedTask());
    if (auto count = ui::findByTag<ui::Text>(tabBar, kCountLabelTag))
        count->setString("+" + std::to_string(rewardNumD));
}

// Daily page ---------------------------------------------------------------

void EverydayTastTestUI::getEveryDayInfoNet()
{
    ZUVOCall("getTaskList").send(this, [this](const ServerResponse& reply) {
        if (!isInitReady)
            return;
        // The whole reply replaces the last one, so tasks, progress and the server's time always
        // belong together.
        takeDaily(tasks::readDailyReply(reply[2]));
        if (_isInit)
            getUpDayInfoNet();
    });
}

// The list goes first because it works out curHuoYueDuTotal, which the progress bar and the chests
// then use. Swapped, the chests would be judged by the previous total.
void EverydayTastTestUI::takeDaily(tasks::DailyReply reply)
{
    reply_ = std::move(reply);
    updateScrollView();
    updateImage_Top1();
}

void EverydayTastTestUI::updateScrollView()
{
    // The total is added up from the tasks and their progress; the reply's own liveness field is
    // used only for the chest states.
    curHuoYueDuTotal = tasks::addUpLiveness(reply_.tasks, reply_.progress, reply_.now);
    // Sorted before the rows are made, since the index decides both the task and its place in the
    // list.
    tasks::orderDailyTasks(reply_.tasks, User::getInstance().ulv);

    dailyList->removeAllChildren();
    dailyRows.clear();
    const float viewHeight = dailyList->getContentSize().height;
    const float inner = std::max(viewHeight, static_cast<float>(kRowHeight * reply_.tasks.size()));
    dailyList->setInnerContainerSize({dailyList->getContentSize().width, inner});
    dailyList->jumpToTop();
    for (size_t i = 0; i < reply_.tasks.size(); ++i) {
        auto row = dailyTemplate_->clone();
        row->setVisible(true);
        // The clone keeps the template's x; y is the middle of row i, counted down from the
        // container's top.
        row->setPosition(dailyTemplate_->getPositionX(), inner - kRowHeight * static_cast<float>(i) - kRowHeight / 2.f);
        dailyList->addChild(row);
        fillDailyRow(row, reply_.tasks[i], i + 1);
        dailyRows.push_back(row);
    }
}

void EverydayTastTestUI::fillDailyRow(const engine::Ptr<ui::Widget>& row, const tasks::DailyTask& task, size_t index)
{
    tintRow(row, index);
    ui::requireByName<ui::ImageView>(row, "Image_TastIcon")->loadTexture(pictureOf("icon_task_%02d.jpg", task.taskId));
    ui::requireByName<ui::Text>(row, "Label_taskName1")->setString(task.title);
    placeAfterTitle(row);
    auto huo = ui::requireByName<ui::Widget>(row, "Image_HuoYueDu");
    auto khq = ui::requireByName<ui::Widget>(row, "Label_AddKHQ");
    // Sets the icon's left edge against the label's right edge, whatever their anchors. A label at
    // 200, 60 wide with anchor 0.5, ends at 230; an icon 40 wide with anchor 0.5 then goes to 250
    // and starts at 230.
    huo->setPositionX(khq->getPositionX() + khq->getContentSize().width * (1 - khq->getAnchorPoint().x) +
                      huo->getContentSize().width * huo->getAnchorPoint().x);
    auto add = ui::requireByName<ui::Text>(row, "Label_AddHYZ1");
    // The text is set before the position, because the label's width depends on it.
    add->setString("+" + std::to_string(task.liveness));
    add->setPositionX(huo->getPositionX() + huo->getContentSize().width / 2 +
                      add->getContentSize().width * add->getAnchorPoint().x);
    ui::requireByName<ui::Text>(row, "Label_TaskDes")
        ->setString(replaceN(task.detail, std::to_string(tasks::countToday(task, reply_.progress, reply_.now))));

    const int64_t needLevel = tasks::taskNeedLevel(task.taskId);
    // The needed level itself is enough: a task that needs 30 is locked at 29 and open at 30.
    const bool locked = needLevel > User::getInstance().ulv;
    auto lv = ui::requireByName<ui::Text>(row, "Label_lv");
    auto go = ui::requireByName<ui::Button>(row, "Button_QianWang");
    lv->stopActionByTag(kBlinkTag);
    if (locked) {
        lv->setVisible(true);
        lv->setOpacity(255);
        lv->setString(std::to_string(needLevel) + ZUVOGetLanguage("ID3293"));
        lv->setColor({255, 0, 0});
        // Half a second out and half a second in, repeated for as long as the row exists.
        auto blink = engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)}));
        blink->setTag(kBlinkTag);
        lv->runAction(blink);
    } else {
        lv->setVisible(false);
    }
    styleGoButton(go, locked);
    addCaption(go, "ID8067");
    const auto* cfg = configures::designRow("cfg_task", task.taskId);
    const int fid = cfg ? cfg->number("fid").value_or(0) : 0;
    go->setTag(fid);
    // Captures the number and not the task, which lives in reply_ and is replaced by the next
    // reply.
    zuvo_ui::onRelease(go, [fid] {
        auto main = ZUVOMainScreen();
        if (!main)
            return;
        if (fid == 17) {
            // The share task's activity page.
            ZUVOService<ActivityService>().showGiftLayer(43);
        } else {
            main->gotoIndex(fid);
        }
    }, {.sound = ZUVO_Sound::faceclose});
    // A finished task swaps its go button for the finished mark, so one of the two is always
    // showing.
    go->setVisible(!task.isok);
    ui::requireByName<ui::Widget>(row, "Image_WangCheng")->setVisible(task.isok);
}

void EverydayTastTestUI::updateImage_Top1()
{
    ZUVO_HUOYUEDU = wholeNumber<int>(static_cast<double>(curHuoYueDuTotal), Whole::Floor);
    ui::requireByName<ui::Text>(dailyPage, "Label_getHuoYueDu")->setString(std::to_string(curHuoYueDuTotal));
    ui::requireByName<ui::Text>(dailyPage, "Label_maxHuoYueDu")->setString("/" + std::to_string(tasks::kMaxLiveness));
    ui::requireByName<ui::LoadingBar>(dailyPage, "ProgressBar_Di")->setPercent(tasks::livenessBarPercent(curHuoYueDuTotal));
    // A chest has two facts here: reached, when the total is high enough, and claimed. Together
    // they give grey, glowing with a badge, or opened with the mark.
    chestState_ = tasks::chestStates(curHuoYueDuTotal, reply_.liveness, reply_.now);
    for (int k = 0; k < tasks::kChestCount; ++k) {
        const auto& state = chestState_[k];
        auto chest = chests[k];
        auto mark = ui::requireByName<ui::Widget>(chest, "Image");
        // The glow turns behind the chest, beside it rather than on it, so
        // that the chest's touch stays its own size.
        const std::string glowName = "glow" + std::to_string(k + 1);
        auto* holder = chest->parent();
        // This method runs again with every daily reply, so the old glow and badge are removed
        // first; otherwise each repaint would add another pair, and a claimed chest would go on
        // glowing.
        if (holder)
            holder->removeChildByName(glowName);
        chest->removeChildByName("new");
        if (state.reached) {
            const std::string picture = pictureOf("icon_baoxiang_0%d.png", k + 1);
            chest->loadTextureNormal(picture);
            chest->loadTexturePressed(picture);
            // More than decoration: the chest's touch handler reads this mark's visibility to know
            // that the chest has been claimed.
            mark->setVisible(state.claimed);
            if (!state.claimed && holder) {
                auto glow = engine::Sprite::create("effect_lv10_box_guang.png");
                glow->setScale(0.7f);
                glow->setPosition(chest->getPositionX() + 5, chest->getPositionY());
                // Half a turn each second, without end. The glow goes with the holder or at the
                // next repaint.
                glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 180)));
                holder->addChild(glow, chest->getLocalZOrder() - 1, glowName);
                auto badge = engine::Sprite::create("icon_new_2.png");
                badge->setPosition(75, 65);
                chest->addChild(badge, 2, std::string("new"));
            }
        } else {
            const std::string picture = pictureOf("icon_baoxianghui_0%d.png", k + 1);
            chest->loadTextureNormal(picture);
            chest->loadTexturePressed(picture);
            mark->setVisible(false);
        }
    }
    // Each repaint also moves the selection, so the reward icons follow the chest picked from the
    // new states.
    setlayMove(tasks::selectedChest(chestState_));
}

// Gathers the chests and reward icons in index order and binds the touches. Both lists are emptied
// first, because setup may run more than once and the positions must match the chest and slot
// numbers.
void EverydayTastTestUI::initButtonTouchEvery()
{
    chests.clear();
    rewardIcons_.clear();
    chooseFrame = ui::requireByName<ui::Widget>(dailyPage, "Image_choose");
    for (int k = 1; k <= 5; ++k)
        rewardIcons_.push_back(ui::requireByName<ui::ImageView>(dailyPage, "icon_" + std::to_string(k)));
    auto weak = weakSelf<EverydayTastTestUI>();
    for (int k = 0; k < tasks::kChestCount; ++k) {
        auto chest = ui::requireByName<ui::Button>(dailyPage, "Button_" + std::to_string(k + 1));
        // Captures the index instead of the chest, since a button whose handler held the button
        // itself would never be freed.
        zuvo_ui::onRelease(chest, [weak, k] {
            auto s = weak.lock();
            if (!s)
                return;
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (ui::requireByName<ui::Widget>(s->chests[k], "Image")->isVisible())
                return;
            s->setlayMove(k);
            const auto lives = tasks::chestThresholds();
            // A touch selects any unclaimed chest but claims only a reached one: with a total of
            // 45, a chest at 60 just shows its rewards.
            if (s->curHuoYueDuTotal >= lives[k])
                s->getHuoYueLiBao(k);
        }, {.feedback = false});
        chests.push_back(chest);
    }
}

// Frames a chest and shows what it pays. The index counts from 0 and the table from 1, so chest 2
// reads row 3 of cfg_taskreward.
void EverydayTastTestUI::setlayMove(int chest)
{
    selected = chest;
    chooseFrame->setPositionX(chests[chest]->getPositionX());
    // All are hidden first, because the new chest may fill fewer slots than the last; without a
    // table row none is shown.
    for (auto& icon : rewardIcons_)
        icon->setVisible(false);
    const auto* row = configures::designRow("cfg_taskreward", chest + 1);
    if (!row)
        return;
    for (int slot = 1; slot <= 5; ++slot) {
        const int64_t item = row->number("item" + std::to_string(slot)).value_or(0);
        if (item == 0)
            continue;
        auto icon = rewardIcons_[slot - 1];
        icon->setVisible(true);
        icon->loadTexture(ZUVOGetItemIconStr(item));
        ui::requireByName<ui::Text>(icon, "icon_num")->setString(std::to_string(row->number("num" + std::to_string(slot)).value_or(0)));
        icon->setTouchEnabled(true);
        const std::string id = std::to_string(item);
        icon->addTouchEventListener([id](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, id); });
    }
}

void EverydayTastTestUI::getHuoYueLiBao(int chest)
{
    // The request names the chest by its threshold, not its index: a threshold of 60 is sent as
    // [60].
    const int64_t live = tasks::chestThresholds()[chest];
    auto weak = weakSelf<EverydayTastTestUI>();
    // Without owner: the chest is paid even when the screen has closed.
    ZUVOCall("getTaskGift", json::array({live}).dump()).send([weak, chest](const ServerResponse& reply) {
        tasks::DailyReply daily = tasks::readDailyReply(reply[2]);
        // The reply names no amounts: the chest pays its row of cfg_taskreward.
        const auto* row = configures::designRow("cfg_taskreward", chest + 1);
        std::vector<std::string> lines;
        // The row is tested in the loop condition, so a missing one books nothing and leaves the
        // lines empty.
        for (int slot = 1; row && slot <= 5; ++slot) {
            const int64_t item = row->number("item" + std::to_string(slot)).value_or(0);
            if (item == 0)
                break;
            const int64_t count = row->number("num" + std::to_string(slot)).value_or(0);
            ZUVOItemDeduct(item, count);
            lines.push_back(ZUVOGetLanguage("ID3046") + itemName(item) + "*" + std::to_string(count));
        }
        // Shown on the root layer and not on this screen, so the player sees the rewards even
        // after closing it.
        if (auto root = ZUVORootLayer())
            root->addPromptBox(lines);
        // The claim's reply is itself a full daily reply, so the page is repainted from it without
        // a second request.
        if (auto s = weak.lock(); s && s->isInitReady)
            s->takeDaily(std::move(daily));
    });
}

// Growth page --------------------------------------------------------------
