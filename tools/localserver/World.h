// The sample world the local game server answers from in world mode: a
// JSON file with the server list, developer accounts, one player and fixed
// payloads per server function. Handlers are registered per function name;
// later work adds functions by registering more of them.
#pragma once

#include "tools/localserver/ChatServer.h"
#include "tools/localserver/GameServer.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <string>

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

    // The role's level and experience as the run has moved them: the login
    // record's until experience is paid, then levelled by cfg_userlv's bands
    // (allexp to maxexp). playerOf carries them.
    struct Progress {
        int64_t level = 1, exp = 0;
    };
    Progress progressOf(const std::string& uid) const;
    Progress addExperience(const std::string& uid, int64_t gained);
    // Coins the run has paid the player beyond its login record's (a won
    // robbery's loot); playerOf carries them, so the next login shows them.
    void addCoins(const std::string& uid, int64_t gained);

    // Food the role's fights spent, for the camp to take off its count the
    // next time it is asked (the camp keeps the count).
    void spendFood(const std::string& uid, int64_t food);
    int64_t takeSpentFood(const std::string& uid);

    // [1, payload, status block, server time]: the reply form of the queued channels.
    nlohmann::json okReply(nlohmann::json payload) const;

    ChatWorldOptions chatOptions() const;

private:
    nlohmann::json playerRecord(const std::string& uid) const;

    mutable std::mutex mutex_;
    nlohmann::json data_;
    std::map<std::string, Progress> progress_;
    std::map<std::string, int64_t> spentFood_;
    std::map<std::string, int64_t> coins_;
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
