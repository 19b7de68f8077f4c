/*
 * Draws one general's three halos from cfg_guanghuan and lets the player pick one and pay to
 * activate the next. The panel works on its own copy of the general's record, so a successful
 * activation has to be written both to that copy and to the matching ZUVO_Generals entry. Picking
 * a halo recomputes the effect text and price first, then the halo id and the bottom button.
 * Activation goes through a confirmation, then the server call, and its reply empties the panel
 * and runs the same setup again from the updated record.
 */
#include "Layer/GeneralsLayer/GeneralsHalo.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;

// Indexed by halo 1 to 3 minus one, in the same order as kHaloButtons, so these arrays have to be
// changed together.
constexpr int kPictures[] = {7014, 7011, 7017};
constexpr int kNames[] = {7015, 7012, 7018};
constexpr int kStarNeed[] = {3, 6, 10};
constexpr int64_t kAnimationTag = 7100;

std::string L(const char* id)
{
    return ZUVOGetLanguage(id);
}

} // namespace

// The record is stored before init runs, because init reads picindex, guanghuanid and starlv from
// it.
engine::Ptr<GeneralsHalo> GeneralsHalo::create(const json& record)
{
    auto panel = std::make_shared<GeneralsHalo>();
    panel->data = record;
    panel->init();
    return panel;
}

// Keeps the last four digits of picindex: 20003 gives 3. The callers treat results outside 1 to 3
// as a general without halos.
int GeneralsHalo::number() const
{
    return static_cast<int>(ZUVORecordWhole(data, "picindex", Whole::Truncate) % 10000);
}

// Runs at creation and again after each activation, so it first puts every field back to its
// start. Dropping effect_ matters on the second run: the old text node left with the other
// children, and refreshEffectAndCondition would otherwise update that detached node instead of
// adding a new one.
void GeneralsHalo::init()
{
    setName("GeneralsHalo");
    btnStatus = 1;
    haloId = 0;
    costCoin = 0;
    effect_.reset();
    effectText_.clear();
    layout_ = ui::loadLayout("GeneralUI_8.json");
    addChild(layout_);
    panel_ = child(layout_, 1000);
    const int64_t active = ZUVORecordWhole(data, "guanghuanid", Whole::Truncate);
    if (active > 0) {
        // Halo ids run in threes per general, so the remainder tells how many of this general's
        // halos are active, with 0 standing for the third. Id 5 gives 2 and marks the first two
        // buttons; id 6 gives 3 and marks them all.
        const int64_t m = active % 3 == 0 ? 3 : active % 3;
        for (int64_t k = 0; k < m; ++k)
            if (auto button = child(panel_, kHaloButtons[k])) {
                auto sprite = engine::Sprite::create();
                sprite->setPosition({button->getContentSize().width / 2, button->getContentSize().height / 2});
                button->addChild(sprite, 100, kAnimationTag);
                sprite->runAction(engine::RepeatForever::create(
                    engine::Animate::create(ZUVOCreateAnimationByNumAndStr(4, "effect_head_jingying_0%d.png", 0.3f))));
            }
    }
    // The handlers hold weak references: the panel owns the buttons, and a strong one would form a
    // cycle that keeps the panel alive.
    auto weak = weakSelf<GeneralsHalo>();
    zuvo_ui::onClose(child(panel_, 7006), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    zuvo_ui::onClose(child(panel_, 7024), [weak] {
        if (auto self = weak.lock())
            self->activate();
    });
    zuvo_ui::onClose(child(panel_, 7009), [] { ZUVOShowGrowthHelp("HID29"); });
    for (int k = 1; k <= 3; ++k)
        zuvo_ui::onClose(child(panel_, kHaloButtons[k - 1]), [weak, k] {
            if (auto self = weak.lock())
                self->select(k);
        });
    zuvo_ui::setText(child(panel_, 7020), L("ID2282"));
    zuvo_ui::setText(child(panel_, 7021), L("ID2283"));
    const int n = number();
    if (n >= 1 && n <= 3)
        for (int k = 1; k <= 3; ++k) {
            // General 2 and halo 3 read row (2 - 1) × 3 + 3 = 6.
            const auto* row = configures::designRow("cfg_guanghuan", (n - 1) * 3 + k);
            zuvo_ui::setText(child(panel_, kNames[k - 1]), row ? row->text("guanhuan").value_or("") : "");
            zuvo_ui::loadImage(child(panel_, kPictures[k - 1]),
                               "icon_halo_" + std::to_string(n) + "_" + std::to_string(k) + ".png");
        }
    refreshEffectAndCondition();
    refreshBottomBtn();
}

// Fills the texts for the halo in btnStatus and sets costCoin, which the confirmation shows.
void GeneralsHalo::refreshEffectAndCondition()
{
    const int n = number();
    const auto* row = n >= 1 && n <= 3 ? configures::designRow("cfg_guanghuan", (n - 1) * 3 + btnStatus) : nullptr;
    if (!row) {
        // Only the three legacy generals have halos: nothing to show or pay.
        zuvo_ui::setText(child(panel_, 7022), "");
        zuvo_ui::setText(child(panel_, 7023), "");
        costCoin = 0;
        return;
    }
    const auto* general = configures::designRow("cfg_partner", n);
    // tishengDianshu is in hundredths of a percent and is rounded down: 1550 shows as 15%.
    const std::string text =
        "<font color=255,255,255>" + L("ID2291") + (general ? general->text("name").value_or("") : "") +
        "</font><font color=0,255,0>" +
        std::to_string(static_cast<int64_t>(std::floor(row->number("tishengDianshu").value_or(0) / 100.0))) +
        "%</font><font color=255,255,255>" + L("ID2296") + row->text("shuxingLeixing").value_or("") + "。（" +
        L("ID2292") + "）</font>";
    effectText_ = text;
    // The text node is made once per init and only updated on later selections. Its anchor is the
    // top left corner, placed 30 below the caption and level with the caption's left edge, which
    // is its x less width times anchor.
    if (!effect_) {
        effect_ = KQRichText::create(text, 510.f);
        effect_->setMyAnchorPoint(0, 1);
        if (auto caption = child(panel_, 7020)) {
            effect_->setPosition({caption->getPositionX() - caption->getContentSize().width * caption->getAnchorPoint().x,
                                  caption->getPositionY() - 30});
            panel_->addChild(effect_);
        }
    } else {
        effect_->updateTextData(text);
    }
    // This star requirement comes from the table and only drives the caption and its colour; the
    // bottom button uses kStarNeed, so a change to one has to be made in the other.
    const int64_t need = row->number("kaifangXingji").value_or(0);
    auto star = child(panel_, 7022);
    zuvo_ui::setText(star, L("ID2293") + std::to_string(need) + L("ID2294"));
    if (need <= ZUVORecordWhole(data, "starlv", Whole::Floor))
        zuvo_ui::setTextColour(star, 255, 255, 255);
    else
        zuvo_ui::setTextColour(star, 255, 0, 0);
    costCoin = row->number("tongqianXiaohao").value_or(0);
    zuvo_ui::setText(child(panel_, 7023), L("ID2295") + "：" + std::to_string(costCoin));
}

// Picks one of three states for the selected halo. Halos open in id order, so a halo counts as
// active once guanghuanid has reached its id: for general 2 with halo 2 selected, haloId is 5,
// which is active at guanghuanid 5 but not at 4.
void GeneralsHalo::refreshBottomBtn()
{
    const int n = number();
    haloId = (n - 1) * 3 + btnStatus;
    const bool known = n >= 1 && n <= 3;
    const bool starMet = ZUVORecordWhole(data, "starlv", Whole::Floor) >= kStarNeed[btnStatus - 1];
    const bool active = ZUVORecordWhole(data, "guanghuanid", Whole::Truncate) >= haloId;
    auto show = [&](int64_t tag, bool on) {
        if (auto w = child(panel_, tag))
            w->setVisible(on);
    };
    // The three conditions exclude each other and cover every case, so exactly one state is
    // switched on; stateShown relies on that.
    show(7026, known && starMet && active);
    show(7024, known && starMet && !active);
    show(7025, !known || !starMet);
}

// Returns the tag of the visible state, or 0 if none of the three widgets is there and visible.
int64_t GeneralsHalo::stateShown() const
{
    for (int64_t tag : {7024, 7025, 7026})
        if (auto w = child(panel_, tag); w && w->isVisible())
            return tag;
    return 0;
}

int GeneralsHalo::animations() const
{
    int count = 0;
    for (int tag : kHaloButtons)
        if (auto b = child(panel_, tag); b && b->getChildByTag(kAnimationTag))
            ++count;
    return count;
}

std::string GeneralsHalo::effectText() const
{
    return effectText_;
}

// Ignores the halo already selected and numbers outside 1 to 3, which keeps btnStatus a valid
// index for kStarNeed.
void GeneralsHalo::select(int halo)
{
    if (halo == btnStatus || halo < 1 || halo > 3)
        return;
    auto button = child(panel_, kHaloButtons[halo - 1]);
    if (auto selection = child(panel_, 7019); selection && button)
        selection->setPosition(button->getPosition());
    btnStatus = halo;
    refreshEffectAndCondition();
    refreshBottomBtn();
}

// The confirmation is added to the root layer rather than to this panel, so its callback checks
// that the panel still exists before sending.
void GeneralsHalo::activate()
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    auto weak = weakSelf<GeneralsHalo>();
    AlertParams params;
    params.titleImage = "提示";
    params.describe = L("ID2303") + std::to_string(costCoin);
    params.rightButtonCallBack = [weak] {
        if (auto self = weak.lock())
            self->sendActivation();
    };
    root->addAlterView(params, false);
}

void GeneralsHalo::sendActivation()
{
    const int64_t id = ZUVORecordWhole(data, "partnerid", Whole::Truncate);
    // Under the loading overlay: a second press cannot charge twice.
    ZUVOCall("activateguanghuan", json::array({id}).dump()).send(this, [this, id](const ServerResponse&) {
        const int n = number();
        json* entry = nullptr;
        if (ZUVO_Generals.is_array())
            for (auto& general : ZUVO_Generals)
                if (!entry && tryRecordWhole(general, "partnerid", Whole::Truncate) == id)
                    entry = &general;
        // The roster entry is preferred over the panel's copy. An id of 0 means nothing is active
        // yet, so counting starts just below the general's first halo: general 3 starts from 6 and
        // gets id 7.
        int64_t g = ZUVORecordWhole(entry ? *entry : data, "guanghuanid", Whole::Truncate);
        if (g == 0)
            g = (n - 1) * 3;
        if (entry && entry->is_object())
            (*entry)["guanghuanid"] = g + 1;
        data["guanghuanid"] = g + 1;
        // The server activates the next halo, whichever is selected, and
        // charges that one's price.
        const auto* activated = configures::designRow("cfg_guanghuan", g + 1);
        const int64_t paid = activated ? static_cast<int64_t>(activated->number("tongqianXiaohao").value_or(0)) : costCoin;
        // The rebuild comes after data is updated, since init draws the active marks and the
        // button state from it. It also returns the selection to halo 1.
        removeAllChildren();
        if (TopBar* top = ZUVOTopLayer())
            top->setUserCoin(-paid);
        init();
    });
}
