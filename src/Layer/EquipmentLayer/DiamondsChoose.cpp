/*
 * Runs the choice of one gem as a small state machine over itemId, marker_ and markedGem_. init
 * seeds itemId from the gem the socket holds, and addListView draws the grid from listedGems and
 * marks that gem again. Taps move or hide the marker and keep itemId in step with it. confirm
 * either ends at once or lets the animation play first; both ways lead to finish, which removes
 * the picker and then sends the "getItemid" event. A "refreshBook" event rebuilds the grid at any
 * point in between without losing the choice.
 */
#include "Layer/EquipmentLayer/DiamondsChoose.h"

#include "Layer/Shared/ItemSprite.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/MainScreen.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

constexpr float kRowHeight = 130, kListWidth = 540;

} // namespace

Ptr<DiamondsChoose> DiamondsChoose::create(const json& record, const json& options)
{
    // The object must already be owned by a shared pointer when init runs, because init takes weak
    // references to it; that is why the work isn't done in a constructor.
    auto picker = std::make_shared<DiamondsChoose>();
    if (!picker->init(record, options))
        return nullptr;
    return picker;
}

bool DiamondsChoose::init(const json& record, const json& options)
{
    if (!record.is_object())
        return false;
    Equipment = record;
    // An absent, zero or negative id counts as an open socket. hadItem_ keeps this first answer
    // while itemId changes with the taps, so finish can still tell "take the gem out" from
    // "nothing chosen".
    if (auto held = tryRecordWhole(options, "selectItemId", Whole::Floor); held && *held > 0) {
        itemId = *held;
        hadItem_ = true;
    }
    layout_ = ui::loadLayout("EquipmentUI_10.json");
    addChild(layout_);
    panel_ = child(layout_, PannelTag);
    if (!panel_)
        return false;
    auto weak = weakSelf<DiamondsChoose>();
    onRelease(child(panel_, ButtonExitTag), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->finish(false);
    });
    auto confirmButton = child(panel_, ConfirmButtonTag);
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID1001"), confirmButton.get());
    onRelease(confirmButton, [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->confirm();
    });
    auto buyButton = child(panel_, BuyButtonTag);
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8220"), buyButton.get());
    onRelease(buyButton, [] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        ZUVOBuyGoods();
    });
    engine::Director::instance().eventDispatcher().addCustomListener(
        "refreshBook",
        [weak](engine::EventCustom&) {
            if (auto self = weak.lock())
                self->addListView();
        },
        this);
    addListView();
    return true;
}


std::vector<int64_t> DiamondsChoose::listedGems() const
{
    // A gem id is colour * 100 + level, so 205 is colour 2, level 5. The range check keeps the
    // index inside held, where slot 0 stays unused.
    bool held[5] = {};
    for (int64_t g : ZUVOGemIds(Equipment))
        if (g / 100 >= 1 && g / 100 <= 4)
            held[g / 100] = true;
    const int64_t ownColour = itemId / 100;
    std::vector<int64_t> out;
    for (int c = 1; c <= 4; ++c)
        for (int level = 15; level >= 1; --level) {
            const int64_t gem = c * 100 + level;
            const bool owned = ZUVOItemCount(json(gem)) > 0;
            // The gem in itemId is listed even when the player owns no loose copy. With 103 and
            // 205 in the piece and itemId 205, an owned 210 is listed as a replacement of the same
            // colour, an owned 104 is left out, and 205 itself appears in any case.
            if ((owned && (!held[c] || c == ownColour)) || (itemId > 0 && gem == itemId))
                out.push_back(gem);
        }
    return out;
}

void DiamondsChoose::addListView()
{
    auto frame = child(panel_, FrameTag);
    if (list_)
        list_->removeFromParent();
    // The marker hung on an icon of the list just dropped. Were it kept, a tap on the same gem
    // would toggle that detached marker instead of marking the new icon.
    marker_.reset();
    markedGem_ = 0;
    list_ = ui::ListView::create();
    list_->setDirection(ui::ScrollDirection::Vertical);
    list_->setBounceEnabled(true);
    const float height = frame ? frame->getContentSize().height - 46 : 400;
    list_->setContentSize({kListWidth, height});
    if (frame) {
        list_->setPosition({(frame->getContentSize().width - kListWidth) / 2, 23});
        frame->addChild(list_);
    }
    const auto gems = listedGems();
    auto weak = weakSelf<DiamondsChoose>();
    Ptr<ui::Layout> row;
    for (size_t i = 0; i < gems.size(); ++i) {
        // Five cells to a row: gem index 7 opens no new row and lands in the second one at x = 60
        // + 100 * 2 = 260.
        if (i % 5 == 0) {
            row = ui::Layout::create();
            row->setContentSize({kListWidth, kRowHeight});
            list_->pushBackCustomItem(row);
        }
        auto cell = ui::Button::create("table_equip_01.png");
        // The tag is the gem id; iconOf finds the cell by it.
        cell->setTag(gems[i]);
        // Raised a little so the gem's name under its slot stays on the row.
        cell->setPosition({60 + 100 * static_cast<float>(i % 5), kRowHeight / 2 + 8});
        row->addChild(cell);
        const int64_t gem = gems[i];
        auto icon = ItemSprite::create(gem, ItemSprite::TouchCallback(), true);
        // The picker owns the list and so its icons; a strong reference in this callback would
        // close a cycle and keep the picker alive.
        onRelease(icon, [weak, gem] {
            if (auto self = weak.lock())
                self->tapGem(gem);
        }, {.feedback = false, .sound = ZUVO_Sound::faceclose});
        icon->hideCount();
        icon->setPosition(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
        cell->addChild(icon, 1, std::string("item"));
    }
    if (itemId > 0)
        showChooseGemItem(itemId);
}

// Returns a plain pointer into the current list, so it must not be kept across addListView. Null
// means no list yet or a gem that isn't listed.
ItemSprite* DiamondsChoose::iconOf(int64_t gem) const
{
    if (!list_)
        return nullptr;
    for (const auto& row : list_->getItems())
        if (auto cell = row->getChildByTag(gem))
            return dynamic_cast<ItemSprite*>(cell->getChildByName("item").get());
    return nullptr;
}

void DiamondsChoose::showChooseGemItem(int64_t gem)
{
    // The lookup comes before the old marker is touched, so a gem that isn't listed leaves the
    // earlier choice as it was.
    ItemSprite* icon = iconOf(gem);
    if (!icon)
        return;
    if (marker_)
        marker_->removeFromParent();
    auto marker = engine::Sprite::create("table_skill_05.png");
    marker->setAnchorPoint({1, 0});
    marker->setPosition(icon->getContentSize().width + 20, -20);
    icon->addChild(marker, 5);
    marker_ = marker;
    markedGem_ = gem;
    itemId = gem;
}

bool DiamondsChoose::marked() const { return marker_ && marker_->isVisible(); }

void DiamondsChoose::tapGem(int64_t gem)
{
    // A second tap hides the marker rather than removing it. With 205 marked, one tap gives itemId
    // 0 and the next brings back 205.
    if (marker_ && markedGem_ == gem) {
        marker_->setVisible(!marker_->isVisible());
        itemId = marker_->isVisible() ? gem : 0;
        return;
    }
    showChooseGemItem(gem);
}

void DiamondsChoose::confirm()
{
    if (!marked())
        return finish(true);
    playDiamondsAnimation();
}

void DiamondsChoose::playDiamondsAnimation()
{
    if (auto main = ZUVOMainScreen())
        main->createSwallowLayer();
    // Hides the marker directly, not through tapGem, so itemId keeps the chosen gem for finish to
    // send. marker_ must be set here, which the check in confirm ensures.
    marker_->setVisible(false);
    ItemSprite* icon = iconOf(markedGem_);
    auto weak = weakSelf<DiamondsChoose>();
    auto done = engine::CallFunc::create([weak] {
        if (auto self = weak.lock())
            self->finish(true);
    });
    // Without an icon to animate, the picker still waits 14/24 of a second, the length of the
    // 14-frame effect below.
    if (!icon) {
        runAction(engine::Sequence::create({engine::DelayTime::create(14.f / 24), done}));
        return;
    }
    if (auto picture = icon->getIcon())
        picture->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.25f), engine::ScaleTo::create(0.25f, 0.5f), engine::Hide::create()}));
    auto effect = engine::Sprite::create("effect_xiangqianbaoshi_disappear_01.png");
    effect->setPosition(46, 46);
    effect->runAction(engine::Sequence::create(
        {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(14, "effect_xiangqianbaoshi_disappear_%02d.png", 1.f / 24)),
         done, engine::RemoveSelf::create()}));
    icon->addChild(effect, 6);
}

void DiamondsChoose::finish(bool confirmed)
{
    // A picker already off the screen does nothing, so a second call can't send the event twice.
    if (!parent())
        return;
    // The parent may hold the last reference; this one keeps the members readable after the
    // removal.
    auto self = shared_from_this();
    removeFromParent();
    if (!confirmed)
        return;
    // 0 takes the socket's gem out; nothing chosen for an open socket asks for nothing.
    json payload = json::object();
    if (itemId > 0 || hadItem_)
        payload["itemid"] = itemId;
    engine::Director::instance().eventDispatcher().dispatchCustomEvent("getItemid", payload);
}
