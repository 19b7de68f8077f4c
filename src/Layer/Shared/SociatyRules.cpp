/*
 * Works out the guild rules from records and design tables without touching a screen or stored
 * state. The member list is judged in one go by riceButtons, whose pending gifts riceSum later
 * turns into rice through riceOf. Missing table rows and unreadable fields count as 0 throughout,
 * and the callers here are written for that.
 */
#include "Layer/Shared/SociatyRules.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"

namespace sociaty {

namespace {

int64_t levelField(int64_t clv, const char* field)
{
    const auto* row = configures::designRow("cfg_clublv", clv);
    return row ? row->number(field).value_or(0) : 0;
}

bool contains(const std::vector<int64_t>& list, int64_t uid) { return std::find(list.begin(), list.end(), uid) != list.end(); }

} // namespace

int64_t clubMaxExp(int64_t clv) { return levelField(clv, "maxexp"); }
int64_t clubMaxMember(int64_t clv) { return levelField(clv, "maxmember"); }

ClubLevel afterSignIn(ClubLevel now, int64_t gain)
{
    const int64_t sum = now.exp + gain;
    const int64_t maxexp = clubMaxExp(now.clv);
    // A maxexp of 0 means the table has no value, so the experience just adds up. With maxexp 100,
    // 90 plus a gain of 30 makes the next level with 20 left. One call raises one level at most,
    // even if the rest would reach the next maxexp.
    if (maxexp > 0 && sum >= maxexp) {
        if (now.clv < kTopClubLevel)
            return {now.clv + 1, sum - maxexp};
        return now;
    }
    if (now.clv >= kTopClubLevel)
        return now;
    return {now.clv, sum};
}

std::vector<int64_t> uidList(const nlohmann::json& text)
{
    std::vector<int64_t> uids;
    if (!text.is_string())
        return uids;
    const std::string& s = text.get_ref<const std::string&>();
    size_t start = 0;
    while (start <= s.size()) {
        // Without a further comma the end is clamped to the text's size, so the last entry is read
        // and start then passes the size and ends the loop. "0,12,7" gives 12 and 7.
        const size_t comma = std::min(s.find(',', start), s.size());
        const auto uid = tryServerWhole(nlohmann::json(s.substr(start, comma - start)), Whole::Floor);
        if (uid && *uid != 0)
            uids.push_back(*uid);
        start = comma + 1;
    }
    return uids;
}

int64_t riceOf(int64_t giverLevel)
{
    // Level 0 reads row 1 and level 150 reads row 120.
    const int64_t level = std::clamp<int64_t>(giverLevel, 1, kTopRiceLevel);
    const auto* row = configures::designRow("cfg_guildfood", level);
    return row ? row->number("food").value_or(0) : 0;
}

RiceButtons riceButtons(const nlohmann::json& members, int64_t playerUid)
{
    RiceButtons b;
    const size_t n = members.is_array() ? members.size() : 0;
    b.giveOpen.assign(n, true);
    b.collectOpen.assign(n, false);
    std::vector<int64_t> toMe, collectedFrom;
    // The player's own row may stand anywhere, and its two lists decide every collect button, so
    // it is looked up in a pass of its own before the rows are judged.
    for (size_t i = 0; i < n; ++i)
        if (ZUVORecordWhole(members[i], "uid", Whole::Floor) == playerUid) {
            b.ownRow = i;
            toMe = uidList(ZUVORecordField(members[i], "senduids"));
            collectedFrom = uidList(ZUVORecordField(members[i], "getuids"));
            b.collected = ZUVORecordWhole(members[i], "gettimes", Whole::Floor);
        }
    int64_t given = 0;
    for (size_t i = 0; i < n; ++i) {
        const int64_t uid = ZUVORecordWhole(members[i], "uid", Whole::Floor);
        if (b.ownRow == i) {
            b.giveOpen[i] = false;
            continue;
        }
        // A row's senduids is read as the givers to that member. The player's uid in it closes
        // giving; in the same way a uid in the player's own list opens collecting, unless getuids
        // already has it.
        if (contains(uidList(ZUVORecordField(members[i], "senduids")), playerUid)) {
            b.giveOpen[i] = false;
            ++given;
        }
        if (contains(toMe, uid) && !contains(collectedFrom, uid)) {
            b.collectOpen[i] = true;
            b.pending.push_back({uid, ZUVORecordWhole(members[i], "ulv", Whole::Floor)});
        }
    }
    // Closed once all others have their gift: with 5 members, 4 given closes it and 3 leaves it
    // open. Alone in the list there is nobody to give to.
    b.giveAllOpen = given != static_cast<int64_t>(n) - 1 && n > 1;
    b.collectAllOpen = !b.pending.empty();
    return b;
}

int64_t riceSum(const std::vector<PendingGift>& gifts, int64_t left)
{
    int64_t sum = 0;
    // The index is compared as a signed number, so a `left` of 0 or below counts no gift.
    for (size_t i = 0; i < gifts.size() && static_cast<int64_t>(i) < left; ++i)
        sum += riceOf(gifts[i].level);
    return sum;
}

OperateButtons operateButtons(std::optional<int64_t> viewer, int64_t memberState, bool self)
{
    // An empty result means no buttons; nobody, another leader included, can act on a leader.
    if (!viewer || self || memberState == kLeader)
        return {};
    if (*viewer == kViceLeader) {
        if (memberState == kMember)
            return {Act::Remove, Act::None, true};
        if (memberState == kViceLeader)
            return {Act::Close, Act::None, true};
        return {};
    }
    if (*viewer == kLeader) {
        if (memberState == kMember)
            return {Act::Remove, Act::Promote, false};
        if (memberState == kViceLeader)
            return {Act::Demote, Act::HandOver, false};
    }
    return {};
}

int64_t skillLevel(int skill, const nlohmann::json& field)
{
    // The id is the skill number, a 0 and the level; read the level after
    // that prefix, so levels of two digits do not wrap.
    std::string text = field.is_string() ? field.get<std::string>() : field.is_number() ? serverText(field) : "0";
    const std::string prefix = std::to_string(skill) + "0";
    // For skill 2 the prefix is "20", so "203" gives 3; for skill 1 "1010" gives 10. A plain "0"
    // or a bare prefix holds no level and gives 0.
    if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0)
        return 0;
    return tryServerWhole(nlohmann::json(text.substr(prefix.size())), Whole::Floor).value_or(0);
}

std::string skillKey(int skill, int64_t level) { return std::to_string(skill) + "0" + std::to_string(level); }

} // namespace sociaty
