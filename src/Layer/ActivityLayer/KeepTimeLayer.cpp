/*
 * Shows the two retention gifts one after the other and books the one the player claims. Building
 * the popup starts a one-second countdown and draws the gift that stage() selects; a claim sends
 * the next gift's number and hands the reply to onReward. That method checks the reward list,
 * books equipment and generals, raises the stage in the shared giftData, and only then redraws or
 * removes the popup. The stage lives in User and not in the popup, so drawing and claiming read
 * the same value.
 */
#include "Layer/ActivityLayer/KeepTimeLayer.h"

#include <cstdio>
#include <ctime>

#include "Configures/DesignTables.h"
#include "Layer/Shared/GiftRedDots.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/Services/DrawCardService.h"
#include "Singleton/Services/HomeService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "engine/base/Guard.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

constexpr int64_t kEquipment = 6, kGenerals = 9;

// The press feedback on every touch, the action on release.
void onRelease(const Ptr<ui::Widget>& w, std::function<void()> action)
{
    if (w)
        zuvo_ui::onRelease(w, std::move(action));
}

} // namespace

int64_t KeepTimeLayer::stage()
{
    // giftData is indexed from 0 here, so [1][9] is the slot the header calls [2][10]. A shape too
    // short to hold it, or a value that does not convert, counts as no gift claimed.
    const json& g = User::getInstance().giftData;
    if (!g.is_array() || g.size() < 2 || !g[1].is_array() || g[1].size() < 10)
        return 0;
    return tryServerWhole(g[1][9], Whole::Floor).value_or(0);
}

Ptr<KeepTimeLayer> KeepTimeLayer::create()
{
    auto popup = std::make_shared<KeepTimeLayer>();
    popup->build();
    return popup;
}

void KeepTimeLayer::build()
{
    root_ = ui::loadLayout("KeepTimeLayer.json");
    addChild(root_, 100);
    if (auto view = ui::findByTag(root_, kGift2))
        view->setVisible(false);
    const std::tm local = ZUVOLocalTime(User::getInstance().ts);
    // Seconds to the next local midnight: 22:30:15 gives 2 * 3600 - 30 * 60 - 15 = 5385. The
    // tick() that follows at once takes one off, so the first text shows 01, 29 and 44 for 5384.
    seconds_ = static_cast<int64_t>(24 - local.tm_hour) * 3600 - 60 * local.tm_min - local.tm_sec;
    tick();
    schedule([this](float) { tick(); }, 1.0f, "keeptime");
    // The handlers hold the popup weakly: they are stored in widgets that the popup itself owns,
    // and a strong pointer would keep it alive in a cycle.
    auto weak = weakSelf<KeepTimeLayer>();
    onRelease(ui::findByTag<ui::Widget>(root_, kClose), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    onRelease(ui::findByTag<ui::Widget>(root_, kClaim), [weak] {
        if (auto self = weak.lock())
            self->claim();
    });
    giftDraw();
}

void KeepTimeLayer::tick()
{
    // After 0 the count starts again from a full day, so a popup left open past midnight keeps a
    // running clock.
    seconds_ = seconds_ > 0 ? seconds_ - 1 : 86400;
    auto label = ui::findByTag<ui::Text>(root_, kCountdown);
    if (!label)
        return;
    char text[96];
    std::snprintf(text, sizeof text, "%02lld小时%02lld分钟%02lld秒后可领取", static_cast<long long>(seconds_ / 3600 % 60),
                  static_cast<long long>(seconds_ % 3600 / 60), static_cast<long long>(seconds_ % 60));
    label->setString(text);
    label->setVisible(!ZUVOKeepTimeCanReceive());
}

void KeepTimeLayer::giftDraw()
{
    auto gift1 = ui::findByTag(root_, kGift1), gift2 = ui::findByTag(root_, kGift2);
    const int64_t now = stage();
    if (now == 1) {
        if (gift2)
            gift2->setVisible(true);
        if (gift1)
            gift1->setVisible(false);
        return;
    }
    // From stage 2 on there is no gift to draw, and both views stay as they are.
    if (now != 0)
        return;
    if (gift2)
        gift2->setVisible(false);
    if (!gift1)
        return;
    gift1->setVisible(true);
    const auto* row = configures::designRow("cfg_giftreturn", 1);
    for (int i = 1; i <= 8; ++i) {
        auto cell = ui::findByTag(gift1, kCell + i);
        // num1 to num8 of the row are cfg_equip ids. A missing row, cell or piece leaves that cell
        // with its layout content.
        const auto* piece = row ? configures::designRow("cfg_equip", row->number("num" + std::to_string(i)).value_or(0)) : nullptr;
        if (!cell || !piece)
            continue;
        if (auto picture = std::dynamic_pointer_cast<ui::ImageView>(cell->getChildByTag(1))) {
            char name[32];
            std::snprintf(name, sizeof name, "%d.png", piece->number("picindex").value_or(0));
            picture->loadTexture(name);
        }
        if (auto label = std::dynamic_pointer_cast<ui::Text>(cell->getChildByTag(3)))
            label->setString(piece->text("ename").value_or(""));
    }
}

void KeepTimeLayer::claim()
{
    if (!ZUVOKeepTimeCanReceive()) {
        if (auto root = ZUVORootLayer())
            root->addPromptBox(ZUVOGetLanguage("ID14005"));
        return;
    }
    // Gifts are numbered from 1 in the request, so a player at stage 0 asks for gift 1.
    ZUVOCall("getCiLiuGift", json::array({stage() + 1}).dump()).send(this, [this](const ServerResponse& reply) {
        onReward(reply[2][2]);
    });
}

void KeepTimeLayer::onReward(const Reply& rewards)
{
    // Read whole before anything is booked.
    rewards.list();
    // Both kinds are only collected in this loop, so a throw inside it leaves the shared lists and
    // the stage untouched. Entries with other item ids are passed over.
    json pieces = json::array(), generals = json::array();
    for (size_t k = 1; k <= rewards.size(); ++k) {
        const Reply entry = rewards[static_cast<int>(k)];
        const int64_t item = serverWhole(entry["itemid"].json(), Whole::Floor, "getCiLiuGift itemid");
        const Reply count = entry["count"];
        if (item == kEquipment) {
            if (!count.isObject())
                throw engine::GameError("getCiLiuGift: the piece is no record");
            pieces.push_back(count.json());
        } else if (item == kGenerals) {
            if (!count.isArray() && !count.isObject())
                throw engine::GameError("getCiLiuGift: the generals are no collection");
            json batch = json::array();
            // Iterating a JSON object yields its values, so a keyed collection and an array both
            // become a plain array.
            for (const json& g : count.json()) {
                if (!g.is_object())
                    throw engine::GameError("getCiLiuGift: a general is no record");
                batch.push_back(g);
            }
            generals.push_back(batch);
        }
    }
    json ids = json::array(), counts = json::array();
    for (const json& piece : pieces) {
        ZUVO_Equipment.push_back(piece);
        // ids and counts run in parallel for the flight: each piece adds its ceid and a count of
        // 1.
        ids.push_back(ZUVORecordField(piece, "ceid"));
        counts.push_back(1);
    }
    for (const json& batch : generals) {
        for (const json& g : batch)
            ZUVO_Generals.push_back(g);
        ZUVOClassifyGenerals();
        auto root = ZUVORootLayer();
        if (auto reveal = root ? ZUVOService<DrawCardService>().composeReveal(batch) : nullptr)
            root->addChild(reveal, 100, std::string("DrawCardAction"));
        ZUVODispatchEvent("refreshWujiangListView");
    }
    if (!pieces.empty()) {
        ZUVOFlyProp(0, ids, counts);
        ZUVOClassify(ZUVO_Equipment);
        ZUVORefreshEquipment();
    }
    json& gift = User::getInstance().giftData;
    if (gift.is_array() && gift.size() > 1 && gift[1].is_array()) {
        // The record is padded to ten entries before stage() reads it, so slot 9 exists and a
        // first claim stores "1".
        while (gift[1].size() < 10)
            gift[1].push_back(0);
        gift[1][9] = std::to_string(stage() + 1);
    }
    ZUVOService<HomeService>().ciliuIconShow();
    // This runs after the new stage is stored, so giftDraw() picks the next gift. Removal is the
    // last step, and no member is used after it.
    if (ZUVOKeepTimeIsShow())
        giftDraw();
    else
        removeFromParent();
}
