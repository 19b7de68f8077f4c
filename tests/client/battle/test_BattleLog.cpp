/*
 * Feeds hand-built battle logs through the decoder and checks the records that come out. Single
 * action texts go to decodeAction; whole logs are assembled by member and logWith and go to
 * decodeBattleLog together with a fight type, which decides how some elements are read. Input that
 * cannot be read must throw engine::GameError, while an action naming an absent combatant is kept
 * and marked unsound. The guide fixups work on the raw JSON, so they run before decoding.
 */
#include <gtest/gtest.h>

#include "Layer/Shared/BattleLog.h"
#include "engine/base/Guard.h"

using namespace battle;
using nlohmann::json;

namespace {

// Level, mp and job are texts and sex is a number on purpose, since the decoder has to accept both
// forms. A picindex of "0" is what makes isPlayer() true in these tests.
json member(const char* name, json hp, json pic = "0")
{
    return {{"name", name}, {"lv", "12"}, {"hp", hp}, {"mp", "100.7"}, {"job", "2"}, {"sex", 1}, {"picindex", pic}};
}

// Elements are counted from one in this test: 1 is the result, 2 the two sides, 3 the rounds, and
// tail starts at element 4. The first tail entry is therefore exp and the second coin.
json logWith(json rounds, json tail = json::array())
{
    json log = json::array({"1", json::array({json::array({member("我", "500.9"), member("将", 300, "10105")}),
                                              json::array({member("怪一", 100, "10001"), member("怪二", "80", 10002)})}),
                            rounds});
    for (auto& e : tail)
        log.push_back(e);
    return log;
}

} // namespace

TEST(BattleLog, ActionTextsDecodeToRecords)
{
    struct Case {
        const char* text;
        ActionKind kind;
        Slot actor;
        const char* skill;
        Slot target;
        Effect effect;
        int64_t value;
    };
    // An action text reads code, actor, skill, target, effect, value. In a slot number the tens
    // give the side and the ones the index: 11 is left 1, 21 is right 1, and 30 or 40 still land
    // on the right. Effects 7, 8 and 17 all mean MpGain, and an unlisted effect such as 9 gives
    // None without losing the action.
    const Case cases[] = {
        {"1,10,11,20,1,120", ActionKind::Action, {Side::Left, 0}, "11", {Side::Right, 0}, Effect::Hit, 120},
        {"1,21,12,10,2,300", ActionKind::Action, {Side::Right, 1}, "12", {Side::Left, 0}, Effect::Critical, 300},
        {"2,11,1,21,3,55", ActionKind::Action, {Side::Left, 1}, "1", {Side::Right, 1}, Effect::Dodge, 55},
        {"203,10,13,11,4,40", ActionKind::Action, {Side::Left, 0}, "13", {Side::Left, 1}, Effect::Heal, 40},
        {"1,20,2001,10,5,9", ActionKind::Action, {Side::Right, 0}, "2001", {Side::Left, 0}, Effect::HpLoss, 9},
        {"1,10,12,10,6,0", ActionKind::Action, {Side::Left, 0}, "12", {Side::Left, 0}, Effect::SkillOnly, 0},
        {"1,10,1,10,7,20", ActionKind::Action, {Side::Left, 0}, "1", {Side::Left, 0}, Effect::MpGain, 20},
        {"1,10,1,11,8,20", ActionKind::Action, {Side::Left, 0}, "1", {Side::Left, 1}, Effect::MpGain, 20},
        {"1,10,1,11,17,20", ActionKind::Action, {Side::Left, 0}, "1", {Side::Left, 1}, Effect::MpGain, 20},
        {"1,10,1,20,9,20,extra", ActionKind::Action, {Side::Left, 0}, "1", {Side::Right, 0}, Effect::None, 20},
        {"1,30,1,40,1,5", ActionKind::Action, {Side::Right, 0}, "1", {Side::Right, 0}, Effect::Hit, 5},
        {"3,10,1,20,1,5", ActionKind::Ignored, {}, "", {}, Effect::None, 0},
        {"999", ActionKind::Ignored, {}, "", {}, Effect::None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        BattleAction a = decodeAction(c.text);
        EXPECT_EQ(a.kind, c.kind);
        // For an ignored code only the kind is checked. "999" has no further fields, so the code
        // has to be judged before the field count.
        if (c.kind != ActionKind::Action)
            continue;
        EXPECT_EQ(a.actor, c.actor);
        EXPECT_EQ(a.skill, c.skill);
        EXPECT_EQ(a.target, c.target);
        EXPECT_EQ(a.effect, c.effect);
        EXPECT_EQ(a.value, c.value);
    }

    // A buff text has its own layout: 1001, slot, buff id, count. A count of 0 is valid.
    BattleAction shown = decodeAction("1001,20,5,2");
    EXPECT_EQ(shown.kind, ActionKind::Buff);
    EXPECT_EQ(shown.actor, (Slot{Side::Right, 0}));
    EXPECT_EQ(shown.buffId, 5);
    EXPECT_EQ(shown.buffCount, 2);
    EXPECT_EQ(decodeAction("1001,20,5,0").buffCount, 0);
}

TEST(BattleLog, UnreadableActionTextsThrow)
{
    // Too few fields throw, as do fields that are not numbers. "1,10,1,20,1" lacks only the value
    // and "1001,20,5" only the count.
    for (const char* text : {"", "a,10,1,20,1,5", "1,10,1,20,1", "1,x,1,20,1,5", "1001,20,5"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(decodeAction(text), engine::GameError);
    }
}

TEST(BattleLog, LogElementsReadNumbersAsTextsAndPerType)
{
    // The first round has two steps with two texts and one, the second round has none. The extra
    // id key must not disturb the reading.
    json rounds = json::array({json::array({{{"log", json::array({"1,10,11,20,1,120", "1001,20,5,2"})}, {"id", 3}},
                                            {{"log", json::array({"1,21,12,10,2,300"})}}}),
                               json::array()});
    json tail = json::array({"40", 75, json::array({1, {{"eid", 9}}}), "2", json(nullptr),
                             json::array({{{"itemid", "3"}, {"count", 2}}}), 15, 12});
    BattleLog log = decodeBattleLog(logWith(rounds, tail), FightType::FightTopPve);
    EXPECT_TRUE(log.won());
    ASSERT_EQ(log.left.size(), 2u);
    // Fractions are cut off, not rounded: "500.9" gives 500 and "100.7" gives 100.
    EXPECT_EQ(log.left[0].hp, 500);
    EXPECT_EQ(log.left[0].mp, 100);
    EXPECT_EQ(log.left[0].job, 2);
    EXPECT_TRUE(log.left[0].isPlayer());
    EXPECT_EQ(log.left[1].picindex, "10105");
    EXPECT_EQ(log.right[1].picindex, "10002");
    ASSERT_EQ(log.rounds.size(), 2u);
    EXPECT_EQ(log.rounds[0].size(), 3u); // both steps' texts in order
    EXPECT_TRUE(log.rounds[1].empty());
    EXPECT_EQ(log.exp, 40);
    EXPECT_EQ(log.coin, 75);
    EXPECT_TRUE(log.hasEquipment());
    EXPECT_EQ(log.charms, 2);
    EXPECT_EQ(log.diamonds, 0); // null reads as none
    ASSERT_TRUE(log.items.is_array());
    EXPECT_EQ(log.element10, 15);
    EXPECT_EQ(log.firstUnsound(), nullptr);

    // In the arena element 9 is the honour, element 8 may be missing.
    json arena = logWith(json::array(), json::array({1, 2, json::array({0}), 0}));
    // The trailing numbers count from one, so element 8 sits at JSON index 7.
    arena.push_back(json(nullptr)); // 8
    arena.push_back("30");             // 9
    arena.push_back(120);              // 10
    arena.push_back("99");             // 11
    arena.push_back(json::array({json::array({{{"itemid", 6}, {"count", {{"eid", 1}}}}})}));
    arena.push_back("101");
    BattleLog pvp = decodeBattleLog(arena, FightType::FightTopPvp);
    EXPECT_EQ(pvp.honour, 30);
    // The same position held the item list in the idle fight above; for the arena it is the honour
    // and items stays null.
    EXPECT_TRUE(pvp.items.is_null());
    EXPECT_FALSE(pvp.hasEquipment());
    EXPECT_EQ(pvp.diamonds, 0);
    EXPECT_EQ(pvp.element10, 120);
    EXPECT_EQ(pvp.newRank, 99);
    EXPECT_EQ(pvp.rankNum, 101);
    EXPECT_TRUE(pvp.rewardCards.is_array());
}

TEST(BattleLog, MalformedLogs)
{
    // Shapes that cannot be read at all.
    for (const json& bad : {json::object(), json::array({1, json::array()}), json::array({1, "x", json::array()}),
                            json::array({"won", json::array({json::array(), json::array()}), json::array()}),
                            json::array({1, json::array({json::array({member("a", "lots")}), json::array()}), json::array()})}) {
        // The bad shapes are an object, a log without rounds, sides given as text, a result that
        // is no number and an hp that is no number.
        SCOPED_TRACE(bad.dump());
        EXPECT_THROW(decodeBattleLog(bad, FightType::FightTopPve), engine::GameError);
    }
    // Combatants that are not there: kept, marked unsound.
    BattleLog log = decodeBattleLog(
        logWith(json::array({json::array({{{"log", json::array({"1,10,1,20,1,5", "1,10,1,25,1,5", "1001,13,1,1"})}}})})),
        FightType::FightTopPve);
    ASSERT_EQ(log.rounds[0].size(), 3u);
    EXPECT_TRUE(log.rounds[0][0].sound);
    // Target 25 means right 5, but that side has two members; in the next text slot 13 means left
    // 3.
    EXPECT_FALSE(log.rounds[0][1].sound);
    EXPECT_FALSE(log.rounds[0][2].sound);
    // The result points into log.rounds, so it is usable only while log lives and its rounds are
    // unchanged.
    EXPECT_EQ(log.firstUnsound(), &log.rounds[0][1]);
    // Steps without a log and rounds that are no list are empty, not faults.
    BattleLog empty = decodeBattleLog(logWith(json::array({json::array({{{"x", 1}}, 5}), "r"})), FightType::FightTopPve);
    // Both rounds keep their place although neither yields an action, so round numbers do not
    // shift.
    ASSERT_EQ(empty.rounds.size(), 2u);
    EXPECT_TRUE(empty.rounds[0].empty() && empty.rounds[1].empty());
}

TEST(BattleLog, GuideFixups)
{
    json rounds = json::array({json::array({{{"log", json::array({"1,10,21020,20,1,50", "1,10,21020,20,1,50"})}}})});
    for (auto [job, skill] : {std::pair{1, "21020"}, {2, "22020"}, {3, "23020"}}) {
        // The log is rebuilt for each job because applyGuideFixups changes it in place. Job 2
        // turns the first 21020 into 22020, and job 1 leaves it as it is.
        json log = logWith(rounds);
        applyGuideFixups(log, "小明", job);
        BattleLog decoded = decodeBattleLog(log, FightType::FightGuide);
        EXPECT_EQ(decoded.left[0].name, "小明");
        EXPECT_EQ(decoded.left[0].job, job);
        EXPECT_EQ(decoded.rounds[0][0].skill, skill);
        EXPECT_EQ(decoded.rounds[0][1].skill, "21020"); // only the first action
    }
}
