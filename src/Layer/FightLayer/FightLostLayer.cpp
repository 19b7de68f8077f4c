/*
 * Builds the defeat popup from its layout, fills the shortcut row by the player's level and wires
 * the buttons. create makes the usual popup first; setLostDate then either stores the fight type
 * or swaps the layout for the arena's popup. The confirm button reads _fightType when released, so
 * the type may be set after the button is wired. The buttons change the screen first, where there
 * is a change, and then remove the popup.
 */
#include "Layer/FightLayer/FightLostLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FightTopLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/ArenaService.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {
constexpr int64_t kConfirmTag = 2000011918;
constexpr int64_t kShortcutsTag = 2000011865;
constexpr int kFaceClose = 40;
constexpr int kFightLose = 34;
// Keys of cfg_function rows in slot order, so slot 1 uses "37"; the order has to match the cases
// in targetOf.
const char* const kRows[] = {"37", "43", "33", "41", "58"};
} // namespace

int FightLostLayer::targetOf(int slot)
{
    switch (slot) {
    case 1: return ZUVO_MAINLAYER::EQUIPMENT_LAYER;
    case 4: return ZUVO_MAINLAYER::SMELT_LAYER;
    default: return ZUVO_MAINLAYER::DRAWCARD_LAYER;
    }
}

engine::Ptr<FightLostLayer> FightLostLayer::create()
{
    auto layer = std::make_shared<FightLostLayer>();
    layer->layout_ = ui::loadLayout("FightLostUI.json");
    layer->addChild(layer->layout_);
    auto confirm = ui::requireByTag<ui::Widget>(layer->layout_, kConfirmTag);
    ZUVOButtonAddText(ZUVOGetLanguage("ID1001"), confirm.get());
    confirm->setVisible(true);
    engine::WeakPtr<FightLostLayer> weak = layer;
    zuvo_ui::onRelease(confirm, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        ZUVOPlaySoundId(kFaceClose);
        // A trial fight returns to the trial screen; with no fight type set the comparison is
        // false and the popup just closes.
        if (self->_fightType == FightType::FightTrial)
            if (auto main = ZUVOMainScreen())
                main->gotoIndex(ZUVO_OpenIndex::trial);
        self->removeFromParent();
    });
    layer->InitUI();
    return layer;
}

engine::Ptr<FightLostLayer> FightLostLayer::create(const FightLostData& data)
{
    auto layer = create();
    layer->setLostDate(data);
    return layer;
}

void FightLostLayer::InitUI()
{
    CountNum = 0;
    auto panel = ui::requireByTag<engine::Node>(layout_, kShortcutsTag);
    std::vector<engine::Ptr<engine::Node>> shown;
    for (int slot = 1; slot <= 5; ++slot) {
        auto entry = ui::requireByTag<engine::Node>(panel, slot);
        const auto& row = configures::needDesignRow("cfg_function", kRows[slot - 1]);
        if (User::getInstance().ulv < row.needNumber("active_count")) {
            entry->setVisible(false);
            continue;
        }
        entry->setVisible(true);
        std::string name = row.needText("fname");
        // The name is cut before this word; a name without it stays whole.
        if (auto cut = name.find("开启"); cut != std::string::npos)
            name = name.substr(0, cut);
        ui::requireByName<ui::Text>(entry, "Name")->setString(name);
        auto button = ui::requireByName<ui::Widget>(entry, "Button");
        button->setTag(slot);
        auto weak = weakSelf<FightLostLayer>();
        button->addClickEventListener([weak, slot](ui::Widget*) {
            auto self = weak.lock();
            if (!self)
                return;
            ZUVOPlaySoundId(kFaceClose);
            if (auto main = ZUVOMainScreen())
                main->setLayer(targetOf(slot));
            self->removeFromParent();
        });
        ++CountNum;
        shown.push_back(entry);
    }
    // Keeps the row centred, with 118 between neighbours: five entries start at 3, three stand at
    // 121, 239 and 357.
    float x = 3 + 59.0f * (5 - CountNum);
    for (auto& entry : shown) {
        entry->setPosition(x, entry->getPositionY());
        x += 118;
    }
}

void FightLostLayer::setLostDate(const FightLostData& data)
{
    // The arena popup replaces the layout, so layout() is null from here on; the popup itself is
    // added when matchLostLayer returns one, and _fightType stays as it was.
    if (data.fightType == FightType::FightTopPvp) {
        if (layout_) {
            layout_->removeFromParent();
            layout_ = nullptr;
        }
        if (auto arena = ZUVOService<ArenaService>().matchLostLayer(data))
            addChild(arena);
        return;
    }
    _fightType = data.fightType;
}

// Played on entering the scene, so creating the popup makes no sound.
void FightLostLayer::onEnter()
{
    engine::Layer::onEnter();
    ZUVOPlayFightSkillSound(std::to_string(kFightLose), false);
}
