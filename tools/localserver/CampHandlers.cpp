#include "tools/localserver/CampHandlers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

#include "tools/localserver/HandlerBasics.h"

namespace localserver {

namespace {

using nlohmann::json;

// Seconds between the wall clock and the world's own time: a world whose
// player carries a "ts" keeps its camp's times on that clock, so the record's
// "nts" does not move the player's time elsewhere.
std::atomic<int64_t> clockOffset{0};

int64_t nowSeconds() { return now() + clockOffset.load(); }

std::string text(const json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    return value.is_null() ? std::string() : value.dump();
}

int64_t number(const json& value)
{
    if (value.is_number())
        return value.get<int64_t>();
    if (value.is_string()) {
        try {
            return std::stoll(value.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

json param(const RecordedRequest& request)
{
    json p = json::parse(request.field("param"), nullptr, false);
    return p.is_array() ? p : json::array();
}

// The first argument, or 0.
json first(const json& p) { return p.empty() ? json(0) : p[0]; }

json ok(const std::shared_ptr<World>& world, json payload) { return world->okReply(std::move(payload)); }
json refused(const std::shared_ptr<World>& world, const std::string& message)
{
    return world->okReply(json::array({0, message}));
}

const char* kTimeFields[] = {"actiontime", "defendtime", "buildingtime1", "buildingtime2", "buildingtime3", "buildingtime4"};

// "+N" and "-N" are seconds from now.
json resolveTime(const json& value, int64_t now)
{
    const std::string t = text(value);
    if (!t.empty() && (t[0] == '+' || t[0] == '-'))
        return std::to_string(now + number(json(t)));
    return value;
}

const char* kManorTypes[4][3] = {{"citylv", "citytime", ""},
                                 {"foodlv", "foodtime", "foodgetcd"},
                                 {"moneylv", "moneytime", "moneygetcd"},
                                 {"forgelv", "forgetime", "forgegetcd"}};

// The old farm's buildings, as their record fields begin.
const char* kFarmFields[4] = {"rice", "vegetable", "meat", "wine"};

struct Camp {
    json record = json::object();
    json manor = json::object();
    bool upgrading[4] = {false, false, false, false};
    int robberies = 0;
    size_t targetTurn = 0;
};

class Rules {
public:
    Rules(std::shared_ptr<World> world, const std::string& configDir)
        : world_(std::move(world)), barracks_(requireTableFile(configDir + "/cfg_barracks.json")),
          cups_(requireTableFile(configDir + "/cfg_giftcup.json")), lingdi_(requireTableFile(configDir + "/cfg_lingdi.json"))
    {
    }

    const json* manorRow(int type, int64_t lv) const
    {
        auto it = lingdi_.find(std::to_string(type * 100 + lv));
        return it == lingdi_.end() ? nullptr : &*it;
    }

    int64_t roleLevel(const std::string& uid) const { return number(world_->playerOf(uid).value("ulv", json("1"))); }

    // The camp of the player making the request, settled.
    Camp& campOf(const RecordedRequest& request)
    {
        const std::string uid = request.field("uid");
        auto [it, fresh] = camps_.try_emplace(uid);
        Camp& camp = it->second;
        const int64_t now = nowSeconds();
        if (fresh)
            load(camp, uid, now);
        settle(camp, uid, now);
        // The food is the purse's, which the fights draw on.
        camp.record["foodcnt"] = std::to_string(world_->holding(uid, World::kFood));
        return camp;
    }

    const json* barrackRow(int barrack, int64_t lv) const
    {
        auto it = barracks_.find(std::to_string((barrack - 1) * 100 + lv));
        return it == barracks_.end() ? nullptr : &*it;
    }

    int rankOf(int64_t cups) const
    {
        for (int r = 1; r <= 15; ++r) {
            auto it = cups_.find(std::to_string(r));
            if (it != cups_.end() && number((*it)["cupbegin"]) <= cups && cups <= number((*it)["cupend"]))
                return r;
        }
        return cups > 0 ? 15 : 1;
    }

    int64_t umid(const std::string& uid) const { return number(world_->playerOf(uid).value("umid", json("1"))); }

    // The next target of the pool in turn.
    json nextTargets(Camp& camp) const
    {
        json pool = world_->get("robTargets");
        if (!pool.is_array() || pool.empty())
            return json::array();
        json out = json::array();
        for (size_t i = 0; i < pool.size(); ++i)
            out.push_back(pool[(camp.targetTurn + i) % pool.size()]);
        ++camp.targetTurn;
        return out;
    }

    std::mutex mutex;

private:
    void load(Camp& camp, const std::string& uid, int64_t now)
    {
        json base = world_->get("camp");
        camp.record = base.is_object() ? base : json::object();
        json account = world_->accountOf(uid);
        if (account.is_object() && account.contains("camp") && account["camp"].is_object())
            camp.record.update(account["camp"]);
        for (const char* field : kTimeFields)
            if (camp.record.contains(field))
                camp.record[field] = resolveTime(camp.record[field], now);
        for (const char* log : {"myroblog", "robedlog"})
            if (camp.record.contains(log) && camp.record[log].is_array())
                for (auto& entry : camp.record[log])
                    if (entry.is_object() && entry.contains("nts"))
                        entry["nts"] = resolveTime(entry["nts"], now);
        for (int i = 1; i <= 4; ++i)
            camp.upgrading[i - 1] = number(camp.record.value("buildingtime" + std::to_string(i), json("0"))) > now;
        json manor = world_->get("manor");
        camp.manor = manor.is_object() ? manor : json::object();
        if (account.is_object() && account.contains("manor") && account["manor"].is_object())
            camp.manor.update(account["manor"]);
        for (const auto& fields : kManorTypes)
            for (int f = 1; f <= 2; ++f)
                if (*fields[f] && camp.manor.contains(fields[f]))
                    camp.manor[fields[f]] = resolveTime(camp.manor[fields[f]], now);
    }

    void settle(Camp& camp, const std::string& uid, int64_t now)
    {
        json& r = camp.record;
        for (int i = 1; i <= 4; ++i) {
            const std::string n = std::to_string(i);
            const int64_t lv = number(r.value("buildinglv" + n, json("0")));
            if (camp.upgrading[i - 1] && number(r.value("buildingtime" + n, json("0"))) <= now) {
                camp.upgrading[i - 1] = false;
                r["buildinglv" + n] = std::to_string(lv + 1);
            } else if (lv == 0) {
                const json* first = barrackRow(i, 1);
                if (first && umid(uid) > number((*first)["needzj"]))
                    r["buildinglv" + n] = "1";
            }
        }
        int64_t points = number(r.value("actioncnt", json("0")));
        int64_t since = number(r.value("actiontime", json(std::to_string(now))));
        while (points < 20 && now - since >= 1800) {
            ++points;
            since += 1800;
        }
        if (points >= 20)
            since = now;
        r["actioncnt"] = std::to_string(points);
        r["actiontime"] = std::to_string(since);
        r["cupname"] = std::to_string(rankOf(number(r.value("cupnums", json("0")))));
        r["nts"] = std::to_string(now);
        json& m = camp.manor;
        for (const auto& fields : kManorTypes) {
            const int64_t end = number(m.value(fields[1], json("0")));
            if (end != 0 && end <= now) {
                m[fields[0]] = std::to_string(number(m.value(fields[0], json("0"))) + 1);
                m[fields[1]] = "0";
            }
        }
        m["nowts"] = std::to_string(now);
    }

    std::shared_ptr<World> world_;
    json barracks_, cups_, lingdi_;
    std::map<std::string, Camp> camps_;
};

constexpr int64_t kIron = 80006;

void add(json& record, const std::string& field, int64_t change)
{
    record[field] = std::to_string(number(record.value(field, json("0"))) + change);
}

void addFood(World& world, const RecordedRequest& request, Camp& camp, int64_t change)
{
    const std::string uid = request.field("uid");
    world.grant(uid, World::kFood, change);
    camp.record["foodcnt"] = std::to_string(world.holding(uid, World::kFood));
}

// A fight of the player's two front generals against the target's, scripted
// so that the player wins or loses.
json robFight(const json& target, bool win)
{
    json left = json::array({{{"picindex", 10011}, {"mainp", 1}, {"hp", 300}}, {{"picindex", 10007}, {"mainp", 2}, {"hp", 240}}});
    json right = json::array({{{"picindex", 10004}, {"mainp", 1}, {"hp", 260}}, {{"picindex", 10009}, {"mainp", 3}, {"hp", 200}}});
    json blows = json::array();
    int64_t hp[2][2] = {{300, 240}, {260, 200}};
    size_t front[2] = {0, 0};
    const int64_t hit[2] = {win ? 130 : 60, win ? 50 : 140};
    for (int turn = 0; front[0] < 2 && front[1] < 2; ++turn) {
        const int side = turn % 2; // 0: the left strikes
        const int other = 1 - side;
        int64_t& struck = hp[other][front[other]];
        const int64_t damage = std::min(struck, hit[side]);
        struck -= damage;
        blows.push_back({{"s", side == 0 ? 1 : 2},
                         {"v", damage},
                         {"t", turn % 5 == 2 ? 2 : (turn % 7 == 5 ? 3 : 1)},
                         {"hpA", hp[0][std::min<size_t>(front[0], 1)]},
                         {"hpB", hp[1][std::min<size_t>(front[1], 1)]}});
        if (struck == 0)
            ++front[other];
    }
    json camp = {{"rlv", target.value("ulv", json(1))}, {"allpar", target.value("parnum", json(0))},
                 {"allzhanli", target.value("allzhanli", json(0))}, {"cupnums", target.value("cupnum", json(0))}};
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        camp["buildinglv" + n] = i <= 3 ? 2 : 0;
        camp["buildingup" + n] = i == 2 ? 1 : 0;
        camp["buildingup" + n + "par"] = i <= 3 ? std::to_string(i + 1) : "0";
        camp["buildingup" + n + "zl"] = i <= 3 ? 400.5 * i : 0;
    }
    return json::array({1, left, right, blows, json::array(), camp});
}

} // namespace

void installCampHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir)
{
    const json player = world->get("player");
    const int64_t worldTs = player.is_object() ? number(player.value("ts", json("0"))) : 0;
    clockOffset = worldTs > 0 ? worldTs - now() : 0;
    auto rules = std::make_shared<Rules>(world, configDir);
    // A function the world's "replies" name keeps its fixed payload (a world
    // may bring its own camp record).
    const json fixed = world->get("replies");
    auto handle = [&server, fixed](const std::string& func, GameServer::Handler handler) {
        if (!fixed.is_object() || !fixed.contains(func))
            server.handle(func, std::move(handler));
    };
    auto withCamp = [rules](auto fn) {
        return [rules, fn](const RecordedRequest& request) {
            std::lock_guard lock(rules->mutex);
            return fn(rules->campOf(request), request);
        };
    };

    handle("getshoucai", withCamp([world](Camp& camp, const RecordedRequest&) {
        return ok(world, json::array({camp.record, ""}));
    }));
    handle("getBarrack", withCamp([world](Camp&, const RecordedRequest&) { return ok(world, json::array({1, ""})); }));

    handle("upBarrack", withCamp([world, rules](Camp& camp, const RecordedRequest& request) {
        const int i = static_cast<int>(number(first(param(request))));
        if (i < 1 || i > 4)
            return refused(world, "参数错误");
        const std::string n = std::to_string(i);
        const int64_t lv = number(camp.record.value("buildinglv" + n, json("0")));
        const json* row = rules->barrackRow(i, lv + 1);
        if (lv == 0 || !row)
            return refused(world, "该军营无法升级");
        if (camp.upgrading[i - 1])
            return refused(world, "该军营正在升级");
        if (number((*row)["needzj"]) >= rules->umid(request.field("uid")))
            return refused(world, "关卡进度不足");
        if (!world->charge(request.field("uid"), kIron, number((*row)["neediron"])))
            return refused(world, "精铁不足");
        camp.upgrading[i - 1] = true;
        camp.record["buildingtime" + n] = std::to_string(nowSeconds() + number((*row)["time"]));
        return ok(world, json::array({1, ""}));
    }));

    handle("clearUpBarrackTime", withCamp([world](Camp& camp, const RecordedRequest& request) {
        const int i = static_cast<int>(number(first(param(request))));
        if (i < 1 || i > 4 || !camp.upgrading[i - 1])
            return refused(world, "该军营没有在升级");
        const std::string n = std::to_string(i);
        const int64_t left = number(camp.record.value("buildingtime" + n, json("0"))) - nowSeconds();
        const int64_t minutes = (std::max<int64_t>(left, 0) + 59) / 60;
        const int64_t price = (minutes + 9) / 10 * 5;
        if (!world->charge(request.field("uid"), World::kDiamonds, price))
            return refused(world, "元宝不足");
        camp.upgrading[i - 1] = false;
        add(camp.record, "buildinglv" + n, 1);
        camp.record["buildingtime" + n] = std::to_string(nowSeconds());
        return ok(world, json::array({1, "", price}));
    }));

    // The camp panel's form names the barrack and a text of ids; the old
    // farm's names a field and one general's id as a number.
    handle("partnergrain", withCamp([world](Camp& camp, const RecordedRequest& request) {
        const json p = param(request);
        const int i = static_cast<int>(number(first(p)));
        if (i < 1 || i > 4 || p.size() < 2)
            return refused(world, "参数错误");
        if (p[1].is_string())
            camp.record["building" + std::to_string(i) + "parnter"] = p[1];
        else
            camp.record[std::string(kFarmFields[i - 1]) + "parnter"] = std::to_string(number(p[1]));
        return ok(world, json::array({1, ""}));
    }));

    // The old farm: collected ingredients and taps in, each ingredient five
    // food, the taps its buildings' experience; the counts come back empty
    // and what was collected counts as taken.
    handle("changefood4", withCamp([world](Camp& camp, const RecordedRequest& request) {
        const json p = param(request);
        if (p.size() < 5 || !p[4].is_array() || p[4].size() < 4)
            return refused(world, "参数错误");
        int64_t food = 0;
        for (int i = 0; i < 4; ++i) {
            const std::string f = kFarmFields[i];
            const int64_t held = std::max<int64_t>(number(p[i]), 0);
            food += held * 5;
            add(camp.record, f + "stock", std::max<int64_t>(held - number(camp.record.value(f + "cnt", json("0"))), 0));
            camp.record[f + "cnt"] = "0";
            add(camp.record, f + "exp", std::max<int64_t>(number(p[4][i]), 0));
        }
        addFood(*world, request, camp, food);
        return ok(world, json::array({1, camp.record}));
    }));
    // Buildings 2 to 4 of the old farm open as 0 to 2.
    handle("opensoucai", withCamp([world](Camp& camp, const RecordedRequest& request) {
        const int64_t k = number(first(param(request)));
        if (k < 0 || k > 2)
            return refused(world, "参数错误");
        const std::string field = std::string(kFarmFields[k + 1]) + "lv";
        if (number(camp.manor.value(field, json("0"))) > 0)
            return refused(world, "该田地已开启");
        camp.manor[field] = "1";
        return ok(world, json::array({1, ""}));
    }));
    handle("endshoucai", withCamp([world](Camp&, const RecordedRequest&) { return ok(world, json::array({1, ""})); }));

    auto manorType = [](const RecordedRequest& request) { return static_cast<int>(number(first(param(request)))); };
    handle("getlingdi", withCamp([world](Camp& camp, const RecordedRequest&) { return ok(world, json::array({1, camp.manor})); }));
    handle("uplingdi", withCamp([world, rules, manorType](Camp& camp, const RecordedRequest& request) {
        const int t = manorType(request);
        if (t < 1 || t > 4)
            return refused(world, "参数错误");
        const auto& f = kManorTypes[t - 1];
        const int64_t lv = number(camp.manor.value(f[0], json("0")));
        const json* row = rules->manorRow(t, lv + 1);
        if (!row)
            return refused(world, "已达到最高等级");
        if (number(camp.manor.value(f[1], json("0"))) != 0)
            return refused(world, "正在升级中");
        if (number((*row)["needlv"]) > rules->roleLevel(request.field("uid")))
            return refused(world, "主公等级不足");
        if (!world->charge(request.field("uid"), kIron, number((*row)["neediron"])))
            return refused(world, "精铁不足");
        const int64_t took = number((*row)["needtime"]);
        if (took <= 0)
            camp.manor[f[0]] = std::to_string(lv + 1);
        else
            camp.manor[f[1]] = std::to_string(nowSeconds() + took);
        if (lv == 0 && *f[2])
            camp.manor[f[2]] = std::to_string(nowSeconds());
        return ok(world, json::array({1, camp.manor, number((*row)["neediron"])}));
    }));
    handle("collectlingdi", withCamp([world, manorType](Camp& camp, const RecordedRequest& request) {
        const int t = manorType(request);
        if (t < 2 || t > 4 || number(camp.manor.value(kManorTypes[t - 1][0], json("0"))) == 0)
            return refused(world, "没有可收获的资源");
        camp.manor[kManorTypes[t - 1][2]] = std::to_string(nowSeconds());
        return ok(world, json::array({1, camp.manor}));
    }));
    handle("clearuptime", withCamp([world, manorType](Camp& camp, const RecordedRequest& request) {
        const int t = manorType(request);
        if (t < 1 || t > 4)
            return refused(world, "参数错误");
        const auto& f = kManorTypes[t - 1];
        const int64_t left = number(camp.manor.value(f[1], json("0"))) - nowSeconds();
        if (number(camp.manor.value(f[1], json("0"))) == 0)
            return refused(world, "没有正在进行的升级");
        const int64_t price = 5 * std::max<int64_t>(1, (std::max<int64_t>(left, 0) + 599) / 600);
        if (!world->charge(request.field("uid"), World::kDiamonds, price))
            return refused(world, "元宝不足");
        camp.manor[f[0]] = std::to_string(number(camp.manor.value(f[0], json("0"))) + 1);
        camp.manor[f[1]] = "0";
        return ok(world, json::array({1, camp.manor, price}));
    }));

    // []: the camp's 500 food for 50, 100, then 200 diamonds, as often a day
    // as the VIP level's buyfood; [k]: the food shop's row k + 1.
    const json foodShop = requireTableFile(configDir + "/cfg_foodshop.json");
    const json vips = requireTableFile(configDir + "/cfg_vip.json");
    handle("buysoucai", withCamp([world, foodShop, vips](Camp& camp, const RecordedRequest& request) {
        const json p = param(request);
        const std::string uid = request.field("uid");
        if (!p.empty()) {
            const auto row = foodShop.find(std::to_string(number(p[0]) + 1));
            if (row == foodShop.end())
                return refused(world, "参数错误");
            if (!world->charge(uid, World::kDiamonds, number((*row)["cost"])))
                return refused(world, "元宝不足");
            addFood(*world, request, camp, number((*row)["count"]));
            return ok(world, json::array({1, ""}));
        }
        const int64_t times = number(camp.record.value("buyfoodtimes", json("0")));
        const auto vip = vips.find(std::to_string(number(world->playerOf(uid).value("vip", json(0)))));
        if (vip != vips.end() && times >= number((*vip)["buyfood"]))
            return refused(world, "今日次数已满");
        if (!world->charge(uid, World::kDiamonds, times == 0 ? 50 : times == 1 ? 100 : 200))
            return refused(world, "元宝不足");
        addFood(*world, request, camp, 500);
        add(camp.record, "buyfoodtimes", 1);
        return ok(world, json::array({1, ""}));
    }));
    auto fivePoints = [world](Camp& camp, const RecordedRequest&) {
        if (number(camp.record.value("actioncnt", json("0"))) + 5 > 40)
            return refused(world, "行动力已达上限");
        add(camp.record, "actioncnt", 5);
        return ok(world, json::array({1, ""}));
    };
    handle("buyXingJunLing", withCamp(fivePoints));
    // Item 11 is the camp's; other items go to the handler installed before.
    auto campItem = withCamp([fivePoints](Camp& camp, const RecordedRequest& request) { return fivePoints(camp, request); });
    handle("useItem", [world, campItem, other = server.handler("useItem")](const RecordedRequest& request) {
        if (number(first(param(request))) == 11)
            return campItem(request);
        return other ? other(request) : refused(world, "该物品无法使用");
    });
    handle("setGuaJi", withCamp([world](Camp& camp, const RecordedRequest& request) {
        camp.record["isguaji"] = number(first(param(request))) == 1 ? "1" : "0";
        return ok(world, json::array({1, ""}));
    }));
    handle("setdefendTime", withCamp([world](Camp& camp, const RecordedRequest& request) {
        static const int64_t hours[] = {2, 12, 24};
        const int64_t option = number(first(param(request)));
        if (option < 1 || option > 3)
            return refused(world, "参数错误");
        const int64_t from = std::max(nowSeconds(), number(camp.record.value("defendtime", json("0"))));
        camp.record["defendtime"] = std::to_string(from + hours[option - 1] * 3600);
        return ok(world, json::array({1, json::array({camp.record})}));
    }));
    handle("refleshRobids", withCamp([world, rules](Camp& camp, const RecordedRequest&) {
        add(camp.record, "robrefleshtime", 1);
        camp.record["robids"] = rules->nextTargets(camp);
        return ok(world, json::array({1, json::array({camp.record})}));
    }));
    handle("setRobedLogFlag", withCamp([world](Camp& camp, const RecordedRequest&) {
        camp.record["robedlogflag"] = "0";
        return ok(world, json::array({1, ""}));
    }));

    // [uid, robtype, robnum]: a won robbery, then a lost one, in turn.
    handle("robuser", withCamp([world, rules](Camp& camp, const RecordedRequest& request) {
        const json p = param(request);
        if (p.size() < 3)
            return refused(world, "参数错误");
        if (number(camp.record.value("actioncnt", json("0"))) <= 0)
            return refused(world, "行动力不足");
        const int64_t uid = number(p[0]), kind = number(p[1]), amount = number(p[2]);
        json target = {{"uid", uid}, {"uname", "流寇"}, {"ujob", 1}, {"ulv", 10}, {"parnum", 3}, {"allzhanli", 1500}, {"cupnum", 200}};
        for (const char* list : {"robids", "robedlog"})
            for (const auto& t : camp.record.value(list, json::array()))
                if (t.is_object() && number(t.value(list == std::string("robids") ? "uid" : "ruid", json(0))) == uid) {
                    target = t;
                    if (!target.contains("uname"))
                        target = {{"uid", uid}, {"uname", t.value("rname", json(""))}, {"ujob", t.value("rjob", json(1))},
                                  {"ulv", t.value("rlv", json(1))}, {"parnum", t.value("pnum", json(0))},
                                  {"allzhanli", t.value("zhanli", json(0))}, {"cupnum", t.value("cupnum", json(0))}};
                }
        const bool win = camp.robberies++ % 2 == 0;
        const int64_t loot = win ? amount : 0;
        const int64_t cups = win ? 15 : -10;
        json fight = robFight(target, win);
        fight[4] = json::array({{{"itemid", kind}, {"itemnum", loot}}, {{"itemid", 80007}, {"itemnum", cups}}});
        add(camp.record, "actioncnt", -1);
        add(camp.record, "cupnums", cups);
        if (kind == 80005)
            addFood(*world, request, camp, loot);
        if (kind == 1)
            world->addCoins(request.field("uid"), loot);
        json log = camp.record.value("myroblog", json::array());
        log.insert(log.begin(), json{{"ruid", uid}, {"rname", target.value("uname", json(""))}, {"rjob", target.value("ujob", json(1))},
                                 {"rlv", target.value("ulv", json(1))}, {"pnum", target.value("parnum", json(0))},
                                 {"zhanli", target.value("allzhanli", json(0))}, {"cupnum", target.value("cupnum", json(0))},
                                 {"rtype", kind}, {"rnum", loot}, {"result", win ? 1 : 0}, {"nts", nowSeconds()}});
        camp.record["myroblog"] = log;
        return ok(world, fight);
    }));
}

} // namespace localserver
