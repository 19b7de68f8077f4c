/*
 * Builds a button for one held item. create() makes the object and then runs init(), which picks
 * frame and icon from the item table, adds the optional labels and wires the touch handler. The
 * labels exist only when showWord was set, so hideCount() has to cope with a missing one.
 */
#include "Layer/BackpackLayer/ItemSprite.h"

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

engine::Ptr<ItemSprite> ItemSprite::create(int64_t itemId, TouchCallback callback, bool showWord)
{
    // The shared pointer must exist before init() runs, because init() calls shared_from_this().
    auto sprite = std::make_shared<ItemSprite>();
    sprite->init(itemId, std::move(callback), showWord);
    return sprite;
}

void ItemSprite::init(int64_t itemId, TouchCallback callback, bool showWord)
{
    itemId_ = itemId;
    setTag(itemId);
    const nlohmann::json id = itemId;
    // An id the item table lacks still gets a plain frame and its picture.
    const bool known = configures::designRow("cfg_item", itemId) != nullptr;
    const std::string frame = known ? ZUVOGetItemBgStr(id) : "table_equip_01.png";
    loadTextures(frame, frame, frame);
    // Read after the frame is loaded; the icon and both labels are placed from this size.
    const auto size = getContentSize();
    icon_ = engine::Sprite::create(known ? ZUVOGetItemIconPngStr(id) : "icon_item_" + std::to_string(itemId) + ".png");
    if (known)
        icon_->setScale(ZUVOGetItemIconScale(id));
    icon_->setPosition(size.width / 2, size.height / 2);
    addChild(icon_, -1);
    if (showWord) {
        // Floored to a whole number, so 2.7 would read "2".
        auto count = engine::Label::createWithTTF(std::to_string(wholeNumber(ZUVOItemCount(id), Whole::Floor)), ZUVOLanguage::SimpleChineseTTF, 18);
        // Anchored at its bottom right corner, so longer counts grow leftwards.
        count->setAnchorPoint({1, 0});
        count->setPosition(size.width - 6, 4);
        addChild(count, 1);
        count_ = count;
        const auto* row = configures::designRow("cfg_item", itemId);
        auto name = engine::Label::createWithTTF(row ? row->text("name").value_or("") : "", ZUVOLanguage::SimpleChineseTTF, 18);
        name->setPosition(size.width / 2, -12);
        addChild(name, 1);
        name_ = name;
    }
    if (callback) {
        // The listener is kept by the button itself, so a strong pointer here would form a cycle
        // and the button would never be freed.
        engine::WeakPtr<ItemSprite> weak = std::static_pointer_cast<ItemSprite>(shared_from_this());
        addTouchEventListener([weak, callback](ui::Widget*, ui::TouchEventType type) {
            if (auto self = weak.lock())
                callback(self.get(), type);
        });
    }
}

void ItemSprite::hideCount()
{
    // Null when the button was made without words; the name label is left as it is.
    if (count_)
        count_->setVisible(false);
}
