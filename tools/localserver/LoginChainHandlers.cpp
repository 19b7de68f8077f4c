/*
 * Answers the calls around login: checking the account, making a role, proposing a name, and
 * handing out news, generals and equipment. The handlers read the World afresh at each call and
 * reply through okReply, with 1 or 0 as the first entry for success or refusal. Only setUinfo
 * writes to the World, and the role it stores is what login looks for in accounts marked
 * "newRole". The one piece of state kept here is the counter behind the proposed names.
 */
#include "tools/localserver/LoginChainHandlers.h"

#include <atomic>
#include <stdexcept>
#include <string>

namespace localserver {

namespace {

// Lets ids and keys be compared whether the world file holds them as numbers or strings: 7 and "7"
// both give "7", and null gives an empty string.
std::string text(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    return value.is_null() ? std::string() : value.dump();
}

// Anything but an array counts as no generals, so callers can loop over the result without a
// check.
nlohmann::json generals(const std::shared_ptr<World>& world)
{
    nlohmann::json list = world->get("generals");
    return list.is_array() ? list : nlohmann::json::array();
}

} // namespace

void installLoginChainHandlers(GameServer& server, const std::shared_ptr<World>& world)
{
    // An account marked "newRole" has no role (ujob 0) until setUinfo made one.
    server.handle("login", [world](const RecordedRequest& request) {
        const std::string uid = request.field("uid");
        nlohmann::json account = world->accountOf(uid);
        // The null test must come first, because value() throws on anything that is not an object.
        // An unknown account and a wrong key get the same reply.
        if (account.is_null() || text(account.value("uidkey", nlohmann::json())) != request.field("uidkey"))
            return world->okReply(nlohmann::json::array({0, "登录已失效，请重新登录"}));
        nlohmann::json player = world->playerOf(uid);
        // Only this reply's copy of the player is blanked; once a role is stored, the record goes
        // out as playerOf gives it.
        if (account.value("newRole", false) && world->roleOf(uid).is_null()) {
            player["ujob"] = "0";
            player["uname"] = "";
        }
        nlohmann::json shop = world->get("blackShop");
        return world->okReply(nlohmann::json::array(
            {1, "", std::move(player), nlohmann::json::array({1, shop.is_null() ? nlohmann::json::object() : shop})}));
    });

    // [job, name, sex]
    server.handle("setUinfo", [world](const RecordedRequest& request) {
        // With exceptions turned off, unreadable text becomes a discarded value, which is no array
        // and so ends in the refusal below.
        nlohmann::json param = nlohmann::json::parse(request.field("param"), nullptr, false);
        if (!param.is_array() || param.size() < 3 || !param[1].is_string())
            return world->okReply(nlohmann::json::array({0, "参数错误"}));
        // The job must be a JSON number: a string such as "2" becomes 0 and is refused.
        const int job = param[0].is_number() ? param[0].get<int>() : 0;
        const std::string name = param[1].get<std::string>();
        if (job < 1 || job > 3 || name.empty())
            return world->okReply(nlohmann::json::array({0, "参数错误"}));
        world->setRole(request.field("uid"), {{"ujob", std::to_string(job)}, {"uname", name}, {"sex", text(param[2])}});
        return world->okReply(nlohmann::json::array({1, ""}));
    });

    // A name proposed for a new role, another at every call.
    auto proposals = std::make_shared<std::atomic<size_t>>(0);
    server.handle("getRandName", [world, proposals](const RecordedRequest&) {
        static const char* const family[] = {"司马", "诸葛", "夏侯", "欧阳", "上官", "公孙"};
        static const char* const given[] = {"子明", "仲达", "伯言", "文远", "公瑾", "孟起", "元直"};
        // The two lists have 6 and 7 entries, which share no factor, so 42 calls pass before a
        // pair repeats. The atomic counter gives calls made at the same time different numbers.
        const size_t n = (*proposals)++;
        return world->okReply(nlohmann::json::array({1, std::string(family[n % 6]) + given[n % 7]}));
    });

    // ["app"]: the world's "news", its paragraphs joined by "&"; a world
    // without news has none to give, and the client shows no notice.
    server.handle("getNews", [world](const RecordedRequest&) {
        const nlohmann::json news = world->get("news");
        if (!news.is_string() || news.get<std::string>().empty())
            return world->okReply(nlohmann::json::array({0, "暂无公告"}));
        return world->okReply(nlohmann::json::array({1, news}));
    });

    // A world without generals still gets a success reply, with an empty list.
    server.handle("getPartner", [world](const RecordedRequest&) {
        return world->okReply(nlohmann::json::array({1, generals(world)}));
    });

    // The skills record, with the generals on stage of the world's player.
    server.handle("getEquip", [world](const RecordedRequest&) {
        nlohmann::json equip = world->get("equip");
        // The replacement by an object is needed before the key is looked up and set below. A
        // stagepartner already in the equip record wins over the player's.
        if (!equip.is_object())
            equip = nlohmann::json::object();
        nlohmann::json player = world->get("player");
        if (!equip.contains("stagepartner"))
            equip["stagepartner"] = player.is_object() ? player.value("stagepartner", "") : "";
        nlohmann::json skills = world->get("skills");
        return world->okReply(nlohmann::json::array({1, equip, skills.is_array() ? skills : nlohmann::json::array()}));
    });

    // [partnerid]
    server.handle("getPartnerdetailbyid", [world](const RecordedRequest& request) {
        nlohmann::json param = nlohmann::json::parse(request.field("param"), nullptr, false);
        const std::string id = param.is_array() && !param.empty() ? text(param[0]) : "";
        // The ids are compared as text, so a number sent by the client finds a general whose id is
        // stored as a string.
        for (const auto& general : generals(world))
            if (general.is_object() && text(general.value("partnerid", nlohmann::json())) == id)
                return world->okReply(nlohmann::json::array({1, general}));
        return world->okReply(nlohmann::json::array({0, "武将不存在"}));
    });
}

} // namespace localserver
