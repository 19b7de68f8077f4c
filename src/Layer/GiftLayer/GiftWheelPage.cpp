/*
 * Turns a wheel picture when its spin button is released. drawRow ignores the record and wires the
 * button; each press draws a random offset, and turnTo converts it, with the wheel's present
 * rotation, into the angle for one eased turn of five seconds.
 */
#include "Layer/GiftLayer/GiftWheelPage.h"

#include <cmath>
#include <ctime>

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/Services/HomeService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOGift.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Guard.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using nlohmann::json;

float GiftWheelPage::turnTo(float rotation, int r)
{
    // 3960 is eleven full turns, and 360 minus the remainder completes the present one, so the
    // wheel ends on `target` wherever it started. From 90 with r 10 the target is 235, the turn
    // 3960 + 270 + 235 = 4465 and the end 4555, which is 235 past twelve turns. With r from 1 to
    // 44 the target stays between 226 and 269, inside one 45-degree sector.
    const float target = static_cast<float>(r + (6 - 1) * 45);
    return 3960.f + (360.f - std::fmod(rotation, 360.f)) + target;
}

void GiftWheelPage::drawRow(const json&)
{
    auto panel = ui::requireByTag<ui::Widget>(layout, kPanelTag);
    auto wheel = ui::requireByTag<ui::Widget>(panel, 1002);
    auto spin = ui::requireByTag<ui::Widget>(panel, 1004);
    // Weak, so the button's listener does not keep the wheel alive.
    std::weak_ptr<ui::Widget> weakWheel = wheel;
    zuvo_ui::onRelease(spin, [weakWheel] {
        auto w = weakWheel.lock();
        if (!w)
            return;
        engine::seedRandom(static_cast<uint32_t>(ZUVOService<ClockService>().now()));
        const int r = engine::randomInt(1, 44);
        w->runAction(engine::EaseSineInOut::create(engine::RotateBy::create(5.f, turnTo(w->getRotation(), r))));
    }, {.feedback = false});
}
