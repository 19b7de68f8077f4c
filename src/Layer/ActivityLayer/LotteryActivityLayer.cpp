/*
 * Provides the wheel routines in namespace lottery and the older page that spins with them. The
 * page first asks for the recharge sum, and its reply sets the number of spins and wires the
 * button. A spin then runs from request to reply to animation, and the prizes are booked when the
 * wheel stops or when the page leaves mid-turn. isRuning blocks a second spin during the request
 * and the turn, while turning_ marks prizes that are read but not yet booked.
 */
#include "Layer/ActivityLayer/LotteryActivityLayer.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "Configures/DesignTables.h"
#include "Layer/Shared/ActivityRecords.h"
#include "Layer/MainScreen.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVORewards.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Guard.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace lottery {

std::vector<Prize> readPrizes(const Reply& list)
{
    list.list();
    std::vector<Prize> prizes;
    for (size_t i = 1; i <= list.size(); ++i) {
        const Reply entry = list[static_cast<int>(i)].list();
        const auto item = tryServerWhole(entry[1].json(), Whole::Floor);
        // The list is cut here and not filtered: prizes after an entry without a numeric id are
        // dropped too, and those before it are kept.
        if (!item)
            break;
        prizes.push_back({*item, entry[2].asInt()});
    }
    return prizes;
}

int stopSector(const std::optional<int64_t>& item)
{
    // An empty item fails the loop condition at once and falls through to sector 1. If rows 4 and
    // 7 show the same item, the wheel stops on 4.
    for (int i = 1; item && i <= 8; ++i) {
        const auto* row = configures::designRow("cfg_wheel", i);
        if (row && row->number("itemid") == *item)
            return i;
    }
    return 1;
}

std::optional<int64_t> prizeItem(const Reply& list, bool last)
{
    if (!list.isArray() || list.size() == 0)
        return std::nullopt;
    // Reply lists count from 1, so the last prize is at size() itself.
    const Reply entry = list[last ? static_cast<int>(list.size()) : 1];
    return entry.isArray() && entry.has(1) ? tryServerWhole(entry[1].json(), Whole::Floor) : std::nullopt;
}

int drawOffset(int64_t seedSeconds)
{
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seedSeconds));
    // Both bounds are inclusive. Leaving out 0 and 45 keeps the pointer off the lines between the
    // 45-degree sectors.
    return std::uniform_int_distribution<int>(1, 44)(rng);
}

float turnDegrees(float current, int sector, int offset)
{
    // fmod keeps the sign of its argument, so a negative rotation is moved into 0 to 360 first.
    float c = std::fmod(current, 360.0f);
    if (c < 0)
        c += 360.0f;
    const int t = offset + 45 * (sector - 1);
    // 3960 is eleven full turns, and 360 - c brings the wheel back to zero before t is added. From
    // 90 degrees to sector 3 with offset 10, t is 100 and the turn 3960 + 270 + 100 = 4330; the
    // wheel ends at 4420, which is 100 past twelve turns.
    return 3960.0f + (360.0f - c + static_cast<float>(t));
}

void fillSectors(const Ptr<ui::Widget>& wheel, bool older)
{
    for (int i = 1; i <= 8; ++i) {
        auto sector = std::dynamic_pointer_cast<ui::ImageView>(wheel->getChildByTag(i));
        const auto* row = configures::designRow("cfg_wheel", i);
        if (!sector || !row)
            continue;
        const int64_t item = row->number("itemid").value_or(0);
        const std::string frame = ZUVOGetItemBgStr(item), picture = ZUVOGetItemIconStr(item);
        auto num = std::dynamic_pointer_cast<ui::Text>(older ? sector->getChildByTag(1) : sector->getChildByName("num"));
        auto image = std::dynamic_pointer_cast<ui::ImageView>(older ? sector->getChildByTag(2) : sector->getChildByName("Image"));
        if (num)
            num->setString("x" + std::to_string(row->number("amount").value_or(0)));
        // Ids 90001 to 99999 count as fragments. Both bounds are excluded.
        const bool fragment = item > 90000 && item < 100000;
        if (older && fragment) {
            if (image)
                image->setVisible(false);
            ZUVOCreateProp(sector.get(), item, row->number("amount").value_or(0));
            sector->setScale(0.5f);
        } else if (fragment) {
            // For a fragment the layers swap: the picture goes on the sector itself and the frame
            // on its child image, slightly reduced. Other items have the frame on the sector and
            // the picture on the child.
            sector->loadTexture(picture);
            if (image) {
                image->loadTexture(frame);
                image->setScale(0.9f);
            }
            sector->setScale(0.5f);
        } else {
            sector->loadTexture(frame);
            if (image) {
                image->loadTexture(picture);
                image->setScale(1.0f);
            }
            sector->setScale(0.6f);
        }
        sector->setTouchEnabled(true);
        const std::string id = std::to_string(item);
        // The listener outlives this loop, so it keeps its own copies of the id and the picture
        // name.
        sector->addTouchEventListener([id, picture](ui::Widget* sender, ui::TouchEventType) {
            ExplainBoxButton(sender, id, picture);
        });
    }
}

void turn(const Ptr<engine::Node>& wheel, int sector, std::function<void()> done)
{
    const int offset = drawOffset(ZUVOService<ClockService>().now());
    // RotateBy is relative, so the angle has to be worked out from the rotation the wheel has
    // right now.
    const float degrees = turnDegrees(wheel->getRotation(), sector, offset);
    // done is the last step of the sequence. Stopping the wheel's actions therefore drops it, and
    // both pages rely on that in onExit.
    wheel->runAction(engine::Sequence::create(
        {engine::EaseSineInOut::create(engine::RotateBy::create(kTurnSeconds, degrees)), engine::CallFunc::create(std::move(done))}));
}

void applyPrizes(const std::vector<Prize>& prizes, bool older)
{
    TopBar* top = ZUVOTopLayer();
    json ids = json::array(), counts = json::array();
    for (const Prize& p : prizes) {
        if (p.item == 0)
            continue;
        // Items 1, 2 and 5 go through the top bar and the rest through the item store. The bar's
        // setters take the change, not the new total.
        if (p.item == 1) {
            if (top)
                top->setUserCoin(p.count);
        } else if (p.item == 2) {
            if (top)
                top->setDiamondNum(p.count);
        } else if (p.item == 5) {
            if (top)
                top->setUserLvProgress(p.count);
        } else if (p.item == 6 && !older) {
            // The count is the piece's design id; its record comes with the
            // next equipment list.
            ids.push_back(p.count);
            counts.push_back(1);
            ZUVORefreshEquipment();
            continue;
        } else {
            // A positive count adds to the player's items here.
            ZUVOItemDeduct(p.item, p.count);
            if (p.item >= 18001 && p.item <= 18004)
                ZUVORefreshItem();
            else if (p.item >= 90001)
                ZUVORefreshFragment();
        }
        ids.push_back(p.item);
        counts.push_back(p.count);
    }
    // The prizes share one flight, and a list holding nothing but item 0 starts none.
    if (!ids.empty())
        ZUVOFlyProp(0, ids, counts);
}

} // namespace lottery

// The older page ---------------------------------------------------------------

Ptr<LotteryActivityLayer> LotteryActivityLayer::create()
{
    auto page = std::make_shared<LotteryActivityLayer>();
    page->build();
    return page;
}

void LotteryActivityLayer::build()
{
    root_ = ui::loadLayout("LotteryActivityUI.json");
    addChild(root_);
    const json* def = ZUVOActivityDefinition(29);
    // Without the activity's definition the page stays a bare layout: no request is sent and the
    // button is never wired.
    if (!def)
        return;
    const json window = json::array({ZUVORecordText(*def, "startts"), ZUVORecordText(*def, "endts")});
    ZUVOCall("getRecharge", window.dump()).send(this, [this](const ServerResponse& reply) { onRecharge(reply[2]); });
}

void LotteryActivityLayer::onRecharge(const Reply& payload)
{
    const double sum = payload[2].asNumber();
    // Looked up again, because the reply comes later and the definitions may have been replaced
    // since the request.
    const json* def = ZUVOActivityDefinition(29);
    if (!def)
        return;
    const int64_t made = ZUVOActivityArg(ZUVOActivityProgress(29), "arg2");
    // One spin per full 10 of the sum, less those already made: a sum of 57 with 3 made leaves 5 -
    // 3 = 2. The clamp keeps the value in a range that int64_t can hold before the cast.
    lotteryNum = ZUVOSubCounts(static_cast<int64_t>(std::floor(std::clamp(sum, 0.0, 1e15) / 10)), made);
    ZUVOLotteryTime = static_cast<int>(std::clamp<int64_t>(lotteryNum, INT32_MIN, INT32_MAX));
    time = ZUVOSubCounts(ZUVORecordWhole(*def, "endts", Whole::Floor), ZUVORecordWhole(*def, "nts", Whole::Floor));

    auto panel = ui::requireByTag<ui::Widget>(root_, 1000);
    wheel_ = ui::requireByTag<ui::Widget>(panel, 1002);
    auto button = ui::requireByTag<ui::Widget>(panel, 1004);
    if (auto label = ui::findByTag<ui::Text>(button, 2))
        label->setString("剩余" + std::to_string(lotteryNum) + "次");
    schedule([this](float) { tick(); }, 1.0f, "lotteryClock");
    lottery::fillSectors(wheel_, true);
    auto weak = weakSelf<LotteryActivityLayer>();
    // Wired only now, so no spin can start before wheel_ and the number of spins are set.
    zuvo_ui::onRelease(button, [weak] {
        if (auto self = weak.lock())
            self->spin();
    });
}

void LotteryActivityLayer::tick()
{
    time = time > 0 ? time - 1 : 0;
    auto label = ui::requireByName<ui::Text>(root_, "Label_Time");
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(time / 3600),
                  static_cast<int>(time % 3600 / 60), static_cast<int>(time % 60));
    label->setString(text);
    label->setVisible(true);
    // The timer ends itself once it has written "0:00:00".
    if (time == 0)
        unschedule("lotteryClock");
}

void LotteryActivityLayer::spin()
{
    if (isRuning)
        return;
    // Set before the request goes out, so a second press while waiting does nothing. A failure
    // clears it again.
    isRuning = true;
    ZUVOCall("getLuckyPlay", "[]")
        .onFailure([this](const ServerResponse&, const std::string& text) {
            isRuning = false;
            ZUVOPromptBox(text);
        })
        .send(this, [this](const ServerResponse& reply) { onSpin(reply[2]); });
}

void LotteryActivityLayer::onSpin(const Reply& payload)
{
    // The flag is down while the prizes are read: if readPrizes throws, the wheel can be spun
    // again and no count has changed. It goes up again for the turn.
    isRuning = false;
    data = lottery::readPrizes(payload[2]);
    isRuning = true;
    turning_ = true;
    lotteryNum -= 1;
    ZUVOLotteryTime -= 1;
    // The shared record counts the spin too, so a page built later subtracts it from the recharge
    // total; "3" becomes "4".
    if (json* record = ZUVOActivityProgress(29))
        (*record)["arg2"] = std::to_string(ZUVOActivityArg(record, "arg2") + 1);
    if (lotteryNum <= 0) {
        lotteryNum = 0;
        User& user = User::getInstance();
        user.ActivityHongdian["29"] = false;
        auto dot = user.ActivityHongdianPictures.find("29new");
        // The dot is held weakly and may be gone already, hence the lock before hiding it.
        if (dot != user.ActivityHongdianPictures.end())
            if (auto node = dot->second.lock())
                node->setVisible(false);
    }
    if (auto label = ui::findByTag<ui::Text>(ui::requireByTag<ui::Widget>(root_, 1004), 2))
        label->setString("剩余" + std::to_string(lotteryNum) + "次");
    // The wheel stops on the first prize of the list, though all those read are booked afterwards.
    lottery::turn(wheel_, lottery::stopSector(lottery::prizeItem(payload[2], false)), [this] {
        isRuning = false;
        turning_ = false;
        lottery::applyPrizes(data, true);
    });
}

void LotteryActivityLayer::onExit()
{
    // The server has granted them: a page that goes mid-turn books them now.
    if (turning_) {
        turning_ = false;
        // Clearing turning_ and stopping the actions keeps the end-of-turn callback from booking
        // the same prizes again.
        wheel_->stopAllActions();
        lottery::applyPrizes(data, true);
    }
    ActivityPage::onExit();
}
