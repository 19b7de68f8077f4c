/*
 * Keeps the world file in memory and answers from it, laying what the run has changed over the
 * file's records for each account. data_ gives the starting values, progress_, roles_ and purses_
 * hold what has moved, and playerRecord, then playerOf, put the layers together. mutex_ guards the
 * data, progress and roles, purseMutex_ the purses. Code that holds the purse lock may take
 * mutex_, but not the reverse. get takes mutex_, which is not recursive, so nothing that reads
 * through get may run while it is held.
 */
#include "tools/localserver/World.h"

#include "engine/base/SourceRoot.h"
#include "tools/localserver/Values.h"

#include <cstdlib>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace localserver {

namespace {

nlohmann::json parseParam(const RecordedRequest& request)
{
    nlohmann::json param = nlohmann::json::parse(request.field("param"), nullptr, false);
    if (!param.is_array())
        throw std::runtime_error("参数错误");
    return param;
}

std::string asText(const nlohmann::json& value)
{
    // Ids and passwords may stand in the world file as numbers or as texts; turned to text, 7 and
    // "7" compare equal. Null becomes the empty text.
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return {};
    return value.dump();
}

// The account that matches, or null.
nlohmann::json findAccount(const nlohmann::json& accounts, const std::string& key, const std::string& value)
{
    if (!accounts.is_array())
        return nullptr;
    for (const auto& account : accounts)
        if (account.is_object() && asText(account.value(key, nlohmann::json())) == value)
            return account;
    return nullptr;
}

} // namespace

World::World(nlohmann::json data)
    : data_(std::move(data))
{
    if (!data_.is_object())
        throw std::runtime_error("the world must be a JSON object");
}

std::shared_ptr<World> World::load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the world file " + path);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json data = nlohmann::json::parse(text.str(), nullptr, false);
    if (data.is_discarded())
        throw std::runtime_error("the world file " + path + " is not JSON");
    // A run may set the world's server time (the guild war's evening).
    if (const char* ts = std::getenv("LOCAL_SERVER_TS"); ts && *ts && data.contains("player") && data["player"].is_object())
        data["player"]["ts"] = ts;
    // A file that holds valid JSON other than an object gets this far, as contains is false for
    // it, and the constructor then throws.
    return std::make_shared<World>(std::move(data));
}

nlohmann::json World::get(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    auto it = data_.find(key);
    return it == data_.end() ? nlohmann::json() : *it;
}

nlohmann::json World::accountOf(const std::string& uid) const
{
    return findAccount(get("accounts"), "uid", uid);
}

nlohmann::json World::playerOf(const std::string& uid) const
{
    nlohmann::json player = playerRecord(uid);
    {
        // This block ends before the purse lock is taken. Holding mutex_ there could deadlock with
        // purseLocked, which runs under the purse lock and reads the world through get.
        std::lock_guard lock(mutex_);
        if (auto it = progress_.find(uid); it != progress_.end()) {
            player["ulv"] = std::to_string(it->second.level);
            player["uexp"] = std::to_string(it->second.exp);
        }
    }
    std::lock_guard purses(purseMutex_);
    // Reading a player makes no purse: until one exists, the ucoin and ug of the login record
    // stand.
    if (auto it = purses_.find(uid); it != purses_.end()) {
        player["ucoin"] = std::to_string(it->second.coins);
        player["ug"] = std::to_string(it->second.diamonds);
    }
    return player;
}

// The caller must hold purseMutex_ for as long as it uses the reference; purses made later do not
// move this one. The first call for a uid builds the purse, and later calls return it as the run
// has left it.
World::Purse& World::purseLocked(const std::string& uid)
{
    if (auto it = purses_.find(uid); it != purses_.end())
        return it->second;
    Purse purse;
    const nlohmann::json player = playerRecord(uid);
    purse.coins = std::max<int64_t>(0, number(player.value("ucoin", nlohmann::json(0))));
    purse.diamonds = std::max<int64_t>(0, number(player.value("ug", nlohmann::json(0))));
    const nlohmann::json account = accountOf(uid);
    auto own = [&account](const char* key) {
        return account.is_object() && account.contains(key) ? account[key] : nlohmann::json();
    };
    nlohmann::json camp = get("camp");
    if (const nlohmann::json ownCamp = own("camp"); ownCamp.is_object() && ownCamp.contains("foodcnt"))
        camp = ownCamp;
    purse.food = camp.is_object() ? std::max<int64_t>(0, number(camp.value("foodcnt", nlohmann::json(0)))) : 0;
    // newRole must be a JSON boolean when present, since value throws on another type. The
    // account's own shopItems and generals below are added for a new role too.
    if (!(account.is_object() && account.value("newRole", false))) {
        if (const nlohmann::json bag = get("bag"); bag.is_object()) {
            if (bag.contains("items") && bag["items"].is_array())
                purse.items = bag["items"];
            if (bag.contains("equipment") && bag["equipment"].is_array())
                purse.equipment = bag["equipment"];
        }
        if (const nlohmann::json generals = get("generals"); generals.is_array())
            purse.generals = generals;
    }
    // addItem merges by id: 2 of an item in the bag and 3 in shopItems give one record of 5.
    if (const nlohmann::json items = own("shopItems"); items.is_array())
        for (const auto& item : items)
            addItem(purse.items, field(item, "itemid"), field(item, "count"));
    if (const nlohmann::json generals = own("generals"); generals.is_array())
        for (const auto& g : generals)
            purse.generals.push_back(g);
    return purses_.emplace(uid, std::move(purse)).first->second;
}

void World::withPurse(const std::string& uid, const std::function<void(Purse&)>& fn)
{
    std::lock_guard lock(purseMutex_);
    fn(purseLocked(uid));
}

World::Purse World::purseOf(const std::string& uid)
{
    std::lock_guard lock(purseMutex_);
    return purseLocked(uid);
}

namespace {

int64_t& currency(World::Purse& purse, int64_t id)
{
    // Any id other than coins or diamonds lands on food, so callers must ask isCurrency first.
    return id == World::kCoins ? purse.coins : id == World::kDiamonds ? purse.diamonds : purse.food;
}

bool isCurrency(int64_t id) { return id == World::kCoins || id == World::kDiamonds || id == World::kFood; }

} // namespace

int64_t World::holding(const std::string& uid, int64_t id)
{
    std::lock_guard lock(purseMutex_);
    Purse& purse = purseLocked(uid);
    return isCurrency(id) ? currency(purse, id) : itemCount(purse.items, id);
}

void World::grant(const std::string& uid, int64_t id, int64_t count)
{
    std::lock_guard lock(purseMutex_);
    Purse& purse = purseLocked(uid);
    // A negative count is a loss: 100 coins and a count of -250 leave 0, and an item whose count
    // falls to 0 loses its record. Ids of 0 or less are ignored.
    if (isCurrency(id))
        currency(purse, id) = std::max<int64_t>(0, currency(purse, id) + count);
    else if (id > 0)
        addItem(purse.items, id, count);
}

void World::grantAll(const std::string& uid, const nlohmann::json& rewards)
{
    if (!rewards.is_array())
        return;
    std::lock_guard lock(purseMutex_);
    Purse& purse = purseLocked(uid);
    for (const auto& entry : rewards) {
        if (!entry.is_object())
            continue;
        const int64_t id = field(entry, "itemid");
        const nlohmann::json count = entry.value("count", nlohmann::json());
        // A record or list as count that fits neither of the first two cases is dropped, as it
        // holds no single number to add.
        if (id == 6 && count.is_object())
            purse.equipment.push_back(count);
        else if (id == 9 && count.is_array())
            for (const auto& g : count)
                purse.generals.push_back(g);
        else if (!count.is_structured())
            grant(uid, id, number(count));
    }
}

int64_t World::freshEid(const std::string& uid, int64_t above)
{
    std::lock_guard lock(purseMutex_);
    // The id is not reserved: until the piece is in the purse a second call returns the same one,
    // so book each piece before asking for the next. With pieces 70012 and 80003 the default gives
    // 80004, with no pieces 80001.
    int64_t most = above;
    for (const auto& piece : purseLocked(uid).equipment)
        most = std::max(most, field(piece, "eid"));
    return most + 1;
}

bool World::charge(const std::string& uid, const std::vector<std::pair<int64_t, int64_t>>& cost)
{
    std::lock_guard lock(purseMutex_);
    Purse& purse = purseLocked(uid);
    // Costs of the same id are added up first. With 4 of an item held, costs of 2 and 3 would each
    // pass alone, but together they need 5 and are refused. Negative counts weigh 0, so a charge
    // cannot pay out.
    std::map<int64_t, int64_t> need;
    for (const auto& [id, count] : cost)
        need[id] += std::max<int64_t>(0, count);
    for (const auto& [id, count] : need)
        if ((isCurrency(id) ? currency(purse, id) : itemCount(purse.items, id)) < count)
            return false;
    for (const auto& [id, count] : need)
        if (isCurrency(id))
            currency(purse, id) -= count;
        else
            addItem(purse.items, id, -count);
    return true;
}

World::Progress World::progressOf(const std::string& uid) const
{
    {
        std::lock_guard lock(mutex_);
        if (auto it = progress_.find(uid); it != progress_.end())
            return it->second;
    }
    const nlohmann::json player = playerRecord(uid);
    Progress p;
    p.level = std::max<int64_t>(1, number(player.value("ulv", nlohmann::json(1))));
    p.exp = std::max<int64_t>(0, number(player.value("uexp", nlohmann::json(0))));
    return p;
}

World::Progress World::addExperience(const std::string& uid, int64_t gained)
{
    // progressOf locks mutex_ itself, so it must run before the lock is taken here.
    Progress p = progressOf(uid);
    std::lock_guard lock(mutex_);
    if (levels_.is_null())
        levels_ = readTableFile(std::string(engine::sourceRoot()) + "/res/config/cfg_userlv.json");
    p.exp += std::max<int64_t>(0, gained);
    for (;;) {
        // exp is a running total that a rise does not reduce, so one gain can pass several levels:
        // if maxexp were 100 for level 1 and 250 for level 2, a total of 260 would lead to level 3
        // at least. Where the table has no next level, the level stays while exp still grows.
        auto row = levels_.find(std::to_string(p.level));
        if (row == levels_.end() || levels_.find(std::to_string(p.level + 1)) == levels_.end() || p.exp < field(*row, "maxexp"))
            break;
        ++p.level;
    }
    progress_[uid] = p;
    return p;
}

void World::setProgress(const std::string& uid, Progress progress)
{
    std::lock_guard lock(mutex_);
    progress_[uid] = progress;
}

nlohmann::json World::playerRecord(const std::string& uid) const
{
    nlohmann::json player = get("player");
    if (!player.is_object())
        player = nlohmann::json::object();
    // update overwrites top-level members, so the later layer wins: the world's player, the
    // account's player, the account's uid, then the role. A uid without an account gets the
    // world's player plus any role set for it.
    nlohmann::json account = accountOf(uid);
    if (account.is_object() && account.contains("player") && account["player"].is_object())
        player.update(account["player"]);
    if (account.is_object())
        player["uid"] = account.value("uid", nlohmann::json(0));
    if (const nlohmann::json role = roleOf(uid); role.is_object())
        player.update(role);
    return player;
}

void World::setRole(const std::string& uid, nlohmann::json role)
{
    std::lock_guard lock(mutex_);
    roles_[uid] = std::move(role);
}

nlohmann::json World::roleOf(const std::string& uid) const
{
    std::lock_guard lock(mutex_);
    const auto it = roles_.find(uid);
    return it == roles_.end() ? nlohmann::json() : it->second;
}

void World::spendFood(const std::string& uid, int64_t food)
{
    // A negative amount counts as 0 and so adds no food; spending more than is left stops at 0.
    grant(uid, kFood, -std::max<int64_t>(0, food));
}

nlohmann::json World::okReply(nlohmann::json payload) const
{
    nlohmann::json status = get("statusBlock");
    if (!status.is_array())
        status = nlohmann::json::array({0, 0, 0, 0, "", 0});
    return nlohmann::json::array({1, std::move(payload), std::move(status), now()});
}

ChatWorldOptions World::chatOptions() const
{
    ChatWorldOptions options;
    nlohmann::json chat = get("chat");
    if (!chat.is_object())
        return options;
    // value keeps the option's default when the member is absent, but throws when its type does
    // not convert.
    options.pingSeconds = chat.value("pingSeconds", options.pingSeconds);
    options.broadcastSeconds = chat.value("broadcastSeconds", options.broadcastSeconds);
    if (chat.contains("broadcasts") && chat["broadcasts"].is_array())
        for (const auto& line : chat["broadcasts"])
            options.broadcasts.push_back(line);
    options.talkSeconds = chat.value("talkSeconds", options.talkSeconds);
    if (chat.contains("talkers") && chat["talkers"].is_array())
        for (const auto& talker : chat["talkers"])
            if (talker.is_object())
                options.talkers.push_back(talker);
    return options;
}

void installWorldHandlers(GameServer& server, const std::shared_ptr<World>& world, const WorldAddresses& addresses)
{
    server.handle("getServerList", [world, addresses](const RecordedRequest&) {
        nlohmann::json list = nlohmann::json::array();
        nlohmann::json servers = world->get("servers");
        if (servers.is_array()) {
            for (auto entry : servers) {
                if (!entry.is_object())
                    continue;
                // An absent, null or empty address counts as unset; one that the world gives is
                // kept.
                if (asText(entry.value("url", nlohmann::json())).empty())
                    entry["url"] = addresses.gameBaseUrl;
                if (asText(entry.value("chatserver", nlohmann::json())).empty())
                    entry["chatserver"] = addresses.chatAddress;
                list.push_back(std::move(entry));
            }
        }
        return nlohmann::json::array({1, std::move(list)});
    });

    // [platform, account, password] -> the game account id and its key.
    server.handle("loginAccount1", [world](const RecordedRequest& request) {
        // A param that is no JSON list throws in parseParam, while a list that is too short gets
        // the same refusal as a wrong password.
        nlohmann::json param = parseParam(request);
        nlohmann::json account = findAccount(world->get("accounts"), "account", param.size() > 1 ? asText(param[1]) : "");
        if (account.is_null() || param.size() < 3 || asText(account.value("password", nlohmann::json())) != asText(param[2]))
            return nlohmann::json::array({1, nlohmann::json::array({0, "账号或密码错误"})});
        return nlohmann::json::array(
            {1, nlohmann::json::array({1, account.value("uid", nlohmann::json(0)), account.value("uidkey", "")})});
    });

    // The sample player, for any account whose key matches.
    server.handle("login", [world](const RecordedRequest& request) {
        nlohmann::json account = findAccount(world->get("accounts"), "uid", request.field("uid"));
        if (account.is_null() || asText(account.value("uidkey", nlohmann::json())) != request.field("uidkey"))
            return world->okReply(nlohmann::json::array({0, "登录已失效，请重新登录"}));
        nlohmann::json player = world->get("player");
        if (!player.is_object())
            player = nlohmann::json::object();
        player["uid"] = account.value("uid", nlohmann::json(0));
        nlohmann::json shop = world->get("blackShop");
        return world->okReply(nlohmann::json::array(
            {1, "", std::move(player), nlohmann::json::array({1, shop.is_null() ? nlohmann::json::object() : shop})}));
    });

    // The table is read once, at installation: each payload is copied into its handler and stays
    // fixed for the run, while okReply adds the status block and the current time at each call.
    nlohmann::json replies = world->get("replies");
    if (replies.is_object()) {
        for (auto it = replies.begin(); it != replies.end(); ++it) {
            nlohmann::json payload = it.value();
            server.handle(it.key(), [world, payload](const RecordedRequest&) { return world->okReply(payload); });
        }
    }
}

} // namespace localserver
