/*
 * Splits a fight's rewards into numbered slots and plays them as drops on the fight layer.
 * fillSlots has to run before the replay, since it sets the slots, resets the counter and makes
 * the chest figure. A death then leads through a timer, dropFalls and landed to a picture on the
 * ground, and a tap or the last round leads through openboxplay to opened, which shows the
 * contents and moves m_number on. Falling and opening both read the slot m_number points at, at
 * that moment. The delayed callbacks hold the layer weakly and do nothing once it is gone.
 */
#include "Layer/FightLayer/FightLoot.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "Configures/DesignTables.h"
#include "Layer/Shared/BattleLog.h"
#include "Layer/FightLayer/FightTopLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "ui/Armature.h"
#include "ui/ArmatureDataManager.h"
#include "ui/ImageView.h"

using nlohmann::json;

namespace {

constexpr const char* kSheet = "effect_falling_box";
constexpr const char* kChest = "effect_box";

int64_t draw(int64_t lo, int64_t hi)
{
    return std::uniform_int_distribution<int64_t>(lo, hi)(engine::rng());
}

float screenHeight() { return engine::Director::instance().winSize().height; }

engine::Ptr<engine::FiniteTimeAction> frames(int count, const char* format, float delay)
{
    // The frames come from the one sheet; loading it again is free.
    ZUVOAddPlistAndPng(kSheet);
    return engine::Animate::create(ZUVOCreateAnimationByNumAndStrCache(count, format, delay));
}

} // namespace

// A number with no slot gives one shared empty slot of kind Nothing and leaves the map unchanged,
// so a counter that has run past the last slot drops nothing and opens to no text.
const FightLoot::DropSlot& FightLoot::slot(int n) const
{
    static const DropSlot empty;
    auto it = slots_.find(n);
    return it == slots_.end() ? empty : it->second;
}

void FightLoot::fillSlots(const battle::BattleLog& log)
{
    ensureChest();
    m_number = 1;
    slots_.clear();
    for (int i = 1; i <= 3; ++i)
        slots_[i].tabType = Coin;
    int64_t n = static_cast<int64_t>(log.right.size());
    // With no enemies draw(1, n) would have no valid range; the three slots then stay coins
    // without an amount.
    if (n < 1)
        return;
    int e = static_cast<int>(draw(1, n));
    // The first entry of equips is skipped and the rest are the pieces, so two entries are the
    // least that gives a box: three entries make a box with two pieces.
    if (log.equips.is_array() && log.equips.size() >= 2) {
        slots_[e].tabEquip = json(log.equips.begin() + 1, log.equips.end());
        slots_[e].tabType = Box;
    }
    int64_t c = log.coin;
    int p = static_cast<int>(draw(1, n));
    // The coins are cut at random so that the shares add up to c. With c = 10 and a = 4, b is 6:
    // two enemies give slots of 6 and 4, and three enemies with d = 2 give 4, 2 and 4. The tests
    // for c >= 1 and b >= 1 keep the ranges of the draws valid.
    int64_t a = c >= 1 ? draw(1, c) : 0;
    int64_t b = c - a;
    if (c == 0) {
        // Nothing to show in a slot without equipment or items. The
        // equipment slot keeps its box: it has pieces to show.
        for (int i = 1; i <= 3; ++i)
            if (slots_[i].tabEquip.is_null())
                slots_[i].tabType = Nothing;
    }
    if (n == 1) {
        slots_[1].tabCoin = c;
    } else if (n == 2) {
        slots_[1].tabCoin = b;
        slots_[2].tabCoin = a;
    } else if (n == 3 && b >= 1) {
        int64_t d = draw(1, b);
        slots_[1].tabCoin = a;
        slots_[2].tabCoin = d;
        slots_[3].tabCoin = b - d;
    }
    // Placed after the zero-coin pass, so a slot set to Nothing there becomes a box again when
    // items land in it. p and e may be the same slot, which then holds both equipment and items.
    if (log.items.is_array() && !log.items.empty()) {
        slots_[p].tabprop = log.items;
        slots_[p].tabType = Box;
    }
}

void FightLoot::enemyDied()
{
    startEffectFunc();
    auto weak = layer_.weakSelf<FightTopLayer>();
    layer_.later(layer_.shared_from_this(), 1.0, [weak] {
        if (auto self = weak.lock())
            self->loot.dropFalls();
    });
}

void FightLoot::dropFalls()
{
    int type = slot(m_number).tabType;
    if (type != Box && type != Coin)
        return;
    ++layer_.lootDrops;
    // Read when the drop falls, 1 s after the death, so boxPointX must still hold the place by
    // then.
    float x = layer_.boxPointX;
    engine::Vec2 at{x, screenHeight() - (type == Box ? 355.f : 395.f)};
    const char* format = type == Box ? "effect_falling_box_%02d.png" : "effect_falling_coin_%02d.png";
    int count = type == Box ? boxnum : coinnum;
    std::string last = ZUVOFormatFrameName(format, count);
    auto sprite = engine::Sprite::create();
    sprite->setPosition(at);
    layer_.addChild(sprite, kZOrder);
    auto weak = layer_.weakSelf<FightTopLayer>();
    sprite->runAction(engine::Sequence::create({frames(count, format, 1.f / 24), engine::CallFunc::create([weak, at, last] {
                                                    if (auto self = weak.lock())
                                                        self->loot.landed(at, last);
                                                }),
                                                engine::RemoveSelf::create()}));
}

void FightLoot::landed(engine::Vec2 at, const std::string& lastFrame)
{
    auto drop = ui::ImageView::create(lastFrame, ui::TextureType::Frame);
    drop->setPosition(at);
    drop->setTouchEnabled(true);
    auto weak = layer_.weakSelf<FightTopLayer>();
    zuvo_ui::onRelease(drop, [weak](ui::Widget* sender) {
        if (auto self = weak.lock())
            self->loot.tapped(static_cast<ui::ImageView*>(sender));
    }, {.feedback = false});
    layer_.addChild(drop, kZOrder);
    tablboxs.push_back(drop);
    drop->setTag(static_cast<int64_t>(tablboxs.size()));
    if (layer_.atkboutnum < static_cast<int>(layer_.battleLog().rounds.size()))
        return;
    // The last round: everything on the ground opens now, the newest first.
    auto lying = std::move(tablboxs);
    // The list is emptied before anything opens, so a late tap on one of these drops is no longer
    // found and cannot open it a second time.
    tablboxs.clear();
    for (auto it = lying.rbegin(); it != lying.rend(); ++it) {
        // This starts an animation and leaves m_number alone, so drops opened together share the
        // picture of the current slot; their contents come from successive slots as the animations
        // end.
        openboxplay((*it)->getPosition());
        (*it)->removeFromParent();
    }
}

void FightLoot::tapped(ui::ImageView* drop)
{
    auto it = std::find_if(tablboxs.begin(), tablboxs.end(), [drop](const auto& d) { return d.get() == drop; });
    if (it == tablboxs.end())
        return;
    // Holds the widget while it leaves the list and the layer, as its own release callback is
    // still running.
    auto keep = *it;
    tablboxs.erase(it);
    retag();
    openboxplay(keep->getPosition());
    keep->removeFromParent();
}

void FightLoot::retag()
{
    for (size_t i = 0; i < tablboxs.size(); ++i)
        tablboxs[i]->setTag(static_cast<int64_t>(i + 1));
}

void FightLoot::openboxplay(engine::Vec2 at)
{
    bool box = slot(m_number).tabType == Box;
    engine::Vec2 place = box ? at : engine::Vec2{at.x, at.y - 95};
    auto sprite = engine::Sprite::create();
    sprite->setPosition(place);
    layer_.addChild(sprite, kZOrder);
    auto animation = box ? frames(boxopennum, "effect_open_box_%02d.png", 0.03f) : frames(coinopen, "effect_disappear_coin_%02d.png", 0.03f);
    auto weak = layer_.weakSelf<FightTopLayer>();
    sprite->runAction(engine::Sequence::create({animation, engine::CallFunc::create([weak, place] {
                                                    if (auto self = weak.lock())
                                                        self->loot.opened(place);
                                                }),
                                                engine::RemoveSelf::create()}));
}

void FightLoot::opened(engine::Vec2 at)
{
    const DropSlot& s = slot(m_number);
    int64_t coins = s.tabCoin.value_or(0);
    std::string text;
    if (s.tabprop.is_array()) {
        for (const auto& entry : s.tabprop) {
            const json& count = ZUVORecordField(entry, "count");
            if (!entry.is_object() || !(count.is_number() || count.is_string()))
                continue;
            int64_t id = tryRecordWhole(entry, "itemid", Whole::Floor).value_or(0);
            // Coin items are added to the slot's own share and get no line: a share of 6 and an
            // item count of 20 show as 26 coins.
            if (id == ZUVOItemId::Coin) {
                coins = ZUVOAddCounts(coins, tryServerWhole(count, Whole::Floor).value_or(0));
                continue;
            }
            const auto* row = configures::designRow("cfg_item", id);
            std::string name = row ? row->text("name").value_or("") : std::to_string(id);
            text += ZUVOGetLanguage("ID3046") + name + "*" + serverText(count) + "\n";
        }
    }
    if (s.tabEquip.is_array())
        for (const auto& piece : s.tabEquip)
            if (const json& name = ZUVORecordField(piece, "ename"); name.is_string())
                text += name.get<std::string>() + "\n";
    // While this guide is open the panel is left out, yet the slot still counts as used.
    bool guideTwo = ZUVOService<GuideService>().checkIsOpenMainGuide(2);
    if (!guideTwo)
        ZUVOAddTestFly(&layer_, text, at.x, at.y + 75, 4, 2, {}, coins);
    ++m_number;
}

void FightLoot::startEffectFunc()
{
    ++layer_.deadTimes;
    // Exact equality lets the effects start once, at the death that completes the enemy side; the
    // count goes up before the test so that this death is included.
    if (layer_.deadTimes != static_cast<int>(layer_.rightFigures().size()) || layer_.fightResult != 1)
        return;
    auto weak = layer_.weakSelf<FightTopLayer>();
    layer_.later(layer_.shared_from_this(), 2.0, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        ZUVOPlayFightSoundEffect("coin.mp3");
        if (ZUVORecordField(self->fightData, "box").is_null())
            return;
        ZUVOPlayFightSoundEffect("dropchest.mp3");
        auto& chest = self->loot.boxAnimation;
        chest->setVisible(true);
        chest->getAnimation().play("box");
    });
}

void FightLoot::ensureChest()
{
    if (boxAnimation)
        return;
    auto& data = ui::ArmatureDataManager::instance();
    if (!data.getArmatureData(kChest))
        data.addArmatureFileInfo(std::string(kChest) + ".csb");
    boxAnimation = ui::Armature::create(kChest);
    boxAnimation->setAnchorPoint({0.5f, 0});
    boxAnimation->setPosition(540, screenHeight() - 325);
    boxAnimation->setVisible(false);
    // Any event of the movement other than its start hides the chest, so it disappears by itself
    // after playing.
    boxAnimation->getAnimation().setMovementEventCallFunc([](ui::Armature* chest, ui::MovementEventType type, const std::string& movement) {
        if (movement == "box" && type != ui::MovementEventType::Start)
            chest->setVisible(false);
    });
    layer_.addChild(boxAnimation, kZOrder);
}
