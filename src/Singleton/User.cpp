#include "Singleton/User.h"

#include "Singleton/ShareControl.h"
#include "engine/base/Random.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "engine/base/Guard.h"
#include "engine/resource/UserDefault.h"

namespace {

std::unique_ptr<User>& slot()
{
    static std::unique_ptr<User> user;
    return user;
}

// Copies u[key] into field when the record has it.
template <class T>
void copyNumber(const nlohmann::json& u, const char* key, T& field)
{
    auto it = u.find(key);
    if (it == u.end() || it->is_null())
        return;
    std::string what = "login record ";
    what += key;
    if constexpr (std::is_floating_point_v<T>) {
        field = static_cast<T>(serverNumber(*it, what));
    } else {
        // A number the field cannot hold is held at the field's nearest end.
        const int64_t whole = serverInt(*it, what);
        field = static_cast<T>(std::clamp<int64_t>(whole, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
}

void copyText(const nlohmann::json& u, const char* key, std::string& field)
{
    auto it = u.find(key);
    if (it != u.end() && !it->is_null())
        field = serverText(*it, std::string("login record ") + key);
}

// The value held to the whole-number keys of a design table, from its
// first to its last: a level no row describes is the nearest one that is.
int heldToRows(int value, const char* table)
{
    std::optional<int64_t> low, high;
    configures::designTable(table).forEachRow([&](const std::string& key, const configures::DesignRow&) {
        if (auto n = tryServerWhole(nlohmann::json(key), Whole::Floor)) {
            low = std::min(low.value_or(*n), *n);
            high = std::max(high.value_or(*n), *n);
        }
    });
    if (!low)
        return value;
    return static_cast<int>(std::clamp<int64_t>(value, *low, *high));
}

} // namespace

User& User::getInstance()
{
    if (!slot())
        slot() = std::make_unique<User>();
    return *slot();
}

void User::resetInstance()
{
    slot() = std::make_unique<User>();
    Role = nlohmann::json::array();
}

void User::initUserData(const nlohmann::json& u)
{
    if (!u.is_object())
        throw engine::GameError(std::string("login record is ") + u.type_name() + ", not a record");
    copyNumber(u, "uid", uid);
    copyText(u, "uname", uname);
    copyNumber(u, "ucoin", ucoin);
    copyNumber(u, "ulv", ulv);
    copyNumber(u, "uexp", uexp);
    copyNumber(u, "upower", upower);
    copyNumber(u, "loginday", loginday);
    copyNumber(u, "uptime", uptime);
    copyNumber(u, "umid", umid);
    copyNumber(u, "ug", ug);
    copyNumber(u, "ujob", ujob);
    copyNumber(u, "step", step);
    copyNumber(u, "s1", s1);
    copyNumber(u, "s2", s2);
    copyNumber(u, "pvetime", pvetime);
    copyNumber(u, "partnerskill", partnerskill);
    copyNumber(u, "pvb", pvb);
    copyNumber(u, "pvbbuy", pvbbuy);
    copyNumber(u, "nowmid", nowmid);
    copyNumber(u, "winrate", winrate);
    copyNumber(u, "winrand", winrand);
    copyNumber(u, "wincoin", wincoin);
    copyNumber(u, "winexp", winexp);
    copyNumber(u, "winequip", winequip);
    copyNumber(u, "sellstar", sellstar);
    copyNumber(u, "selljob", selljob);
    copyNumber(u, "sex", sex);
    copyNumber(u, "zhanli", zhanli);
    copyNumber(u, "vip", vip);
    copyNumber(u, "vippay", vippay);
    copyNumber(u, "forgepoint", forgepoint);
    copyNumber(u, "forgestar", forgestar);
    copyNumber(u, "forgeid", forgeid);
    copyNumber(u, "bag", bag);
    copyNumber(u, "pvequick", pvequick);
    copyNumber(u, "pvp", pvp);
    copyNumber(u, "forgereset", forgereset);
    copyNumber(u, "forgets", forgets);
    copyNumber(u, "refreshtime", refreshtime);
    copyNumber(u, "buycoin", buycoin);
    copyText(u, "sig", sig);
    copyNumber(u, "mail", mail);
    copyNumber(u, "uluck", uluck);
    copyNumber(u, "nowchid", nowchid);
    copyNumber(u, "ts", ts);
    if (auto it = u.find("usoul"); it != u.end())
        usoul = *it;
    copyNumber(u, "partnerbag", PartnerBagNum);
    copyNumber(u, "oldnewsid", oldnewsid);
    copyNumber(u, "newsid", newsid);
    copyNumber(u, "buypvp", pvpBuyTimes);
    copyNumber(u, "winrate", winRate);
    copyNumber(u, "buyAction", buyAction);
    // What no table describes never reaches a screen: levels come to the
    // rows of their tables, holdings to nothing below 0.
    ulv = heldToRows(ulv, "cfg_userlv");
    vip = heldToRows(vip, "cfg_vip");
    for (int64_t* holding : {&ucoin, &ug, &uexp, &forgepoint, &vippay, &upower, &uluck})
        *holding = std::max<int64_t>(0, *holding);
    zhanli = std::max(0.0, zhanli);
    ShareControl::setUserName(uname);
    ShareControl::setUserServer(serverName);
    ShareControl::setUserJob(std::to_string(ujob));
    ShareControl::setFightPowerRank(std::to_string(engine::randomInt(1, 10)));
}

void User::Logout()
{
    // Everything that belongs to the account goes back to what a fresh start
    // holds; only what belongs to the device stays: the remembered servers,
    // the chosen server's state and the holiday count.
    User fresh;
    fresh.serverState = serverState;
    fresh.serverLogined = serverLogined;
    fresh.holidayNum = holidayNum;
    fresh.ver = "2.0.10";
    *this = std::move(fresh);
    Role = nlohmann::json::array();
}

void User::loadSettings()
{
    auto& prefs = engine::UserDefault::instance();
    isPlayMusic = prefs.getBoolForKey(kPrefMusic, true);
    isPlaySound = prefs.getBoolForKey(kPrefSound, true);
    isShowChat = prefs.getBoolForKey(kPrefChat, true);
    isShowSystemMessage = prefs.getBoolForKey(kPrefMessage, true);
}

void User::saveSettings() const
{
    auto& prefs = engine::UserDefault::instance();
    // A setting as the preferences hold it is not written again, so another
    // client sharing them keeps what it saved since.
    for (auto [key, value] : {std::pair{kPrefMusic, isPlayMusic}, {kPrefSound, isPlaySound}, {kPrefChat, isShowChat},
                              {kPrefMessage, isShowSystemMessage}})
        if (prefs.getBoolForKey(key, true) != value)
            prefs.setBoolForKey(key, value);
    prefs.flush();
}
