/*
 * Builds an item button by stacking sprites and labels on a ui::Button, with the look worked out
 * from the item id and its cfg_item row. Both create overloads end in the callback one, which runs
 * init before any touch handler is attached. init also stores the picture and its scale, which
 * openDetail later hands to the detail popup, so openDetail relies on init having run.
 */
#include "Layer/Shared/ItemSprite.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ItemViewService.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

engine::Ptr<ItemSprite> ItemSprite::create(int64_t itemId, TouchCallback callback, bool showWord)
{
    auto sprite = std::make_shared<ItemSprite>();
    sprite->init(itemId, showWord);
    if (callback) {
        // The sprite owns this listener, so capturing it strongly would keep it alive for good.
        // The locked pointer keeps it alive while the callback runs, even if the callback removes
        // it from the screen.
        engine::WeakPtr<ItemSprite> weak = sprite;
        sprite->addTouchEventListener([weak, callback](ui::Widget*, ui::TouchEventType type) {
            if (auto self = weak.lock())
                callback(self.get(), type);
        });
    } else {
        sprite->setTouchEnabled(false);
    }
    return sprite;
}

engine::Ptr<ItemSprite> ItemSprite::create(int64_t itemId, bool defaultTap, bool showWord)
{
    // The typed empty TouchCallback selects the other overload; passing false here would call this
    // one again without end.
    if (!defaultTap)
        return create(itemId, TouchCallback(), showWord);
    // The press check sees each touch phase, but the popup opens only when the touch ends on the
    // button.
    TouchCallback tap = [](ItemSprite* self, ui::TouchEventType type) {
        ZUVOButtonTouchCheckAction(self);
        if (type == ui::TouchEventType::Ended)
            self->openDetail();
    };
    return create(itemId, std::move(tap), showWord);
}

void ItemSprite::init(int64_t itemId, bool showWord)
{
    itemId_ = itemId;
    setTag(itemId);
    const auto* row = configures::designRow("cfg_item", itemId);
    const int quality = row ? row->number("quality").value_or(0) : 0;
    // Quality 0 uses frame 1, and a missing row counts as quality 0. Ids 18001 to 18004 ignore
    // quality and take frames 3 to 6, as 18001 % 10 + 2 = 3; they also skip the 0.7 scale below.
    int frame = quality + 1;
    scale_ = 1;
    if (itemId >= 18001 && itemId <= 18004)
        frame = static_cast<int>(itemId % 10) + 2;
    else if (itemId > 601 && itemId != 605 && itemId != 606 && itemId != 18006)
        scale_ = 0.7f;
    // These ids all lie below 602, so their factors do not combine with the 0.7 above.
    if (itemId == 512)
        scale_ *= 0.8f;
    else if (itemId >= 501 && itemId <= 505)
        scale_ *= 0.9f;
    else if (itemId >= 96 && itemId <= 99)
        scale_ *= 0.6f;
    frame_ = "table_equip_0" + std::to_string(std::clamp(frame, 1, 6)) + ".png";
    // The button's own textures are loaded before its size is read, since that size centres
    // everything added below. The quality frame is a separate sprite laid over them.
    loadTextures("table_equip_01.png", "table_equip_01.png", "");
    const auto size = getContentSize();
    auto back = engine::Sprite::create(frame_);
    back->setPosition(size.width / 2, size.height / 2);
    addChild(back, 0);
    // An empty picindex or "0" means the picture is named after the id, as in icon_item_512.png.
    const std::string picture = row ? row->text("picindex").value_or("") : "";
    auto icon = engine::Sprite::create((picture.empty() || picture == "0" ? "icon_item_" + std::to_string(itemId) : picture) + ".png");
    icon->setScale(scale_);
    icon->setPosition(size.width / 2, size.height / 2);
    addChild(icon, 1, int64_t{kIconTag});
    icon_ = icon;

    auto countBg = engine::Sprite::create("bg_tx.png");
    countBg->setScale(0.9f);
    countBg->setPosition(size.width / 2, 16);
    addChild(countBg, 2);
    countBg_ = countBg;
    // The count is read once, here; a later change in the bag does not reach this label.
    auto count = engine::Label::createWithTTF(std::to_string(wholeNumber(ZUVOItemCount(itemId), Whole::Floor)),
                                              ZUVOLanguage::SimpleChineseTTF, 20);
    count->setPosition(size.width / 2, 16);
    addChild(count, 3);
    count_ = count;
    auto nameBg = engine::Sprite::create("bg_tx.png");
    nameBg->setPosition(size.width / 2, -14);
    addChild(nameBg, 2);
    auto name = engine::Label::createWithTTF(row ? row->text("name").value_or("") : "", ZUVOLanguage::SimpleChineseTTF, 18);
    name->setPosition(size.width / 2, -14);
    // A long name widens its strip to the width of a bag cell (120) and
    // shrinks to fit it rather than run into the next cell.
    const float strip = nameBg->getContentSize().width;
    // Testing strip > 0 keeps the division below valid when the picture has no width. A name 100
    // wide keeps its size on a strip of 106; one 150 wide shrinks to 114 / 150 = 0.76 on a strip
    // of 120.
    if (const float w = name->getContentSize().width; strip > 0 && w > strip - 4) {
        constexpr float kRoom = 114;
        if (w > kRoom)
            name->setScale(kRoom / w);
        nameBg->setScaleX((std::min(w, kRoom) + 6) / strip);
    }
    addChild(name, 3);
    name_ = name;
    count->setVisible(showWord);
    name->setVisible(showWord);
}

void ItemSprite::hideCount()
{
    if (count_)
        count_->setVisible(false);
    if (countBg_)
        countBg_->setVisible(false);
}

void ItemSprite::openDetail()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    ZUVOTastGuideData.isTastGuide = false;
    removeChildByTag(kTaskFingerTag);
    // The cast holds because init stores a Sprite in icon_.
    ZUVOService<ItemViewService>().detail(itemId_, std::static_pointer_cast<engine::Sprite>(icon_)->fileName(), scale_);
}
