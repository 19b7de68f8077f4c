/*
 * Fills and pays the growth page of the task screen: a scrolling list of growth tasks and a panel
 * for the current main task. A list reload stores the server's states, chooses the rows for the
 * user's level, counts the claimable ones in rewardNumD and rebuilds the rows. On the first load
 * the main-task request follows, and its reply clears _isInit so that later reloads stop at the
 * list. Claims book their rewards whether or not the screen is still there, while replies touch
 * widgets only as long as isInitReady is set.
 */
#include "Layer/IndexLayer/EverydayTastTestUI.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Layer/IndexLayer/TaskRows.h"
#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOMainTaskReward.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/ActionInstant.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LoadingBar.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using nlohmann::json;
using namespace task_rows;

void EverydayTastTestUI::getUpDayInfoNet()
{
    ZUVOCall("getGrowTaskList").send(this, [this](const ServerResponse& reply) {
        // unInit() clears this flag and drops the widget pointers, so a reply that lands
        // afterwards must stop before it uses them.
        if (!isInitReady)
            return;
        json states = tasks::readGrowStates(reply[2]);
        User::getInstance().growUpTaskData = states;
        growShown_ = tasks::chooseGrowRows(states, User::getInstance().ulv);
        // The list's count is assigned, not added. updataMainUI() puts a waiting main task on top
        // of it, so on the first load the list has to come first.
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
    // At least as tall as the view, so that a short list still starts at the view's top edge; the
    // rows are measured down from this height.
    const float inner = std::max(viewHeight, static_cast<float>(kRowHeight * growShown_.size()));
    growList->setInnerContainerSize({growList->getContentSize().width, inner});
    growList->jumpToTop();
    for (size_t i = 0; i < growShown_.size(); ++i) {
        auto row = growTemplate_->clone();
        row->setName("Image_" + std::to_string(i + 1));
        row->setVisible(true);
        row->setAnchorPoint({0, 0.5f});
        // Centre of row i, with y pointing up: if kRowHeight were 100 and inner 500, rows 0 and 1
        // would sit at 450 and 350.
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
    // Growth rows share these widget names with the daily rows, whose liveness figures and
    // finished mark have no use here.
    ui::requireByName<ui::Widget>(row, "Image_HuoYueDu")->setVisible(false);
    ui::requireByName<ui::Widget>(row, "Label_AddHYZ1")->setVisible(false);
    ui::requireByName<ui::Widget>(row, "Image_WangCheng")->setVisible(false);
    ui::requireByName<ui::Text>(row, "Label_TaskDes")
        ->setString(replaceN(cfg.text("des").value_or(""), tasks::growProgressText(task.workid, task.process)));
    for (int slot = 1; slot <= 2; ++slot) {
        const int64_t item = cfg.number("item" + std::to_string(slot)).value_or(0);
        // Icons carry tags 111 and 112, their counts 113 and 114. An item number of 0 marks an
        // empty slot and hides both.
        auto icon = ui::requireByTag<ui::ImageView>(row, 110 + slot);
        auto count = ui::requireByTag<ui::Text>(row, 112 + slot);
        icon->setVisible(item != 0);
        count->setVisible(item != 0);
        if (item == 0)
            continue;
        icon->loadTexture(ZUVOGetItemIconStr(item));
        // Brings any picture to a width of 35: one 70 wide gets scale 0.5. A width of 0 is skipped
        // because it cannot be divided by.
        if (icon->getContentSize().width > 0)
            icon->setScale(35 / icon->getContentSize().width);
        icon->setTouchEnabled(true);
        const std::string id = std::to_string(item);
        icon->addTouchEventListener([id](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, id); });
        // Only the soul marks of an earlier fill go: the picture itself is a child too.
        icon->removeChildByName("soulFrame");
        icon->removeChildByName("soulMark");
        // Both ends of the range count. The frame's picture is numbered one below the quality, so
        // quality 3 loads table_quality2.png; quality 1, or an item without a cfg_item row, gets
        // the soul mark alone.
        if (item >= 90001 && item <= 90166) {
            const auto* itemRow = configures::designRow("cfg_item", item);
            const int quality = itemRow ? itemRow->number("quality").value_or(0) : 0;
            // The unscaled size is the right one here, as the icon's own scale applies to its
            // children too.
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
    // Copied out of the task because the handlers below run later, when a reload may have replaced
    // growShown_ and left the reference dangling.
    const int64_t growtype = task.growtype;
    zuvo_ui::onRelease(go, [growtype] {
        // The level is read at the touch, not when the row was filled. A result of 0 means there
        // is no page to open, so a prompt shows instead.
        const int fid = tasks::growGoFunction(growtype, User::getInstance().ulv);
        if (fid == 0)
            ZUVOPromptBox("充值未开放");
        else if (auto main = ZUVOMainScreen())
            main->gotoIndex(fid);
    }, {.feedback = false});
    // The two buttons exclude each other: the claim button exists only on a claimable row and
    // takes this button's exact place.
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
        auto weak = weakSelf<EverydayTastTestUI>();
        // The button belongs to the screen, so a strong pointer in its handler would make a cycle
        // and keep both alive.
        zuvo_ui::onRelease(claim, [weak, growtype] {
            if (auto s = weak.lock())
                s->getUpReward(growtype);
        }, {.feedback = false});
    }
}

// Claims by growth type, not by work id: type 7 goes out as [7]. The rewards are booked first;
// then an open screen fetches the whole list again, so the claimed row is replaced by what the
// server now reports.
void EverydayTastTestUI::getUpReward(int64_t growtype)
{
    auto weak = weakSelf<EverydayTastTestUI>();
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
        // Stored before the repaint, because updataMainUI() takes the task from the user's record
        // and not from a parameter.
        User::getInstance().maintask = tasks::mainTaskRecord(task);
        updataMainUI();
        _isInit = false;
    });
}

// Repaints the panel from the user's record and adds one to rewardNumD when a reward is waiting.
// The addition happens on every such call, so a caller that repaints must first take back the one
// counted before, as getMainReward() does. An unknown record leaves panel and count as they are.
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
    // A task without a table row is allowed: the text becomes empty and the zero defaults below
    // hide all three cells.
    const auto* row = configures::designRow("cfg_maintask", offered_);
    ui::requireByTag<ui::Text>(mainPanel, 103)->setString(row ? row->text("desc").value_or("") : "");
    mainGo->setVisible(!offeredClaim_);
    mainClaim->setVisible(offeredClaim_);
    auto cells = ui::requireByTag<ui::Widget>(mainPanel, 111);
    for (int k = 1; k <= 3; ++k) {
        // The cast yields null for a missing child as well as for one of another type, so both
        // raise the error.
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
        // For item 6 the number is an equipment id, not an amount: item 6 with num 1203 shows
        // equipment 1203 and hides the count, which would otherwise read as 1203 pieces.
        if (item == 6) {
            const auto* equip = configures::designRow("cfg_equip", num);
            json record = json::object();
            if (equip)
                record["star"] = equip->number("star").value_or(0);
            cell->loadTexture(ZUVOGetEquipmentBgStr(record));
            icon->loadTexture(ZUVOGetItemIconStr(6, num));
            // The cells are reused from task to task, so both branches set scale and visibility in
            // full; otherwise a cell would keep the look of the previous reward.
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
            // Both fixed icons end up 60 wide, for example scale 0.5 for a picture of 120.
            if (icon->getContentSize().width > 0)
                icon->setScale(60 / icon->getContentSize().width);
            icon->setTouchEnabled(false);
        }
    refreshGrowRedDot();
}

void EverydayTastTestUI::getMainReward()
{
    // Remembered at the time of sending, since offered_ may have moved on when the reply comes.
    const int64_t task = offered_;
    auto weak = weakSelf<EverydayTastTestUI>();
    // Without owner: the reward is booked even when the screen has closed.
    ZUVOCall("getMainTaskGift").send([weak, task](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const Reply rewards = payload[2].list();
        tasks::MainTask record = tasks::mainTaskOf(User::getInstance().maintask);
        // The mark only moves forward: a reply for task 12 changes nothing once lastRewarded is 12
        // or more.
        if (record.known && record.lastRewarded < task) {
            record.lastRewarded = task;
            User::getInstance().maintask = tasks::mainTaskRecord(record);
        }
        auto s = weak.lock();
        // Takes back the one updataMainUI() counted for this reward. If the next task is waiting
        // too, the repaint below adds it again: 3 becomes 2, then 3.
        if (s && s->isInitReady)
            --s->rewardNumD;
        ZUVOGetRewardMainData(payload.json());
        if (s && s->isInitReady)
            s->updataMainUI();
    });
}
