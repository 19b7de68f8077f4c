#include "Layer/IndexLayer/EverydayTastTestUI.h"

#include <algorithm>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Layer/IndexLayer/TaskRedDots.h"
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
#include "Singleton/ZUVOMainTaskReward.h"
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

namespace {

constexpr int kBlinkTag = 31;
constexpr int kGlowName = 0;
constexpr engine::Color3B kOddTint{139, 101, 63}, kEvenTint{198, 121, 12};

// A picture name of one number.
std::string pictureOf(const char* format, int64_t n)
{
    char name[64];
    std::snprintf(name, sizeof name, format, static_cast<int>(n));
    return name;
}

std::string itemName(int64_t id)
{
    const auto* row = configures::designRow("cfg_item", id);
    return row ? row->text("name").value_or("") : "";
}

std::string replaceN(std::string text, const std::string& with)
{
    for (size_t at = text.find('N'); at != std::string::npos; at = text.find('N', at + with.size()))
        text.replace(at, 1, with);
    return text;
}

void tintRow(const engine::Ptr<ui::Widget>& row, size_t index)
{
    auto bg = std::dynamic_pointer_cast<ui::ImageView>(row);
    if (bg) {
        const engine::Size size = bg->getContentSize();
        bg->loadTexture(index % 2 == 1 ? "table_text_bg_01.png" : "table_text_bg_02.png");
        bg->setContentSize(size);
    }
    for (const char* name : {"Image_yun1", "Image_yun2"})
        if (auto cloud = ui::findByName(row, name))
            cloud->setColor(index % 2 == 1 ? kOddTint : kEvenTint);
}

// "Label_AddKHQ" 5 units right of the title's end.
void placeAfterTitle(const engine::Ptr<ui::Widget>& row)
{
    auto title = ui::requireByName<ui::Text>(row, "Label_taskName1");
    auto khq = ui::requireByName<ui::Widget>(row, "Label_AddKHQ");
    const float end = title->getPositionX() + title->getContentSize().width * (1 - title->getAnchorPoint().x);
    khq->setPositionX(end + 5 + khq->getContentSize().width * khq->getAnchorPoint().x);
}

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

void addCaption(const engine::Ptr<ui::Button>& button, const std::string& id)
{
    if (!button->getChildByName("font1"))
        ZUVOButtonAddText(ZUVOGetLanguage(id), button.get());
}

} // namespace

engine::Ptr<EverydayTastTestUI> EverydayTastTestUI::create() { return std::make_shared<EverydayTastTestUI>(); }

engine::Ptr<EverydayTastTestUI> EverydayTastTestUI::self()
{
    return std::static_pointer_cast<EverydayTastTestUI>(shared_from_this());
}

void EverydayTastTestUI::setLayer()
{
    isInitReady = true;
    _isInit = true;
    ContentLayer::setLayer();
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
    dailyTemplate_->removeFromParent();
    growList = ui::requireByName<ui::ScrollView>(growPage, "ScrollView_0");
    growTemplate_ = ui::requireByName<ui::Widget>(growPage, "Image_0");
    growTemplate_->setVisible(false);

    mainPanel = ui::requireByTag<ui::Widget>(growPage, kMainPanelTag);
    mainGo = ui::requireByTag<ui::Button>(mainPanel, 108);
    addCaption(mainGo, "ID8067");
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
    ZUVORemoveUnuseTextureAndSpriteFrame();
}

void EverydayTastTestUI::initTopButton()
{
    auto dailyTab = ui::requireByTag<ui::Button>(tabBar, kDailyTabTag);
    auto growTab = ui::requireByTag<ui::Button>(tabBar, kGrowTabTag);
    std::weak_ptr<EverydayTastTestUI> weak = self();
    for (const auto& [tab, daily] : {std::pair{dailyTab, true}, std::pair{growTab, false}})
        zuvo_ui::onRelease(tab, [weak, daily = daily] {
            if (auto s = weak.lock())
                s->showPage(daily);
        }, {.feedback = false});
    showPage(true);

    zuvo_ui::onRelease(mainGo, [weak] {
        auto s = weak.lock();
        if (!s)
            return;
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
    growDot->setPosition(growTab->getContentSize().width - 20, growTab->getContentSize().height - 10);
}

void EverydayTastTestUI::refreshGrowRedDot()
{
    if (!isInitReady || !growDot)
        return;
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
        takeDaily(tasks::readDailyReply(reply[2]));
        if (_isInit)
            getUpDayInfoNet();
    });
}

void EverydayTastTestUI::takeDaily(tasks::DailyReply reply)
{
    reply_ = std::move(reply);
    updateScrollView();
    updateImage_Top1();
}

void EverydayTastTestUI::updateScrollView()
{
    curHuoYueDuTotal = tasks::addUpLiveness(reply_.tasks, reply_.progress, reply_.now);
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
    huo->setPositionX(khq->getPositionX() + khq->getContentSize().width * (1 - khq->getAnchorPoint().x) +
                      huo->getContentSize().width * huo->getAnchorPoint().x);
    auto add = ui::requireByName<ui::Text>(row, "Label_AddHYZ1");
    add->setString("+" + std::to_string(task.liveness));
    add->setPositionX(huo->getPositionX() + huo->getContentSize().width / 2 +
                      add->getContentSize().width * add->getAnchorPoint().x);
    ui::requireByName<ui::Text>(row, "Label_TaskDes")
        ->setString(replaceN(task.detail, std::to_string(tasks::countToday(task, reply_.progress, reply_.now))));

    const int64_t needLevel = tasks::taskNeedLevel(task.taskId);
    const bool locked = needLevel > User::getInstance().ulv;
    auto lv = ui::requireByName<ui::Text>(row, "Label_lv");
    auto go = ui::requireByName<ui::Button>(row, "Button_QianWang");
    lv->stopActionByTag(kBlinkTag);
    if (locked) {
        lv->setVisible(true);
        lv->setOpacity(255);
        lv->setString(std::to_string(needLevel) + ZUVOGetLanguage("ID3293"));
        lv->setColor({255, 0, 0});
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
    go->setVisible(!task.isok);
    ui::requireByName<ui::Widget>(row, "Image_WangCheng")->setVisible(task.isok);
}

void EverydayTastTestUI::updateImage_Top1()
{
    ZUVO_HUOYUEDU = wholeNumber<int>(static_cast<double>(curHuoYueDuTotal), Whole::Floor);
    ui::requireByName<ui::Text>(dailyPage, "Label_getHuoYueDu")->setString(std::to_string(curHuoYueDuTotal));
    ui::requireByName<ui::Text>(dailyPage, "Label_maxHuoYueDu")->setString("/" + std::to_string(tasks::kMaxLiveness));
    ui::requireByName<ui::LoadingBar>(dailyPage, "ProgressBar_Di")->setPercent(tasks::livenessBarPercent(curHuoYueDuTotal));
    chestState_ = tasks::chestStates(curHuoYueDuTotal, reply_.liveness, reply_.now);
    for (int k = 0; k < tasks::kChestCount; ++k) {
        const auto& state = chestState_[k];
        auto chest = chests[k];
        auto mark = ui::requireByName<ui::Widget>(chest, "Image");
        chest->removeChildByName("glow");
        chest->removeChildByName("new");
        if (state.reached) {
            const std::string picture = pictureOf("icon_baoxiang_0%d.png", k + 1);
            chest->loadTextureNormal(picture);
            chest->loadTexturePressed(picture);
            mark->setVisible(state.claimed);
            if (!state.claimed) {
                auto glow = engine::Sprite::create("effect_lv10_box_guang.png");
                glow->setScale(0.7f);
                glow->setPosition(chest->getContentSize().width / 2 + 5, chest->getContentSize().height / 2);
                glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 180)));
                chest->addChild(glow, -1, std::string("glow"));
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
    setlayMove(tasks::selectedChest(chestState_));
}

void EverydayTastTestUI::initButtonTouchEvery()
{
    chests.clear();
    rewardIcons_.clear();
    chooseFrame = ui::requireByName<ui::Widget>(dailyPage, "Image_choose");
    for (int k = 1; k <= 5; ++k)
        rewardIcons_.push_back(ui::requireByName<ui::ImageView>(dailyPage, "icon_" + std::to_string(k)));
    std::weak_ptr<EverydayTastTestUI> weak = self();
    for (int k = 0; k < tasks::kChestCount; ++k) {
        auto chest = ui::requireByName<ui::Button>(dailyPage, "Button_" + std::to_string(k + 1));
        zuvo_ui::onRelease(chest, [weak, k] {
            auto s = weak.lock();
            if (!s)
                return;
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (ui::requireByName<ui::Widget>(s->chests[k], "Image")->isVisible())
                return;
            s->setlayMove(k);
            const auto lives = tasks::chestThresholds();
            if (s->curHuoYueDuTotal >= lives[k])
                s->getHuoYueLiBao(k);
        }, {.feedback = false});
        chests.push_back(chest);
    }
}

void EverydayTastTestUI::setlayMove(int chest)
{
    selected = chest;
    chooseFrame->setPositionX(chests[chest]->getPositionX());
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
    const int64_t live = tasks::chestThresholds()[chest];
    std::weak_ptr<EverydayTastTestUI> weak = self();
    // Without owner: the chest is paid even when the screen has closed.
    ZUVOCall("getTaskGift", json::array({live}).dump()).send([weak, chest](const ServerResponse& reply) {
        tasks::DailyReply daily = tasks::readDailyReply(reply[2]);
        // The reply names no amounts: the chest pays its row of cfg_taskreward.
        const auto* row = configures::designRow("cfg_taskreward", chest + 1);
        std::vector<std::string> lines;
        for (int slot = 1; row && slot <= 5; ++slot) {
            const int64_t item = row->number("item" + std::to_string(slot)).value_or(0);
            if (item == 0)
                break;
            const int64_t count = row->number("num" + std::to_string(slot)).value_or(0);
            ZUVOItemDeduct(item, count);
            lines.push_back(ZUVOGetLanguage("ID3046") + itemName(item) + "*" + std::to_string(count));
        }
        if (auto root = ZUVORootLayer())
            root->addPromptBox(lines);
        if (auto s = weak.lock(); s && s->isInitReady)
            s->takeDaily(std::move(daily));
    });
}

// Growth page --------------------------------------------------------------

void EverydayTastTestUI::getUpDayInfoNet()
{
    ZUVOCall("getGrowTaskList").send(this, [this](const ServerResponse& reply) {
        if (!isInitReady)
            return;
        json states = tasks::readGrowStates(reply[2]);
        User::getInstance().growUpTaskData = states;
        growShown_ = tasks::chooseGrowRows(states, User::getInstance().ulv);
        rewardNumD = static_cast<int>(std::count_if(growShown_.begin(), growShown_.end(),
                                                    [](const tasks::GrowRow& r) { return r.claimable; }));
        updateScrollViewUp();
        if (_isInit)
            getMainInfo();
    });
}

void EverydayTastTestUI::updateScrollViewUp()
{
    refreshGrowRedDot();
    growList->removeAllChildren();
    growRows.clear();
    const float viewHeight = growList->getContentSize().height;
    const float inner = std::max(viewHeight, static_cast<float>(kRowHeight * growShown_.size()));
    growList->setInnerContainerSize({growList->getContentSize().width, inner});
    growList->jumpToTop();
    for (size_t i = 0; i < growShown_.size(); ++i) {
        auto row = growTemplate_->clone();
        row->setName("Image_" + std::to_string(i + 1));
        row->setVisible(true);
        row->setAnchorPoint({0, 0.5f});
        row->setPosition(5, inner - kRowHeight * static_cast<float>(i) - kRowHeight / 2.f);
        growList->addChild(row);
        fillGrowRow(row, growShown_[i], i + 1);
        growRows.push_back(row);
    }
}

void EverydayTastTestUI::fillGrowRow(const engine::Ptr<ui::Widget>& row, const tasks::GrowRow& task, size_t index)
{
    const auto& cfg = configures::needDesignRow("cfg_growwork", task.workid);
    tintRow(row, index);
    ui::requireByName<ui::ImageView>(row, "Image_TastIcon")->loadTexture(tasks::growIcon(task.growtype));
    ui::requireByName<ui::Text>(row, "Label_taskName1")->setString(cfg.text("title").value_or(""));
    placeAfterTitle(row);
    ui::requireByName<ui::Widget>(row, "Image_HuoYueDu")->setVisible(false);
    ui::requireByName<ui::Widget>(row, "Label_AddHYZ1")->setVisible(false);
    ui::requireByName<ui::Widget>(row, "Image_WangCheng")->setVisible(false);
    ui::requireByName<ui::Text>(row, "Label_TaskDes")
        ->setString(replaceN(cfg.text("des").value_or(""), tasks::growProgressText(task.workid, task.process)));
    for (int slot = 1; slot <= 2; ++slot) {
        const int64_t item = cfg.number("item" + std::to_string(slot)).value_or(0);
        auto icon = ui::requireByTag<ui::ImageView>(row, 110 + slot);
        auto count = ui::requireByTag<ui::Text>(row, 112 + slot);
        icon->setVisible(item != 0);
        count->setVisible(item != 0);
        if (item == 0)
            continue;
        icon->loadTexture(ZUVOGetItemIconStr(item));
        if (icon->getContentSize().width > 0)
            icon->setScale(35 / icon->getContentSize().width);
        icon->setTouchEnabled(true);
        const std::string id = std::to_string(item);
        icon->addTouchEventListener([id](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, id); });
        // Only the soul marks of an earlier fill go: the picture itself is a child too.
        icon->removeChildByName("soulFrame");
        icon->removeChildByName("soulMark");
        if (item >= 90001 && item <= 90166) {
            const auto* itemRow = configures::designRow("cfg_item", item);
            const int quality = itemRow ? itemRow->number("quality").value_or(0) : 0;
            const engine::Size size = icon->getContentSize();
            if (quality >= 2 && quality <= 5) {
                auto frame = engine::Sprite::create(pictureOf("table_quality%d.png", quality - 1));
                frame->setPosition(size.width / 2, size.height / 2);
                frame->setName("soulFrame");
                icon->addChild(frame);
            }
            auto soul = engine::Sprite::create("text_hun_1.png");
            soul->setAnchorPoint({0, 1});
            soul->setPosition(0, size.height);
            soul->setName("soulMark");
            icon->addChild(soul);
        }
        count->setString("x" + std::to_string(cfg.number("num" + std::to_string(slot)).value_or(0)));
    }
    auto go = ui::requireByName<ui::Button>(row, "Button_QianWang");
    addCaption(go, "ID8067");
    go->setTag(task.growtype);
    const int64_t growtype = task.growtype;
    zuvo_ui::onRelease(go, [growtype] {
        const int fid = tasks::growGoFunction(growtype, User::getInstance().ulv);
        if (fid == 0)
            ZUVOPromptBox("充值未开放");
        else if (auto main = ZUVOMainScreen())
            main->gotoIndex(fid);
    }, {.feedback = false});
    go->setVisible(!task.claimable);
    if (task.claimable) {
        auto claim = ui::Button::create();
        claim->setName("Button_LingQu");
        claim->loadTextureNormal("btn_diamond_01.png");
        claim->loadTexturePressed("btn_diamond_02.png");
        claim->loadTextureDisabled("btn_diamond_02.png");
        claim->setPosition(go->getPosition());
        claim->setTag(growtype);
        go->parent()->addChild(claim);
        addCaption(claim, "ID2077");
        std::weak_ptr<EverydayTastTestUI> weak = self();
        zuvo_ui::onRelease(claim, [weak, growtype] {
            if (auto s = weak.lock())
                s->getUpReward(growtype);
        }, {.feedback = false});
    }
}

void EverydayTastTestUI::getUpReward(int64_t growtype)
{
    std::weak_ptr<EverydayTastTestUI> weak = self();
    // Without owner: the reward is booked even when the screen has closed.
    ZUVOCall("getGrowTaskGift", json::array({growtype}).dump()).send([weak](const ServerResponse& reply) {
        const Reply rewards = reply[2][2].list();
        ZUVOGetRewardData(rewards.json());
        if (auto s = weak.lock(); s && s->isInitReady)
            s->getUpDayInfoNet();
    });
}

// Main-task panel ------------------------------------------------------------

void EverydayTastTestUI::getMainInfo()
{
    ZUVOCall("getMainTaskGiftInfo").send(this, [this](const ServerResponse& reply) {
        if (!isInitReady)
            return;
        const tasks::MainTask task = tasks::readMainTaskText(reply[2][2].asText());
        User::getInstance().maintask = tasks::mainTaskRecord(task);
        updataMainUI();
        _isInit = false;
    });
}

void EverydayTastTestUI::updataMainUI()
{
    const tasks::MainTask task = tasks::mainTaskOf(User::getInstance().maintask);
    if (!task.known)
        return;
    // A waiting reward is offered without writing it into the record: the
    // record stays the server's until a claim is paid.
    offeredClaim_ = task.waiting();
    offered_ = task.offered();
    if (offeredClaim_)
        ++rewardNumD;
    const auto* row = configures::designRow("cfg_maintask", offered_);
    ui::requireByTag<ui::Text>(mainPanel, 103)->setString(row ? row->text("desc").value_or("") : "");
    mainGo->setVisible(!offeredClaim_);
    mainClaim->setVisible(offeredClaim_);
    auto cells = ui::requireByTag<ui::Widget>(mainPanel, 111);
    for (int k = 1; k <= 3; ++k) {
        auto cell = std::dynamic_pointer_cast<ui::ImageView>(cells->getChildByTag(k));
        if (!cell)
            throw engine::GameError("the main panel has no reward cell " + std::to_string(k));
        const int64_t item = row ? row->number("item" + std::to_string(k)).value_or(0) : 0;
        const int64_t num = row ? row->number("num" + std::to_string(k)).value_or(0) : 0;
        cell->setVisible(item != 0);
        if (item == 0)
            continue;
        auto icon = std::dynamic_pointer_cast<ui::ImageView>(cell->getChildByTag(1));
        auto second = cell->getChildByTag(2);
        auto count = std::dynamic_pointer_cast<ui::Text>(cell->getChildByTag(3));
        if (!icon || !count)
            throw engine::GameError("a reward cell of the main panel lacks its icon or count");
        cell->setTouchEnabled(true);
        if (item == 6) {
            const auto* equip = configures::designRow("cfg_equip", num);
            json record = json::object();
            if (equip)
                record["star"] = equip->number("star").value_or(0);
            cell->loadTexture(ZUVOGetEquipmentBgStr(record));
            icon->loadTexture(ZUVOGetItemIconStr(6, num));
            icon->setScale(1);
            if (second)
                second->setVisible(false);
            count->setVisible(false);
            const std::string id = std::to_string(num);
            cell->addTouchEventListener([id](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, id); });
        } else {
            cell->loadTexture(ZUVOGetItemBgStr(item));
            icon->loadTexture(ZUVOGetItemIconStr(item));
            icon->setScale(ZUVOGetItemIconScale(item));
            count->setString(std::to_string(num));
            if (second)
                second->setVisible(true);
            count->setVisible(true);
            const std::string id = std::to_string(item), picture = ZUVOGetItemIconStr(item);
            cell->addTouchEventListener(
                [id, picture](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, id, picture); });
        }
    }
    for (int tag : {106, 107})
        if (auto icon = ui::findByTag<ui::Widget>(mainPanel, tag)) {
            if (icon->getContentSize().width > 0)
                icon->setScale(60 / icon->getContentSize().width);
            icon->setTouchEnabled(false);
        }
    refreshGrowRedDot();
}

void EverydayTastTestUI::getMainReward()
{
    const int64_t task = offered_;
    std::weak_ptr<EverydayTastTestUI> weak = self();
    // Without owner: the reward is booked even when the screen has closed.
    ZUVOCall("getMainTaskGift").send([weak, task](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const Reply rewards = payload[2].list();
        tasks::MainTask record = tasks::mainTaskOf(User::getInstance().maintask);
        if (record.known && record.lastRewarded < task) {
            record.lastRewarded = task;
            User::getInstance().maintask = tasks::mainTaskRecord(record);
        }
        auto s = weak.lock();
        if (s && s->isInitReady)
            --s->rewardNumD;
        ZUVOGetRewardMainData(payload.json());
        if (s && s->isInitReady)
            s->updataMainUI();
    });
}
