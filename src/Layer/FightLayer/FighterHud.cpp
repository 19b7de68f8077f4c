/*
 * Builds the widgets of one combatant card and keeps its HP, MP and buff values in step with what
 * they draw. Creation starts both values at their maxima and picks the large or the small build by
 * place. After that, every change goes through the setters, which clamp the value, show a rising
 * number where one is due and redraw the bar or text. The small build leaves the name, HP text, MP
 * bar and buff widgets null, so shared code must test them or return early before touching them.
 */
#include "Layer/FightLayer/FighterHud.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/RichText/KQRichText.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

using namespace FIGHT_ENUM;

namespace {

using engine::Vec2;

// Mirroring flips the same art for the right side, so both sides share one file.
engine::Ptr<engine::Sprite> picture(const std::string& file, bool mirrored = false)
{
    auto sprite = engine::Sprite::create(file);
    sprite->setFlippedX(mirrored);
    return sprite;
}

// Scales evenly, so the height follows: a picture 124 wide asked to be 62 gets scale 0.5. A node
// with no width keeps its scale, which avoids dividing by zero.
void scaleToWidth(engine::Node& node, float width)
{
    float w = node.getContentSize().width;
    if (w > 0)
        node.setScale(width / w);
}

// A bar filled from the left (or the right when mirrored), centred.
engine::Ptr<engine::ProgressTimer> bar(const std::string& file, bool mirrored, Vec2 at)
{
    auto timer = engine::ProgressTimer::create(picture(file, mirrored));
    timer->setType(engine::ProgressTimer::Type::Bar);
    // The midpoint is the edge that stays put while the bar shrinks, and the change rate lets only
    // the width vary. A mirrored bar therefore empties towards the right edge.
    timer->setMidpoint({mirrored ? 1.0f : 0.0f, 0.5f});
    timer->setBarChangeRate({1, 0});
    timer->setAnchorPoint({0.5f, 0.5f});
    timer->setPosition(at);
    // This full value stands until the first refresh; the small card is built without one and
    // shows it as it is.
    timer->setPercentage(100);
    return timer;
}

float percent(int64_t now, int64_t max)
{
    // A combatant without hit points (or mana) shows an empty bar.
    return max > 0 ? static_cast<float>(now) * 100.0f / static_cast<float>(max) : 0.0f;
}

} // namespace

// The fields must be set before either build runs, because the builds and portraitPoint read
// side_, kind_ and index_. Negative maxima are raised to 0, which keeps every later clamp range
// valid.
engine::Ptr<FighterHud> FighterHud::create(const Params& p)
{
    auto card = std::make_shared<FighterHud>();
    card->setName("Fighter");
    card->name_ = p.name;
    card->side_ = p.isLeftRight;
    card->kind_ = p.fighterType;
    card->index_ = p.index;
    card->hp_ = card->maxHp_ = std::max<int64_t>(0, p.hp);
    card->mp_ = card->maxMp_ = std::max<int64_t>(0, p.mp);
    card->m_id = p.id;
    card->m_job = p.ujob;
    card->setAnchorPoint({0, 0});
    card->setPosition(p.position);
    if (p.index == 1)
        card->buildLarge(p);
    else
        card->buildSmall(p);
    return card;
}

// The centre of the portrait, shared by the large card's portrait and flash and by the death mark
// on both sizes. buildSmall writes the same {25, 25} itself, so moving the small portrait means
// changing both places.
Vec2 FighterHud::portraitPoint() const
{
    bool right = side_ == LocationRight;
    if (!isLarge())
        return {25, 25};
    if (kind_ == FighterRole)
        return right ? Vec2{210, 36} : Vec2{35, 36};
    return right ? Vec2{178, 33} : Vec2{33, 33};
}

// Each position is chosen twice, by role or other kind and by side, since the two frames differ in
// layout and the right side mirrors the left.
void FighterHud::buildLarge(const Params& p)
{
    bool right = side_ == LocationRight;
    bool role = kind_ == FighterRole;
    auto frame = picture(role ? "table_fight_head_01.png" : "table_fight_head_02.png", right);
    frame->setAnchorPoint({0, 0});
    addChild(frame, ZFrame, "frame");
    setContentSize(frame->getContentSize());

    Vec2 face = portraitPoint();
    auto portrait = picture(p.header);
    scaleToWidth(*portrait, role ? 62.0f : kind_ == FighterGeneral ? 47.0f : 59.0f);
    portrait->setPosition(face);
    addChild(portrait, ZPortrait, "portrait");

    // The flash is always present but fully transparent; setHP only fades it in and out.
    flash_ = picture("table_fight_head_attack.png");
    flash_->setPosition(face);
    flash_->setOpacity(0);
    addChild(flash_, ZFlash, "flash");

    std::string shown = role ? "Lv." + std::to_string(p.lv) + " " + p.name : p.name;
    nameText_ = engine::Label::createWithTTF(shown, ZUVOLanguage::SimpleChineseTTF, 18, {},
                                             right ? engine::TextHAlignment::Right : engine::TextHAlignment::Left);
    // On the right side the name is anchored by its right edge, so a long name grows towards the
    // left, away from the portrait.
    nameText_->setAnchorPoint({right ? 1.0f : 0.0f, 0});
    nameText_->setPosition(role ? (right ? Vec2{174, 54} : Vec2{76, 54}) : (right ? Vec2{135, 44} : Vec2{72, 44}));
    addChild(nameText_, ZBars, "name");

    Vec2 hpAt = role ? (right ? Vec2{85, 44} : Vec2{160, 44}) : (right ? Vec2{75, 37} : Vec2{136, 37});
    hpBar_ = bar(role ? "table_fight_hp_01.png" : "table_fight_hp_02.png", right, hpAt);
    addChild(hpBar_, ZBars, "hpBar");

    hpText_ = engine::Label::createWithTTF("", ZUVOLanguage::SimpleChineseTTF, 16, {155, 30},
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    hpText_->setColor(ZUVO_ColoeRBai);
    hpText_->setAnchorPoint({0, 0.5f});
    hpText_->setPosition(role ? (right ? Vec2{0, 44} : Vec2{80, 44}) : (right ? Vec2{0, 36} : Vec2{62, 36}));
    addChild(hpText_, ZBars, "hpText");

    // Only the role's card has an MP bar. For the other kinds mpBar_ stays null, and setMP still
    // keeps the value without drawing it.
    if (role) {
        mpBar_ = bar("table_fight_mp_01.png", right, right ? Vec2{92, 31} : Vec2{153, 31});
        addChild(mpBar_, ZBars, "mpBar");
    }

    // Hidden until setBuff has at least one buff to list.
    buffBg_ = picture("table_fight_head_03.png", right);
    buffBg_->setAnchorPoint({right ? 1.0f : 0.0f, 1});
    buffBg_->setPosition(role ? (right ? Vec2{170, 23} : Vec2{75, 23}) : (right ? Vec2{149, 24} : Vec2{62, 24}));
    buffBg_->setVisible(false);
    addChild(buffBg_, ZBuffBg, "buffBg");

    buffLine_ = KQRichText::create("", 400, 16);
    buffLine_->setMyAnchorPoint(right ? 1.0f : 0.0f, 1);
    buffLine_->setPosition(role ? (right ? Vec2{163, 23} : Vec2{82, 23}) : (right ? Vec2{142, 24} : Vec2{69, 24}));
    addChild(buffLine_, ZBars, "buffLine");
    refreshHp();
}

// The layout is the same for both sides except for the HP bar, whose art and direction are
// mirrored on the right.
void FighterHud::buildSmall(const Params& p)
{
    bool right = side_ == LocationRight;
    auto frame = picture("table_fight_head_04.png");
    frame->setAnchorPoint({0, 0});
    addChild(frame, ZFrame, "frame");
    setContentSize(frame->getContentSize());
    // The dark red square shares the frame's level, below the portrait, so it shows where the
    // portrait is transparent or does not cover it.
    if (kind_ == FighterBoss || kind_ == FighterMonster) {
        auto dark = engine::LayerColor::create({150, 0, 0, 255}, 44, 44);
        dark->setPosition({3, 3});
        addChild(dark, ZFrame, "dark");
    }
    auto portrait = picture(p.header);
    scaleToWidth(*portrait, 46);
    portrait->setPosition({25, 25});
    addChild(portrait, ZPortrait, "portrait");

    flash_ = picture("table_fight_head_attack.png");
    scaleToWidth(*flash_, 46);
    flash_->setPosition({25, 25});
    flash_->setOpacity(0);
    addChild(flash_, ZFlash, "flash");

    auto hpBack = picture("table_fight_hp_03.png", right);
    hpBack->setAnchorPoint({0, 1});
    hpBack->setPosition({0, 0});
    addChild(hpBack, ZBars, "hpBg");
    hpBar_ = bar("table_fight_hp_04.png", right, right ? Vec2{27, 9} : Vec2{26, 9});
    // The bar is a child of its backing strip, so its position is measured from the strip's corner
    // and not the card's.
    hpBack->addChild(hpBar_);
}

void FighterHud::refreshHp()
{
    if (hpText_)
        hpText_->setString(std::to_string(hp_) + "/" + std::to_string(maxHp_));
    if (hpBar_)
        hpBar_->setPercentage(percent(hp_, maxHp_));
}

// The value is an amount, not a signed change: HPAdd adds it and any other kind subtracts it. The
// rising number shows the full amount even when the clamp cuts it: healing 30 at 90 of 100 shows
// 30 and ends at 100, and losing 50 at 30 shows 50 and ends at 0.
void FighterHud::setHP(int64_t value, int kind, bool crit, bool dodge)
{
    if (kind == HPAdd) {
        hp_ = std::min(maxHp_, hp_ + value);
        showNumber("num_plus_HP_1.png", "num_plus_HP_2.png", value, roleOrBoss());
    } else {
        // A dodge is tested first, so it shows the miss picture even when crit is also set.
        if (dodge) {
            showNumber("text_miss.png", "", 0, roleOrBoss());
            ZUVOPlayFightSoundEffect("miss.mp3");
        } else if (crit) {
            showNumber("num_plus_crit_1.png", "num_plus_crit_2.png", value, roleOrBoss());
        } else {
            showNumber("num_cout_HP_1.png", "num_cout_HP_2.png", value, roleOrBoss());
        }
        hp_ = std::max<int64_t>(0, hp_ - value);
        // Stopping the running fade lets a second hit within the quarter second restart the flash
        // instead of running two fades at once on the same opacity.
        flash_->stopAllActions();
        flash_->runAction(engine::Sequence::create({engine::FadeIn::create(0.125f), engine::FadeOut::create(0.125f)}));
    }
    refreshHp();
}

// Shows a sign picture and, unless the atlas is empty, the digits beside it. full selects the size
// and the height of the rise. Both pieces are separate children that wait 0.2 s, rise for 0.8 s
// and then remove themselves, so nothing has to track them and several numbers can overlap.
void FighterHud::showNumber(const std::string& sign, const std::string& atlas, int64_t value, bool full)
{
    float scale = full ? 1.0f : 0.75f;
    float rise = full ? 60.0f : 45.0f;
    bool rightAligned = !isLarge() && side_ == LocationRight;
    auto signImage = engine::Sprite::create(sign);
    signImage->setScale(scale);
    engine::Ptr<engine::Label> digits;
    if (!atlas.empty()) {
        digits = engine::Label::createWithCharMap(atlas, 30, 36, '0');
        digits->setString(std::to_string(value));
        digits->setScale(scale);
    }
    // Small cards on the right lay the number out from x 50 leftwards: the digits end there and
    // the sign ends where they begin. With digits 60 wide at scale 0.75, the sign's right edge is
    // at 50 - 45 = 5. The width must be multiplied by the scale because the content size does not
    // include it.
    if (rightAligned) {
        float digitsWidth = digits ? digits->getContentSize().width * scale : 0;
        if (digits) {
            digits->setAnchorPoint({1, 0});
            digits->setPosition({50, -5});
        }
        signImage->setAnchorPoint({1, 0});
        signImage->setPosition({50 - digitsWidth, -5});
    } else {
        signImage->setAnchorPoint({0, 0});
        signImage->setPosition({10, -5});
        if (digits) {
            digits->setAnchorPoint({0, 0});
            digits->setPosition({full ? 42.0f : 32.0f, -5});
        }
    }
    for (const auto& piece : {engine::Ptr<engine::Node>(signImage), engine::Ptr<engine::Node>(digits)}) {
        // A miss has no digits, so the second piece is null.
        if (!piece)
            continue;
        addChild(piece, ZNumbers);
        piece->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.2f), engine::MoveBy::create(0.8f, {0, rise}), engine::RemoveSelf::create()}));
    }
}

// Gains show a number only on the large card of a role or general; spending shows none. MP stays
// between 0 and its maximum, and a kind other than these two leaves it unchanged.
void FighterHud::setMP(int64_t value, int kind)
{
    if (kind == MPAdd) {
        if (isLarge() && (kind_ == FighterRole || kind_ == FighterGeneral))
            showNumber("num_plus_MP_1.png", "num_plus_MP_2.png", value, true);
        mp_ = std::min(maxMp_, mp_ + value);
    } else if (kind == MPCout) {
        mp_ = std::max<int64_t>(0, mp_ - value);
    }
    if (mpBar_)
        mpBar_->setPercentage(percent(mp_, maxMp_));
}

// The value replaces the buff's earlier one instead of adding to it, and 0 or less removes the
// buff. Small cards have no buff line, so they return here, as do ids without a cfg_buff row; the
// lookup in the loop below relies on that.
void FighterHud::setBuff(int64_t buffId, int64_t value)
{
    if (!isLarge() || !configures::designRow("cfg_buff", std::to_string(buffId)))
        return;
    if (value > 0)
        buffs_[buffId] = value;
    else
        buffs_.erase(buffId);
    // The whole line is rebuilt on each change, in id order as the map keeps it. A btype of 1 is
    // written in green, anything else in red.
    std::string runs;
    for (const auto& [id, shown] : buffs_) {
        const auto& row = configures::needDesignRow("cfg_buff", id);
        bool good = row.number("btype").value_or(0) == 1;
        runs += "<font fontSize=18 color=";
        runs += good ? "11,214,21" : "234,18,18";
        runs += ">" + row.text("bname").value_or("") + std::to_string(shown) + " </font>";
    }
    if (runs.empty()) {
        buffText_.clear();
        buffBg_->setVisible(false);
    } else {
        // Each run ends in a space that parts it from the next. This removes the last run's space,
        // the first character of the 8 in " </font>", so the bracket closes directly after the
        // number.
        runs.erase(runs.size() - std::string(" </font>").size(), 1);
        buffText_ = "<font fontSize=18 color=255,255,255>[</font>" + runs + "<font fontSize=18 color=255,255,255>]</font>";
        buffBg_->setVisible(true);
    }
    buffLine_->updateTextData(buffText_);
}

// The mark doubles as the flag that death was already shown, so a repeated call adds no second
// icon.
void FighterHud::died()
{
    if (deathMark_)
        return;
    if (hpText_)
        hpText_->setVisible(false);
    auto mark = engine::Sprite::create("icon_lose.png");
    mark->setScale(isLarge() ? 0.7f : 0.5f);
    mark->setPosition(portraitPoint());
    addChild(mark, ZDeath, "death");
    deathMark_ = mark;
}
