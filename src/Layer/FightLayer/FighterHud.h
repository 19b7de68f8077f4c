// A combatant's status card in the battle panel: framed portrait, name,
// HP bar and numbers, the role's MP bar, the line of active buffs, rising
// numbers for every HP and MP change, the hit flash and the death mark.
// Place 1 of a side gets the large card, places 2-4 the small one. The
// card's anchor is its bottom-left corner.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Layer/FightLayer/Fighter.h"
#include "engine/scene/Node.h"

class KQRichText;
namespace engine {
class Label;
class ProgressTimer;
class Sprite;
} // namespace engine

class FighterHud : public engine::Node {
public:
    struct Params {
        std::string name;
        std::string header;  // portrait file
        int64_t lv = 1;
        int64_t hp = 0, mp = 0;  // maxima
        int isLeftRight = FIGHT_ENUM::LocationLeft;
        engine::Vec2 position;
        int fighterType = FIGHT_ENUM::FighterMonster;
        int index = 1;
        int64_t id = 0;
        int ujob = 0;
    };
    static engine::Ptr<FighterHud> create(const Params& params);

    void setHP(int64_t value, int kind, bool crit = false, bool dodge = false);
    int64_t getHP() const { return hp_; }
    int64_t getMaxHP() const { return maxHp_; }
    void setMP(int64_t value, int kind);
    int64_t getMP() const { return mp_; }
    void setBuff(int64_t buffId, int64_t value);
    void died();
    void playAction(int /*direction*/) {}

    int getLocation() const { return side_; }
    const std::string& getName() const { return name_; }
    int getFighterType() const { return kind_; }
    bool isLarge() const { return index_ == 1; }
    int index() const { return index_; }
    // The buffs shown, by id.
    const std::map<int64_t, int64_t>& buffs() const { return buffs_; }

    int64_t m_id = 0;
    int m_job = 0;

    // The widgets, for the replay and the tests (absent ones are null).
    engine::Ptr<engine::ProgressTimer> hpBar() const { return hpBar_; }
    engine::Ptr<engine::ProgressTimer> mpBar() const { return mpBar_; }
    engine::Ptr<engine::Label> hpText() const { return hpText_; }
    engine::Ptr<engine::Label> nameText() const { return nameText_; }
    engine::Ptr<engine::Sprite> flash() const { return flash_; }
    engine::Ptr<engine::Sprite> buffBackground() const { return buffBg_; }
    const std::string& buffText() const { return buffText_; }
    engine::Ptr<engine::Node> deathMark() const { return deathMark_; }

    // Stacking inside the card, back to front.
    enum Z { ZFrame = 0, ZPortrait = 1, ZBuffBg = 2, ZBars = 3, ZDeath = 4, ZNumbers = 5, ZFlash = 6 };

private:
    void buildLarge(const Params& p);
    void buildSmall(const Params& p);
    void showNumber(const std::string& sign, const std::string& atlas, int64_t value, bool full);
    void refreshHp();
    bool roleOrBoss() const { return kind_ == FIGHT_ENUM::FighterRole || kind_ == FIGHT_ENUM::FighterBoss; }
    engine::Vec2 portraitPoint() const;

    std::string name_;
    int side_ = FIGHT_ENUM::LocationLeft;
    int kind_ = FIGHT_ENUM::FighterMonster;
    int index_ = 1;
    int64_t hp_ = 0, maxHp_ = 0, mp_ = 0, maxMp_ = 0;
    std::map<int64_t, int64_t> buffs_;
    std::string buffText_;

    engine::Ptr<engine::ProgressTimer> hpBar_, mpBar_;
    engine::Ptr<engine::Label> hpText_, nameText_;
    engine::Ptr<engine::Sprite> flash_, buffBg_;
    engine::Ptr<KQRichText> buffLine_;
    engine::Ptr<engine::Node> deathMark_;
};
