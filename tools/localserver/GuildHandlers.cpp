/*
 * Answers the guild calls of a local game server from one in-memory State shared by the registered
 * handlers. installGuildHandlers fills that State from the world's data and the config tables,
 * then registers one lambda per function name. Each call locks the State, turns the request into a
 * uid and a parameter array, finds the player through person() and guildOf(), and mostly ends in
 * done() or refuse(). A player is described twice, by a standing in persons and by a row in the
 * guild's members, so joining and leaving have to touch both. Coins, diamonds and items stay with
 * World, reached through charge and grant.
 */
#include "tools/localserver/GuildHandlers.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

// Parsing runs with exceptions turned off, so malformed text gives a discarded value, which is not
// an array and ends up as an empty list. Handlers can then read through arg() without checking
// first.
json params(const RecordedRequest& request)
{
    json value = json::parse(request.field("param"), nullptr, false);
    return value.is_array() ? value : json::array();
}

// An absent parameter reads as 0, which the handlers that number their choices from 1 refuse in
// their range check.
int64_t arg(const json& p, size_t i) { return i < p.size() ? number(p[i]) : 0; }

std::string str(int64_t n) { return std::to_string(n); }

// Reads the lists that joinUids() writes: "0,12,15" gives 12 and 15, because zero pieces are
// dropped. Anything but a string counts as "0", an empty list.
std::vector<int64_t> uids(const json& text)
{
    std::vector<int64_t> out;
    std::string s = text.is_string() ? text.get<std::string>() : "0";
    size_t start = 0;
    while (start <= s.size()) {
        // For the last piece find() gives npos; taking the smaller of that and the size ends the
        // piece at the end of the text, and start then becomes size + 1, which stops the loop.
        size_t comma = std::min(s.find(',', start), s.size());
        int64_t n = number(json(s.substr(start, comma - start)));
        if (n)
            out.push_back(n);
        start = comma + 1;
    }
    return out;
}

// The leading "0" keeps the text non-empty for an empty list and spares the loop a special case
// for the first comma.
std::string joinUids(const std::vector<int64_t>& list)
{
    std::string s = "0";
    for (int64_t u : list)
        s += "," + str(u);
    return s;
}

struct Guild {
    json record;                  // ClubRecord
    std::vector<json> members;    // ClubMemberRecord
    int64_t bossEnd = 0;          // when the open boss leaves
};

// No method here locks the mutex, so they must run with it held, as handle() arranges, or during
// installation before any handler is registered. References into the maps stay valid while other
// entries are inserted, which lets a handler hold a standing and a guild together.
struct State {
    std::mutex mutex;
    std::map<int64_t, Guild> guilds;
    std::vector<int64_t> recommend;
    std::map<int64_t, json> persons; // uid -> ClubPersonRecord (cid 0 without a guild)
    std::map<int64_t, std::vector<int64_t>> donated; // uid -> kinds done today
    // Id for the next created guild. Installation raises it above the loaded ids: with a highest
    // loaded id of 1200 the next is 1201, with none above 899 it is 900.
    int64_t nextCid = 900;
    // Added to the local clock by now(); fixed once at installation, so world time starts at the
    // world player's ts and runs on from there.
    int64_t offset = 0;
    json clublv, skills, items;
    std::shared_ptr<World> world;

    // The qualifier is needed: a bare now() would name this member and recurse without end.
    int64_t now() const { return localserver::now() + offset; }

    // Returns a standing that callers may write to, creating it on first use. The new standing is
    // seeded from the member rows, so the guilds have to be loaded before the first call. Once
    // stored it is independent: later changes to a member row do not reach it.
    json& person(int64_t uid)
    {
        auto it = persons.find(uid);
        if (it != persons.end())
            return it->second;
        json p = {{"cid", "0"}, {"state", "1"}, {"score", "0"}, {"totalscore", "0"}, {"clbmoney", "0"}, {"donate", "0"},
                  {"cits", "0"}, {"nowts", str(now())}, {"buff", "0"}, {"guildt1", "0"}, {"guildt2", "0"}, {"guildt3", "0"}};
        for (int i = 1; i <= 8; ++i)
            p["cskill" + str(i)] = "0";
        for (int i = 1; i <= 6; ++i)
            p["citem" + str(i)] = "0";
        // A member of a world guild starts with that guild's standing.
        for (auto& [cid, g] : guilds)
            for (auto& m : g.members)
                if (number(m["uid"]) == uid) {
                    p["cid"] = str(cid);
                    p["state"] = str(number(m["state"]));
                    p["score"] = str(number(m.value("score", json(0))));
                }
        return persons[uid] = p;
    }

    // The lookup goes through person(), so the first call for a uid also creates its standing. A
    // cid that names no guild gives null, which is how the handlers recognise a player without
    // one.
    Guild* guildOf(int64_t uid)
    {
        auto it = guilds.find(number(person(uid)["cid"]));
        return it == guilds.end() ? nullptr : &it->second;
    }

    // The pointer leads into the members vector, so adding or erasing rows makes it invalid. Null
    // means the uid has no row in this guild.
    json* memberOf(Guild& g, int64_t uid)
    {
        for (auto& m : g.members)
            if (number(m["uid"]) == uid)
                return &m;
        return nullptr;
    }

    json summary(const Guild& g) const
    {
        const json& r = g.record;
        // contains() comes first because operator[] on a const json must not be given a missing
        // key. A level without a table row falls back to 20 places.
        const json* lv = clublv.contains(str(number(r["clv"]))) ? &clublv[str(number(r["clv"]))] : nullptr;
        return {{"cid", r["cid"]}, {"cname", r["cname"]}, {"clv", r["clv"]}, {"count", str(static_cast<int64_t>(g.members.size()))},
                {"maxcount", lv ? str(number((*lv)["maxmember"])) : "20"}};
    }

    // Answers in two shapes: [1, standing, record] for a member and [2, list] for a player without
    // a guild. Recommended ids that match no loaded guild are passed over; the count() test also
    // keeps guilds[cid] from creating an empty guild for them.
    json mine(int64_t uid)
    {
        json& p = person(uid);
        p["nowts"] = str(now());
        Guild* g = guildOf(uid);
        if (!g) {
            json list = json::array();
            for (int64_t cid : recommend)
                if (guilds.count(cid))
                    list.push_back(summary(guilds[cid]));
            return world->okReply({2, list});
        }
        g->record["count"] = str(static_cast<int64_t>(g->members.size()));
        // The time left is worked out from bossEnd on each call and held at 0 once that has
        // passed. While bossEnd is 0 the record keeps the bossleft it already had.
        if (g->bossEnd > 0)
            g->record["bossleft"] = str(std::max<int64_t>(0, g->bossEnd - now()));
        return world->okReply({1, p, g->record});
    }

    // A refusal still travels as an ok reply; the leading 0 is what marks it, with the message to
    // show after it.
    json refuse(const std::string& text) const { return world->okReply({0, text}); }
    // The elements of more are appended one by one after the 1, so done({a, b}) answers [1, a, b].
    // A list that should arrive as a single element has to be wrapped, as in done({list}).
    json done(json more = json::array()) const
    {
        json payload = {1};
        for (auto& v : more)
            payload.push_back(v);
        return world->okReply(payload);
    }
};

// Builds the row of a player who has just joined. Name, level, job and strength come from the
// player record with a default for each missing one, while score and the rice fields start from
// zero.
json memberRow(const json& player, int64_t uid, int64_t state)
{
    return {{"uid", str(uid)}, {"uname", player.value("uname", json("玩家"))}, {"ulv", player.value("ulv", json("1"))},
            {"ujob", player.value("ujob", json("1"))}, {"score", "0"}, {"zhanli", player.value("zhanli", json("0"))},
            {"state", str(state)}, {"pos", "0"}, {"senduids", "0"}, {"getuids", "0"}, {"gettimes", "0"}};
}

} // namespace

void installGuildHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir)
{
    auto st = std::make_shared<State>();
    st->world = world;
    st->clublv = readTableFile(configDir + "/cfg_clublv.json");
    st->skills = readTableFile(configDir + "/cfg_club_skill.json");
    const json player = world->get("player");
    const int64_t worldTs = player.is_object() ? number(player.value("ts", json("0"))) : 0;
    // A missing or non-positive ts leaves the offset at 0, which means the plain local clock.
    st->offset = worldTs > 0 ? worldTs - now() : 0;
    json data = world->get("guild");
    if (!data.is_object())
        data = json::object();
    const json guilds = data.value("guilds", json::array());
    for (const auto& g : guilds) {
        if (!g.is_object())
            continue;
        Guild guild;
        guild.record = g;
        // The members live in their own vector. Left in the record, they would be sent to clients
        // as a second list that no handler updates.
        guild.record.erase("members");
        const json members = g.is_object() ? g.value("members", json::array()) : json::array();
        for (const auto& m : members)
            guild.members.push_back(m);
        st->nextCid = std::max(st->nextCid, number(g["cid"]) + 1);
        st->guilds[number(g["cid"])] = std::move(guild);
    }
    const json recommend = data.value("recommend", json::array());
    for (const auto& c : recommend)
        st->recommend.push_back(number(c));
    // Runs after the guilds are loaded because person() seeds from their rows; each key given here
    // then replaces the seeded value and the others keep it. The named variable matters too:
    // items() refers to its object, so looping over a temporary would leave it dangling.
    const json persons = data.value("persons", json::object());
    for (const auto& [uid, p] : persons.items()) {
        json& rec = st->person(number(json(uid)));
        for (const auto& [k, v] : p.items())
            rec[k] = v;
    }

    // A function the world's "replies" name keeps that payload.
    const json fixed = world->get("replies");
    auto handle = [&server, st, fixed](const std::string& func,
                                       std::function<json(const RecordedRequest&, int64_t, const json&)> fn) {
        // Leaving the function unregistered here is what lets the fixed payload stand.
        if (fixed.is_object() && fixed.contains(func))
            return;
        server.handle(func, [st, fn](const RecordedRequest& request) {
            // The lock covers the whole handler, so no other call can come between a check and the
            // changes that depend on it. The mutex is not recursive: a handler must not lock it
            // again.
            std::lock_guard lock(st->mutex);
            return fn(request, number(json(request.field("uid"))), params(request));
        });
    };

    handle("getMyClub", [st](const RecordedRequest&, int64_t uid, const json&) { return st->mine(uid); });
    handle("checkinClub", [st](const RecordedRequest&, int64_t uid, const json&) {
        json& p = st->person(uid);
        Guild* g = st->guildOf(uid);
        if (!g)
            return st->refuse("你还没有加入公会");
        // cits holds the time until which the next sign-in is refused, not the time of the last
        // one. Signing in at T blocks further tries up to and including T + 86400.
        if (number(p["cits"]) >= st->now())
            return st->refuse("今天已经签到过了");
        const int64_t gain = 20, coins = 5000;
        p["cits"] = str(st->now() + 86400);
        p["score"] = str(number(p["score"]) + gain);
        json& r = g->record;
        int64_t clv = number(r["clv"]), exp = number(r["exp"]) + gain;
        const int64_t maxexp = number(st->clublv.value(str(clv), json::object()).value("maxexp", json(0)));
        // A sign-in raises the guild by at most one level and carries the surplus over: at level 3
        // with exp 90 and maxexp 100, the 20 gained make 110, giving level 4 with exp 10. A level
        // missing from the table has maxexp 0 and so does not rise.
        if (clv < 10 && maxexp > 0 && exp >= maxexp)
            ++clv, exp -= maxexp;
        r["clv"] = str(clv);
        r["exp"] = str(clv >= 10 ? number(r["exp"]) : exp);
        st->world->grant(str(uid), World::kCoins, coins);
        return st->done({gain, "", coins});
    });
    // Looks a guild up by its id, not by name. An unknown id is still a success, with an empty
    // list inside.
    handle("findClub", [st](const RecordedRequest&, int64_t, const json& p) {
        json found = json::array();
        auto it = st->guilds.find(arg(p, 0));
        if (it != st->guilds.end())
            found.push_back(st->summary(it->second));
        return st->done({found});
    });
    // Last step shared by creating and joining. It checks nothing itself: callers must have made
    // sure that the player has no guild and that the guild exists, since guilds[cid] would
    // otherwise create an empty one.
    auto enter = [st, world](int64_t uid, int64_t cid, int64_t state) {
        Guild& g = st->guilds[cid];
        json& p = st->person(uid);
        p["cid"] = str(cid);
        p["state"] = str(state);
        g.members.push_back(memberRow(world->playerOf(str(uid)), uid, state));
        g.record["count"] = str(static_cast<int64_t>(g.members.size()));
        p["nowts"] = str(st->now());
        return st->done({p, g.record});
    };
    handle("createClub", [st, enter](const RecordedRequest&, int64_t uid, const json& p) {
        if (st->guildOf(uid))
            return st->refuse("你已经有公会了");
        const std::string name = p.size() > 0 && p[0].is_string() ? p[0].get<std::string>() : "";
        if (name.empty())
            return st->refuse("请输入公会名称");
        // Names are compared as exact text, so two that differ in a single character can both
        // exist.
        for (auto& [cid, g] : st->guilds)
            if (g.record.value("cname", json("")) == name)
                return st->refuse("公会名称已被使用");
        const int64_t cid = st->nextCid++;
        // The record has to be in place before enter() runs, because that sets count to "1" and
        // sends the record back. The freeboss of "1" gives a new guild one free boss opening.
        st->guilds[cid].record = {{"cid", str(cid)}, {"cname", name}, {"clv", "1"}, {"exp", "0"}, {"count", "0"},
                                  {"note", ""}, {"zhanli", "0"}, {"cmoney", "0"}, {"schoollv", "0"}, {"shoplv", "0"},
                                  {"bossleft", "0"}, {"bosshp", "0"}, {"bosstemphp", "0"}, {"bossts", "0"},
                                  {"freeboss", "1"}, {"buyboss", "0"}};
        return enter(uid, cid, 1000);
    });
    handle("joinClub", [st, enter, world](const RecordedRequest&, int64_t uid, const json& p) {
        if (st->guildOf(uid))
            return st->refuse("你已经有公会了");
        auto it = st->guilds.find(arg(p, 0));
        if (it == st->guilds.end())
            return st->refuse("公会不存在");
        // The bar is the guild's own zhanli, which setClubzhanli changes. Meeting it is enough:
        // with 5000 required, 5000 joins and 4999 is refused. A missing value on either side
        // counts as 0.
        if (number(world->playerOf(str(uid)).value("zhanli", json(0))) < number(it->second.record.value("zhanli", json(0))))
            return st->refuse("战力不足，无法加入该公会");
        return enter(uid, it->first, 1);
    });
    // State 1000 is the leader, 100 a deputy and 1 an ordinary member. The state is read from the
    // standing in persons, and having one of these ranks counts only together with a guild.
    auto officer = [st](int64_t uid) {
        const int64_t state = number(st->person(uid)["state"]);
        return st->guildOf(uid) && (state == 100 || state == 1000);
    };
    handle("setClubzhanli", [st, officer](const RecordedRequest&, int64_t uid, const json& p) {
        if (!officer(uid))
            return st->refuse("只有会长和副会长可以修改");
        st->guildOf(uid)->record["zhanli"] = str(arg(p, 0));
        return st->done();
    });
    handle("setClubNote", [st, officer](const RecordedRequest&, int64_t uid, const json& p) {
        if (!officer(uid))
            return st->refuse("只有会长和副会长可以修改");
        // A note that is absent or not text is stored as an empty one rather than refused.
        st->guildOf(uid)->record["note"] = p.size() > 0 && p[0].is_string() ? p[0] : json("");
        return st->done();
    });
    handle("getGuildBuff", [st](const RecordedRequest&, int64_t uid, const json& p) {
        json& person = st->person(uid);
        const int64_t k = arg(p, 0);
        if (!st->guildOf(uid) || k < 1 || k > 3)
            return st->refuse("无法祭祀");
        if (number(person["score"]) < 100)
            return st->refuse("贡献不足");
        person["score"] = str(number(person["score"]) - 100);
        const std::string key = "guildt" + str(k);
        // Time still running is extended, not replaced: at now = 1000 a stored end of 1600 becomes
        // 3400, while one already past, such as 0, becomes 2800.
        person[key] = str(std::max(number(person[key]), st->now()) + 1800);
        return st->done();
    });
    handle("getDonateLeft", [st](const RecordedRequest&, int64_t uid, const json&) {
        if (!st->guildOf(uid))
            return st->refuse("你还没有加入公会");
        json left = json::array({1, 1, 1});
        // Kinds count from 1 and the flags from 0. The index stays in range because donateclub
        // stores no kind outside 1 to 3.
        for (int64_t k : st->donated[uid])
            left[static_cast<size_t>(k - 1)] = 0;
        return st->done({left, {{"rank", 1}}});
    });
    handle("donateclub", [st](const RecordedRequest&, int64_t uid, const json& p) {
        // The tables run in parallel and are indexed by k - 1. Kind 2, for example, costs 40
        // diamonds, gives item 20006 and 100 score, and adds 40 to the guild funds.
        static const int64_t fund[] = {10, 40, 200}, contribute[] = {30, 100, 500}, reward[] = {20005, 20006, 20007};
        static const std::pair<int64_t, int64_t> cost[] = {{World::kCoins, 20000}, {World::kDiamonds, 40}, {World::kDiamonds, 200}};
        const int64_t k = arg(p, 0);
        Guild* g = st->guildOf(uid);
        if (!g || k < 1 || k > 3)
            return st->refuse("无法捐献");
        auto& done = st->donated[uid];
        if (std::find(done.begin(), done.end(), k) != done.end())
            return st->refuse("今天已经捐献过了");
        const auto [currency, price] = cost[k - 1];
        // The charge comes after the other checks because it is the one that takes something. When
        // it fails, nothing has been granted or recorded and the kind can be tried again.
        if (!st->world->charge(str(uid), currency, price))
            return st->refuse(currency == World::kCoins ? "铜钱不足" : "元宝不足");
        st->world->grant(str(uid), reward[k - 1], 1);
        done.push_back(k);
        json& person = st->person(uid);
        // score is the balance that buffs, skills and goods draw on; totalscore is not reduced by
        // them. clbmoney sums what the player brought into the funds and is what donateRank sorts
        // by.
        person["score"] = str(number(person["score"]) + contribute[k - 1]);
        person["totalscore"] = str(number(person["totalscore"]) + contribute[k - 1]);
        person["clbmoney"] = str(number(person["clbmoney"]) + fund[k - 1]);
        g->record["cmoney"] = str(number(g->record["cmoney"]) + fund[k - 1]);
        return st->done({"", json{{"itemid", reward[k - 1]}, {"count", 1}}, "", 1});
    });
    // The members by what they gave to the guild funds, most first.
    handle("donateRank", [st](const RecordedRequest&, int64_t uid, const json&) {
        Guild* g = st->guildOf(uid);
        if (!g)
            return st->refuse("你还没有加入公会");
        json rows = json::array();
        for (const auto& m : g->members) {
            const int64_t who = number(m["uid"]);
            // A standing takes precedence over the member row. The count() test matters:
            // persons[who] on a missing uid would insert a null entry, which person() would later
            // take for an existing standing and not seed.
            const json given = st->persons.count(who) ? st->persons[who].value("clbmoney", json("0")) : m.value("clbmoney", json("0"));
            rows.push_back({{"uid", m["uid"]}, {"uname", m["uname"]}, {"state", m["state"]}, {"clbmoney", str(number(given))}});
        }
        // The stable sort leaves members with equal amounts in the order of the member list.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const json& a, const json& b) { return number(a["clbmoney"]) > number(b["clbmoney"]); });
        return st->world->okReply(rows);
    });
    // The guild boss: an hour up, opened free while the guild has free
    // openings, else for 50 x (b x b + b + 2) diamonds (b bought before); an
    // encouragement costs 20.
    auto spend = [st](int64_t uid, int64_t price) { return st->world->charge(str(uid), World::kDiamonds, price); };
    handle("openBoss", [st, spend](const RecordedRequest&, int64_t uid, const json& p) {
        Guild* g = st->guildOf(uid);
        if (!g || number(g->record["cid"]) != arg(p, 0))
            return st->refuse("不是该公会的成员");
        json& r = g->record;
        if (g->bossEnd > st->now())
            return st->refuse("公会BOSS已经开启");
        const int64_t free = number(r.value("freeboss", json(0))), bought = number(r.value("buyboss", json(0)));
        // A free opening ends the condition before spend() is reached, so nothing is charged. Paid
        // ones cost 100, 200, 400 and 700 diamonds for bought = 0, 1, 2 and 3.
        if (free <= 0 && !spend(uid, 50 * (bought * bought + bought + 2)))
            return st->refuse("元宝不足");
        r[free > 0 ? "freeboss" : "buyboss"] = str(free > 0 ? free - 1 : bought + 1);
        g->bossEnd = st->now() + 3600;
        // Health grows with the guild level, so a level 3 guild faces 3000000. Levels below 1
        // count as 1, which keeps it from being zero.
        const int64_t hp = 1000000 * std::max<int64_t>(1, number(r["clv"]));
        r["bossleft"] = "3600";
        r["bosshp"] = str(hp);
        r["bosstemphp"] = str(hp);
        // bossts carries the absolute end time, while bossleft above is a duration that mine()
        // refreshes. Whether the boss is up is decided by bossEnd alone.
        r["bossts"] = str(g->bossEnd);
        return st->done({r});
    });
    handle("encourageAtk", [st, spend](const RecordedRequest&, int64_t uid, const json&) {
        Guild* g = st->guildOf(uid);
        // A boss that was not opened has bossEnd 0 and fails the same test as one whose hour is
        // over.
        if (!g || g->bossEnd <= st->now())
            return st->refuse("公会BOSS尚未开启");
        if (!spend(uid, 20))
            return st->refuse("元宝不足");
        json& person = st->person(uid);
        person["buff"] = str(number(person.value("buff", json("0"))) + 1);
        return st->done();
    });
    handle("getClubMember", [st](const RecordedRequest&, int64_t uid, const json& p) {
        Guild* g = st->guildOf(uid);
        if (!g || number(g->record["cid"]) != arg(p, 0))
            return st->refuse("不是该公会的成员");
        json list = json::array();
        for (auto& m : g->members)
            list.push_back(m);
        return st->done({list});
    });
    // Records from as a sender in the receiver's row, so senduids lists who sent rice to that
    // member. A sender counts once per receiver and cannot send to itself; both cases give false
    // with nothing changed.
    auto give = [st](Guild& g, int64_t from, json& to) {
        auto list = uids(to["senduids"]);
        if (std::find(list.begin(), list.end(), from) != list.end() || number(to["uid"]) == from)
            return false;
        list.push_back(from);
        to["senduids"] = joinUids(list);
        (void)g;
        return true;
    };
    handle("sendClubRice", [st, give](const RecordedRequest&, int64_t uid, const json& p) {
        Guild* g = st->guildOf(uid);
        json* to = g ? st->memberOf(*g, arg(p, 0)) : nullptr;
        if (!to || !give(*g, uid, *to))
            return st->refuse("无法送粮");
        return st->done();
    });
    handle("sendClubRiceQuick", [st, give](const RecordedRequest&, int64_t uid, const json&) {
        Guild* g = st->guildOf(uid);
        if (!g)
            return st->refuse("无法送粮");
        int given = 0;
        // Tries every row, the sender's own included, and relies on give() to turn down that one
        // and those already served. One new gift is enough for success.
        for (auto& m : g->members)
            given += give(*g, uid, m) ? 1 : 0;
        return given ? st->done() : st->refuse("没有可以送粮的成员");
    });
    // Takes the rice one sender left in the player's own row. It must be listed in senduids, not
    // yet in getuids, and at most 20 can be taken; otherwise the row stays as it was.
    auto collect = [](json& me, int64_t from) {
        auto sent = uids(me["senduids"]), got = uids(me["getuids"]);
        if (number(me["gettimes"]) >= 20 || std::find(sent.begin(), sent.end(), from) == sent.end() ||
            std::find(got.begin(), got.end(), from) != got.end())
            return false;
        got.push_back(from);
        me["getuids"] = joinUids(got);
        me["gettimes"] = str(number(me["gettimes"]) + 1);
        return true;
    };
    handle("getClubRice", [st, collect](const RecordedRequest&, int64_t uid, const json& p) {
        Guild* g = st->guildOf(uid);
        json* me = g ? st->memberOf(*g, uid) : nullptr;
        if (!me || !collect(*me, arg(p, 0)))
            return st->refuse("无法收粮");
        return st->done();
    });
    handle("getClubRiceQuick", [st, collect](const RecordedRequest&, int64_t uid, const json&) {
        Guild* g = st->guildOf(uid);
        json* me = g ? st->memberOf(*g, uid) : nullptr;
        if (!me)
            return st->refuse("无法收粮");
        int got = 0;
        // Walks a parsed copy of the senders, so the updates made by collect() do not disturb the
        // loop. With 25 senders and gettimes at 0, the first 20 are taken and the other 5 turned
        // down.
        for (int64_t from : uids((*me)["senduids"]))
            got += collect(*me, from) ? 1 : 0;
        return got ? st->done() : st->refuse("没有可以收的粮");
    });
    // The target has to be in the caller's own guild. The third parameter counts just as zero or
    // non-zero, and the second is not read.
    handle("setMemberPos", [st](const RecordedRequest&, int64_t uid, const json& p) {
        Guild* g = st->guildOf(uid);
        json* m = g ? st->memberOf(*g, arg(p, 0)) : nullptr;
        if (!m)
            return st->refuse("成员不存在");
        (*m)["pos"] = str(arg(p, 2) ? 1 : 0);
        return st->done();
    });
    handle("exitClub", [st](const RecordedRequest&, int64_t uid, const json&) {
        Guild* g = st->guildOf(uid);
        if (!g)
            return st->refuse("你还没有加入公会");
        // A leader may leave only as the last member; the guild then stays in the map with no
        // rows. Otherwise changeClub has to hand the lead over first.
        if (number(st->person(uid)["state"]) == 1000 && g->members.size() > 1)
            return st->refuse("会长请先转让会长再退出");
        std::erase_if(g->members, [uid](const json& m) { return number(m["uid"]) == uid; });
        st->person(uid)["cid"] = "0";
        st->person(uid)["state"] = "1";
        return st->done();
    });
    // Officer operations: [uid, cid]; answers [1, 1] when done.
    auto operation = [st](int64_t uid, const json& p, const std::function<const char*(json& me, json& target, Guild& g)>& op) {
        Guild* g = st->guildOf(uid);
        json* target = g ? st->memberOf(*g, arg(p, 0)) : nullptr;
        json* me = g ? st->memberOf(*g, uid) : nullptr;
        // Both rows are looked up in the caller's own guild, so nobody can act on another guild's
        // members, and the cid sent has to match that guild as well.
        if (!target || !me || number(g->record["cid"]) != arg(p, 1))
            return st->refuse("成员不存在");
        // op returns null when it has done its work, or the refusal text. The two rows must not be
        // used after it, since it may have erased one of them.
        if (const char* refused = op(*me, *target, *g))
            return st->refuse(refused);
        return st->done({1});
    };
    handle("delMember", [st, operation](const RecordedRequest&, int64_t uid, const json& p) {
        return operation(uid, p, [st](json& me, json& target, Guild& g) -> const char* {
            // Leader and deputies can remove ordinary members, but not each other or themselves,
            // since the target must have state 1.
            if (number(me["state"]) < 100 || number(target["state"]) != 1)
                return "没有权限";
            // The uid is copied before erasing because target refers into the same vector:
            // erase_if moves rows while it runs, and target could then show another member's uid.
            const int64_t gone = number(target["uid"]);
            std::erase_if(g.members, [gone](const json& m) { return number(m["uid"]) == gone; });
            st->person(gone)["cid"] = "0";
            return nullptr;
        });
    });
    handle("upMember", [operation](const RecordedRequest&, int64_t uid, const json& p) {
        return operation(uid, p, [](json& me, json& target, Guild&) -> const char* {
            // The two required states differ, so a player cannot pass this test with itself as the
            // target.
            if (number(me["state"]) != 1000 || number(target["state"]) != 1)
                return "没有权限";
            target["state"] = "100";
            return nullptr;
        });
    });
    handle("downMember", [operation](const RecordedRequest&, int64_t uid, const json& p) {
        return operation(uid, p, [](json& me, json& target, Guild&) -> const char* {
            if (number(me["state"]) != 1000 || number(target["state"]) != 100)
                return "没有权限";
            target["state"] = "1";
            return nullptr;
        });
    });
    handle("changeClub", [st, operation](const RecordedRequest&, int64_t uid, const json& p) {
        return operation(uid, p, [st, uid](json& me, json& target, Guild&) -> const char* {
            // The lead passes only to a deputy, so an ordinary member has to be raised with
            // upMember first.
            if (number(me["state"]) != 1000 || number(target["state"]) != 100)
                return "没有权限";
            me["state"] = "100";
            target["state"] = "1000";
            // The change is written to the standings as well as the rows: operations check the
            // rows, while officer() and exitClub read the standings.
            st->person(uid)["state"] = "100";
            st->person(number(target["uid"]))["state"] = "1000";
            return nullptr;
        });
    });
    // Raises a building, named by its record key, by one level. funds and level are asked about
    // the level being reached, not the present one. The refusals come before the first write, so a
    // refused call leaves funds and level alone.
    auto build = [st](int64_t uid, const char* key, int64_t top, const std::function<int64_t(int64_t)>& funds,
                      const std::function<int64_t(int64_t)>& level) {
        Guild* g = st->guildOf(uid);
        if (!g)
            return st->refuse("你还没有加入公会");
        json& r = g->record;
        const int64_t next = number(r[key]) + 1;
        if (next > top)
            return st->refuse("已达最高等级");
        if (number(r["clv"]) < level(next))
            return st->refuse("公会等级不足");
        if (number(r["cmoney"]) < funds(next))
            return st->refuse("公会资金不足");
        r["cmoney"] = str(number(r["cmoney"]) - funds(next));
        r[key] = str(next);
        return st->done();
    };
    // Cost of reaching level n: 500 for 1, 900 for 2, 1400 for 3.
    auto college = [](int64_t n) { return 50 * n * n + 250 * n + 200; };
    handle("schoolclub", [build, college](const RecordedRequest&, int64_t uid, const json&) {
        // The guild level needed is half the school level, rounded up: school level 5 needs guild
        // level 3, and 20 needs 10.
        return build(uid, "schoollv", 20, college, [](int64_t n) { return (n + 1) / 2; });
    });
    handle("shopclub", [build, college](const RecordedRequest&, int64_t uid, const json&) {
        // A shop level costs what the school level twice as high does, so level 1 costs 900 and
        // level 2 costs 2000. The shop cannot rise above the guild level.
        return build(uid, "shoplv", 10, [college](int64_t n) { return college(2 * n); }, [](int64_t n) { return n; });
    });
    handle("clubskill", [st](const RecordedRequest&, int64_t uid, const json& p) {
        const int64_t n = arg(p, 0);
        Guild* g = st->guildOf(uid);
        if (!g || n < 1 || n > 8)
            return st->refuse("无法学习");
        json& person = st->person(uid);
        const std::string key = "cskill" + str(n);
        const std::string current = person[key].is_string() ? person[key].get<std::string>() : "0";
        const std::string prefix = str(n) + "0";
        // A skill id is the skill number, a "0" and the level. For skill 3 the prefix is "30": a
        // stored "3012" gives level 12 and next "3013", while the starting "0" does not match the
        // prefix, gives level 0 and leads to "301".
        const int64_t level = current.rfind(prefix, 0) == 0 && current.size() > prefix.size() ? number(json(current.substr(prefix.size()))) : 0;
        const std::string next = prefix + str(level + 1);
        // The table itself sets the top level: a skill ends where the next id has no row.
        if (!st->skills.contains(next))
            return st->refuse("已学到最高等级");
        const json& row = st->skills[next];
        if (number(g->record["schoollv"]) < number(row["needcslv"]))
            return st->refuse("学院等级不足");
        if (number(person["score"]) < number(row["score"]))
            return st->refuse("贡献不足");
        // Charged last, so a lack of school level or score costs no coins, and a lack of coins
        // leaves score and skill unchanged.
        if (!st->world->charge(str(uid), World::kCoins, number(row.value("coin", json(0)))))
            return st->refuse("铜钱不足");
        person["score"] = str(number(person["score"]) - number(row["score"]));
        person[key] = next;
        return st->done({"", next});
    });
    handle("clubexchange", [st](const RecordedRequest&, int64_t uid, const json& p) {
        // Each row is item id, count and base price in score, chosen by an index that starts at 0.
        static const int64_t goods[6][3] = {{11, 1, 200}, {12, 1, 30}, {13, 1, 100}, {41, 1, 15}, {42, 1, 45}, {43, 1, 135}};
        const int64_t i = arg(p, 0);
        Guild* g = st->guildOf(uid);
        if (!g || i < 0 || i > 5)
            return st->refuse("无法兑换");
        json& person = st->person(uid);
        const int64_t shoplv = number(g->record["shoplv"]);
        // Each shop level takes 5 percent off, down to half price at level 10. The division drops
        // the fraction: 200 at level 2 costs 180, and 15 at level 1 costs 14.
        const int64_t price = goods[i][2] * (100 - 5 * shoplv) / 100;
        if (number(person["score"]) < price)
            return st->refuse("贡献不足");
        person["score"] = str(number(person["score"]) - price);
        st->world->grant(str(uid), goods[i][0], goods[i][1]);
        return st->done({"", "", person["score"], "", json{{"itemid", goods[i][0]}, {"count", goods[i][1]}}});
    });
}

} // namespace localserver
