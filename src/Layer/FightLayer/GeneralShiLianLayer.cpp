/*
 * Runs the trial screen and the popup that starts a trial. Building the screen wires the kind
 * pictures and the reward preview, then asks the controller for its data; the attempt labels are
 * filled when the reply comes. Pressing a kind stores it in the controller and opens the popup,
 * which lists that kind's trials. Choosing one checks level, attempts and food, then hands the
 * trial id to the fight layer and switches to it.
 */
#include "Layer/FightLayer/GeneralShiLianLayer.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/Shared/BattleLog.h"
#include "Layer/FightLayer/FightLayer.h"
#include "Layer/FightLayer/GeneralShiLianControl.h"
#include "Layer/FightLayer/TrialChose.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using engine::Ptr;

namespace {

// Does nothing while there is no root layer to show the box.
void prompt(const std::string& id)
{
    if (auto root = ZUVORootLayer())
        root->addPromptBox(ZUVOGetLanguage(id), 2);
}

// Counts as 0 while the camp data is absent or its food cannot be read as a number. Rounding down
// means 99.7 does not pay for a trial that needs 100.
int64_t food()
{
    const auto& camp = User::getInstance().tuntianData;
    if (!camp.is_object() || !camp.contains("foodcnt"))
        return 0;
    return wholeNumber(tryServerNumber(camp["foodcnt"]).value_or(0), Whole::Floor);
}

} // namespace

// ---- trial screen ----

Ptr<GeneralShiLianLayer> GeneralShiLianLayer::create() { return std::make_shared<GeneralShiLianLayer>(); }

void GeneralShiLianLayer::setLayer()
{
    ContentLayer::setLayer();
    // The new number makes replies asked for by an earlier build stale; it must change before
    // setData captures it.
    ++generation_;
    setUI();
    setData();
}

void GeneralShiLianLayer::setUI()
{
    layout_ = ui::loadLayout("GeneralShilianUI.json");
    addChild(layout_);
    panel_ = ui::requireByTag<ui::Widget>(layout_, kPanelTag);
    // No screen sends the event; the labels would follow it.
    engine::Director::instance().eventDispatcher().addCustomListener(
        "refreshShiLianTimeNum", [this](engine::EventCustom&) { setTimesNum(); }, layout_.get());
    // The pictures carry consecutive tags, so the kind number is also the tag offset.
    for (int k = 1; k <= GeneralShiLianControl::kKinds; ++k) {
        auto image = ui::requireByTag<ui::Widget>(panel_, kKindImageTag + k);
        image->setTouchEnabled(true);
        zuvo_ui::onRelease(image, [this, k] {
            openKind(k);
        }, {.feedback = false});
    }
    // The preview always comes from the row with id 1, whatever kind is opened later. A missing
    // row, or a text that cannot be split, leaves the layout's cells as they are.
    const auto* first = configures::designRow("cfg_trial", int64_t{1});
    const std::string preview = first ? first->text("ditem").value_or("") : "";
    auto box = ui::requireByTag<ui::Widget>(panel_, kPreviewTag);
    const auto items = ZUVOSplit(preview, ',').value_or(std::vector<std::string>{});
    for (size_t i = 0; i < items.size(); ++i) {
        // Cell tags count from 1 while the items count from 0, so the first item goes to the tag
        // ending in 01 and the third to 03. Items beyond the cells of the layout are skipped.
        auto cell = ui::findByTag<ui::ImageView>(box, kPreviewTag * 100 + 1 + static_cast<int64_t>(i));
        if (!cell)
            continue;
        const std::string item = items[i];
        cell->loadTexture(ZUVOGetItemBgStr(item));
        if (auto icon = ui::findByTag<ui::ImageView>(cell, 1)) {
            icon->loadTexture(ZUVOGetItemIconStr(item));
            icon->setScale(ZUVOGetItemIconScale(item));
        }
        cell->setTouchEnabled(true);
        // The item text is captured by copy because the list is gone by the time of a touch. Every
        // touch event is passed on, not just the release.
        cell->addTouchEventListener([item](ui::Widget* w, ui::TouchEventType) { ExplainBoxButton(w, item); });
    }
}

void GeneralShiLianLayer::openKind(int kind)
{
    // The kind must be stored first, since TrialChose::create reads it from the controller.
    GeneralShiLianControl::setShiLianType(kind);
    addChild(TrialChose::create(), 10);
}

// The reply may come after the screen is closed, destroyed or built again. The weak pointer covers
// destruction, built_ covers closing, and the generation covers a rebuild, where built_ would be
// true again for an older request.
void GeneralShiLianLayer::setData()
{
    auto weak = weakSelf<GeneralShiLianLayer>();
    const int generation = generation_;
    GeneralShiLianControl::enterEvent([weak, generation] {
        if (auto self = weak.lock(); self && self->built_ && self->generation_ == generation)
            self->setTimesNum();
    });
}

// A kind whose count is still unknown keeps the text its label already has.
void GeneralShiLianLayer::setTimesNum()
{
    if (!built_)
        return;
    for (int k = 1; k <= GeneralShiLianControl::kKinds; ++k)
        if (auto label = ui::findByTag<ui::Text>(panel_, kTimesLabelTag + k))
            if (auto left = GeneralShiLianControl::getTimeNum(k))
                label->setString(ZUVOFormatText("剩余次数:%d", {static_cast<long long>(*left)}));
}

void GeneralShiLianLayer::unInit()
{
    // Replies still on their way no longer match after this, so they cannot touch the widgets
    // dropped below.
    ++generation_;
    GeneralShiLianControl::exitEvent();
    layout_ = nullptr;
    panel_ = nullptr;
    ContentLayer::unInit();
}

// ---- choice popup ----

Ptr<TrialChose> TrialChose::create()
{
    auto layer = std::make_shared<TrialChose>();
    layer->setName("TrialChose");
    // The popup keeps its own copy of the kind, so a later change of the controller's choice does
    // not affect it.
    layer->kind_ = GeneralShiLianControl::getShiLianType();
    layer->layout_ = ui::loadLayout("UITrial.json");
    layer->addChild(layer->layout_);
    auto panl = ui::requireByName<ui::Widget>(layer->layout_, "Panl");
    const auto& kind = GeneralShiLianControl::kind(layer->kind_);
    auto text = [&](const char* name, const std::string& value) { ui::requireByName<ui::Text>(panl, name)->setString(value); };
    text("Label_tips", ZUVOGetLanguage("ID3381"));
    text("Label_number", ZUVOGetLanguage("ID8159"));
    // Shows a dash while the server has not answered. The text is written once, here, while choose
    // asks the controller again at each press.
    text("Label_num", ZUVOGetLanguage("ID3283") + "：" + (kind.timeNum ? std::to_string(*kind.timeNum) : "-"));
    auto templ = ui::requireByName<ui::Widget>(panl, "Panel_icon");
    // The layout's one cell serves only as the pattern: it is hidden, and each clone has to be
    // made visible again.
    templ->setVisible(false);
    const auto size = templ->getContentSize();
    const int level = User::getInstance().ulv;
    for (size_t i = 0; i < kind.rows.size(); ++i) {
        const int64_t id = kind.rows[i];
        const auto& row = configures::needDesignRow("cfg_trial", id);
        auto cell = templ->clone();
        cell->setVisible(true);
        cell->setTouchEnabled(true);
        cell->setTag(id);
        // Three cells to a row, with 10 between columns and no gap between rows. The fifth trial
        // (i = 4) falls in column 1 of row 1, one width plus 10 to the right and one height down.
        cell->setPosition(templ->getPositionX() + static_cast<float>(i % 3) * (size.width + 10),
                          templ->getPositionY() - static_cast<float>(i / 3) * size.height);
        char icon[40];
        // The icon follows the place in the list, not the trial id: the first trial uses
        // btn_shilian_01.png.
        std::snprintf(icon, sizeof icon, "btn_shilian_%02d.png", static_cast<int>(i + 1));
        ui::requireByName<ui::ImageView>(cell, "icon")->loadTexture(icon);
        auto button = ui::requireByName<ui::Button>(cell, "Button");
        button->setTag(id);
        const int needlv = row.number("needlv").value_or(0);
        // A trial above the player's level shows the level it needs but stays pressable; choose
        // then answers with a prompt.
        if (level >= needlv) {
            button->setTitleText(row.text("name2").value_or(""));
            button->loadTextures("btn_zhengzhan_jiasu.png", "btn_zhengzhan_jiasu.png", "btn_zhengzhan_jiasu.png");
        } else {
            button->setTitleText(std::to_string(needlv) + ZUVOGetLanguage("ID8102"));
            button->loadTextures("btn_zhengzhan_jiasu_2.png", "btn_zhengzhan_jiasu_2.png", "btn_zhengzhan_jiasu_2.png");
        }
        // A touch on the cell beside its button presses nothing: the press is the button's own.
        const auto chosen = [id](TrialChose& self) { self.choose(id); };
        zuvo_ui::onRelease<TrialChose>(cell, *layer, chosen, {.feedback = false, .sound = ZUVO_Sound::faceopen});
        zuvo_ui::onRelease<TrialChose>(button, *layer, chosen, {.sound = ZUVO_Sound::faceopen});
        panl->addChild(cell);
        layer->cells_.push_back(cell);
    }
    // The food shown is that of the last trial in type2 order, while choose checks the chosen
    // trial's own needfood. An empty kind has no last row, so the label keeps its layout text.
    if (!kind.rows.empty())
        text("Label_number_1",
             std::to_string(configures::needDesignRow("cfg_trial", kind.rows.back()).number("needfood").value_or(0)));
    auto close = ui::requireByName<ui::Button>(panl, "Button_close");
    zuvo_ui::onRelease(close, zuvo_ui::removing(*layer), {.sound = ZUVO_Sound::faceclose});
    return layer;
}

// The checks run in a fixed order and the first that fails shows its prompt and ends the call, so
// the player sees one reason at a time. Nothing is deducted here, neither attempts nor food.
void TrialChose::choose(int64_t trialId)
{
    const auto& row = configures::needDesignRow("cfg_trial", trialId);
    const auto left = GeneralShiLianControl::getTimeNum(kind_);
    if (User::getInstance().ulv < row.number("needlv").value_or(0)) {
        prompt("ID3382");
        return;
    }
    // Until the server has told the attempts, no trial is queued.
    if (!left) {
        prompt("ID3389");
        return;
    }
    if (*left <= 0) {
        prompt("ID3383");
        return;
    }
    // Holding exactly the needed amount is enough.
    if (row.number("needfood").value_or(0) > food()) {
        prompt("ID3348");
        return;
    }
    // The fight layer is told the trial before the main screen switches to it, so the choice is
    // already in place when the layer is shown.
    if (auto tab = std::dynamic_pointer_cast<FightLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::FIGHT_LAYER)))
        tab->setFightType(FightType::FightTrial, trialId);
    if (auto main = ZUVOMainScreen())
        main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
}
