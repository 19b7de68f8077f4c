/*
 * Builds and places the figures and the small cards of both sides of a fight. The player's figures
 * outlive a fight: slot 0 of leftActionFighterTable is the role and the generals follow in team
 * order. The enemy figures and both card tables are rebuilt by setFighter from the battle log.
 * Between fights modRole hides the cards and lets initActionFighter match the generals to
 * ZUVO_CardArray. The first initActionFighter call must come before setFighter, which uses slot 0
 * unchecked.
 */
#include "Layer/FightLayer/FightLineUp.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FightLayer.h"
#include "Layer/FightLayer/FightPresentation.h"
#include "Layer/FightLayer/FightRewardLines.h"
#include "Layer/FightLayer/FightTopLayer.h"
#include "Layer/FightLayer/FighterHud.h"
#include "Layer/RichText/KQRichText.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/scene/Sprite.h"

using nlohmann::json;
using namespace FightType;
using namespace FightRewardLines;

namespace {

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

// Own-side figure places: the generals' x by their number, and the role's x.
const std::vector<float> kTwoGenerals{180, 460}, kThreeGenerals{147, 387, 507};
// A number past the end of the list reuses the last x, so a third general on the two-general list
// also stands at 460. The list must not be empty.
float generalX(const std::vector<float>& xs, size_t n) { return n < xs.size() ? xs[n] : xs.back(); }

} // namespace

// Appends to leftActionFighterTable, so it has to run while the table is empty for the role to
// land in slot 0. With three generals the role stands at 267, midway between the first two at 147
// and 387.
engine::Ptr<ActionFighter> FightLineUp::initRoleActionFighter()
{
    FightTopLayer& top = layer_;
    auto& user = User::getInstance();
    ActionFighter::Params record;
    record.fighterType = ACTION_FIGHT_ENUM::FighterUser;
    record.job = user.ujob;
    record.sex = user.sex;
    record.position = {ZUVO_CardArray.size() == 3 ? 267.0f : 330.0f, 100};
    auto figure = ActionFighter::create(record);
    if (top.panel_ && top.panel_->fightToplay())
        top.panel_->fightToplay()->addChild(figure, 99);
    leftActionFighterTable.push_back(figure);
    return figure;
}

// Without a place the figure goes to the end of the table; with one it is inserted there and later
// figures move up a slot. The table records the figure even when there is no panel to show it on.
engine::Ptr<ActionFighter> FightLineUp::initGeneralsActionFighter(int64_t generalId, float x, std::optional<size_t> place)
{
    FightTopLayer& top = layer_;
    ActionFighter::Params record;
    record.fighterType = ACTION_FIGHT_ENUM::FighterGenerals;
    record.pid = record.partnerId = generalId;
    record.position = {x, 95};
    if (const auto* row = configures::designRow("cfg_partner", generalId)) {
        int mainp = row->number("mainp").value_or(0), gender = row->number("gender").value_or(0);
        if (mainp == 1)
            record.picture = generalId == 129 ? "general_10001" : gender == 2 ? "general_10001_2" : "general_10001_1";
        else if (mainp == 2)
            record.picture = gender == 2 ? "general_10002" : "general_10002_2";
        else if (mainp == 3)
            record.picture = gender == 2 ? "general_10003_2" : "general_10003";
        // Only the drawing id changes for these; pid keeps generalId, which initActionFighter
        // later compares to tell whether the general is still the same.
        if (mainp >= 1 && mainp <= 3)
            record.id = 10000 + mainp;
    }
    auto figure = ActionFighter::create(record);
    if (top.panel_ && top.panel_->fightToplay())
        top.panel_->fightToplay()->addChild(figure, 99);
    // A place past the end is cut to the end, since inserting beyond it would be undefined.
    size_t at = place ? std::min(*place, leftActionFighterTable.size()) : leftActionFighterTable.size();
    leftActionFighterTable.insert(leftActionFighterTable.begin() + static_cast<std::ptrdiff_t>(at), figure);
    return figure;
}

// The erase and the insert use the same slot, so the other figures keep their indices and callers
// may go on looping. The place must be an existing slot, and not 0, which belongs to the role.
void FightLineUp::replaceGeneralFigure(size_t place, int64_t generalId, float x)
{
    leftActionFighterTable[place]->removeFromParent();
    leftActionFighterTable.erase(leftActionFighterTable.begin() + static_cast<std::ptrdiff_t>(place));
    initGeneralsActionFighter(generalId, x, place);
}

void FightLineUp::initActionFighter()
{
    FightTopLayer& top = layer_;
    if (leftActionFighterTable.empty()) {
        // At construction: the role, then the generals on stage, all walking.
        initRoleActionFighter()->runAnimaton();
        const auto& xs = top.generalsTabel.size() == 3 ? kThreeGenerals : kTwoGenerals;
        for (size_t i = 0; i < top.generalsTabel.size(); ++i) {
            for (const auto& card : ZUVO_CardArray) {
                // The two fallbacks differ on purpose: a card and a general whose ids both fail to
                // read give -1 and -2 and do not match.
                if (!card.is_object() || tryRecordWhole(card, "partnerid", Whole::Floor).value_or(-1) != tryServerWhole(json(top.generalsTabel[i]), Whole::Floor).value_or(-2))
                    continue;
                // The general's number is the last three digits of picindex: 10129 gives 129. The
                // x follows the general's position i, so one without a card leaves its place on
                // the field empty.
                initGeneralsActionFighter(tryRecordWhole(card, "picindex", Whole::Floor).value_or(0) % 1000, generalX(xs, i))->runAnimaton();
                break;
            }
        }
        return;
    }
    // Between fights: the generals on stage now; a figure whose general is
    // unchanged stays where it stands.
    const size_t generals = ZUVO_CardArray.size();
    const auto& xs = generals == 3 ? kThreeGenerals : kTwoGenerals;
    leftActionFighterTable[0]->setPositionX(generals == 3 ? 267.0f : 330.0f);
    auto generalAt = [](size_t n) { return tryRecordWhole(ZUVO_CardArray[n], "picindex", Whole::Floor).value_or(0) % 1000; };
    // Figure i belongs to card i - 1 because slot 0 is the role.
    for (size_t i = 1; i < leftActionFighterTable.size() && i <= generals; ++i)
        if (leftActionFighterTable[i]->pid() != generalAt(i - 1))
            replaceGeneralFigure(i, generalAt(i - 1), generalX(xs, i - 1));
    // Adds the figures still lacking: with the role and two generals in the table and three cards,
    // only i = 3 runs and puts card 2 at x 507.
    for (size_t i = leftActionFighterTable.size(); i <= generals; ++i)
        initGeneralsActionFighter(generalAt(i - 1), generalX(xs, i - 1));
    // Surplus figures go from the back, leaving the role plus one figure for each card.
    while (leftActionFighterTable.size() > generals + 1) {
        leftActionFighterTable.back()->removeFromParent();
        leftActionFighterTable.pop_back();
    }
}

// The cards are only hidden here; they stay in their tables until the next setFighter removes
// them.
void FightLineUp::modRole()
{
    FightTopLayer& top = layer_;
    initActionFighter();
    for (auto& f : leftFighterTable)
        f->setVisible(false);
    for (auto& f : rightFighterTable)
        f->setVisible(false);
    top._leftActorBg->setVisible(false);
    top._rightActorBg->setVisible(false);
}

// Returns a figure that is not yet attached to any node, or null when the fight type has no place
// for the member. i counts from 0, and count must be at least 1 because it selects the row of x
// values.
engine::Ptr<ActionFighter> FightLineUp::enemyFigure(const battle::BattleMember& m, size_t i, size_t count)
{
    FightTopLayer& top = layer_;
    const std::string& pic = m.picindex;
    auto last = [&pic](size_t k) { return pic.size() > k ? pic.substr(pic.size() - k) : pic; };
    auto rowText = [&top](const char* table, const char* field) {
        const auto* row = configures::designRow(table, top.nowFightId);
        return row ? row->text(field).value_or("") : std::string();
    };
    ActionFighter::Params record;
    record.fighterType = ACTION_FIGHT_ENUM::FighterBoss;
    // A numeric picindex gives its value less 10000, so 10123 becomes 123. Otherwise the last four
    // characters are tried, and 0 is the final fallback.
    auto numeric = tryServerWhole(json(pic), Whole::Truncate);
    record.id = numeric ? *numeric - 10000 : tryServerWhole(json(last(4)), Whole::Floor).value_or(0);
    // x by the number of members; a boss stands in the middle however many come.
    std::vector<std::vector<float>> xs{{320}, {225, 430}, {150, 320, 490}, {320, 320, 490}};
    float y = 771;
    // Governs two things: whether a fourth member is left out, and whether the second of four or
    // more stands at y 746 instead of 771.
    bool fourthStandsBack = true;
    float scale = 1;
    switch (top.fightType) {
    case FightTopPvp:
        record.fighterType = ACTION_FIGHT_ENUM::FighterPvpUser;
        if (m.isPlayer()) {
            record.picture = "role_action_" + std::to_string(m.job) + "_" + std::to_string(m.sex) + ".png";
            scale = 0.7f;
        } else {
            record.picture = "role_generals_" + std::to_string(m.job) + ".png";
        }
        xs[3] = {260, 85, 410, 550};
        y = 746;
        fourthStandsBack = false;
        break;
    case FightTopPvb:
    case FightTopPvt:
    case FightWorldBoss: {
        if (top.fightType == FightTopPvb) {
            std::string name = rowText("cfg_boss", "picindex");
            // The inserted text is eight characters long and holds underscores itself, so the
            // search resumes behind it; otherwise the loop would never end. "a_b" becomes
            // "a_action_b".
            for (size_t at = name.find('_'); at != std::string::npos; at = name.find('_', at + 8))
                name.replace(at, 1, "_action_");
            record.picture = name + ".png";
        } else if (top.fightType == FightTopPvt) {
            record.picture = rowText("cfg_tower", "picactindex") + ".png";
        } else {
            record.picture = "boss_action_" + last(4) + ".png";
        }
        xs = {{320}, {320, 320}, {320, 320, 320}, {320, 320, 320, 320}};
        y = 746;
        fourthStandsBack = false;
        break;
    }
    case FightJingYing:
    case FightTrial:
        record.picture = ZUVOFormatFrameName("boss_action_%03d.png", tryServerWhole(json(last(3)), Whole::Floor).value_or(0));
        xs = {{320}, {195, 460}, {120, 320, 520}, {320, 320, 520}};
        break;
    case FightGuide:
        record.picture = "boss_action_1051.png";
        break;
    default:
        record.fighterType = ACTION_FIGHT_ENUM::FighterMonster;
        record.picture = ZUVOFormatFrameName("monster_action_%03d.png", ZUVOSubCounts(tryServerWhole(json(pic), Whole::Floor).value_or(0), 10000));
        break;
    }
    // These types field three at most: a fourth member gets no figure.
    if (fourthStandsBack && i >= 3)
        return nullptr;
    // Counts above four use the fourth row, and members past its end share its last x. In the
    // default layout four members give 320 at y 771, 320 at y 746, 490 at y 771, and no figure for
    // the fourth.
    const auto& row = xs[std::min<size_t>(count, xs.size()) - 1];
    record.position = {row[std::min(i, row.size() - 1)], fourthStandsBack && count >= 4 && i == 1 ? 746.0f : y};
    auto figure = ActionFighter::create(record);
    figure->setScale(scale);
    return figure;
}

void FightLineUp::setFighter()
{
    FightTopLayer& top = layer_;
    top.isGuide = false;
    // Shown but transparent: only the small cards on them are seen.
    for (const auto& bg : {top._leftActorBg, top._rightActorBg}) {
        bg->setVisible(true);
        bg->setOpacity(0);
        // Without this the cards inside would take on the background's zero opacity and vanish
        // too.
        bg->setCascadeOpacityEnabled(false);
    }
    for (auto* side : {&leftFighterTable, &rightFighterTable})
        for (auto& f : *side) {
            f->setActionFighter();
            f->removeFromParent();
        }
    // Nodes leave the scene before the tables are cleared, as the tables are what this class
    // reaches them by.
    for (auto& figure : rightActionFighterTable)
        figure->removeFromParent();
    leftFighterTable.clear();
    rightFighterTable.clear();
    rightActionFighterTable.clear();

    // The player's side from the log's team: the generals get new figures at every fight.
    const size_t n = std::max<size_t>(1, top.log_.left.size());
    const auto& xs = n == 4 ? kThreeGenerals : kTwoGenerals;
    leftActionFighterTable[0]->setPositionX(n == 4 ? 267.0f : 330.0f);
    auto generalOf = [&top](size_t i) { return tryServerWhole(json(top.log_.left[i].picindex), Whole::Floor).value_or(0) % 1000; };
    for (size_t i = 1; i < std::min(n, leftActionFighterTable.size()); ++i)
        replaceGeneralFigure(i, generalOf(i), generalX(xs, i - 1));
    for (size_t i = leftActionFighterTable.size(); i < n; ++i)
        initGeneralsActionFighter(generalOf(i), generalX(xs, i - 1));
    // With four figures and n = 2, slot 1 was replaced above and slots 3 and 2 are dropped here.
    while (leftActionFighterTable.size() > n) {
        leftActionFighterTable.back()->removeFromParent();
        leftActionFighterTable.pop_back();
    }
    for (size_t i = leftActionFighterTable.size(); i-- > 0;) {
        // The role's figure is carried over from the previous fight, so its death state has to be
        // reset.
        leftActionFighterTable[i]->setDeath(false);
        leftActionFighterTable[i]->loadingAnimation();
    }

    // A role without generals hides this background, along with any card placed in it.
    top._leftActorBg->setVisible(leftActionFighterTable.size() > 1);

    // The card's parent is either the side's background or the fight layer itself, as the HUD
    // place says; a card in the background is hidden along with it.
    auto place = [&top](const FightPresentation::HudPlace& at, const engine::Ptr<engine::Sprite>& actorBg) {
        auto f = Fighter::create(FighterHud::create(at.record));
        (at.inActorBg ? static_cast<engine::Node&>(*actorBg) : top).addChild(f, at.zOrder);
        return f;
    };
    for (size_t i = 0; i < top.log_.left.size(); ++i) {
        auto at = FightPresentation::ownHud(top.log_.left[i], static_cast<int>(i + 1), User::getInstance().ujob);
        auto f = place(at, top._leftActorBg);
        if (i < leftActionFighterTable.size())
            f->setActionFighter(leftActionFighterTable[i]);
        leftFighterTable.push_back(f);
    }
    for (size_t i = 0; i < top.log_.right.size(); ++i) {
        const auto& m = top.log_.right[i];
        // Chosen inside the member loop, so the sound is started once per enemy, and isGuide turns
        // true only if the log has an enemy.
        switch (top.fightType) {
        case FightTopPvp: ZUVOPlaySoundId(ZUVO_Sound::match); break;
        case FightTopPvb:
        case FightWorldBoss:
            ZUVOPlaySoundId(ZUVO_Sound::shouling);
            ZUVOPlayFightSoundEffect("appear_b.mp3");
            break;
        case FightTopPvt: ZUVOPlaySoundId(ZUVO_Sound::tower); break;
        case FightJingYing:
        case FightTrial: ZUVOPlaySoundId(ZUVO_Sound::ElitecSound); break;
        case FightGuide: top.isGuide = true; break;
        default: break;
        }
        // The name is escaped because it is put into markup, where special characters in it could
        // be read as tags. The line comes before the figure check, so members without a figure are
        // still announced.
        top.text(whiteRun(lang("ID3092") + " ") + markupRun("46,160,219", "Lv." + std::to_string(m.lv) + KQRichText::escape(m.name)) +
             whiteRun("(HP:" + std::to_string(m.hp) + ")"));
        // An enemy's figure fades in by itself; a member the type has no place for gets no card either.
        auto figure = enemyFigure(m, i, top.log_.right.size());
        // Only members from the fourth on can be skipped, so the indices in both right tables
        // still match the log's order.
        if (!figure)
            continue;
        if (top.panel_)
            top.panel_->addChild(figure, 2);
        rightActionFighterTable.push_back(figure);
        auto at = FightPresentation::enemyHud(m, static_cast<int>(i + 1), static_cast<int>(top.log_.right.size()), top.fightType, top.nowFightId);
        auto f = place(at, top._rightActorBg);
        f->setActionFighter(figure);
        rightFighterTable.push_back(f);
    }
    // Exactly one enemy figure hides the background; none or several leave it shown.
    top._rightActorBg->setVisible(rightActionFighterTable.size() != 1);
}
