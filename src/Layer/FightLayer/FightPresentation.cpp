#include "Layer/FightLayer/FightPresentation.h"

#include <memory>

#include "Layer/FightLayer/FighterHud.h"
#include "Layer/FightLayer/HitEffects.h"
#include "Layer/FightLayer/SkillBanner.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "engine/scene/Sprite.h"

namespace FightPresentation {

namespace {

constexpr const char* kHudName = "hud";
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
        auto digit = engine::Sprite::create(std::string("num_qiandao_") + digits[i] + ".png");
        digit->setScale(kScale);
        float w = digit->getContentSize().width * kScale;
        x = i == 0 ? (digits.size() == 1 ? 0 : -w / 2) : x + w;
        digit->setPosition({x, 0});
        holder.addChild(digit);
    }
}

std::string portraitOf(const Fighter& fighter, const battle::BattleMember& member)
{
    if (member.isPlayer())
        return ZUVOFormatFrameName("role_job_%d.png", member.job);
    int64_t picture = 0;
    try {
        picture = std::stoll(member.picindex);
    } catch (const std::exception&) {
    }
    if (fighter.getFighterType() == FIGHT_ENUM::FighterGeneral)
        if (auto head = ZUVOGetHeadPicStrByIndexOrId(picture))
            return *head;
    return ZUVOFormatFrameName("boss_head_%d.png", picture);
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

void attachHud(Fighter& fighter, const battle::BattleMember& member)
{
    FighterHud::Params p;
    p.name = member.name;
    p.header = portraitOf(fighter, member);
    p.lv = member.lv;
    p.hp = member.hp;
    p.mp = member.mp;
    p.isLeftRight = fighter.getLocation();
    p.fighterType = fighter.getFighterType();
    p.index = fighter.index();
    p.id = fighter.m_id;
    p.ujob = fighter.job();
    // The large card on top, the small ones in a row below it.
    bool right = p.isLeftRight == FIGHT_ENUM::LocationRight;
    float x = right ? 405.0f : 15.0f;
    p.position = p.index == 1 ? engine::Vec2{x, 960} : engine::Vec2{x + 60.0f * static_cast<float>(p.index - 2), 900};
    fighter.addChild(FighterHud::create(p), 0, kHudName);
}

FighterHud* hudOf(const Fighter& fighter)
{
    return dynamic_cast<FighterHud*>(fighter.getChildByName(kHudName).get());
}

void showHp(engine::Node& layer, Fighter& target, int64_t amount, int kind, battle::Effect effect, bool skillHit)
{
    bool crit = effect == battle::Effect::Critical, dodge = effect == battle::Effect::Dodge;
    if (auto* hud = hudOf(target))
        hud->setHP(amount, kind, crit, dodge);
    HitPlacement at;
    if (auto figure = target.getActionFighter()) {
        // Where the line-up placed it; a quarter of the body's height lifts the figure.
        at.position = figure->record().position;
        if (auto body = figure->fighterAnimation())
            at.animationHeight = body->getContentSize().height;
    }
    bool hitWithSkill = skillHit && (effect == battle::Effect::Hit || effect == battle::Effect::Critical || dodge);
    HitEffects::setHpAnimation(layer, at, amount, kind, crit, dodge, hitWithSkill);
}

void showMp(Fighter& fighter, int64_t amount, int kind)
{
    if (auto* hud = hudOf(fighter))
        hud->setMP(amount, kind);
}

void showBuff(Fighter& fighter, int64_t buffId, int64_t value)
{
    if (auto* hud = hudOf(fighter))
        hud->setBuff(buffId, value);
}

void showDeath(Fighter& fighter)
{
    if (auto* hud = hudOf(fighter))
        hud->died();
}

SkillBanner& skillBanner(engine::Node& layer)
{
    auto holder = layer.getChildByName(kBannerHolder);
    if (!holder) {
        holder = engine::Node::create();
        auto banner = std::make_shared<SkillBanner>();
        banner->initSkillLay(layer);
        holder->setUserData(banner);
        layer.addChild(holder, 0, kBannerHolder);
    }
    return *std::any_cast<std::shared_ptr<SkillBanner>>(holder->userData());
}

void stopSkillBanner(engine::Node& layer)
{
    auto holder = layer.getChildByName(kBannerHolder);
    if (!holder)
        return;
    auto lay = std::any_cast<std::shared_ptr<SkillBanner>>(holder->userData())->skillLay();
    if (!lay)
        return;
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
    SkillBanner::Cast cast{actor.m_id, skillId, actor.getLocation(), actor.getFighterType(), actor.job(), actor.index()};
    std::vector<engine::WeakPtr<ActionFighter>> figures(enemyFigures.begin(), enemyFigures.end());
    engine::WeakPtr<engine::Node> skillLay = banner.skillLay();
    SkillBanner::Fight fight{brokenOff, isGuide, fightType,
                             [figures, skillLay, brokenOff](int index, int cardKind, float delay) {
                                 auto lay = skillLay.lock();
                                 if (!lay || index < 1 || static_cast<size_t>(index) > figures.size())
                                     return;
                                 auto figure = figures[index - 1].lock();
                                 HitEffects::setatk(lay, figure, figure ? figure->fighterAnimation() : nullptr,
                                                    cardKind == FIGHT_ENUM::FighterBoss, delay, brokenOff);
                             }};
    banner.playSkillAnimation(cast, fight);
}

} // namespace FightPresentation
