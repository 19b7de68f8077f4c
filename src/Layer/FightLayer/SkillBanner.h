// The skill banner of a replayed fight: a full-width tinted strip with the
// caster's portrait, speed lines, the skill's name picture and an effect by
// the caster's job, with the caster's voice; a boss's banner ends with the
// red burst over the screen. The newest banner cuts off the running one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

// When the replay plays a banner: for a real skill (a cfg_skill row, not
// the ordinary attacks "1" and "11") unless the round's last banner had
// the same caster, skill and side; the memory is cleared each round.
class SkillBannerRule {
public:
    static bool isRealSkill(const std::string& skillId);
    // A heal's banner: a skill with a row and an id of 1000 or more.
    static bool healHasBanner(const std::string& skillId);
    // True when the banner plays; remembers it.
    bool shouldPlay(int64_t casterId, const std::string& skillId, int side);
    void remember(int64_t casterId, const std::string& skillId, int side);
    void clearRound();

private:
    bool any_ = false;
    int64_t caster_ = 0;
    std::string skill_;
    int side_ = 0;
};

class SkillBanner {
public:
    static constexpr int kZOrder = 200;
    static constexpr float kDuration = 42.0f / 24;
    enum class Variant { Boss, GuideEnemy, Job1, Job2, Job3 };

    struct Cast {
        int64_t casterId = 0;  // the caster card's m_id (0 role, monster, arena opponent)
        std::string skillId;
        int side = 1;          // 1 the player's, 2 the enemy's
        int cardKind = 0;      // FIGHT_ENUM card kind
        int job = 0;
        int index = 0;         // caster's place on its side
    };
    // What the panel tells the banner about the running fight.
    struct Fight {
        std::function<bool()> brokenOff;  // ispk_boss
        bool isGuide = false;
        int fightType = 0;
        // The screen burst of an enemy boss (caster's index, card kind, delay).
        std::function<void(int index, int cardKind, float delay)> burst;
    };

    // Loads "Skill_Play.json" onto the host at z-order 200 and keeps its
    // child "skill_lay" hidden as the template.
    void initSkillLay(engine::Node& host);
    engine::Ptr<engine::Node> skillLay() const { return skillLay_; }

    // Plays one banner; returns it (null when the fight was broken off).
    engine::Ptr<engine::Node> playSkillAnimation(const Cast& cast, const Fight& fight);

    static Variant variantOf(const Cast& cast, bool isGuide);
    // The sounds of a cast in their order: files, or cfg_music ids as text
    // (isFile false). The tutorial's scripted voices advance guideIndex.
    struct Sound {
        std::string sound;
        bool isFile = true;
    };
    std::vector<Sound> castSounds(const Cast& cast, const Fight& fight);
    // A general's prelude by job and its voice of the skill's slot.
    static std::vector<Sound> PlaySoundSkill(int64_t generalId, const std::string& skillId);
    // The skill-name picture: an id above 10000 has its last digit set to 0.
    static std::string skillTextPicture(const std::string& skillId);

    // The tutorial's scripted voices, by position 1-5, and the next one.
    std::vector<std::string> m_GuideData{"skillm_13203.mp3", "skillm_10904.mp3", "skillm_12204.mp3", "skillm_11001.mp3",
                                         "skillm_13204.mp3"};
    int m_GuideIndex = 1;

    // The earlier two-panel display, which nothing calls: setskill loads
    // "FightSkillUI.json" onto the host at z-order 100; setPlayAnimation
    // slides the caster's side panel in with the portrait and skill name.
    void setskill(engine::Node& host, int playerJob);
    engine::Ptr<engine::Node> setPlayAnimation(const Cast& cast, const Fight& fight, int playerJob);

private:
    struct SidePanel {
        engine::Ptr<engine::Node> panel, portrait, skill, text;
        engine::Vec2 home, portraitHome, skillHome, textHome;
    };
    engine::Ptr<engine::Node> skillLay_, template_;
    engine::Ptr<engine::Node> skillUi_;
    std::vector<SidePanel> sides_;
};
