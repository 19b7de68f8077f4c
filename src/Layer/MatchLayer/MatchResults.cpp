/*
 * Builds and fills the popups that close an arena fight. Each create() loads a layout and wires
 * its buttons through weak pointers; the fight's data comes afterwards through one setter call. On
 * a win, the first card tapped starts turnCard, which flips the cards one after another through
 * showFace and only then reveals the button back to the arena. The win and loss popups share one
 * routine for their numbers, which takes level and total experience from the User singleton, so
 * they show its state at the moment of filling.
 */
#include "Layer/MatchLayer/MatchLostLayer.h"
#include "Layer/MatchLayer/MatchOverRankLayer.h"
#include "Layer/MatchLayer/MatchWinLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/MatchLayer/MatchRules.h"
#include "Layer/Shared/MatchWidgets.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Random.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

using nlohmann::json;
using namespace zuvo_ui;
using arena::onTouchEnd;

namespace {


void backToArena()
{
    // Without a main screen the jump is skipped and the caller carries on, so the loss popup still
    // closes.
    if (auto main = ZUVOMainScreen())
        main->gotoIndex(ZUVO_OpenIndex::PKChang);
}

// A row's picture, "" for a row without one.
std::string designPicture(const char* table, int64_t id)
{
    // A missing row, a missing picindex and a picindex of "0" all end as the empty string, which
    // showFace takes as the sign to hide the picture.
    const auto* row = configures::designRow(table, id);
    auto pic = row ? row->text("picindex") : std::nullopt;
    return pic && *pic != "0" ? *pic + ".png" : "";
}

// Both popups' numbers and experience bar, in the panel that holds them.
void ZUVOShowMatchNumbers(const engine::Ptr<ui::Widget>& panel, int64_t rank, int64_t honour, int64_t coin, int64_t exp)
{
    setText(named(panel, "LabelFightTimes"), std::to_string(rank));
    setText(named(panel, "LabelFightTimes_0"), std::to_string(honour));
    setText(named(panel, "LabelNumCoin"), std::to_string(coin));
    setText(named(panel, "LabelNumExp"), std::to_string(exp));
    const User& user = User::getInstance();
    setText(named(panel, "Label_Lv"), "Lv" + std::to_string(user.ulv));
    // The bar is worked out from the user's running total. The exp argument only fills its own
    // label and is not added here, so User must already hold the totals the popup is to show.
    const arena::ExpBar bar = arena::expBar(user.ulv, user.uexp);
    if (auto progress = std::dynamic_pointer_cast<ui::LoadingBar>(named(panel, "ProgressBar")))
        progress->setPercent(bar.percent);
    setText(named(panel, "Label_110"), std::to_string(bar.cur) + "/" + std::to_string(bar.need));
}

} // namespace

// ---------------------------------------------------------------- win

engine::Ptr<MatchWinLayer> MatchWinLayer::create()
{
    // init runs after construction because weakSelf needs an object that a shared pointer already
    // owns; calling it from the constructor would be too early.
    auto popup = std::make_shared<MatchWinLayer>();
    popup->init();
    return popup;
}

void MatchWinLayer::init()
{
    setName("MatchWinLayer");
    layout_ = ui::loadLayout("MatchFightWinUI.json");
    addChild(layout_);
    info_ = named(layout_, "PanelInfo");
    auto weak = weakSelf<MatchWinLayer>();
    for (int tag = 1; tag <= 3; ++tag) {
        auto face = card(tag);
        if (!face)
            continue;
        // Child 11 covers the card while it is face down; showFace hides it again at the turn.
        if (auto back = child(face, 11))
            back->setVisible(true);
        zuvo_ui::onRelease(face, [weak, tag] {
            if (auto self = weak.lock())
                self->turnCard(tag);
        }, {.feedback = false});
    }
    if (auto right = named(layout_, "ButtonRight")) {
        // Hidden until the last step of turnCard's sequence, so this button cannot be used before
        // all three cards have been turned.
        right->setVisible(false);
        zuvo_ui::onRelease(right, [] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            backToArena();
        }, {.feedback = false});
    }
    if (auto left = named(layout_, "ButtonLeft"))
        left->setVisible(false);
    // The centre button has no part in the arena.
    if (auto centre = named(layout_, "ButtonCenter"))
        centre->setVisible(false);
}

engine::Ptr<ui::Widget> MatchWinLayer::card(int tag) const { return info_ ? child(info_, tag) : nullptr; }

void MatchWinLayer::onExit()
{
    ExplainBoxButton(nullptr, "");
    engine::Layer::onExit();
}

void MatchWinLayer::setWinData(const FightWinData& data)
{
    ZUVOShowMatchNumbers(info_, data.rankNum, data.honorNum, data.coin, data.exp);
    // Anything but an array becomes an empty one, so showFace can test the size and index it
    // without checking the type again.
    randomReward_ = data.randomReward.is_array() ? data.randomReward : json::array();
    fightId_ = data.fightId;
    fightType_ = data.fightType;
    star_ = data.star;

    using namespace engine;
    auto animate = named(layout_, "ImageAnimate");
    // The numbers and rewards are already stored at this point, so a layout without this image
    // loses only the effects and the cards still work.
    if (!animate)
        return;
    animate->setOpacity(0);
    animate->runAction(FadeIn::create(0.1f));
    if (auto glow = named(animate, "ImageGuang"))
        glow->runAction(RepeatForever::create(Sequence::create({FadeOut::create(0.2f), FadeIn::create(0.2f)})));
    if (auto title = named(animate, "ImageTitle")) {
        title->setVisible(true);
        title->runAction(MoveBy::create(0.2f, {0, -30}));
    }
    if (auto back = named(animate, "ImageBgStar"))
        back->setVisible(false);
    static const float delays[] = {0.2f, 0.3f, 0.4f};
    // Under ImageAnimate, tags 1 to 3 are the stars and 11 to 21 the sparkles; a tag the layout
    // lacks is passed over.
    for (int tag = 11; tag <= 21; ++tag) {
        auto sparkle = child(animate, tag);
        if (!sparkle)
            continue;
        sparkle->setVisible(true);
        // The random first delay of 0.2, 0.3 or 0.4 s keeps the sparkles from pulsing in step.
        sparkle->runAction(Sequence::create(
            {DelayTime::create(delays[randomInt(0, 2)]),
             CallFunc::create([weak = WeakPtr<Node>(sparkle)] {
                 // ScaleBy multiplies the current scale, so 0.1 followed by 10 comes back to the
                 // starting size and the loop does not drift. Changing one factor means changing
                 // the other to its inverse.
                 if (auto s = weak.lock())
                     s->runAction(RepeatForever::create(
                         Sequence::create({ScaleBy::create(0.2f, 0.1f), ScaleBy::create(0.2f, 10.f)})));
             })}));
    }
    // The loop stops at three even if the fight reports more stars, and a count of zero shows
    // none.
    for (int i = 1; i <= 3 && i <= star_; ++i) {
        auto star = child(animate, i);
        if (!star)
            continue;
        // Stars appear one by one at 0.2, 0.4 and 0.6 s. Each grows to 0.6 and then settles at
        // 0.63.
        star->runAction(Sequence::create({DelayTime::create(static_cast<float>(i - 1) * 0.2f + 0.2f), Show::create(),
                                          ScaleTo::create(0.1f, 0.6f), ScaleTo::create(0.02f, 0.63f)}));
    }
}

void MatchWinLayer::turnCard(int tag)
{
    // Only the first tap counts. The flag is set before any action starts and is not cleared in
    // this class, so a tap on another card during the animation cannot start a second sequence.
    if (isTurned_)
        return;
    isTurned_ = true;
    using namespace engine;
    auto weak = weakSelf<MatchWinLayer>();
    // The cards not picked, in ascending tag order. With tag 2 picked this holds 1 and 3, which
    // then show entries 2 and 3; the picked card always shows entry 1.
    std::vector<int> others;
    for (int t = 1; t <= 3; ++t)
        if (t != tag)
            others.push_back(t);
    // One flip takes 0.4 s: the card narrows to zero width, its face is swapped while nothing of
    // it can be seen, and it widens again. The scaling runs on the card while this sequence runs
    // on the popup, so the two delays must match the scaling times or the swap becomes visible.
    auto flip = [weak](int cardTag, int entry) -> Ptr<FiniteTimeAction> {
        return Sequence::create({CallFunc::create([weak, cardTag] {
                                     if (auto self = weak.lock())
                                         if (auto c = self->card(cardTag))
                                             c->runAction(ScaleTo::create(0.2f, 0.f, 1.f));
                                 }),
                                 DelayTime::create(0.2f), CallFunc::create([weak, cardTag, entry] {
                                     if (auto self = weak.lock()) {
                                         self->showFace(cardTag, entry);
                                         if (auto c = self->card(cardTag))
                                             c->runAction(ScaleTo::create(0.2f, 1.f, 1.f));
                                     }
                                 }),
                                 DelayTime::create(0.2f)});
    };
    // The picked card turns at once, the others follow after a pause of 1 s, and the button
    // appears after 0.4 + 1 + 0.4 + 0.4 = 2.2 s.
    runAction(Sequence::create({flip(tag, 1), DelayTime::create(1.f), flip(others[0], 2), flip(others[1], 3),
                                CallFunc::create([weak] {
                                    if (auto self = weak.lock())
                                        if (auto right = named(self->layout_, "ButtonRight"))
                                            right->setVisible(true);
                                })}));
}

void MatchWinLayer::showFace(int tag, int entry)
{
    auto face = card(tag);
    if (!face)
        return;
    // Entries are counted from 1, and one out of range falls back to the first.
    if (entry < 1 || entry > 3)
        entry = 1;
    if (auto back = child(face, 11))
        back->setVisible(false);
    // Stands in for an entry the array does not have. It is a named local because list is a
    // reference and must have something that outlives the expression to refer to.
    const json none = json::object();
    const json& list = randomReward_.size() >= static_cast<size_t>(entry) ? randomReward_[entry - 1] : none;
    // An entry may be a list of rewards, of which only the first is shown, or the reward itself.
    // An empty list is passed on as it is and yields no item.
    const json& reward = list.is_array() && !list.empty() ? list[0] : list;
    const int64_t item = ZUVORecordWhole(reward, "itemid", Whole::Truncate);
    const json& count = ZUVORecordField(reward, "count");
    auto amount = named(face, "LabelNum"), backing = named(face, "ImageBgTx");
    // A card without a reward, or of an id the tables lack, shows its frame and nothing on it.
    std::string frame = "table_equip_02.png", picture;
    bool showAmount = false;
    int64_t shown = 0;
    // Item 6 is equipment, and its count field carries the design id instead of an amount: inside
    // an object under "ceid" for entry 1, as a plain number for the others. No amount is shown for
    // it.
    if (item == 6) {
        const int64_t design = entry == 1 ? ZUVORecordWhole(count, "ceid", Whole::Truncate)
                                          : ZUVOWholeOr(count, Whole::Truncate);
        if (const auto* equip = configures::designRow("cfg_equip", design)) {
            frame = ZUVOGetEquipmentBgStr(json{{"star", equip->number("star").value_or(0)}});
            // An id absent from cfg_equip skips this block, which leaves the default frame and an
            // empty picture.
            picture = designPicture("cfg_equip", design);
        }
    } else if (item == 1 || item == 2 || configures::designRow("cfg_item", item)) {
        // An item row without a picture of its own (food) takes the shared item picture.
        picture = item == 1 ? "icon_tongqian_BIG.png" : item == 2 ? "icon_yuanbao_BIG.png" : ZUVOGetItemPicture(json(item));
        frame = ZUVOGetItemBgStr(item);
        shown = ZUVOWholeOr(count, Whole::Floor);
        // An amount that is zero or negative is hidden together with its backing, while picture
        // and frame stay.
        showAmount = shown > 0;
    }
    loadImage(face, frame);
    if (auto image = named(face, "ImageReward")) {
        image->setVisible(!picture.empty());
        if (!picture.empty())
            loadImage(image, picture);
        image->setScale(ZUVOGetItemIconScale(item));
    }
    if (amount) {
        amount->setVisible(showAmount);
        if (showAmount)
            setText(amount, std::to_string(shown));
    }
    if (backing)
        backing->setVisible(showAmount);
}

// ---------------------------------------------------------------- loss

engine::Ptr<MatchLostLayer> MatchLostLayer::create()
{
    auto popup = std::make_shared<MatchLostLayer>();
    popup->init();
    return popup;
}

engine::Ptr<ui::Widget> MatchLostLayer::shortcut(int i) const
{
    return child(child(child(layout_, kTipsTag), kShortcutsTag), i);
}

void MatchLostLayer::init()
{
    setName("MatchLostLayer");
    layout_ = ui::loadLayout("MatchFightLostUI.json");
    addChild(layout_);
    auto weak = weakSelf<MatchLostLayer>();
    // Holds the popup weakly, since the buttons that store this closure belong to the popup's own
    // layout and a strong pointer would form a cycle.
    auto close = [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    };
    if (auto ok = child(layout_, kOkTag)) {
        arena::caption(ok, "ID1001");
        onRelease(ok, [close] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            backToArena();
            // Closing comes last because removing the popup may release it together with its
            // buttons.
            close();
        });
    }
    // Rows of cfg_function, paired by index with the screens below: slot 1 takes row 37 and opens
    // the equipment screen. Both arrays and the loop bound must change together.
    static const int rows[] = {37, 43, 33, 41, 58};
    static const int screens[] = {ZUVO_MAINLAYER::EQUIPMENT_LAYER, ZUVO_MAINLAYER::DRAWCARD_LAYER,
                                  ZUVO_MAINLAYER::DRAWCARD_LAYER, ZUVO_MAINLAYER::SMELT_LAYER,
                                  ZUVO_MAINLAYER::DRAWCARD_LAYER};
    const int64_t level = User::getInstance().ulv;
    std::vector<engine::Ptr<ui::Widget>> shown;
    for (int i = 0; i < 5; ++i) {
        auto slot = shortcut(i + 1);
        if (!slot)
            continue;
        const auto* row = configures::designRow("cfg_function", rows[i]);
        // A shortcut without its row stays hidden; a row without active_count is open from the
        // start.
        const bool open = row && level >= row->number("active_count").value_or(0);
        slot->setVisible(open);
        if (!open)
            continue;
        std::string name = row->text("fname").value_or("");
        // Cuts the name before this word and drops the rest. find gives the byte where the word
        // begins, so the cut does not split a character.
        if (auto at = name.find("开启"); at != std::string::npos)
            name.resize(at);
        setText(named(slot, "Name"), name);
        const int screen = screens[i];
        zuvo_ui::onRelease(named(slot, "Button"), [close, screen] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto main = ZUVOMainScreen())
                main->setLayer(screen);
            close();
        }, {.feedback = false});
        shown.push_back(slot);
    }
    // Positions can only be set once all slots are checked, because the spacing depends on how
    // many are open. Hidden slots leave no gap.
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->setPositionX(arena::shortcutX(static_cast<int>(i), static_cast<int>(shown.size())));
}

void MatchLostLayer::setLostDate(const FightLostData& data)
{
    ZUVOShowMatchNumbers(std::dynamic_pointer_cast<ui::Widget>(layout_), data.rankNum, data.honorNum, data.coin, data.exp);
}

// ---------------------------------------------------------------- rank rise

engine::Ptr<MatchOverRankLayer> MatchOverRankLayer::create()
{
    auto popup = std::make_shared<MatchOverRankLayer>();
    popup->init();
    return popup;
}

void MatchOverRankLayer::init()
{
    setName("MatchOverRankLayer");
    layout_ = ui::loadLayout("MatchFightPaimingUI.json");
    addChild(layout_);
    auto weak = weakSelf<MatchOverRankLayer>();
    if (auto ok = child(layout_, 1007)) {
        arena::caption(ok, "ID1001");
        zuvo_ui::onRelease(ok, [weak] {
            if (auto self = weak.lock()) {
                self->setVisible(false);
                self->removeFromParent();
            }
        }, {.feedback = false});
    }
}

void MatchOverRankLayer::setRewardData(const FightWinData& data)
{
    setText(child(layout_, 1004), std::to_string(data.oldRankNum));
    auto rank = child(layout_, 1005);
    setText(rank, std::to_string(data.newRankNum));
    auto group = child(layout_, 1009);
    auto rise = child(group, 1008);
    // Places gained: from rank 50 to rank 42 shows 8.
    setText(rise, std::to_string(data.oldRankNum - data.newRankNum));
    setText(child(layout_, 1006), std::to_string(data.ug));
    // The right edge of a widget in its parent's coordinates, allowing for anchor and scale: at x
    // 100, with anchor 0.5, width 60 and scale 1, it is 130. It has to be measured after setText,
    // since the width follows the text.
    auto rightEnd = [](const engine::Ptr<ui::Widget>& w) {
        return w->getPositionX() + (1 - w->getAnchorPoint().x) * w->getContentSize().width * w->getScaleX();
    };
    if (rank && group)
        group->setPositionX(rightEnd(rank) + 10);
    // rise lies inside group, so its edge counts from the group and the group's x is added: a
    // group at 140 and an edge at 25 put the bracket at 140 + 25 + 10 = 175. The group must
    // therefore be placed first.
    if (rise && group)
        if (auto bracket = child(layout_, 1010))
            bracket->setPositionX(group->getPositionX() + rightEnd(rise) + 10);
}
