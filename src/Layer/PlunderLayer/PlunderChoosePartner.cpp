/*
 * Draws a slot as a frame texture plus one tagged child: a head, the empty picture or a text.
 * updateInfo sets all of it from the kind, so create calls it once and later calls turn the same
 * slot into another kind. The selection marker is a separate named child that updateInfo also
 * clears.
 */
#include "Layer/PlunderLayer/PlunderChoosePartner.h"

#include <algorithm>

#include "Layer/Shared/CampRecord.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/scene/Sprite.h"
#include "ui/Text.h"

using engine::Ptr;
using nlohmann::json;

namespace {

constexpr float kSlotScale = 0.7f;
constexpr const char* kMarkerName = "tip";
constexpr int kContentTag = 5;
// Inside the rarity frame's rim.
constexpr float kHeadOpening = 92;

// Any rarity other than 2, 3 or 4, including 0, gets the default frame.
const char* rarityFrame(int64_t rare)
{
    switch (rare) {
    case 2: return "table_tujian_lan.png";
    case 3: return "table_tujian_zi.png";
    case 4: return "table_tujian_cheng.png";
    default: return "table_tujian_lv.png";
    }
}

} // namespace

Ptr<PlunderChoosePartner> PlunderChoosePartner::create(int kind, const json& general, int barrack)
{
    auto slot = std::make_shared<PlunderChoosePartner>();
    // Gives the slot a size before updateInfo measures it to centre the content.
    slot->loadTexture("table_tujian_cheng.png");
    slot->setScale(kSlotScale);
    slot->updateInfo(kind, general, barrack);
    return slot;
}

void PlunderChoosePartner::updateInfo(int kind, const json& general, int barrack)
{
    _type = kind;
    _generData = general;
    // The old content must go before the new is added, or the two would lie on top of each other.
    removeChildByTag(kContentTag);
    // A refilled slot loses its marker, so a caller that wants it to stay chosen calls selected()
    // again afterwards.
    unSelected();
    const engine::Size size = getContentSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    if (kind == 1 || kind == 2) {
        loadTexture(rarityFrame(ZUVORecordWhole<int64_t>(general, "rare", Whole::Floor)));
        const auto head = ZUVOGetHeadPicStrByIndexOrId(ZUVORecordWhole<int64_t>(general, "picindex", Whole::Floor));
        // A picture 184 wide is scaled by 92 / 184 = 0.5; the lower bound of 1 avoids dividing by
        // a zero width.
        auto picture = engine::Sprite::create(head.value_or("icon_wujiang_kong_2.png"));
        // The head fills the frame's opening, so a face reads at the slot's size.
        picture->setScale(kHeadOpening / std::max(1.f, picture->getContentSize().width));
        picture->setPosition(centre);
        addChild(picture, 0, kContentTag);
    } else if (kind == 3) {
        loadTexture("table_tujian_cheng.png");
        auto empty = engine::Sprite::create("icon_wujiang_kong_2.png");
        empty->setPosition(centre);
        addChild(empty, 0, kContentTag);
    } else {
        loadTexture("table_tujian_cheng.png");
        auto text = ui::Text::create(ZUVOFormatText(ZUVOGetLanguage("ID8204"), {camp::barrackLevel(barrack) + 1}),
                                     "STXINWEI.TTF", 30);
        text->setTextAreaSize({120, 120});
        text->setTextHorizontalAlignment(engine::TextHAlignment::Center);
        text->setTextVerticalAlignment(engine::TextVAlignment::Center);
        text->setPosition(centre);
        // White on the open frame reads against the barrack's panel by its rim.
        text->enableOutline({60, 30, 0, 255}, 2);
        addChild(text, 0, kContentTag);
    }
}

void PlunderChoosePartner::selected()
{
    // A second call adds no second marker.
    if (getChildByName(kMarkerName))
        return;
    auto marker = engine::Sprite::create("icon_wujiang_xuanzhong.png");
    marker->setPosition({getContentSize().width / 2, getContentSize().height / 2});
    // Cancels the slot's own scale: 1 / 0.7 times 0.7 shows the marker at its natural size.
    marker->setScale(1 / kSlotScale);
    addChild(marker, 10, std::string(kMarkerName));
}

void PlunderChoosePartner::unSelected() { removeChildByName(kMarkerName); }
