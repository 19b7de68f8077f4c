// The guild's arithmetic, apart from its screens: levels and experience of
// cfg_clublv, the sign-in's level-up, the rice of cfg_guildfood and the
// states of the member list's rice buttons, what an officer may do to a
// member, the building costs and the next guild-skill row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sociaty {

inline constexpr int kTopClubLevel = 10;
inline constexpr int kRiceLimit = 20;
inline constexpr int kTopCollegeLevel = 20;
inline constexpr int kTopShopLevel = 10;
// cfg_guildfood has rows for giver levels 1 to 120.
inline constexpr int kTopRiceLevel = 120;

// Positions of the guild records.
inline constexpr int kMember = 1, kViceLeader = 100, kLeader = 1000;

int64_t clubMaxExp(int64_t clv);
int64_t clubMaxMember(int64_t clv);

struct ClubLevel {
    int64_t clv = 1;
    int64_t exp = 0;
};
// The guild after a sign-in that gained `gain` experience: one level up
// when the sum reaches the level's maxexp (the rest carried over); at the
// top level nothing changes.
ClubLevel afterSignIn(ClubLevel now, int64_t gain);

// Sign-in is open while `cits` is earlier than the server time.
inline bool signInOpen(int64_t cits, int64_t serverNow) { return cits < serverNow; }

// The uids of a comma list, without the placeholder "0" and empty entries.
std::vector<int64_t> uidList(const nlohmann::json& text);

// The rice one gift of a giver of that level brings (levels above the
// table's last row give the last row's).
int64_t riceOf(int64_t giverLevel);

// A gift waiting to be collected: its giver and the giver's level as
// loaded, so removals that renumber the rows leave it the giver's.
struct PendingGift {
    int64_t uid;
    int64_t level;
    bool operator==(const PendingGift&) const = default;
};

// The rice buttons of a loaded member list, worked out once per load.
struct RiceButtons {
    std::vector<bool> giveOpen;       // per row (false for the player's own)
    std::vector<bool> collectOpen;    // per row
    std::vector<PendingGift> pending; // in row order
    bool giveAllOpen = false;
    bool collectAllOpen = false;
    int64_t collected = 0; // the player's gettimes
    std::optional<size_t> ownRow;
};
RiceButtons riceButtons(const nlohmann::json& members, int64_t playerUid);
// What collecting these gifts credits, counting at most `left` gifts.
int64_t riceSum(const std::vector<PendingGift>& gifts, int64_t left);

// The member popup's buttons for a viewer and a member.
enum class Act { None, Remove, Promote, Demote, HandOver, Close };
struct OperateButtons {
    Act left = Act::None;
    Act right = Act::None;
    bool centred = false; // one button alone in the middle
    bool grows() const { return left != Act::None || right != Act::None; }
};
// viewer: none when opened from the war-position view.
OperateButtons operateButtons(std::optional<int64_t> viewer, int64_t memberState, bool self);

// Building costs: college level n needs guild level ceil(n/2) and
// 50n^2 + 250n + 200 funds; shop level n guild level n and the funds of
// college level 2n.
inline int64_t collegeFunds(int64_t n) { return 50 * n * n + 250 * n + 200; }
inline int64_t collegeGuildLevel(int64_t n) { return (n + 1) / 2; }
inline int64_t shopFunds(int64_t n) { return collegeFunds(2 * n); }
inline int64_t shopGuildLevel(int64_t n) { return n; }

// The learned level of skill n from its cskill field ("0", "203", "1010").
int64_t skillLevel(int skill, const nlohmann::json& field);
// The cfg_club_skill key of skill n at level m: "%d0%d".
std::string skillKey(int skill, int64_t level);

// The diamonds a bought boss opening costs after b bought ones.
inline int64_t bossOpenCost(int64_t b) { return 50 * (b * b + b + 2); }

// One kind of the daily donation.
struct DonateKind {
    int64_t consume, type, fund, donate, item;
};
inline constexpr DonateKind kDonateKinds[3] = {
    {20000, 1, 10, 30, 20005},
    {40, 2, 40, 100, 20006},
    {200, 2, 200, 500, 20007},
};

// The guild shop's goods in order: item id, count, price in contribution.
struct GuildGood {
    int64_t item, count, price;
};
inline constexpr GuildGood kGuildGoods[6] = {{11, 1, 200}, {12, 1, 30}, {13, 1, 100},
                                             {41, 1, 15},  {42, 1, 45}, {43, 1, 135}};

} // namespace sociaty
