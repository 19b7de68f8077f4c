#include "tools/localserver/FightHandlers.h"

#include <fstream>
#include <stdexcept>

namespace localserver {

namespace {

struct Rotation {
    std::mutex mutex;
    std::map<std::string, size_t> next;
};

} // namespace

void installFightHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& fightsFile)
{
    std::ifstream in(fightsFile);
    if (!in)
        throw std::runtime_error("cannot read " + fightsFile);
    nlohmann::json fights = nlohmann::json::parse(in, nullptr, false);
    if (!fights.is_object())
        throw std::runtime_error(fightsFile + " is not a JSON object");

    // A world may bring its own fights for some functions.
    nlohmann::json own = world->get("fights");
    auto rotation = std::make_shared<Rotation>();
    for (const char* func : {"pve", "pveRework", "pvb", "pvpNew", "pvt", "joinWorldBoss", "Pvjingying", "trial", "pvequick"}) {
        nlohmann::json recorded = own.is_object() && own.contains(func) ? own[func] : fights.value(func, nlohmann::json::array());
        if (!recorded.is_array() || recorded.empty())
            continue;
        std::string name = func;
        server.handle(name, [world, rotation, recorded, name](const RecordedRequest&) {
            size_t at;
            {
                std::lock_guard lock(rotation->mutex);
                at = rotation->next[name]++ % recorded.size();
            }
            return world->okReply(nlohmann::json::array({1, recorded[at]}));
        });
    }
    // The auto-sell switches are the client's to keep; the server only agrees.
    server.handle("setAutoSell", [world](const RecordedRequest&) { return world->okReply(nlohmann::json::array({1, ""})); });
}

} // namespace localserver
