/*
 * Raises one piece's strengthening level, either by one level per tap or by several after a
 * confirmation. Both routes meet in one success step that stores the new record, books the coins,
 * plays the effect and refreshes the wearer. The record and the next price change as soon as the
 * reply is handled, while the labels normally wait for the effect to end. The single-level price
 * is therefore kept in a member that is checked on the tap, booked on the reply and then renewed.
 */
#include "Layer/EquipmentLayer/EquipmentStreng.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/HelpService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

constexpr float kAllPromptSeconds = 2.0f;
// Eight frames of 1/12 second make the effect last 2/3 second, the same time the success stamp
// stays up in succeeded.
constexpr float kEffectFrame = 1.f / 12;
constexpr int kEffectFrames = 8;
constexpr int kEffectZOrder = 100;

const engine::Color3B kBrown{79, 49, 9}, kRed{255, 0, 0};

} // namespace

// Coins to go from this level to the next, before any discount: 400 + 150 * (level + 1). Level 0
// costs 550, level 1 costs 700 and level 9 costs 1900.
int64_t ZUVOStrengthenCost(int64_t level) { return ZUVOAddCounts(400, ZUVOMulCounts(150, ZUVOAddCounts(level, 1))); }

// Gives nullptr when the icon is missing, its record is not an object or the layout has no panel.
Ptr<EquipmentStreng> EquipmentStreng::create(const Ptr<EquipmentSprite>& icon)
{
    auto popup = std::make_shared<EquipmentStreng>();
    if (!popup->init(icon))
        return nullptr;
    return popup;
}

bool EquipmentStreng::init(const Ptr<EquipmentSprite>& icon)
{
    if (!icon || !icon->Equipment.is_object())
        return false;
    sprite = icon;
    Equipment = icon->Equipment;
    layout_ = ui::loadLayout("EquipmentUI_7.json");
    addChild(layout_);
    panel_ = child(layout_, PannelTag);
    if (!panel_)
        return false;
    auto notice = child(child(panel_, NoticePanelTag), NoticeLabel);
    setText(notice, ZUVOGetLanguage("ID100206"));
    setTextColour(notice, 255, 255, 255);
    auto strengPanel = child(panel_, EquipmentStrengPanel);
    setText(child(strengPanel, EquipmentScore), ZUVOGetLanguage("ID100203"));
    auto caption = child(strengPanel, MainAttr);
    const bool weapon = ZUVORecordWhole(Equipment, "etype", Whole::Floor) == EquipmentType::mainWeaponType;
    setText(caption, weapon ? ZUVOGetLanguage("ID10018")
                            : EquipmentText::attributeName(EquipmentText::attributeOf(Equipment, "p1")));
    // Puts the value 10 units past the caption's right edge, whatever its anchor: a caption at x
    // 100, 60 wide and anchored at 0.5 ends at 130, so the value goes to 140. The caption's text
    // has to be set before its width is read.
    if (auto now = child(strengPanel, NowAttr); now && caption)
        now->setPositionX(caption->getPositionX() + caption->getContentSize().width * (1 - caption->getAnchorPoint().x) + 10);
    addEquipmentInformation();
    // Sets coin, which the single-level button compares and books, so it runs before that button
    // is wired.
    updateEquipmentStrInfo();
    wireHelp();
    strengEquipment();
    onRelease(child(panel_, ButtonExitTag), [] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        ZUVORemoveKeptPopup(GrowthSlot::Strengthen);
    });
    return true;
}

void EquipmentStreng::addEquipmentInformation()
{
    auto holder = child(panel_, EquipmentImage);
    const int slot = static_cast<int>(ZUVORecordWhole(Equipment, "etype", Whole::Floor));
    equipmentSprite = EquipmentSprite::create(0, 1, slot, Equipment);
    equipmentSprite->hideBottomName();
    if (holder) {
        equipmentSprite->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(equipmentSprite);
    }
    auto name = child(child(panel_, EquipmentNameBg), EquipmentName);
    setText(name, ZUVORecordText(Equipment, "ename"));
    setTextColour(name, 255, 255, 255);
    setText(child(panel_, EquipmentPartName), ZUVOEquipmentName(slot));
}

// The price shown, checked and booked for one level, with the "cskill7" discount already applied.
// It depends on Equipment, so it has to be asked again after the record changes.
int64_t EquipmentStreng::nextLevelCost() const
{
    const int64_t level = ZUVORecordWhole(Equipment, "uplv", Whole::Floor);
    return ZUVOGetDiscountPrice(static_cast<double>(ZUVOStrengthenCost(level)), "cskill7");
}

void EquipmentStreng::updateEquipmentStrInfo()
{
    auto strengPanel = child(panel_, EquipmentStrengPanel);
    const int64_t level = ZUVORecordWhole(Equipment, "uplv", Whole::Floor);
    // The levels alone beside their caption: a leading "/" read as a fraction with nothing above it.
    setText(child(strengPanel, NowStreng), std::to_string(level));
    setText(child(strengPanel, NextStreng), std::to_string(ZUVOAddCounts(level, 1)));
    // The next score is worked out on a copy with uplv raised by one; the real record gets its new
    // level only from a reply.
    json next = Equipment;
    next["uplv"] = ZUVOAddCounts(level, 1);
    setText(child(strengPanel, NowScore), std::to_string(ZUVOGetScore(Equipment)));
    setText(child(strengPanel, NextScore), std::to_string(ZUVOGetScore(next)));
    const auto [a, b] = ZUVOGetEquipStrength(Equipment);
    const auto [na, nb] = ZUVOGetEquipStrength(Equipment, true);
    auto whole = [](double v) { return std::to_string(wholeNumber(v, Whole::Truncate)); };
    // With p1 equal to 10 the main value is a range and both numbers are shown; otherwise the
    // second number of the pair is left out.
    if (EquipmentText::attributeOf(Equipment, "p1") == 10) {
        setText(child(strengPanel, NowAttr), whole(a) + "-" + whole(b));
        setText(child(strengPanel, NextAttr), whole(na) + "-" + whole(nb));
    } else {
        setText(child(strengPanel, NowAttr), "+" + whole(a));
        setText(child(strengPanel, NextAttr), "+" + whole(na));
    }
    // The rune price is 0 here, and refresh books this same count beside the coins.
    s1count = 0;
    coin = nextLevelCost();
    auto use = child(panel_, StrengUsePanel);
    const User& user = User::getInstance();
    const double runes = ZUVOItemCount(kRuneItem);
    auto coinLabel = child(use, StrengUseCoin), runeLabel = child(use, StrengUseUg);
    setText(coinLabel, std::to_string(coin));
    setText(runeLabel, std::to_string(s1count));
    setText(child(use, HaveCoin), ZUVOGetUserCoin());
    setText(child(use, HaveUg), EquipmentText::number(runes));
    const auto coinColour = coin < user.ucoin ? kBrown : kRed;
    const auto runeColour = static_cast<double>(s1count) < runes ? kBrown : kRed;
    setTextColour(coinLabel, coinColour.r, coinColour.g, coinColour.b);
    setTextColour(runeLabel, runeColour.r, runeColour.g, runeColour.b);
}

void EquipmentStreng::wireHelp()
{
    auto button = child(panel_, ButtonHelpTag);
    if (!button)
        return;
    ZUVOService<HelpService>().addHelpButtonEffect(kHelpIndex, button.get());
    // The handler is stored on the button itself, so it holds the button weakly; a strong pointer
    // would make the button own itself.
    engine::WeakPtr<ui::Widget> weakButton = button;
    onRelease(button, [weakButton] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        ZUVOShowGrowthHelp("HID11");
        if (auto b = weakButton.lock())
            ZUVOService<HelpService>().setHelpStatus(kHelpIndex, b.get());
    });
}

// Clears the shared guide flag and takes the pointing finger off the one-key button. Later taps
// return at the first test. Both buttons call this before any price check, so even a tap that
// cannot be paid for ends the guide.
void EquipmentStreng::endTaskGuide()
{
    if (!ZUVOTastGuideData.isTastGuide)
        return;
    ZUVOTastGuideData.isTastGuide = false;
    if (auto oneKeyButton = child(panel_, ButtonOnkeyStrengTag))
        oneKeyButton->removeChildByTag(kTaskFingerTag);
}

void EquipmentStreng::strengEquipment()
{
    auto weak = weakSelf<EquipmentStreng>();
    auto one = child(panel_, ButtonStrengTag);
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8051"), one.get());
    onRelease(one, [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        auto self = weak.lock();
        if (!self)
            return;
        self->endTaskGuide();
        // An exact balance is enough: with a price of 550, a player holding 550 goes on to the
        // request and one holding 549 does not.
        if (self->coin > User::getInstance().ucoin)
            return ZUVOcheck_TQ_LD_XDL(self);
        self->streng();
    });
    auto all = child(panel_, ButtonOnkeyStrengTag);
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8183"), all.get());
    onRelease(all, [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        auto self = weak.lock();
        if (!self)
            return;
        self->endTaskGuide();
        self->oneKey();
    });
    if (all) {
        // The finger appears only while the guide runs and points at this very piece; in other
        // cases one left on the button is removed.
        if (ZUVOTastGuideData.isTastGuide && ZUVOEid == ZUVORecordWhole(Equipment, "eid", Whole::Floor))
            ZUVOTastGuideControlFinger(all.get());
        else
            all->removeChildByTag(kTaskFingerTag);
    }
}

// Sends the eid alone. The last argument of succeeded is read only on the one-key route, so null
// is passed here.
void EquipmentStreng::streng()
{
    const json param = json::array({ZUVORecordWhole(Equipment, "eid", Whole::Floor)});
    ZUVOCall("upEquip", param.dump()).send(this, [this](const ServerResponse& reply) {
        const json record = ZUVOGrowthRecord(reply[2][2]);
        succeeded(record, true, nullptr);
    });
}

// Plans the raise for this one piece, wrapped in an array because the planner takes a list. If the
// plan fails, a message is shown and nothing is sent; otherwise an alert asks first, and the
// request goes out only from its right button.
void EquipmentStreng::oneKey()
{
    const User& user = User::getInstance();
    const json pieces = json::array({Equipment});
    Qh_lv = ZUVOOneKeyQHEquip(pieces);
    max_Gold = 0;
    const int64_t level = ZUVORecordWhole(Equipment, "uplv", Whole::Floor);
    if (!ZUVOisQHok(pieces, Qh_lv)) {
        // A piece at or above the role's level is done; only below it are coins short.
        if (level < user.ulv)
            ZUVOcheck_TQ_LD_XDL(self());
        else
            prompt(ZUVOGetLanguage("ID3302"), kAllPromptSeconds);
        return;
    }
    // Kept in a member because it is needed twice: in the alert's text now, and in succeeded when
    // the reply books it.
    max_Gold = ZUVOGetDiscountPrice(static_cast<double>(Qh_lv.total), "cskill7");
    auto root = ZUVORootLayer();
    if (!root)
        return;
    AlertParams params;
    params.titleImage = "提示";
    params.describe = ZUVOFormatText(ZUVOGetLanguage("ID3300"), {static_cast<double>(max_Gold)});
    // One "eid-level" text built from the first planned step: eid 37 with a step level of 12 gives
    // ["37-12"]. The steps are read only after the plan has passed the check above.
    const json entry = json::array({std::to_string(ZUVORecordWhole(Equipment, "eid", Whole::Floor)) + "-" +
                                    std::to_string(Qh_lv.steps.front().level)});
    auto weak = weakSelf<EquipmentStreng>();
    // The alert may outlast this popup, so the popup is held weakly until the player confirms.
    // From then on the reply handler holds it strongly.
    params.rightButtonCallBack = [weak, entry] {
        auto self = weak.lock();
        if (!self)
            return;
        ZUVOCall("upAllEquip", entry.dump()).promptFor(kAllPromptSeconds).send(self.get(), [self](const ServerResponse& reply) {
            const json changed = ZUVOGrowthRecords(reply[2][2]);
            self->succeeded(changed.front(), false, changed);
        });
    };
    root->addAlterView(params, false);
}

// Shared end of both routes. The old stamp is removed first so that quick repeats do not pile up.
// The record is stored before the effect and the wearer's refresh, as both read Equipment.
void EquipmentStreng::succeeded(const json& record, bool oneLevel, const json& others)
{
    removeChildByName(kSuccessStampName);
    auto stamp = ZUVOCommonSuccessAction(this, "text_qianghua_chenggong.png", {320, 780});
    if (stamp)
        stamp->runAction(engine::Sequence::create({engine::DelayTime::create(2.f / 3), engine::RemoveSelf::create()}));
    if (oneLevel) {
        refresh(record, true);
    } else {
        for (const auto& piece : others)
            ZUVOUpdateEquip(piece);
        // The one-key price is booked here, so refresh is told not to take coins; otherwise the
        // single-level price would be booked on top.
        ZUVOItemSpend(ZUVOItemId::Coin, max_Gold);
        refresh(record, false);
    }
    playEffect();
    refreshWearer();
}

// Stores the new record here and in the icon, and books the price only for a single-level raise.
void EquipmentStreng::refresh(const json& record, bool takeCoins)
{
    // The price of the level just bought, which has to be booked before coin is renewed below.
    // Without a discount, going from level 0 to 1 books 550 and leaves coin at 700.
    const int64_t charged = coin;
    Equipment = record;
    ZUVOPutGrowthRecord(sprite, record);
    if (takeCoins) {
        ZUVOItemSpend(ZUVOItemId::Coin, charged);
        ZUVOItemSpend(kRuneItem, s1count);
    }
    // The next level is priced at once, so a tap before the effect ends pays its own price.
    coin = nextLevelCost();
}

// Plays the flash over the picture and leaves the labels and picture to be redrawn when it ends.
// With no picture to play it on, the labels are updated at once. A former effect is removed by
// name first, so that only one is shown.
void EquipmentStreng::playEffect()
{
    if (!equipmentSprite)
        return updateEquipmentStrInfo();
    equipmentSprite->removeChildByName("strengthenEffect");
    auto effect = engine::Sprite::create("effect_qianghua_01.png");
    auto weak = weakSelf<EquipmentStreng>();
    // The steps run in order: frames, redraw, then removal of the effect. The popup may be closed
    // while the frames play, hence the weak pointer tested in the callback.
    effect->runAction(engine::Sequence::create(
        {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(kEffectFrames, "effect_qianghua_%02d.png", kEffectFrame)),
         engine::CallFunc::create([weak] {
             auto self = weak.lock();
             if (!self)
                 return;
             self->updateEquipmentStrInfo();
             if (self->equipmentSprite)
                 self->equipmentSprite->refresh(0, 1, self->Equipment);
         }),
         engine::RemoveSelf::create()}));
    equipmentSprite->addChild(effect, kEffectZOrder, std::string("strengthenEffect"));
}

// Passes the current record, so it has to be called after refresh has replaced Equipment.
void EquipmentStreng::refreshWearer() const { ZUVORefreshWearer(Equipment); }
