/*
 * Draws the boss gift panel from one server record: the button for its state, the boss's name,
 * level and picture, and up to four rewards. It fills widgets already in the layout, found by tag,
 * so it can be called again with a newer record. A press goes either to the container's btnFunc
 * with the gift's gid or to the map layer, depending on the stat read at drawing time.
 */
#include "Layer/GiftLayer/GiftBossPage.h"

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

void GiftBossPage::drawRow(const json& record)
{
    auto panel = ui::requireByTag<ui::Widget>(layout, kPanelTag);
    // The first draw finds the button by tag 1001, but setTag below replaces that tag with the
    // gid. The name given here is what lets later draws find it.
    auto button = ui::findByName<ui::Button>(panel, "btn2");
    if (!button) {
        button = ui::requireByTag<ui::Button>(panel, 1001);
        button->setName("btn2");
    }
    const std::string gid = ZUVORecordText(record, "gid");
    button->setTag(ZUVOWholeOr(json(gid), Whole::Floor));
    const int64_t stat = ZUVORecordWhole(record, "stat", Whole::Floor);
    auto done = ui::requireByTag<ui::Text>(panel, 1012);
    // Stat 2 means claimed: the text appears and the button is hidden and takes no touches. Stat 1
    // claims, and 0 leads to the map.
    done->setString(stat == 2 ? ZUVOGetLanguage("ID3211") : "");
    button->setVisible(stat != 2);
    ZUVOButtonAddText(ZUVOGetLanguage(stat == 1 ? "ID2077" : "ID8112"), button.get());
    Activity_gift* container = owner;
    // gid and stat are captured by value, so the press acts on the record last drawn. A stat other
    // than 0 or 1 does nothing.
    zuvo_ui::onRelease(button, [container, gid, stat] {
        if (stat == 1 && container)
            container->btnFunc(gid);
        else if (stat == 0)
            if (auto main = ZUVOMainScreen())
                main->setLayer(ZUVO_MAINLAYER::CHANGEMAP_LAYER);
    }, {.feedback = false});
    button->setTouchEnabled(stat != 2);
    const json& gift = ZUVORecordField(record, "gift");
    ui::requireByTag<ui::Text>(panel, 1003)->setString(ZUVORecordText(gift, "bname"));
    ui::requireByTag<ui::Text>(panel, 1002)->setString("LV." + ZUVORecordText(gift, "blv"));
    const auto* boss = configures::designRow("cfg_boss", ZUVORecordWhole(gift, "bid", Whole::Floor));
    auto head = ui::requireByTag<ui::ImageView>(ui::requireByTag<ui::Widget>(panel, 3000), 2000);
    // An unknown boss id leaves the picture as it was.
    if (boss)
        head->loadTexture(boss->text("picindex").value_or("") + ".png");
    // Gathers the filled entries first, so gaps close up. If only keys "0" and "2" hold items,
    // frames 0 and 1 show them and the other two are hidden.
    std::vector<json> entries;
    for (int k = 0; k < 4; ++k) {
        const json& e = ZUVORecordField(gift, std::to_string(k).c_str());
        if (e.is_object() && ZUVORecordWhole(e, "itemid", Whole::Floor) != 0)
            entries.push_back(e);
    }
    for (int k = 0; k < 4; ++k) {
        auto frame = ui::requireByTag<ui::Widget>(panel, 1004 + k);
        const bool has = static_cast<size_t>(k) < entries.size();
        frame->setVisible(has);
        if (!has)
            continue;
        const json& e = entries[static_cast<size_t>(k)];
        const int64_t item = ZUVORecordWhole(e, "itemid", Whole::Floor);
        const bool fragment = configures::designRow("cfg_fragment", item) != nullptr;
        ui::requireByTag<ui::ImageView>(frame, 55)->loadTexture(fragment ? "table_equip_04.png" : "table_equip_06.png");
        // The child tags inside a frame also move with k: frame 2 has tag 1006, its picture 3440
        // and its count 1010.
        ui::requireByTag<ui::ImageView>(frame, 3438 + k)->loadTexture(ZUVOGetItemPicture(item));
        ui::requireByTag<ui::Text>(frame, 1008 + k)->setString("*" + ZUVORecordText(e, "count"));
        // Three or four rewards enlarge the frames to 1.1; setting 1 otherwise undoes an earlier
        // enlargement.
        frame->setScale(entries.size() >= 3 ? 1.1f : 1.f);
    }
}
