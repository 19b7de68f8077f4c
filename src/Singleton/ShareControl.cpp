/*
 * Keeps the player's share figures in one process-wide record, turns them into the query of a
 * share link and hands that link with title, text and picture to the native bridge. The count of
 * generals is refreshed as part of sharing; the other figures go out as last set.
 */
#include "Singleton/ShareControl.h"

#include <map>

#include "Configures/DesignTables.h"
#include "Scene/LayerAccess.h"
#include "Layer/RootLayer.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Random.h"
#include "platform/NativeBridge.h"
#include "platform/Settings.h"

ShareControl::Figures& ShareControl::figures()
{
    static Figures f;
    return f;
}

std::string ZUVOPercentEncode(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that a UTF-8 byte such as 0xE6 gives the indexes 14 and 6 and becomes %E6; as a
    // negative signed char it would index outside hex.
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string ShareControl::query(const std::optional<std::string>& inviteId)
{
    const Figures& f = figures();
    std::map<std::string, std::string> entries = {
        {"cupname", f._cupName},
        {"fightpowerrank", f._fightPowerRank},
        {"mainfightpower", f._mainFightPower},
        {"orangenum", f._orangeNum},
        {"plunderfightpower", f._plunderFightPower},
        {"userjob", f._userJob},
        {"userlevel", f._userLevel},
        {"username", f._userName},
        {"userserver", f._userServer},
        {"userviplevel", f._userVipLevel},
    };
    // The map sorts by key, so friendid lands between fightpowerrank and mainfightpower although
    // it is added last.
    if (inviteId)
        entries["friendid"] = *inviteId;
    std::string joined;
    for (const auto& [key, value] : entries) {
        if (!joined.empty())
            joined += '&';
        // An empty figure is sent as 1: with no job set, the entry reads userjob=1.
        joined += key + "=" + (value.empty() ? "1" : value);
    }
    std::erase(joined, ' ');
    // The separators are encoded too: a=1&b=2 leaves as a%3D1%26b%3D2.
    return ZUVOPercentEncode(joined);
}

void ShareControl::shareInfo(const std::optional<std::string>& inviteId)
{
    if (User::getInstance().isAndroid) {
        if (auto root = ZUVORootLayer())
            root->addPromptBox(ZUVOGetLanguage("ID8238"));
        return;
    }
    int orange = 0;
    for (const auto& general : ZUVO_Generals) {
        // The last three digits pick the partner row, so 2017 reads row 17; a general with no
        // readable picindex or no row is not counted.
        const auto pic = tryRecordWhole(general, "picindex", Whole::Floor);
        const auto* row = pic ? configures::designRow("cfg_partner", *pic % 1000) : nullptr;
        if (row && row->number("rare") == 4)
            ++orange;
    }
    // Has to come before query, which reads the count back from the figures.
    setOrangeNum(std::to_string(orange));
    auto& settings = platform::Settings::instance();
    const std::string host = settings.getString("share.host", "http://127.0.0.1:8081");
    const std::string link = host + "/share/2016-01-27/index.html?" + query(inviteId);
    // Pictures of the share web host, not of the client.
    static const char* images[3] = {"/share/2016-01-27/icon_wobe.png", "/share/2016-01-27/icon_yelk.png",
                                    "/share/2016-01-27/icon_pomiv.png"};
    const std::string image = host + images[engine::randomInt(0, 2)];
    const bool first = engine::randomInt(0, 1) == 0;
    const std::string title = first ? "史上最搞笑的游戏" : "抢钱抢粮抢妹纸";
    const std::string text = first ? "一边玩游戏，一边看段子，嘿嘿嘿！肚子都笑痛了，快来试试吧。"
                                   : "穿越时代做主公，组个军团当霸主，要啥有啥！";
    platform::nativeShare(title, text, image, link);
}
