/*
 * Draws the countdown, works out card records and places, and starts the hit figures, skill
 * banners and orb of a fight. The functions keep no state of their own: the countdown and banner
 * nodes hang on the given layer under fixed names and are found again by those names, and the
 * banner object travels as user data of its holder. ownHud and enemyHud both start from basicHud
 * and then override parts of the record and set the place. castSkill and stopSkillBanner work on
 * the same banner, the first making it when needed and the second leaving a layer without one
 * untouched.
 */
#include "Layer/FightLayer/FightPresentation.h"

#include <memory>

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/HitEffects.h"
#include "Layer/FightLayer/SkillBanner.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

namespace FightPresentation {

namespace {

// The orb and its sparks fly with the hit figures, above the combatants.
constexpr int kOrbZOrder = 99;

constexpr const char* kBannerHolder = "skillBannerHolder";
constexpr const char* kCountdown = "countdown";
constexpr const char* kSearch = "souxun";

// Digits most significant first; with several, the first stands left of
// the holder's centre by half its width and each next one after it.
void showDigits(engine::Node& holder, const std::string& digits)
{
    holder.removeAllChildren();
    constexpr float kScale = 0.6f;
    float x = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        auto digit = engine::Sprite::create("num_qiandao_" + std::string(1, digits[i]) + ".png");
        digit->setScale(kScale);
        float w = digit->getContentSize().width * kScale;
        // With three digits of width 50, w is 30 and they stand at -15, 15 and 45; a single digit
        // stands at 0.
        x = i == 0 ? (digits.size() == 1 ? 0 : -w / 2) : x + w;
        digit->setPosition({x, 0});
        holder.addChild(digit);
    }
}

// A text read as a whole number; 0 when it is none.
int64_t wholeOf(const std::string& text)
{
    return tryServerWhole(nlohmann::json(text), Whole::Truncate).value_or(0);
}

// lastChars("10023", 3) and fromThird("10023") both give "023"; a text of two characters stays
// whole in the first and becomes empty in the second.
std::string lastChars(const std::string& text, size_t k) { return text.size() > k ? text.substr(text.size() - k) : text; }
std::string fromThird(const std::string& text) { return text.size() > 2 ? text.substr(2) : std::string(); }

HudPlace basicHud(const battle::BattleMember& m, int index, int side)
{
    HudPlace place;
    auto& p = place.record;
    p.header = "1_1.png";
    p.name = m.name;
    p.lv = m.lv;
    p.hp = m.hp;
    p.mp = m.mp;
    p.ujob = m.job;
    p.isLeftRight = side;
    p.fighterType = FIGHT_ENUM::FighterRole;
    p.index = index;
    return place;
}

} // namespace

void addCountdown(engine::Node& layer, std::function<std::string()> shown)
{
    auto holder = engine::Node::create();
    holder->setAnchorPoint({0.5f, 0.5f});
    holder->setPosition({320, 861});
    holder->setVisible(false);
    layer.addChild(holder, 10, kCountdown);
    auto search = engine::Sprite::create("text_souxun.png");
    search->setPosition({320, 821});
    search->setVisible(false);
    layer.addChild(search, 10, kSearch);
    // The callback is scheduled on the holder, so a strong reference to it would make the holder
    // keep itself alive.
    engine::WeakPtr<engine::Node> weakHolder = holder, weakSearch = search;
    // Kept outside the callback: the scheduler may call a copy of it.
    auto last = std::make_shared<std::string>();
    holder->schedule(
        [weakHolder, weakSearch, shown = std::move(shown), last](float) {
            auto h = weakHolder.lock();
            auto picture = weakSearch.lock();
            if (!h || !picture)
                return;
            std::string now = shown();
            // The sprites are rebuilt when the text changes, not at each frame; last starts empty,
            // which matches the hidden start.
            if (now == *last)
                return;
            *last = now;
            showDigits(*h, now);
            h->setVisible(!now.empty());
            picture->setVisible(!now.empty());
        },
        kCountdown);
}

engine::Ptr<engine::Node> countdownHolder(const engine::Node& layer) { return layer.getChildByName(kCountdown); }
engine::Ptr<engine::Node> searchPicture(const engine::Node& layer) { return layer.getChildByName(kSearch); }

HudPlace ownHud(const battle::BattleMember& m, int index, int roleJob)
{
    HudPlace place = basicHud(m, index, FIGHT_ENUM::LocationLeft);
    auto& p = place.record;
    p.id = -1;
    if (m.isPlayer()) {
        p.id = 0;
        p.header = "role_zhujue_0" + std::to_string(roleJob) + ".png";
    } else {
        p.id = wholeOf(lastChars(m.picindex, 4));
        p.header = ZUVOGetHeadPicStrByIndexOrId(wholeOf(m.picindex)).value_or("");
        p.fighterType = FIGHT_ENUM::FighterGeneral;
    }
    if (index == 1) {
        p.position = {9, 1043};
    } else {
        // Index 2 stands at x 9, index 3 at 66 and index 4 at 123, with z-orders 103, 102 and 101,
        // so an earlier card lies above the next one.
        p.position = {9.0f + static_cast<float>(index - 2) * 57, 16};
        place.inActorBg = true;
        place.zOrder = 105 - index;
    }
    return place;
}

HudPlace enemyHud(const battle::BattleMember& m, int index, int count, int fightType, int64_t nowFightId)
{
    using namespace FightType;
    HudPlace place = basicHud(m, index, FIGHT_ENUM::LocationRight);
    auto& p = place.record;
    const std::string& pic = m.picindex;
    auto rowText = [nowFightId](const char* table, const char* field) {
        const auto* row = configures::designRow(table, nowFightId);
        return row ? row->text(field).value_or("") : std::string();
    };
    int firstZ = 101;
    switch (fightType) {
    case FightTopPvp:
        firstZ = 103;
        if (m.isPlayer()) {
            p.header = "role_tou_" + std::to_string(m.job) + ".png";
        } else {
            p.header = ZUVOGetHeadPicStrByIndexOrId(wholeOf(fromThird(pic))).value_or("");
            p.fighterType = FIGHT_ENUM::FighterGeneral;
        }
        break;
    case FightTopPvb: {
        firstZ = 103;
        std::string boss = rowText("cfg_boss", "picindex");
        p.header = boss + ".png";
        p.fighterType = FIGHT_ENUM::FighterBoss;
        // Here the id comes from the cfg_boss picture too; the tower and the world boss take the
        // picture from their row but the id from the member.
        p.id = wholeOf(lastChars(boss, 3));
        break;
    }
    case FightTopPvt:
        p.header = rowText("cfg_tower", "picindex") + ".png";
        p.fighterType = FIGHT_ENUM::FighterBoss;
        p.id = wholeOf(lastChars(pic, 3));
        break;
    case FightWorldBoss:
        firstZ = 103;
        p.header = rowText("cfg_worldboss", "picindex") + ".png";
        p.fighterType = FIGHT_ENUM::FighterBoss;
        p.id = wholeOf(lastChars(pic, 4));
        break;
    case FightTopPve:
        // A picindex of 10023 gives monster_023.png; the id is not set here.
        p.header = ZUVOFormatFrameName("monster_%03d.png", wholeOf(pic) - 10000);
        p.fighterType = FIGHT_ENUM::FighterMonster;
        break;
    case FightGuide:
        p.header = ZUVOGetHeadPicStrByIndexOrId(wholeOf(fromThird(pic))).value_or("");
        p.fighterType = FIGHT_ENUM::FighterGeneral;
        p.id = wholeOf(fromThird(pic));
        break;
    case FightJingYing:
    case FightTrial:
        // The last three characters are read as a number and padded again, so 10005 gives
        // boss_005.png and id 5.
        p.header = ZUVOFormatFrameName("boss_%03d.png", wholeOf(lastChars(pic, 3)));
        p.fighterType = FIGHT_ENUM::FighterBoss;
        p.id = wholeOf(lastChars(pic, 3));
        break;
    default: break;
    }
    if (index == 1) {
        p.position = {fightType == FightTopPvp ? 385.0f : 419.0f, 1050};
        place.zOrder = firstZ;
    } else {
        // The small cards are counted from the end: the last stands at x 151 and each one before
        // it 57 further left. With a count of 3, index 2 is at 94 and index 3 at 151, with
        // z-orders 103 and 104, so later cards lie above earlier ones, the reverse of the own
        // side.
        p.position = {37.0f + static_cast<float>(index + 2 - count) * 57, 16};
        place.inActorBg = true;
        place.zOrder = 101 + index;
    }
    return place;
}

void showHp(engine::Node& layer, const Fighter& target, int64_t amount, int kind, battle::Effect effect, bool skillHit)
{
    bool crit = effect == battle::Effect::Critical, dodge = effect == battle::Effect::Dodge;
    HitPlacement at;
    if (auto figure = target.getActionFighter()) {
        // Where the line-up placed it; a quarter of the body's height lifts the figure.
        at.position = figure->record().position;
        if (auto body = figure->fighterAnimation())
            at.animationHeight = body->getContentSize().height;
    }
    // Of a skill's effects, hit, critical and dodge count as skill hits; any other effect is
    // passed on as an ordinary change.
    bool hitWithSkill = skillHit && (effect == battle::Effect::Hit || effect == battle::Effect::Critical || dodge);
    HitEffects::setHpAnimation(layer, at, amount, kind, crit, dodge, hitWithSkill);
}

SkillBanner& skillBanner(engine::Node& layer)
{
    auto holder = layer.getChildByName(kBannerHolder);
    if (!holder) {
        holder = engine::Node::create();
        auto banner = std::make_shared<SkillBanner>();
        banner->initSkillLay(layer);
        // The holder owns the banner, so the returned reference is good while the holder stays on
        // the layer. The cast below has to name the stored type exactly, a shared_ptr to
        // SkillBanner, or any_cast throws.
        holder->setUserData(banner);
        layer.addChild(holder, 0, kBannerHolder);
    }
    return *std::any_cast<std::shared_ptr<SkillBanner>>(holder->userData());
}

void stopSkillBanner(engine::Node& layer)
{
    // Looked up directly instead of through skillBanner, which would make a banner just to stop
    // it.
    auto holder = layer.getChildByName(kBannerHolder);
    if (!holder)
        return;
    auto lay = std::any_cast<std::shared_ptr<SkillBanner>>(holder->userData())->skillLay();
    if (!lay)
        return;
    // Stopping the layout's actions does not stop those of its children, so the two named ones are
    // stopped and removed themselves.
    lay->stopAllActions();
    for (const char* name : {"skillplay", "aktplay"})
        if (auto child = lay->getChildByName(name)) {
            child->stopAllActions();
            child->removeFromParent();
        }
}

void castSkill(engine::Node& layer, const Fighter& actor, const std::string& skillId, int fightType, bool isGuide,
               std::function<bool()> brokenOff, const std::vector<engine::Ptr<ActionFighter>>& enemyFigures)
{
    SkillBanner& banner = skillBanner(layer);
    SkillBanner::Cast cast{actor.id(), skillId, actor.getLocation(), actor.getFighterType(), actor.job(), actor.index()};
    // The burst may be called after figures are gone, so weak copies are kept; the copy also fixes
    // the order that index refers to, counted from 1.
    std::vector<engine::WeakPtr<ActionFighter>> figures(enemyFigures.begin(), enemyFigures.end());
    engine::WeakPtr<engine::Node> skillLay = banner.skillLay();
    SkillBanner::Fight fight{brokenOff, isGuide, fightType,
                             [figures, skillLay, brokenOff](int index, int cardKind, float delay) {
                                 auto lay = skillLay.lock();
                                 if (!lay || index < 1 || static_cast<size_t>(index) > figures.size())
                                     return;
                                 auto figure = figures[index - 1].lock();
                                 // A figure that is gone is passed on as null with a null
                                 // animation. brokenOff goes along too, so the burst can ask it
                                 // again later.
                                 HitEffects::setatk(lay, figure, figure ? figure->fighterAnimation() : nullptr,
                                                    cardKind == FIGHT_ENUM::FighterBoss, delay, brokenOff);
                             }};
    banner.playSkillAnimation(cast, fight);
}

void orbFlight(engine::Node& layer, float x)
{
    using namespace engine;
    constexpr float kTop = 1136;
    const Vec2 start{x, kTop - 365};
    auto orb = Sprite::create("effect_qiu_feiru_01.png");
    orb->setName("OrbFlight");
    orb->setPosition(start);
    layer.addChild(orb, kOrbZOrder);
    orb->runAction(Sequence::create({ScaleTo::create(1.f / 3, 0.2f), RemoveSelf::create()}));

    auto glow = Sprite::create("effect_qiu_feiru_02.png");
    glow->setName("OrbFlight");
    glow->setPosition(start);
    glow->setOpacity(0);
    layer.addChild(glow, kOrbZOrder);
    glow->runAction(Sequence::create({DelayTime::create(5.f / 24), FadeIn::create(1.f / 6), ScaleTo::create(1.f / 6, 0.8f),
                                      FadeOut::create(1.f / 6), RemoveSelf::create()}));

    // The sparks gather above the third of the field the figure stood in.
    const float gatherX = x < 240 ? 230 : x <= 400 ? 305 : 370;
    for (int i = 1; i <= 5; ++i) {
        auto spark = Sprite::create("effect_qiu_feiru_02.png");
        spark->setName("OrbFlight");
        spark->setPosition(start);
        spark->setScale(0.63f);
        spark->setOpacity(0);
        layer.addChild(spark, kOrbZOrder);
        // Drawn anew for each spark, so the five spread out around the base: a figure at x 100
        // gives a base of 230, one at 300 gives 305.
        const Vec2 gather{gatherX + static_cast<float>(randomInt(1, 30)), 1050 + static_cast<float>(randomInt(1, 30))};
        // In 24ths of a second: spark 1 waits 11 and spark 5 waits 19, then each takes 4 to
        // appear, 6 to gather and 8 to reach the top centre, so the last is gone after 37, about
        // 1.5 s. RemoveSelf at the end spares the caller any clean-up.
        spark->runAction(Sequence::create(
            {DelayTime::create(static_cast<float>(2 * i + 9) / 24), FadeIn::create(1.f / 6),
             Spawn::create({MoveTo::create(0.25f, gather), ScaleTo::create(0.25f, 0.44f)}),
             Spawn::create({MoveTo::create(1.f / 3, {320, kTop}), ScaleTo::create(1.f / 3, 0.35f)}), RemoveSelf::create()}));
    }
}

} // namespace FightPresentation
