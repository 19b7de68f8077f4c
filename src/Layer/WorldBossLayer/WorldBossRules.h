// The world boss's rules, apart from its widgets: the opening hours of the
// server time in UTC+8, the countdown to the next opening, the current boss
// of the chain, the health shown, the ranking's damage and place texts, the
// revive wait and the reward tiers' exclusive rank states and row order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Reply;

namespace worldboss {

// A WorldBossInfoRecord (element 2 of the getWorldBossInfo reply): [1] the
// status, [2] the bosses, [3] the ranking, [4] the own entry. Reads every
// field the screens use and throws engine::GameError naming the first one
// missing or of the wrong kind; answers the record as it came.
nlohmann::json readInfoRecord(const Reply& record);
// A WorldBossOwnEntry: ts, nts, atk and myrank, as readInfoRecord checks them.
nlohmann::json readOwnEntry(const Reply& entry);

// The hour of day of server time ts in UTC+8; open in hours 12 and 19.
int hourOf(int64_t ts);
bool isOpen(int64_t ts);
// Seconds from ts to the next opening: 12:00, 19:00 or noon of the next day.
int64_t secondsToOpen(int64_t ts);
// "%02d:%02d:%02d" (the live waiting panel) and "%02d : %02d : %02d" (the
// earlier waiting popup).
std::string clockText(int64_t seconds);
std::string spacedClockText(int64_t seconds);
// "%02d : %02d" of the minutes and seconds within the hour (revive waits).
std::string minuteText(int64_t seconds);

// The list position (from 1) of the current boss: one past the last killed
// (temphp 0) boss, 1 when none is killed.
int currentBoss(const nlohmann::json& bosses);
enum class BossState { Killed, Current, Locked };
BossState bossState(int position, int current);

// The health shown, in whole per cent: above 1 and below 100 the largest
// whole number strictly below, between 0 and 1 one; no full hit points
// shows 0.
double healthPercent(double left, double full);

// A ranking figure: above 10000 in tens of thousands with one decimal and
// the unit text, else as it came.
std::string damageText(const nlohmann::json& atk, const std::string& unit);
// The own place: the place itself up to 100, else the bucket text formatted
// with 100, 1000 or 10000; with no damage the bucket 100000.
std::string placeText(int64_t atk, int64_t rank, const std::string& bucketFormat);

// The server time at which the player may fight again: own ts + 60.
int64_t reviveEnd(int64_t ownTs);

// Reward tiers. A reached rank tier (1061 first place to 1065 top hundred,
// state not "0") shows every lower rank tier as claimed; the rule goes by
// tier id, on a copy, so the list as received stays as it came.
nlohmann::json exclusiveTiers(const nlohmann::json& entries);
// Whether an entry of the list shows as claimable (getts "1").
bool anyClaimable(const nlohmann::json& entries);
// A fresh row order: positions of the claimable entries, then those not
// earned, then the rest, each group in list order.
std::vector<size_t> freshOrder(const nlohmann::json& entries);

} // namespace worldboss
