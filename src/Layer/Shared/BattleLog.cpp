/*
 * Turns the raw JSON of a fight into a BattleLog. decodeBattleLog reads the two teams first, then
 * splits each action text with decodeAction and checks its slots against those teams, and last
 * reads the rewards. Broken structure in the result, teams or rounds list throws, whereas
 * malformed steps are skipped and unreadable rewards become 0 or stay null. applyGuideFixups edits
 * the raw JSON in place, so it has to run before decoding to have any effect.
 */
#include "Layer/Shared/BattleLog.h"

#include <cmath>

#include "Singleton/Reply.h"
#include "Singleton/ZUVOFormat.h"
#include "engine/base/Guard.h"
#include "engine/text/Utf8.h"

namespace battle {

namespace {

std::string textOf(const nlohmann::json& value)
{
    if (value.is_null())
        return "";
    return serverText(value);
}

std::vector<std::string> splitFields(const std::string& text)
{
    // A failed split becomes an empty list, so the first call of field reports the bad text.
    return ZUVOSplit(text, ',').value_or(std::vector<std::string>{});
}

// n counts from 1: in "1,10,21020", field 2 is 10. The whole text is passed along only for the
// error messages.
int64_t field(const std::vector<std::string>& fields, size_t n, const std::string& text)
{
    if (fields.size() < n)
        throw engine::GameError("battle action \"" + engine::utf8::excerpt(text) + "\" has no field " + std::to_string(n));
    return serverWhole(nlohmann::json(fields[n - 1]), Whole::Truncate, "field " + std::to_string(n) + " of \"" + engine::utf8::excerpt(text) + "\"");
}

BattleMember decodeMember(const nlohmann::json& m, const std::string& where)
{
    if (!m.is_object())
        throw engine::GameError(where + " is not a combatant record");
    BattleMember member;
    member.name = textOf(m.value("name", nlohmann::json()));
    member.lv = tryRecordWhole(m, "lv", Whole::Floor).value_or(0);
    // hp has no default here: when it is missing, null goes to serverWhole along with the member's
    // path for the report. A missing mp counts as 0, and the fields read through tryRecordWhole
    // fall back to 0.
    member.hp = serverWhole(m.value("hp", nlohmann::json()), Whole::Truncate, where + ".hp");
    member.mp = m.contains("mp") ? serverWhole(m["mp"], Whole::Truncate, where + ".mp") : 0;
    member.job = tryRecordWhole<int>(m, "job", Whole::Floor).value_or(0);
    member.sex = tryRecordWhole<int>(m, "sex", Whole::Floor).value_or(0);
    member.picindex = textOf(m.value("picindex", nlohmann::json()));
    return member;
}

} // namespace

// Only the last two digits count: 12 is left place 2, 20 is right place 0, and 112 reads like 12.
// A negative code can give a negative index, which BattleLog::member answers with null.
Slot decodeSlot(int64_t code)
{
    Slot slot;
    slot.side = (code / 10) % 10 == 1 ? Side::Left : Side::Right;
    slot.index = static_cast<int>(code % 10);
    return slot;
}

bool BattleMember::isPlayer() const
{
    // Compared as a number; a picindex that yields no number is not a player.
    auto n = tryServerNumber(nlohmann::json(picindex));
    return n && *n == 0;
}

Effect effectOf(int64_t code)
{
    switch (code) {
    case 1: return Effect::Hit;
    case 2: return Effect::Critical;
    case 3: return Effect::Dodge;
    case 4: return Effect::Heal;
    case 5: return Effect::HpLoss;
    case 6: return Effect::SkillOnly;
    case 7:
    case 8:
    case 17: return Effect::MpGain;
    default: return Effect::None;
    }
}

// For example, "1,10,21020,20,2,350" is left place 0 using skill 21020 on right place 0, a
// critical hit of 350. "1001,21,7,2" sets buff 7 with count 2 on right place 1. Other kind codes
// stay Ignored, and their remaining fields are not read, so they cannot throw.
BattleAction decodeAction(const std::string& text)
{
    BattleAction action;
    action.text = text;
    auto fields = splitFields(text);
    action.kindCode = field(fields, 1, text);
    if (action.kindCode == 1 || action.kindCode == 2 || action.kindCode == 203) {
        action.kind = ActionKind::Action;
        action.actor = decodeSlot(field(fields, 2, text));
        // The skill stays text and bypasses field, so its presence has to be checked here before
        // indexing.
        if (fields.size() < 3)
            throw engine::GameError("battle action \"" + engine::utf8::excerpt(text) + "\" has no skill");
        action.skill = fields[2];
        action.target = decodeSlot(field(fields, 4, text));
        action.effectCode = field(fields, 5, text);
        action.effect = effectOf(action.effectCode);
        action.value = field(fields, 6, text);
    } else if (action.kindCode == 1001) {
        action.kind = ActionKind::Buff;
        action.actor = decodeSlot(field(fields, 2, text));
        action.buffId = field(fields, 3, text);
        action.buffCount = field(fields, 4, text);
    }
    return action;
}

bool BattleLog::hasEquipment() const
{
    return equips.is_array() && !equips.empty() && tryServerWhole(equips[0], Whole::Floor).value_or(0) == 1;
}

// The pointer refers into the team's vector and lasts only as long as the log lives and that team
// is unchanged.
const BattleMember* BattleLog::member(Slot slot) const
{
    const auto& t = team(slot.side);
    return slot.index >= 0 && static_cast<size_t>(slot.index) < t.size() ? &t[slot.index] : nullptr;
}

const BattleAction* BattleLog::firstUnsound() const
{
    for (const auto& round : rounds)
        for (const auto& action : round)
            if (!action.sound)
                return &action;
    return nullptr;
}

BattleLog decodeBattleLog(const nlohmann::json& raw, int fightType)
{
    if (!raw.is_array() || raw.size() < 3)
        throw engine::GameError("battle log is not a list of at least three elements");
    BattleLog log;
    log.result = serverWhole(raw[0], Whole::Truncate, "battle log result");

    const auto& teams = raw[1];
    if (!teams.is_array() || teams.size() < 2 || !teams[0].is_array() || !teams[1].is_array())
        throw engine::GameError("battle log teams are not two lists");
    // The teams must be complete before the rounds are read, because log.member looks in them to
    // set sound. Error messages number the members from 1.
    for (size_t i = 0; i < teams[0].size(); ++i)
        log.left.push_back(decodeMember(teams[0][i], "left member " + std::to_string(i + 1)));
    for (size_t i = 0; i < teams[1].size(); ++i)
        log.right.push_back(decodeMember(teams[1][i], "right member " + std::to_string(i + 1)));

    const auto& rounds = raw[2];
    if (!rounds.is_array())
        throw engine::GameError("battle log rounds are not a list");
    for (const auto& round : rounds) {
        // A round that is not a list still adds an empty one, so round positions match the
        // server's list.
        BattleRound decoded;
        if (round.is_array()) {
            for (const auto& step : round) {
                if (!step.is_object() || !step.contains("log") || !step["log"].is_array())
                    continue;
                for (const auto& text : step["log"]) {
                    BattleAction action = decodeAction(textOf(text));
                    // Ignored actions name no slots and keep sound true, so firstUnsound passes
                    // over them.
                    if (action.kind == ActionKind::Action)
                        action.sound = log.member(action.actor) && log.member(action.target);
                    else if (action.kind == ActionKind::Buff)
                        action.sound = log.member(action.actor) != nullptr;
                    decoded.push_back(std::move(action));
                }
            }
        }
        log.rounds.push_back(std::move(decoded));
    }

    log.exp = tryServerWhole(ZUVOListElement(raw, 4), Whole::Floor).value_or(0);
    log.coin = tryServerWhole(ZUVOListElement(raw, 5), Whole::Floor).value_or(0);
    if (ZUVOListElement(raw, 6).is_array())
        log.equips = ZUVOListElement(raw, 6);
    log.charms = tryServerWhole(ZUVOListElement(raw, 7), Whole::Floor).value_or(0);
    log.diamonds = tryServerWhole(ZUVOListElement(raw, 8), Whole::Floor).value_or(0);
    const auto& e9 = ZUVOListElement(raw, 9);
    // In the arena this element is a number and items stays null; in other fights it is kept only
    // if it is a list, and honour stays 0.
    if (fightType == FightType::FightTopPvp)
        log.honour = tryServerWhole(e9, Whole::Floor).value_or(0);
    else if (e9.is_array())
        log.items = e9;
    log.element10 = tryServerWhole(ZUVOListElement(raw, 10), Whole::Floor).value_or(0);
    log.newRank = tryServerWhole(ZUVOListElement(raw, 11), Whole::Floor).value_or(0);
    log.rewardCards = ZUVOListElement(raw, 12);
    log.rankNum = tryServerWhole(ZUVOListElement(raw, 13), Whole::Floor).value_or(0);
    return log;
}

// Each shape test returns quietly, leaving the rest of the log as it is. The name and job are
// written first, so they remain even when the skill swap is not reached. Jobs other than 2 and 3
// keep the original skill.
void applyGuideFixups(nlohmann::json& log, const std::string& roleName, int roleJob)
{
    if (!log.is_array() || log.size() < 3)
        return;
    if (log[1].is_array() && !log[1].empty() && log[1][0].is_array() && !log[1][0].empty() && log[1][0][0].is_object()) {
        log[1][0][0]["name"] = roleName;
        log[1][0][0]["job"] = roleJob;
    }
    if (roleJob != 2 && roleJob != 3)
        return;
    auto& rounds = log[2];
    if (!rounds.is_array() || rounds.empty() || !rounds[0].is_array() || rounds[0].empty())
        return;
    auto& step = rounds[0][0];
    if (!step.is_object() || !step.contains("log") || !step["log"].is_array() || step["log"].empty() || !step["log"][0].is_string())
        return;
    std::string text = step["log"][0].get<std::string>();
    const std::string skill = roleJob == 2 ? "22020" : "23020";
    // Replaces every occurrence in the text and resumes after the inserted id. For job 2,
    // "1,10,21020,20,1,35" becomes "1,10,22020,20,1,35".
    for (auto at = text.find("21020"); at != std::string::npos; at = text.find("21020", at + skill.size()))
        text.replace(at, 5, skill);
    step["log"][0] = text;
}

} // namespace battle
