/*
 * Fills the teaser popup once, when it is created: two equipment prizes chosen by the player's
 * job, three fixed item prizes and the recharge shortfall drawn as three digit pictures. Ids,
 * icons and the shortfall come from the firstpay helpers, and the popup itself sends no request.
 * Slots and digits the layout lacks are skipped, so the rest is still filled.
 */
#include "Layer/ActivityLayer/GotoGift.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/ActivityLayer/FirstPayParts.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/Services/HomeService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGift.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

// ---------------------------------------------------------------- the teaser

Ptr<GotoGift> GotoGift::create()
{
    auto popup = std::make_shared<GotoGift>();
    popup->build();
    return popup;
}

void GotoGift::build()
{
    root_ = ui::loadLayout("gift_shouchong.json");
    addChild(root_);
    const int job = User::getInstance().ujob;
    // Slots 1 and 2 show these in order, hence the index slot - 1.
    const int pieces[2] = {firstpay::artifactOf(job), firstpay::offhandOf(job)};
    for (int slot = 1; slot <= 2; ++slot) {
        auto cell = ui::findByTag<ui::ImageView>(root_, kSlot + slot);
        if (!cell)
            continue;
        // One table row gives both the frame picture and the name, while the icon is looked up by
        // the piece's id.
        const json row = firstpay::equipRow(pieces[slot - 1]);
        cell->loadTexture(ZUVOGetEquipmentBgStr(row));
        auto picture = ui::findByTag<ui::ImageView>(cell, kPicture);
        if (picture) {
            picture->loadTexture(firstpay::iconOf(ZUVOItemId::Equipment, pieces[slot - 1]));
            ExplainBoxOnPress(picture.get(), std::to_string(pieces[slot - 1]));
        }
        if (auto label = ui::findByTag<ui::Text>(cell, kLabel))
            label->setString(ZUVORecordText(row, "ename"));
        // The first prize alone is animated. The effects are children of the picture, so they need
        // it to exist and are placed at half its size, which is its centre.
        if (slot == 1 && picture) {
            const engine::Vec2 centre{picture->getContentSize().width / 2, picture->getContentSize().height / 2};
            auto glow = engine::Sprite::create();
            glow->setPosition(centre);
            glow->runAction(engine::RepeatForever::create(engine::Animate::create(ZUVOGetOrangeAnimation())));
            picture->addChild(glow, 4, std::string("glow"));
            auto sparkle = engine::Sprite::create();
            sparkle->setPosition(centre);
            // The two animations play one after the other and then start over; the sparkle lies
            // above the glow (5 over 4).
            sparkle->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(9, "effect_orange_items_%02d.png", 0.1f)),
                 engine::Animate::create(ZUVOCreateAnimationByNumAndStr(11, "effect_items_%02d.png", 0.1f))})));
            picture->addChild(sparkle, 5, std::string("sparkle"));
        }
    }
    // Item ids with the counts to show, for slots 3 to 5, hence the index slot - 3. They are fixed
    // here and not read from the gift row, so a change of the prizes has to be made here too.
    const std::pair<int, int> items[3] = {{1, 10000}, {80005, 20000}, {509, 10}};
    for (int slot = 3; slot <= 5; ++slot) {
        auto cell = ui::findByTag<ui::ImageView>(root_, kSlot + slot);
        if (!cell)
            continue;
        const auto [item, count] = items[slot - 3];
        cell->loadTexture(ZUVOGetItemBgStr(item));
        if (auto picture = ui::findByTag<ui::ImageView>(cell, kPicture)) {
            // A plain item has no equipment id, so null is passed and the icon is the item's own.
            picture->loadTexture(firstpay::iconOf(item, nullptr));
            picture->setScale(0.8f);
            ExplainBoxOnPress(picture.get(), std::to_string(item));
        }
        if (auto label = ui::findByTag<ui::Text>(cell, kLabel))
            label->setString(std::to_string(count));
    }
    // Three digit places hold 999 at most, so a larger shortfall is shown as 999; without the
    // limit 1234 would give 12 as its first digit. The shortfall is at least 0, so no digit is
    // negative.
    const int64_t shortfall = std::min<int64_t>(999, firstpay::vipShortfall(User::getInstance().vippay));
    // Hundreds, tens and ones for the tags 21 to 23. Leading zeros are kept: 75 is drawn as 0, 7,
    // 5.
    const int64_t digits[3] = {shortfall / 100, shortfall / 10 % 10, shortfall % 10};
    for (int k = 0; k < 3; ++k)
        if (auto digit = ui::findByTag<ui::ImageView>(root_, kDigit + 1 + k))
            digit->loadTexture(ZUVOFormatFrameName("num_jijin_%d.png", digits[k]));
    auto weak = weakSelf<GotoGift>();
    // The handler holds the popup weakly, since the button belongs to the popup and a strong
    // pointer would keep both alive.
    if (auto close = ui::findByTag<ui::Widget>(root_, kClose))
        zuvo_ui::onRelease(close, [weak] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto self = weak.lock())
                self->removeFromParent();
        });
}
