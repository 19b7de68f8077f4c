/*
 * Keeps one copy of the gift record and draws the shown page from it. Choosing a type hides the
 * other layouts, builds the page on first use, and then either draws from the copy or fetches the
 * record if it is incomplete. A fetch, a claim or a giftDataRefresh event replaces the copy or its
 * rows and ends in setdataface, which picks what the current page gets. Claims also update the
 * user's stored record, so they hold even when the container is gone.
 */
#include "Layer/GiftLayer/Activity_gift.h"

#include <algorithm>

#include "Layer/GiftLayer/GiftBossPage.h"
#include "Layer/GiftLayer/GiftDayPage.h"
#include "Layer/GiftLayer/GiftLevelPage.h"
#include "Layer/GiftLayer/GiftPayPage.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/GiftLayer/GiftSignInPage.h"
#include "Layer/GiftLayer/GiftWheelPage.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/Services/HomeService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOGift.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

using nlohmann::json;

namespace {

// Gives the type table plain function pointers, so a page is built only when its type is first
// shown.
template <class P>
std::unique_ptr<GiftPage> page()
{
    return std::make_unique<P>();
}

} // namespace

const std::vector<Activity_gift::GiftType>& Activity_gift::giftTypes()
{
    static const std::vector<GiftType> types = {
        {100, "ActivityUI_11.json", 5, page<GiftSignInPage>},
        {101, "ActivityUI_12.json", 3, page<GiftLevelPage>},
        {102, "ActivityUI_13.json", 4, page<GiftDayPage>},
        {103, "ActivityUI_14.json", 20, page<GiftPayPage>},
        {104, "ActivityUI_15.json", 2, page<GiftBossPage>},
        {201, "ActivityUI_Gold.json", 0, nullptr},
        {202, "LotteryActivityUI.json", 1, page<GiftWheelPage>},
    };
    return types;
}

engine::Ptr<Activity_gift> Activity_gift::create()
{
    auto layer = std::make_shared<Activity_gift>();
    layer->data = User::getInstance().giftData;
    std::weak_ptr<Activity_gift> weak = layer;
    auto& events = engine::Director::instance().eventDispatcher();
    // Its id is not put in listenerData, so unInit leaves this listener in place.
    events.addCustomListener(
        "refreshGift",
        [weak](engine::EventCustom&) {
            if (auto self = weak.lock())
                self->getGiftFunc();
        },
        layer.get());
    return layer;
}

GiftPage* Activity_gift::shownPage() const
{
    auto it = pages_.find(m_id);
    return it == pages_.end() ? nullptr : it->second.get();
}

void Activity_gift::setActivityType(int type)
{
    // Set even for an unknown type: shownPage then finds nothing and setdataface draws nothing.
    m_id = type;
    for (const auto& lay : data_lay)
        lay->setVisible(false);
    const auto& types = giftTypes();
    auto it = std::find_if(types.begin(), types.end(), [type](const GiftType& t) { return t.type == type; });
    if (it == types.end()) {
        m_lay.reset();
        m_type = -1;
        return;
    }
    if (auto page = pages_.find(type); page != pages_.end()) {
        m_lay = page->second->layout;
        m_lay->setVisible(true);
    } else {
        m_lay = ui::loadLayout(it->layout);
        // Tagged by type: every page layout's root has the same name.
        m_lay->setTag(type);
        addChild(m_lay);
        data_lay.push_back(m_lay);
        // A type with no maker, such as 201, gets the base page, whose draw calls do nothing; its
        // layout still has an entry and can be shown again.
        std::unique_ptr<GiftPage> made = it->make ? it->make() : std::make_unique<GiftPage>();
        made->owner = this;
        made->layout = m_lay;
        pages_[type] = std::move(made);
    }
    // Must be set before setdataface runs, which chooses the rows by it.
    m_type = it->pindex;
    listen();
    if (!data.is_array() || data.size() < 2)
        getGiftFunc();
    else
        setdataface();
}

// Called on each change to a known type but registers once; unInit empties the list, so the next
// such change registers again.
void Activity_gift::listen()
{
    if (!listenerData.empty())
        return;
    auto weak = weakSelf<Activity_gift>();
    listenerData.push_back(engine::Director::instance().eventDispatcher().addCustomListener(
        "giftDataRefresh",
        [weak](engine::EventCustom& e) {
            auto self = weak.lock();
            const json* reply = e.data<json>();
            if (!self || !reply)
                return;
            self->data = *reply;
            self->setdataface();
        },
        this));
}

void Activity_gift::unInit()
{
    auto& events = engine::Director::instance().eventDispatcher();
    for (int id : listenerData)
        events.removeListener(id);
    listenerData.clear();
}

void Activity_gift::setdataface()
{
    GiftPage* page = shownPage();
    if (!page || !data.is_array() || data.size() < 2 || !data[1].is_array())
        return;
    const json& payload = data[1];
    // The calendar gets the payload ahead of the row check, so it draws even when payload[1] is no
    // list.
    if (m_type == 5) {
        page->drawPayload(payload);
        return;
    }
    if (payload.size() < 2 || !payload[1].is_array())
        return;
    // Each matching row is drawn, not just the first; a row without a pindex reads as -1 and
    // matches no page.
    for (const json& row : payload[1])
        if (ZUVORecordWhole(row, "pindex", Whole::Floor, -1) == m_type)
            page->drawRow(row);
}

// Changes the two records but redraws nothing, and in the container's copy only the first row of
// the kind is replaced.
void Activity_gift::patchRow(int pindex, const json& row)
{
    ZUVOReplaceGiftRow(pindex, row);
    if (data.is_array() && data.size() >= 2 && data[1].is_array() && data[1].size() >= 2 && data[1][1].is_array())
        for (json& held : data[1][1])
            if (ZUVORecordWhole(held, "pindex", Whole::Floor, -1) == pindex) {
                held = row;
                break;
            }
}

void Activity_gift::getGiftFunc()
{
    ZUVOCall("getGiftInfoNew").send(this, [this](const ServerResponse& reply) {
        // Reply counts from 1 and json from 0, so the reply[2] checked here is the data[1] that
        // setdataface draws from. The check comes before data is overwritten.
        ZUVOCheckGiftPayload(reply[2]);
        data = reply.json();
        ZUVOStoreGiftReply(data);
        ZUVOService<HomeService>().giftNewIcon();
        ZUVOService<HomeService>().chapterRewardNewIcon();
        ZUVOService<ActivityService>().refreshTopNew();
        setdataface();
    });
}

void Activity_gift::btnFunc(const std::string& gid)
{
    ZUVOPlaySoundId(ZUVO_Sound::GetReward);
    auto weak = weakSelf<Activity_gift>();
    // Without owner: the claim is booked even when the hub has gone meanwhile.
    ZUVOCall("getGiftNew", json::array({gid, User::getInstance().ver}).dump()).send([weak](const ServerResponse& reply) {
        const Reply fresh = reply[2][3];
        ZUVOCheckGiftPayload(fresh);
        // Read before the fresh record is stored, while reply is still the only place the rewards
        // exist.
        const auto rewards = ZUVOReadGiftRewards(reply[2][2]);
        const json extra = reply.has(3) ? reply[3].json() : json();
        ZUVOStoreGiftPayload(fresh.json(), extra);
        ZUVOService<HomeService>().giftNewIcon();
        ZUVOService<HomeService>().chapterRewardNewIcon();
        if (auto self = weak.lock()) {
            // Only the row list is swapped and the rest of the payload stays. If the payload has a
            // single element, the json operator[] appends the second. Without a usable payload the
            // whole stored record is taken instead.
            if (self->data.is_array() && self->data.size() >= 2 && self->data[1].is_array() && !self->data[1].empty())
                self->data[1][1] = fresh[2].json();
            else
                self->data = User::getInstance().giftData;
            self->setdataface();
        }
        // Outside the lock above, so the rewards are booked with or without the container.
        const GiftPaid paid = ZUVOBookGiftRewards(rewards);
        ZUVORefreshItem();
        ZUVORefreshFragment();
        if (!paid.ids.empty())
            ZUVOFlyProp(0, paid.ids, paid.counts);
        ZUVOService<ActivityService>().refreshTopNew();
    });
}
