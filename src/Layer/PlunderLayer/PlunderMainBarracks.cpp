// The camp panel's four barracks: their plates, upgrade countdowns and
// panels, the taps on a barrack, its level-up and speed-up buttons, and
// the two server calls (upBarrack, clearUpBarrackTime).
#include "Layer/PlunderLayer/PlunderMainLayer.h"

#include "Layer/Shared/PanelParts.h"

#include "Configures/DesignTables.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using engine::Ptr;

namespace {

// In seconds, the unit of the table's "time" field it is compared with.
constexpr int64_t kLongUpgrade = 3600;
constexpr const char* kBuildSpriteName = "BuildSprite";
constexpr int kBuildActionTag = 9;

std::string lang(const char* id) { return ZUVOGetLanguage(id); }


// A missing row or field counts as 0, so callers that must tell a missing level from a free one
// test the row itself.
int64_t rowNumber(const configures::DesignRow* row, const char* field)
{
    return row ? row->number(field).value_or(0) : 0;
}

using camp::alert;
using camp::prompt;

// The refusal of a barrack whose stage is not reached: the chapter after
// which it opens, for a second.
void promptChapter(const configures::DesignRow* row)
{
    prompt(ZUVOFormatText(lang("ID8201"), {static_cast<long long>(camp::chapterOf(rowNumber(row, "needzj")))}), 1);
}

} // namespace

// The speed-up button is child 2 of each barrack's panel. Its handler keeps the barrack number by
// value and the layer weakly, so it does nothing once the layer is gone.
void PlunderMainLayer::initLevelUpPanel()
{
    auto weak = weakSelf<PlunderMainLayer>();
    for (int i = 1; i <= camp::kBarracks; ++i) {
        auto speedUp = camp::childAt<ui::Widget>(centreChild(BuildingLevelUpPanelTag + i - 1), 2);
        zuvo_ui::onRelease(speedUp, [weak, i] {
            auto self = weak.lock();
            if (!self)
                return;
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            self->onSpeedUpTap(i);
        });
        updateLevelUpPanelByIndex(i);
    }
}

// One clock value serves all four barracks, so their countdowns agree.
void PlunderMainLayer::updateLevelUpLeftTime()
{
    if (_isFighting)
        return;
    const int64_t now = User::getInstance().ts;
    for (int i = 1; i <= camp::kBarracks; ++i)
        upgradeLeft_[static_cast<size_t>(i - 1)] = camp::upgradeLeft(i, now);
}

// Does nothing during a fight, because the panel then shows the defender's camp and the player's
// own levels and pictures would be painted over it.
void PlunderMainLayer::updateBuildingInfo()
{
    if (_isFighting)
        return;
    // The times come first, since the choice of picture below depends on whether an upgrade is
    // still running.
    updateLevelUpLeftTime();
    for (int i = 1; i <= camp::kBarracks; ++i) {
        const int lv = camp::barrackLevel(i);
        auto building = std::dynamic_pointer_cast<ui::ImageView>(centreChild(BuildingTag + i - 1));
        building->setTouchEnabled(true);
        // The second argument is true for a barrack that is built and not being upgraded; level 0
        // and a running upgrade both give false.
        building->loadTexture(camp::barrackPicture(i, lv > 0 && upgradeLeft(i) <= 0));
        camp::childAt<ui::Text>(centreChild(BuildingLevelBgTag + i - 1), 1)->setString("Lv" + std::to_string(lv));
        auto plate = centreChild(BuildingInfoBgTag + i - 1);
        const auto k = static_cast<size_t>(i - 1);
        // Troops over capacity at the present level, for example "12/15".
        camp::childAt<ui::Text>(plate, 1)->setString(std::to_string(garrisons_.troops[k]) + "/" +
                                            std::to_string(camp::capacity(i, lv)));
        camp::childAt<ui::Text>(plate, 2)->setString(std::to_string(garrisons_.power[k]));
    }
}

void PlunderMainLayer::setUpgradeText(int barrack)
{
    auto panel = centreChild(BuildingLevelUpPanelTag + barrack - 1);
    camp::childAt<ui::Text>(camp::childAt<ui::Widget>(panel, 1), 2)->setString(camp::countdownText(upgradeLeft(barrack)));
}

// The countdown panel and the level plate exclude each other: a running upgrade shows the panel
// with its speed-up button, otherwise the plate is shown.
void PlunderMainLayer::updateLevelUpPanelByIndex(int barrack)
{
    if (_isFighting)
        return;
    const int lv = camp::barrackLevel(barrack);
    const bool running = upgradeLeft(barrack) > 0;
    auto panel = centreChild(BuildingLevelUpPanelTag + barrack - 1);
    auto plate = centreChild(BuildingLevelBgTag + barrack - 1);
    auto levelUp = centreChild(BuildingLevelUpTag + barrack - 1);
    panel->setVisible(running);
    camp::childAt<ui::Widget>(panel, 2)->setVisible(running);
    plate->setVisible(!running);
    // No level-up button at the table's top level: there is no next row to pay for.
    levelUp->setVisible(!running && lv > 0 && camp::barrackRow(barrack, lv + 1) != nullptr);
    if (running)
        setUpgradeText(barrack);
    auto building = std::dynamic_pointer_cast<ui::ImageView>(centreChild(BuildingTag + barrack - 1));
    building->loadTexture(camp::barrackPicture(barrack, lv > 0 && !running));
}

// A built barrack opens its garrison editor. At level 0 the tap names the chapter that opens it,
// read from the row of level 1.
void PlunderMainLayer::onBuildingTap(int barrack, ui::Widget* sender)
{
    if (_isFighting)
        return;
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    endTaskGuide(1047, sender, true);
    if (camp::barrackLevel(barrack) > 0) {
        ZUVOOpenPopup("PlunderChooseLayer", {.kind = barrack, .cell = shared_from_this()});
        return;
    }
    promptChapter(camp::barrackRow(barrack, 1));
}

// Checks in turn the guide, the next level's row, the stage and the iron, and stops at the first
// that fails. Nothing is sent until the player confirms the last prompt.
void PlunderMainLayer::onLevelUpTap(int barrack, ui::Widget* sender)
{
    if (ZUVOService<GuideService>().isSpecialOpen(1006))
        return;
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    endTaskGuide(1004, sender, false);
    const auto* row = camp::barrackRow(barrack, camp::barrackLevel(barrack) + 1);
    if (!row)
        return;
    // The required stage must lie behind the player: with needzj 12, a umid of 12 is refused and
    // 13 passes.
    if (rowNumber(row, "needzj") >= User::getInstance().umid) {
        promptChapter(row);
        return;
    }
    const int64_t need = rowNumber(row, "neediron");
    // A count that cannot be read is taken as 0, which leads to the refusal below whenever the
    // level costs iron.
    const int64_t owned = tryWholeNumber(ZUVOItemCount(camp::kIron), Whole::Floor).value_or(0);
    if (need > owned) {
        // Confirming the refusal takes the player to the map screen. Its text takes the owned
        // amount first and the needed one second; the text of the confirmation further down takes
        // them the other way round.
        alert("提示", ZUVOFormatText(lang("ID8202"), {static_cast<long long>(owned), static_cast<long long>(need)}), [] {
            if (auto main = ZUVOMainScreen())
                main->setLayer(ZUVO_MAINLAYER::CHANGEMAP_LAYER);
        });
        return;
    }
    auto weak = weakSelf<PlunderMainLayer>();
    alert(lang("ID8069"), ZUVOFormatText(lang("ID8203"), {static_cast<long long>(need), static_cast<long long>(owned)}),
            [weak, barrack] {
                if (auto self = weak.lock())
                    self->upBarrackRequest(barrack);
            });
}

void PlunderMainLayer::onSpeedUpTap(int barrack)
{
    auto& task = ZUVOTastGuideData;
    // Ends the task guide if it is at step 1004. The finger is removed from the first barrack's
    // level-up button, whichever barrack was tapped.
    if (task.isTastGuide && task.tastType == 1004) {
        task.isTastGuide = false;
        centreChild(BuildingLevelUpTag)->removeChildByTag(kTaskFingerTag);
    }
    // Worked out from the time left at the tap and used for the prompt alone; the amount deducted
    // later is the one in the server's reply.
    const int64_t price = camp::speedUpPrice(upgradeLeft(barrack));
    auto weak = weakSelf<PlunderMainLayer>();
    alert(lang("ID8069"), ZUVOFormatText(lang("ID8205"), {static_cast<long long>(price)}), [weak, barrack] {
        if (auto self = weak.lock())
            self->clearUpBarrackTimeRequest(barrack);
    });
}

void PlunderMainLayer::upBarrackRequest(int barrack)
{
    // Cost and duration are read before the call and kept in the handler, so the reply is settled
    // with the figures of the level that was asked for, even if the camp record changes in
    // between.
    const auto* row = camp::barrackRow(barrack, camp::barrackLevel(barrack) + 1);
    const int64_t iron = rowNumber(row, "neediron");
    const int64_t seconds = rowNumber(row, "time");
    ZUVOCall("upBarrack", "[" + std::to_string(barrack) + "]")
        .on(ZUVORequest::Channel::Plunder)
        .send(this, [this, iron, seconds](const ServerResponse&) {
            // The iron is deducted when the reply comes, not when the request is sent.
            ZUVOItemSpend(camp::kIron, iron);
            // An upgrade of exactly 3600 seconds opens the popup, one of 3599 does not.
            if (seconds >= kLongUpgrade)
                ZUVOOpenPopup("GuardLayerlay", {.kind = 1});
            getBarrackRequest();
        });
}

void PlunderMainLayer::clearUpBarrackTimeRequest(int barrack)
{
    ZUVOCall("clearUpBarrackTime", "[" + std::to_string(barrack) + "]")
        .on(ZUVORequest::Channel::Plunder)
        .send(this, [this](const ServerResponse& reply) {
            // The price the server took (element 3 of the payload).
            const auto paid = reply[2].has(3) ? tryServerWhole(reply[2][3].json(), Whole::Floor) : std::nullopt;
            // A price that is missing, unreadable or not above zero deducts nothing; the refresh
            // below runs either way.
            if (paid && *paid > 0)
                ZUVOItemSpend(ZUVOItemId::Diamond, *paid);
            refreshNetRequest();
        });
}

// Can be called again and again on the same widget: the first call adds the sprite, later ones
// find it by name and change what it shows.
void PlunderMainLayer::setBuildAction(const Ptr<ui::Widget>& widget, int barrack, bool animate)
{
    if (!widget)
        return;
    auto sprite = widget->getChildByName<engine::Sprite>(kBuildSpriteName);
    if (!sprite) {
        // Hides the widget's own picture, as the sprite centred on it takes over the display.
        widget->setOpacity(0);
        sprite = engine::Sprite::create(camp::barrackPicture(barrack, true));
        sprite->setName(kBuildSpriteName);
        sprite->setPosition({widget->getContentSize().width / 2, widget->getContentSize().height / 2});
        widget->addChild(sprite);
    }
    // Without this, a second call would leave two loops changing the same sprite's frames.
    sprite->stopActionByTag(kBuildActionTag);
    if (!animate) {
        sprite->setTexture(camp::barrackPicture(barrack, false));
        return;
    }
    struct Cycle {
        int frames;
        float delay;
        int times;
    };
    // Frames, seconds per frame and repeats for each barrack. The first plays 9 frames at 1/24
    // second ten times, 3.75 seconds, after a rest of 2 seconds, and then starts over.
    static constexpr Cycle cycles[] = {{9, 1.f / 24, 10}, {14, 1.f / 12, 4}, {9, 1.f / 8, 4}, {6, 1.f / 12, 8}};
    const Cycle& c = cycles[(barrack - 1) % 4];
    // The barrack number is filled in here and the frame number left open: barrack 2 gives
    // "effect_fangzi_02_%02d.png".
    const std::string frames = "effect_fangzi_0" + std::to_string(barrack) + "_%02d.png";
    auto loop = engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(2),
         engine::Repeat::create(engine::Animate::create(ZUVOCreateAnimationByNumAndStr(c.frames, frames, c.delay)),
                                static_cast<unsigned>(c.times))}));
    // The tag is what lets the next call stop this loop.
    loop->setTag(kBuildActionTag);
    sprite->runAction(loop);
}
