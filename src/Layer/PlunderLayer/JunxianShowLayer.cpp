/*
 * Fills two rank popups from a cup total, which camp::rankOf turns into a rank number; shared camp
 * helpers then draw the rank box and the rewards. The first popup takes its cups from the camp
 * record and also looks up the rank above. The second takes the cups its caller hands to create
 * and shows only the rank they reach. Both are filled once in init, and their buttons only close
 * them or open help.
 */
#include "Layer/PlunderLayer/JunxianShowLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/CampRecord.h"
#include "Layer/PlunderLayer/JunxianUpLayer.h"
#include "Layer/PlunderLayer/MilitaryRank.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using engine::Ptr;

namespace {

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

} // namespace

Ptr<JunxianShowLayer> JunxianShowLayer::create()
{
    auto layer = std::make_shared<JunxianShowLayer>();
    layer->setName("JunxianShowLayer");
    layer->init();
    return layer;
}

void JunxianShowLayer::init()
{
    layout_ = std::dynamic_pointer_cast<ui::Widget>(ui::loadLayout("JunxianShowUI.json"));
    addChild(layout_);
    const auto& record = camp::record();
    const double cups = ZUVORecordNumber(record, "cupnums");
    const int rank = camp::rankOf(cups);
    // The rank comes from the numeric value of cupnums, while the caption shows the record's own
    // text for it, with 0 as the fallback.
    camp::fillRankBox(ui::requireByName<ui::Widget>(layout_, "PanelRank"), cups, rank,
                      lang("ID2306") + ":" + ZUVORecordText(record, "cupnums", "0"));

    auto next = ui::requireByName<ui::Widget>(layout_, "PanelNext");
    auto name = ui::requireByName<ui::Text>(next, "LabelName");
    auto threshold = ui::requireByName<ui::Text>(next, "LabelCup");
    // The next rank is the row after the current one, so rank 4 reads row 5.
    const auto* row = configures::designRow("cfg_giftcup", static_cast<int64_t>(rank + 1));
    // The row pointer is used inside, so a missing row must take the other branch, just as a
    // cupname of 15 or more does.
    if (ZUVORecordNumber(record, "cupname") < 15 && row) {
        name->setString(lang("ID2307") + ":" + row->text("name").value_or(""));
        threshold->setString(lang("ID2308") + ":" + row->text("cupbegin").value_or("0"));
        threshold->setVisible(true);
    } else {
        name->setString(lang("ID2309"));
        // With the anchor in the lower left corner, x is the label's left edge, and half the spare
        // width centres it: a panel 300 wide and a label 120 wide give x = 90. The text is set
        // first because the label's width depends on it.
        name->setAnchorPoint({0, 0});
        name->setPosition({(next->getContentSize().width - name->getContentSize().width) / 2, 0});
        threshold->setVisible(false);
    }
    camp::fillRankRewards(ui::requireByName<ui::Widget>(layout_, "PanelReward"), rank);

    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(layout_, "ButtonHelp"), [] {
        const auto* help = configures::designRow("cfg_help", "HID40");
        if (auto main = ZUVOMainScreen())
            main->showHelpLayer(lang("ID8070"), help ? nlohmann::json(help->lines()) : nlohmann::json::array(), 1, true);
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(layout_, "ButtonClose"), zuvo_ui::removing(*this), {.sound = ZUVO_Sound::faceclose});
}

Ptr<JunxianUpLayer> JunxianUpLayer::create(double cups)
{
    auto layer = std::make_shared<JunxianUpLayer>();
    layer->setName("JunxianUpLayer");
    layer->init(cups);
    return layer;
}

void JunxianUpLayer::init(double cups)
{
    layout_ = std::dynamic_pointer_cast<ui::Widget>(ui::loadLayout("JunXianUpUI.json"));
    addChild(layout_);
    const int rank = camp::rankOf(cups);
    camp::fillRankBox(ui::requireByName<ui::Widget>(layout_, "PanelRank"), cups, rank,
                      ZUVOFormatText("%s:%d", {lang("ID2306"), cups}));
    camp::fillRankRewards(ui::requireByName<ui::Widget>(layout_, "PanelReward"), rank);
    auto close = ui::requireByName<ui::Widget>(layout_, "ButtonClose");
    // The close button stays wired while hidden; ButtonOk has the same action and is the way out
    // the player sees.
    close->setVisible(false);
    zuvo_ui::onRelease(close, zuvo_ui::removing(*this), {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(layout_, "ButtonOk"), zuvo_ui::removing(*this), {.sound = ZUVO_Sound::faceclose});
}
