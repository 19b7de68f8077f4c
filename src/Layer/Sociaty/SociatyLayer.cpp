/*
 * Keeps the guild screen to a single child page, chosen by User.joinClub: the hall for a member,
 * the join page otherwise. setLayer registers the "getClub" listener and builds the first page;
 * later events either rebuild it at once or go through request, which asks the server and sets
 * joinClub before rebuilding. unInit undoes both, so setLayer can run again afterwards.
 */
#include "Layer/Sociaty/SociatyLayer.h"

#include "Layer/Sociaty/SociatyLayer_1.h"
#include "Layer/Sociaty/SiciatyLayer_2.h"
#include "Layer/Shared/SociatyKit.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

using engine::Ptr;

Ptr<SociatyLayer> SociatyLayer::create()
{
    auto layer = std::make_shared<SociatyLayer>();
    layer->setTag(ZUVO_MAINLAYER::SOCIATY_LAYER);
    return layer;
}

void SociatyLayer::dropListener()
{
    // -1 stands for no registration, so a repeated call does nothing.
    if (listener_ >= 0)
        engine::Director::instance().eventDispatcher().removeListener(listener_);
    listener_ = -1;
}

void SociatyLayer::setLayer()
{
    // Dropped first, so a second setLayer can't leave two listeners that each rebuild the page.
    dropListener();
    auto weak = weakSelf<SociatyLayer>();
    listener_ = engine::Director::instance().eventDispatcher().addCustomListener(
        ZUVOEvent::getClub,
        [weak](engine::EventCustom& event) {
            auto self = weak.lock();
            if (!self)
                return;
            const auto* payload = event.data<nlohmann::json>();
            // An event without a payload gives 0, which matches neither branch and is ignored.
            const int64_t type = payload ? ZUVORecordWhole(*payload, "type", Whole::Floor) : 0;
            if (type == 1)
                self->request();
            else if (type == 2)
                self->refreshLayer();
        },
        this);
    refreshLayer();
    built_ = true;
    fresh_ = true;
}

void SociatyLayer::onShow()
{
    // A show right after the build has its child already.
    if (built_ && !fresh_)
        refreshLayer();
    // Only the first show after a build skips the rebuild; the next one refreshes.
    fresh_ = false;
}

void SociatyLayer::unInit()
{
    built_ = false;
    dropListener();
    if (page_)
        page_->removeFromParent();
    page_ = nullptr;
    removeAllChildren();
}

void SociatyLayer::refreshLayer()
{
    if (page_)
        page_->removeFromParent();
    if (User::getInstance().joinClub)
        page_ = SociatyLayer_1::create();
    else
        page_ = SiciatyLayer_2::create();
    addChild(page_);
}

void SociatyLayer::request()
{
    ZUVOCall("getMyClub").anyPayload().send(this, [this](const ServerResponse& r) {
        const Reply p = r[2];
        // A state other than Member or NoGuild leaves page and flag as they were.
        const sociaty::MyClub state = sociaty::myClub(p);
        if (state == sociaty::MyClub::Member) {
            sociaty::storeClub(p);
            // The reply decides membership, so the page shown matches it.
            User::getInstance().joinClub = true;
            sociaty::tellChatGuild();
            refreshLayer();
        } else if (state == sociaty::MyClub::NoGuild) {
            sociaty::storeRecommend(p);
            User::getInstance().joinClub = false;
            refreshLayer();
        }
    });
}
