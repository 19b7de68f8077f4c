/*
 * Plays a skill's banner on a clock of 1/24 s frames. SkillBannerRule decides from the last cast
 * whether a banner is due. initSkillLay must come first: it loads the hidden template that
 * playSkillAnimation clones for each cast. One sequence on the clone then drives it: stepA brings
 * portrait, speed lines, cloud and skill name, stepB the ring or volley from effect, stepC the
 * boss burst, and removal ends it. setskill and setPlayAnimation form a separate display with two
 * fixed panels and must run in that order.
 */
#include "Layer/FightLayer/SkillBanner.h"

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/Fighter.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"

namespace {

using engine::Vec2;
using Variant = SkillBanner::Variant;

engine::Ptr<engine::FiniteTimeAction> frames(const char* pattern, int count)
{
    return engine::Animate::create(ZUVOCreateAnimationByNumAndStr(count, pattern, 1.0f / 24));
}

engine::Ptr<engine::FiniteTimeAction> call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }
engine::Ptr<engine::FiniteTimeAction> wait(float s) { return engine::DelayTime::create(s); }
constexpr float F(float n) { return n / 24; }

// The tutorial enemy shares the boss's dark red strip, speed lines and final burst, though not its
// portrait or ring.
bool bossStyle(Variant v) { return v == Variant::Boss || v == Variant::GuideEnemy; }

// A node that is null or no ImageView is passed over, so the caller need not check for either.
void setPicture(const engine::Ptr<engine::Node>& node, const std::string& file)
{
    if (auto image = std::dynamic_pointer_cast<ui::ImageView>(node))
        image->loadTexture(file);
}

// A general's portrait, shifted right and up by its picOffset when that holds two numbers.
void generalPortrait(const engine::Ptr<engine::Node>& image, int64_t generalId)
{
    auto picture = ZUVOGetPicStrByIndexOrId(generalId);
    if (!picture)
        return;
    setPicture(image, *picture);
    const auto* row = configures::designRow("cfg_partner", generalId);
    if (!row)
        return;
    auto parts = ZUVOSplit(row->text("picOffset").value_or(""), ',');
    if (!parts || parts->size() != 2)
        return;
    try {
        // The offset is added to the present position, so "10,-5" moves the portrait 10 right and
        // 5 down on each call. A reused portrait must first go back to its home place, as
        // setPlayAnimation does; a fresh clone has no such need. Both numbers are parsed before
        // the move, so a bad second one does not shift x alone.
        image->setPosition({image->getPositionX() + std::stof((*parts)[0]), image->getPositionY() + std::stof((*parts)[1])});
    } catch (const std::exception&) {
        // not two numbers: the portrait stays where the layout put it
    }
}

engine::Ptr<engine::Node> child(const engine::Ptr<engine::Node>& banner, const std::string& name)
{
    return ui::findByName(banner, name);
}

Vec2 centreOf(const engine::Ptr<engine::Node>& banner)
{
    auto size = banner->getContentSize();
    return {size.width / 2, size.height / 2};
}

// The ring: the first frame added on the banner, playing its frames once.
void ring(const engine::Ptr<engine::Node>& banner, Variant v)
{
    // yuan_1 serves as a place mark: it is hidden and lends its position to the rings of the job
    // variants, while the two boss-style rings take the centre.
    auto yuan = child(banner, "yuan_1");
    if (yuan)
        yuan->setVisible(false);
    const char* pattern = "effect_gongjianshou_quan_%02d.png";
    int count = 9;
    Vec2 at = yuan ? yuan->getPosition() : centreOf(banner);
    int z = 6;
    // Pattern and count belong together, since the count is the number of pictures asked for. Job2
    // and Job3 keep the values set above.
    switch (v) {
    case Variant::GuideEnemy: pattern = "effect_BOSS_%02d.png"; count = 7; at = centreOf(banner); z = 3; break;
    case Variant::Boss: pattern = "effect_BOSS_guang_%02d.png"; count = 12; at = centreOf(banner); break;
    case Variant::Job1: pattern = "effect_zhanshi_quan_%02d.png"; count = 8; break;
    default: break;
    }
    // Every ring starts from the archer ring's first picture; its own frames follow.
    auto picture = engine::Sprite::create("effect_gongjianshou_quan_01.png");
    picture->setPosition(at);
    banner->addChild(picture, z, "ring");
    picture->runAction(engine::Sequence::create({frames(pattern, count), engine::FadeOut::create(F(1)), engine::RemoveSelf::create()}));
    if (v == Variant::GuideEnemy) {
        auto glow = engine::Sprite::create("effect_BOSS_heiying_guangquan.png");
        glow->setPosition(centreOf(banner));
        glow->setOpacity(0);
        banner->addChild(glow, 7);
        glow->runAction(engine::Sequence::create(
            {engine::FadeIn::create(F(1)),
             engine::Spawn::create({engine::ScaleBy::create(F(7), 1.5f), engine::FadeOut::create(F(7)), engine::MoveBy::create(F(7), {0, 25})}),
             engine::RemoveSelf::create()}));
    }
}

// A volley: each piece flies to the point shrinking, after a wait and a
// fade-in; the tutorial enemy's first volley fades out instead of waiting
// and fading in.
void volley(const engine::Ptr<engine::Node>& group, const std::string& prefix, int count, Vec2 target, float flight,
            float firstWait, std::function<void()> onEach, bool fadeOutFirst = false)
{
    if (!group)
        return;
    group->setVisible(true);
    // Pieces are named prefix plus 1 to count; a missing one is skipped. With a wait of F(1) and a
    // flight of F(5), a piece takes 1 + 1 + 5 + 1 = 8 frames. onEach sits in each piece's own
    // sequence, so it runs once per piece found, and a caller that wants a single start must guard
    // it.
    for (int i = 1; i <= count; ++i) {
        auto piece = group->getChildByName(prefix + std::to_string(i));
        if (!piece)
            continue;
        std::vector<engine::Ptr<engine::FiniteTimeAction>> steps;
        if (fadeOutFirst)
            steps.push_back(engine::FadeOut::create(F(1)));
        else if (firstWait > 0)
            steps.push_back(wait(firstWait));
        if (onEach)
            steps.push_back(call(onEach));
        if (!fadeOutFirst)
            steps.push_back(engine::FadeIn::create(F(1)));
        steps.push_back(engine::Spawn::create({engine::ScaleTo::create(flight, 0.5f), engine::MoveTo::create(flight, target)}));
        steps.push_back(engine::FadeOut::create(F(1)));
        piece->runAction(engine::Sequence::create(steps));
    }
}

void trigrams(const engine::Ptr<engine::Node>& banner)
{
    auto bagua = child(banner, "lay_bagua");
    if (!bagua)
        return;
    bagua->setVisible(true);
    auto image = bagua->getChildByName("Image");
    if (!image)
        return;
    image->setOpacity(255);
    engine::WeakPtr<engine::Node> weakBagua = bagua, weakImage = image;
    // The turn and the wait take 4 + 1 frames. At frame 5 the callback swaps the picture, hides
    // the four pieces and adds a growing flash, after which the image itself shrinks and fades.
    // The callback holds weak pointers because the image owns this action.
    image->runAction(engine::Sequence::create(
        {engine::RotateBy::create(F(4), 90), wait(F(1)), call([weakBagua, weakImage] {
             auto b = weakBagua.lock();
             auto img = weakImage.lock();
             if (!b || !img)
                 return;
             setPicture(img, "effect_fashi_taiji_bai.png");
             for (int i = 1; i <= 4; ++i)
                 if (auto piece = b->getChildByName("Image_" + std::to_string(i)))
                     piece->setVisible(false);
             auto flash = engine::Sprite::create("effect_fashi_bagua_bai.png");
             flash->setPosition(img->getPosition());
             b->addChild(flash);
             flash->runAction(engine::Sequence::create(
                 {engine::Spawn::create({engine::ScaleBy::create(F(5), 1.5f), engine::FadeOut::create(F(5))}), engine::RemoveSelf::create()}));
         }),
         engine::Spawn::create({engine::ScaleBy::create(F(5), 0.5f), engine::FadeOut::create(F(5))})}));
    // Piece i waits i frames and needs one more, so the fourth is done at frame 5, just as the
    // callback above hides them.
    for (int i = 1; i <= 4; ++i)
        if (auto piece = bagua->getChildByName("Image_" + std::to_string(i)))
            piece->runAction(engine::Sequence::create(
                {wait(F(i)), engine::Spawn::create({engine::RotateBy::create(F(1), 30), engine::FadeIn::create(F(1))})}));
}

void effect(const engine::Ptr<engine::Node>& banner, Variant v, int job)
{
    engine::WeakPtr<engine::Node> weak = banner;
    // The follow-up to a first volley: the tutorial enemy gets its ring at once and three more
    // pieces, the other case a ring one frame later and five more arrows.
    auto second = [weak, v] {
        auto b = weak.lock();
        if (!b)
            return;
        if (v == Variant::GuideEnemy) {
            ring(b, v);
            volley(child(b, "lay_red_0"), "red_", 3, centreOf(b), F(5), F(1), nullptr);
        } else {
            auto yuan = child(b, "yuan_1");
            b->runAction(engine::Sequence::create({wait(F(1)), call([weak] {
                                                       if (auto bb = weak.lock())
                                                           ring(bb, Variant::Job2);
                                                   })}));
            volley(child(b, "lay_arrow_1"), "arrow_", 5, yuan ? yuan->getPosition() : centreOf(b), F(5), F(1), nullptr);
        }
    };
    // The second volley starts once, though each piece of the first one asks for it.
    auto once = std::make_shared<bool>(false);
    auto secondOnce = [second, once] {
        if (!*once) {
            *once = true;
            second();
        }
    };
    // Boss and tutorial enemy are settled by v; for the others job decides: 2 shoots a volley, 1
    // plays its frames with a ring, and the rest play theirs with the trigrams.
    switch (v) {
    case Variant::Boss: ring(banner, v); break;
    case Variant::GuideEnemy: volley(child(banner, "lay_red"), "red_", 5, centreOf(banner), F(7), 0, secondOnce, true); break;
    default:
        if (job == 2) {
            auto yuan = child(banner, "yuan_1");
            volley(child(banner, "lay_arrow"), "arrow_", 5, yuan ? yuan->getPosition() : centreOf(banner), F(5), F(1), secondOnce);
        } else {
            bool warrior = job == 1;
            const char* pattern = warrior ? "effect_zhanshi_guang_%02d.png" : "effect_fashi_xian_%02d.png";
            auto picture = engine::Sprite::create(ZUVOFormatFrameName(pattern, 1));
            picture->setPosition(centreOf(banner));
            picture->setOpacity(0);
            banner->addChild(picture, 2, "effect");
            // One frame of fade-in, then ring or trigrams start alongside the picture's own
            // frames. With 11 frames the picture is gone after 1 + 11 + 1 = 13.
            picture->runAction(engine::Sequence::create({engine::FadeIn::create(F(1)), call([weak, warrior] {
                                                             if (auto b = weak.lock())
                                                                 warrior ? ring(b, Variant::Job1) : trigrams(b);
                                                         }),
                                                         frames(pattern, warrior ? 9 : 11), engine::FadeOut::create(F(1)),
                                                         engine::RemoveSelf::create()}));
        }
    }
}

} // namespace

// ---- rule ------------------------------------------------------------------

bool SkillBannerRule::isRealSkill(const std::string& skillId)
{
    return skillId != "1" && skillId != "11" && configures::designRow("cfg_skill", skillId) != nullptr;
}

bool SkillBannerRule::healHasBanner(const std::string& skillId)
{
    if (!configures::designRow("cfg_skill", skillId))
        return false;
    try {
        // Among ids with a row, 999 gives no banner and 1000 does; one that is no number ends in
        // the catch and gives none.
        return std::stoll(skillId) >= 1000;
    } catch (const std::exception&) {
        return false;
    }
}

// A check that also records: a true answer stores the cast, so the same caster, skill and side
// asked again straight after gets false. Caster 5 with skill 1001 on side 1 plays once, and again
// only after a different cast was stored or clearRound ran. A skill that is not real leaves the
// memory as it was.
bool SkillBannerRule::shouldPlay(int64_t casterId, const std::string& skillId, int side)
{
    if (!isRealSkill(skillId) || (any_ && caster_ == casterId && skill_ == skillId && side_ == side))
        return false;
    remember(casterId, skillId, side);
    return true;
}

void SkillBannerRule::remember(int64_t casterId, const std::string& skillId, int side)
{
    any_ = true;
    caster_ = casterId;
    skill_ = skillId;
    side_ = side;
}

void SkillBannerRule::clearRound() { any_ = false; }

// ---- banner ----------------------------------------------------------------

void SkillBanner::initSkillLay(engine::Node& host)
{
    skillLay_ = ui::loadLayout("Skill_Play.json");
    host.addChild(skillLay_, kZOrder, "skill_lay");
    template_ = ui::requireByName<engine::Node>(skillLay_, "skill_lay");
    // The template stays hidden in the tree and is not played itself; each cast animates a clone,
    // so its moves and fades do not carry over to the next.
    template_->setVisible(false);
}

SkillBanner::Variant SkillBanner::variantOf(const Cast& cast, bool isGuide)
{
    // Order matters: a boss keeps its look in the tutorial too. Further down, a job other than 1
    // and 3 falls to Job2.
    if (cast.cardKind == FIGHT_ENUM::FighterBoss)
        return Variant::Boss;
    if (cast.side == 2 && isGuide)
        return Variant::GuideEnemy;
    return cast.job == 1 ? Variant::Job1 : cast.job == 3 ? Variant::Job3 : Variant::Job2;
}

std::string SkillBanner::skillTextPicture(const std::string& skillId)
{
    int64_t id = 0;
    try {
        id = std::stoll(skillId);
    } catch (const std::exception&) {
        return "role_skilltext_" + skillId + ".png";
    }
    // Above 10000 the last digit is dropped, so 10023 and 10027 share role_skilltext_10020.png;
    // 10000 and smaller ids stay as they are.
    if (id > 10000)
        id -= id % 10;
    return "role_skilltext_" + std::to_string(id) + ".png";
}

std::vector<SkillBanner::Sound> SkillBanner::PlaySoundSkill(int64_t generalId, const std::string& skillId)
{
    const auto* row = configures::designRow("cfg_partner", generalId);
    if (!row)
        return {};
    static const char* const slots[] = {"pSkill1", "pSkill2", "pSkil3", "pSkill4"};
    for (int n = 1; n <= 4; ++n) {
        // The slot that holds the skill also names the voice column: a match in slot 2 reads
        // skillM2. The first match ends the search.
        auto skill = row->number(slots[n - 1]);
        if (!skill || std::to_string(*skill) != skillId)
            continue;
        int job = row->number("mainp").value_or(0);
        int prelude = job == 1 ? ZUVO_Sound::zs_music : job == 2 ? ZUVO_Sound::gs_music : ZUVO_Sound::cs_music;
        // The prelude is a sound number written as text, marked false; the voice is marked true as
        // a file. A voice of "0" or empty text counts as none.
        std::vector<Sound> out{{std::to_string(prelude), false}};
        auto voice = row->text("skillM" + std::to_string(n));
        if (voice && *voice != "0" && !voice->empty())
            out.push_back({*voice, true});
        return out;
    }
    return {};
}

// The order of the list is the order of playing. m_GuideIndex counts from 1: at 1 it takes entry 0
// and moves to 2. In a tutorial a call for a caster other than 0 can use up a voice, so this must
// run once per banner.
std::vector<SkillBanner::Sound> SkillBanner::castSounds(const Cast& cast, const Fight& fight)
{
    std::vector<Sound> out;
    // Five voices are scripted; a tutorial with more banners plays no more.
    if (fight.isGuide && cast.casterId != 0 && m_GuideIndex >= 1 && m_GuideIndex <= static_cast<int>(m_GuideData.size()))
        out.push_back({m_GuideData[m_GuideIndex++ - 1], true});
    if (cast.cardKind != FIGHT_ENUM::FighterBoss && fight.fightType != FightType::FightTopPvp)
        for (auto& s : PlaySoundSkill(cast.casterId, cast.skillId))
            out.push_back(std::move(s));
    out.push_back({"skill_all.mp3", true});
    if (cast.casterId == 0)
        if (const auto* row = configures::designRow("cfg_skill", cast.skillId))
            if (auto music = row->text("music"); music && *music != "0" && !music->empty())
                out.push_back({*music, true});
    return out;
}

engine::Ptr<engine::Node> SkillBanner::playSkillAnimation(const Cast& cast, const Fight& fight)
{
    if (!skillLay_)
        return nullptr;
    // The old banner goes before the broken-off test, so a fight that was broken off is left
    // without one.
    skillLay_->removeChildByName("skillplay");
    if (fight.brokenOff && fight.brokenOff())
        return nullptr;
    auto tree = std::dynamic_pointer_cast<ui::Widget>(template_);
    engine::Ptr<engine::Node> banner = tree ? engine::Ptr<engine::Node>(tree->clone()) : nullptr;
    if (!banner)
        return nullptr;
    banner->setVisible(true);
    skillLay_->addChild(banner, 0, "skillplay");

    for (const auto& s : castSounds(cast, fight)) {
        if (s.isFile && s.sound == "skill_all.mp3")
            ZUVOPlayFightSoundEffect(s.sound);
        else
            ZUVOPlayFightSkillSound(s.sound, s.isFile);
    }

    const Variant v = variantOf(cast, fight.isGuide);
    // Any job but 1 and 3 takes the look of 2. This follows the job even for a boss, so bossStyle
    // is tested before it.
    const int lookJob = cast.job == 1 || cast.job == 3 ? cast.job : 2;

    // Strip.
    if (auto area = child(banner, "lay_color")) {
        area->setVisible(false);
        auto strip = engine::LayerColor::create({0, 0, 0, 126}, area->getContentSize().width, area->getContentSize().height);
        strip->setPosition(area->getPosition());
        banner->addChild(strip, -1, "strip");
        int16_t r = 163, g = 255, b = 102;
        if (bossStyle(v))
            r = 153, g = 0, b = 0;
        else if (lookJob == 1)
            r = 255, g = 204, b = 102;
        else if (lookJob == 3)
            r = 255, g = 255, b = 255;
        // The tint is added to black, so r, g and b are the colour reached. Tint, hold and fade
        // take 5 + 24 + 5 = 34 frames, within the banner's 42.
        strip->runAction(engine::Sequence::create(
            {engine::TintBy::create(F(5), r, g, b), wait(1), engine::FadeOut::create(F(5)), engine::RemoveSelf::create()}));
    }
    for (const char* edge : {"lay_top", "lay_down"})
        if (auto e = child(banner, edge)) {
            e->setOpacity(255);
            e->runAction(engine::Sequence::create({engine::FadeIn::create(F(5)), wait(F(25)), engine::FadeOut::create(0.25f)}));
        }

    // The steps run after this call has returned, so they take copies of what they need from cast,
    // and only a weak pointer to the banner, which owns the actions that hold them.
    engine::WeakPtr<engine::Node> weak = banner;
    const int64_t casterId = cast.casterId;
    const std::string skillId = cast.skillId;
    const int casterJob = cast.job;
    auto stepA = [weak, v, lookJob, casterId, skillId, casterJob] {
        auto b = weak.lock();
        if (!b)
            return;
        const char* lines = bossStyle(v) ? "effect_BOSS_heiying_suduxian_%02d.png"
                            : lookJob == 1 ? "effect_zhanshi_suduxian_%02d.png"
                            : lookJob == 3 ? "effect_fashi_suduxian_%02d.png"
                                           : "effect_gongjianshou_suduxian_%02d.png";
        const float half = b->getContentSize().width / 2;
        if (auto role = child(b, "Image_role")) {
            role->setVisible(true);
            role->setOpacity(0);
            if (v == Variant::GuideEnemy) {
                setPicture(role, "role_wujiang129.png");
                role->setPositionX(half);
                role->runAction(engine::Sequence::create(
                    {engine::Spawn::create({engine::FadeIn::create(F(5)), engine::MoveBy::create(F(5), {0, 5})}), wait(F(24)),
                     engine::Spawn::create({engine::ScaleBy::create(F(5), 1.5f), engine::FadeOut::create(F(5))})}));
            } else if (v == Variant::Boss) {
                // The caster's id fills the file name, 7 giving boss_action_007.png. The picture
                // starts 88 points left of the middle and slides in to end on it.
                setPicture(role, ZUVOFormatFrameName("boss_action_%03d.png", casterId));
                role->setScale(1.5f);
                role->setPositionX(half - 88);
                role->runAction(engine::Sequence::create(
                    {engine::Spawn::create({engine::FadeIn::create(0.25f), engine::MoveBy::create(0.25f, {88, 0})}), wait(F(22)),
                     engine::Spawn::create({engine::ScaleBy::create(F(5), 1.5f), engine::FadeOut::create(F(5))})}));
            } else {
                if (casterId == 0) {
                    setPicture(role, ZUVOFormatFrameName("role_job_%d.png", casterJob));
                } else {
                    generalPortrait(role, casterId);
                }
                // 88 right and 8 back: the portrait settles 80 points right of where it was
                // placed.
                role->runAction(engine::Sequence::create(
                    {engine::Spawn::create({engine::FadeIn::create(0.125f), engine::MoveBy::create(0.125f, {88, 0})}),
                     engine::MoveBy::create(0.125f, {-8, 0}), wait(F(25)), engine::FadeOut::create(F(5))}));
            }
        }
        // Runs once the cloud is in, and the cloud waits for the lower speed lines, so the order
        // is lines, cloud, then name.
        auto stepA3 = [weak, v, casterJob, skillId] {
            auto bb = weak.lock();
            if (!bb)
                return;
            if (auto name = child(bb, "Image_skill")) {
                setPicture(name, skillTextPicture(skillId));
                name->setVisible(true);
                name->runAction(engine::Sequence::create({wait(F(9)), engine::FadeOut::create(F(5))}));
            }
            if (casterJob == 2 && !bossStyle(v))
                if (auto streak = child(bb, "Image_color"))
                    streak->runAction(engine::Sequence::create(
                        {engine::MoveBy::create(F(7), {640, 0}),
                         engine::Spawn::create({engine::FadeOut::create(0.25f), engine::MoveBy::create(0.25f, {236, 0})})}));
        };
        auto stepA2 = [weak, stepA3] {
            auto bb = weak.lock();
            if (!bb)
                return;
            if (auto cloud = child(bb, "Image_yun")) {
                cloud->setVisible(true);
                // The cloud comes in 333 points over two frames, and only then is the name shown;
                // it holds for ten frames and drifts off.
                cloud->runAction(engine::Sequence::create(
                    {engine::Spawn::create({engine::FadeIn::create(F(2)), engine::MoveBy::create(F(2), {333, 0})}), call(stepA3),
                     wait(F(10)), engine::Spawn::create({engine::FadeOut::create(F(5)), engine::MoveBy::create(F(5), {50, 0})})}));
            }
        };
        for (const char* anchor : {"Image_top", "Image_down"}) {
            auto place = child(b, anchor);
            auto speed = engine::Sprite::create(ZUVOFormatFrameName(lines, 1));
            speed->setPosition(place ? place->getPosition() : Vec2{half, 0});
            speed->setOpacity(0);
            b->addChild(speed, 1, "speedlines");
            bool top = std::string(anchor) == "Image_top";
            // Only the lower lines start the cloud; if both did, it would run twice. They get
            // there 1 + 8 frames after stepA; the upper ones take 4 + 8 and have an empty callback
            // in that place.
            speed->runAction(engine::Sequence::create(
                {engine::FadeIn::create(F(top ? 4 : 1)),
                 engine::Animate::create(ZUVOCreateAnimationByNumAndStr(8, lines, 1.0f / 24)), call(top ? std::function<void()>([] {}) : std::function<void()>(stepA2)),
                 engine::FadeOut::create(F(5)), engine::RemoveSelf::create()}));
        }
    };
    const int job = cast.job;
    auto stepB = [weak, v, job] {
        if (auto b = weak.lock())
            effect(b, v, job == 1 || job == 2 ? job : 3);
    };
    auto burst = fight.burst;
    const int index = cast.index, kind = cast.cardKind;
    auto stepC = [v, burst, index, kind] {
        // The burst may be empty. It is called just before the banner is removed.
        if (bossStyle(v) && burst)
            burst(index, kind, F(1));
    };
    // 1 + 20 + 21 = 42 frames, 1.75 s, then removal takes the children along. An effect started by
    // stepB at frame 21 therefore has 21 frames; the boss ring with 12 + 1 fits. A longer effect
    // needs a longer wait here, or it is cut off.
    banner->runAction(engine::Sequence::create(
        {wait(F(1)), call(stepA), wait(F(20)), call(stepB), wait(F(21)), call(stepC), engine::RemoveSelf::create()}));
    return banner;
}

// ---- the earlier two-panel display (nothing calls it) -----------------------

void SkillBanner::setskill(engine::Node& host, int playerJob)
{
    skillUi_ = ui::loadLayout("FightSkillUI.json");
    host.addChild(skillUi_, 100, "FightSkillUI");
    auto left = ui::requireByName<engine::Node>(skillUi_, "left_skill");
    left->setPositionY(left->getPositionY() - 120);
    left->setVisible(false);
    setPicture(ui::requireByName<engine::Node>(left, "Image_5"), ZUVOFormatFrameName("role_job_%d.png", playerJob));
    auto right = ui::requireByName<engine::Node>(skillUi_, "right_skill");
    right->setPosition({right->getPositionX() + 130, right->getPositionY() - 120});
    right->setScale(0.8f);
    right->setVisible(false);
    if (auto portrait = ui::findByName<ui::ImageView>(right, "Image_5"))
        portrait->setFlippedX(true);
    // Homes are stored after the shifts above, so that a play can return to them. Left is entry 0
    // and right entry 1; a second setskill would make four entries, and setPlayAnimation answers
    // null unless there are two.
    for (const auto& panel : {left, right}) {
        SidePanel side;
        side.panel = panel;
        side.portrait = ui::requireByName<engine::Node>(panel, "Image_5");
        side.skill = ui::requireByName<engine::Node>(panel, "Image_skill");
        side.text = ui::findByName(panel, "Image_7");
        side.home = panel->getPosition();
        side.portraitHome = side.portrait->getPosition();
        side.skillHome = side.skill->getPosition();
        if (side.text)
            side.textHome = side.text->getPosition();
        sides_.push_back(side);
    }
}

engine::Ptr<engine::Node> SkillBanner::setPlayAnimation(const Cast& cast, const Fight& fight, int playerJob)
{
    if (sides_.size() != 2)
        return nullptr;
    bool left = cast.side == 1;
    const SidePanel& side = sides_[left ? 0 : 1];
    auto panel = side.panel;
    // Undoes the offset that generalPortrait added in an earlier play; without this the portrait
    // would wander further each time.
    side.portrait->setPosition(side.portraitHome);
    if (cast.casterId == 0)
        setPicture(side.portrait, ZUVOFormatFrameName("role_job_%d.png", playerJob));
    else if (cast.cardKind == FIGHT_ENUM::FighterBoss)
        setPicture(side.portrait, ZUVOFormatFrameName("boss_action_%03d.png", cast.casterId));
    else if (fight.isGuide && !left)
        setPicture(side.portrait, "role_wujiang129.png");
    else
        generalPortrait(side.portrait, cast.casterId);
    int64_t id = 0;
    try {
        id = std::stoll(cast.skillId);
    } catch (const std::exception&) {
    }
    // The row's lv is taken off to reach the picture's number: skill 1203 with lv 3 shows
    // role_skilltext_1200.png. Without a row the id is used as it is.
    if (const auto* row = configures::designRow("cfg_skill", cast.skillId))
        id -= row->number("lv").value_or(0);
    setPicture(side.skill, "role_skilltext_" + std::to_string(id) + ".png");

    // In from 1000 points off its own side of the screen.
    const float off = left ? -1000.0f : 1000.0f;
    // Stops a play that is still running, which could otherwise hide the panel in the middle of
    // this one.
    panel->stopAllActions();
    panel->setVisible(true);
    panel->setOpacity(255);
    panel->setScale(0.8f);
    panel->setPosition({side.home.x + off, side.home.y});
    panel->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.5f, side.home), wait(1),
         engine::Spawn::create({engine::FadeOut::create(1), engine::ScaleTo::create(1, 1.2f)}), engine::Hide::create()}));
    // Skill and text start a further 1000 points out and wait 0.6 s, so they come in after the
    // panel's own 0.5 s slide. The moves end at the stored homes, so repeated plays do not drift.
    for (const auto& [piece, home] : {std::pair{side.skill, side.skillHome}, std::pair{side.text, side.textHome}}) {
        if (!piece)
            continue;
        piece->stopAllActions();
        piece->setPosition({home.x + off, home.y});
        piece->runAction(engine::Sequence::create({wait(0.6f), engine::MoveTo::create(0.3f, home)}));
    }
    return panel;
}
