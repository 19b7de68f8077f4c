// The sample world the local game server answers from in world mode: a
// JSON file with the server list, developer accounts, one player and fixed
// payloads per server function. Handlers are registered per function name;
// later work adds functions by registering more of them.
#pragma once

#include "tools/localserver/ChatServer.h"
#include "tools/localserver/GameServer.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace localserver {

class World {
public:
    explicit World(nlohmann::json data);
    // Throws std::runtime_error when the file is missing or not JSON.
    static std::shared_ptr<World> load(const std::string& path);

    // A copy of one top-level member (null when absent).
    nlohmann::json get(const std::string& key) const;

    // The account of that uid (null when none), and the player it logs in
    // as: the world's player with the account's own "player" laid over it,
    // and the level and experience the run has given it.
    nlohmann::json accountOf(const std::string& uid) const;
    nlohmann::json playerOf(const std::string& uid) const;

    // The role setUinfo made for a new account ({ujob, uname, sex}), which
    // playerOf lays over its record; null while none is made.
    void setRole(const std::string& uid, nlohmann::json role);
    nlohmann::json roleOf(const std::string& uid) const;

    // The role's level and experience as the run has moved them: the login
    // record's until experience is paid, then levelled by cfg_userlv's bands
    // (allexp to maxexp). playerOf carries them.
    struct Progress {
        int64_t level = 1, exp = 0;
    };
    Progress progressOf(const std::string& uid) const;
    Progress addExperience(const std::string& uid, int64_t gained);
    void setProgress(const std::string& uid, Progress progress);
    // What an account holds for the run: made at first use from its login
    // record (coins, diamonds), its camp (food), the world's bag and generals
    // with the account's own after them, and moved by every function that
    // charges or grants. A new role starts with an empty bag and roster.
    // playerOf carries the coins and diamonds, so a relogin shows them.
    struct Purse {
        int64_t coins = 0, diamonds = 0, food = 0;
        nlohmann::json items = nlohmann::json::array();
        nlohmann::json equipment = nlohmann::json::array();
        nlohmann::json generals = nlohmann::json::array();
    };
    // Runs fn on the account's purse under the purse lock (which fn may take
    // again through any of the calls below).
    void withPurse(const std::string& uid, const std::function<void(Purse&)>& fn);
    Purse purseOf(const std::string& uid);
    // For a function that works on purses through its whole call: while the
    // lock is held, purse(uid) stays the account's own.
    std::unique_lock<std::recursive_mutex> purseLock() const { return std::unique_lock(purseMutex_); }
    Purse& purse(const std::string& uid) { return purseLocked(uid); }
    // Reward ids: 1 coins, 2 diamonds, 80005 food, any other an item of the
    // bag. grant adds (a loss floors at 0); charge takes the whole cost or,
    // when any part of it is short, nothing and answers false.
    static constexpr int64_t kCoins = 1, kDiamonds = 2, kFood = 80005;
    void grant(const std::string& uid, int64_t id, int64_t count);
    bool charge(const std::string& uid, const std::vector<std::pair<int64_t, int64_t>>& cost);
    bool charge(const std::string& uid, int64_t id, int64_t count) { return charge(uid, {{id, count}}); }
    int64_t holding(const std::string& uid, int64_t id);
    // Grants a reply's reward list ([{itemid, count}, ...]): an equipment
    // piece (itemid 6 with a record) joins the pieces, generals (itemid 9
    // with a list) the roster, any other entry goes through grant.
    void grantAll(const std::string& uid, const nlohmann::json& rewards);
    // An equipment id above every piece the account holds (and above
    // `above`), for a piece about to join its purse.
    int64_t freshEid(const std::string& uid, int64_t above = 80000);
    // Coins the run has paid the player (a won robbery's loot).
    void addCoins(const std::string& uid, int64_t gained) { grant(uid, kCoins, gained); }

    // Food the role's fights spent, off the purse's (the camp shows it).
    void spendFood(const std::string& uid, int64_t food);

    // [1, payload, status block, server time]: the reply form of the queued channels.
    nlohmann::json okReply(nlohmann::json payload) const;

    ChatWorldOptions chatOptions() const;

private:
    nlohmann::json playerRecord(const std::string& uid) const;
    Purse& purseLocked(const std::string& uid);

    // Purses have their own lock: a function booking into one may read the
    // world's records meanwhile.
    mutable std::recursive_mutex purseMutex_;
    std::map<std::string, Purse> purses_;

    mutable std::mutex mutex_;
    nlohmann::json data_;
    std::map<std::string, Progress> progress_;
    std::map<std::string, nlohmann::json> roles_;
    nlohmann::json levels_;
};

struct WorldAddresses {
    std::string gameBaseUrl; // what the server list gives as each server's url
    std::string chatAddress; // what it gives as each server's chat address
};

// getServerList, loginAccount1, login, and every function of the world's
// "replies" table.
void installWorldHandlers(GameServer& server, const std::shared_ptr<World>& world, const WorldAddresses& addresses);

} // namespace localserver
