// The client's mirror of the logged-in player: the login to the server,
// the server time, the role, currencies and daily counters, campaign
// progress, the feature records the loading chain fetches, red-dot flags
// and the player's settings. One record for the whole run
// (User::getInstance()); screens read and write its fields directly, and
// the replies that carry a field replace it. Records are kept as the server
// sent them; a null record is absent.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

// The role's jobs.
namespace OccupationType {
constexpr int soldierType = 1; // 战士
constexpr int hunterType = 2;  // 弓手
constexpr int masterType = 3;  // 策士
constexpr int noType = 4;
} // namespace OccupationType

// The whole decoded reply of the last role refresh (an empty list before
// the first): [2][3] the player record, [2][4][1] the role's attributes,
// [2][4][2] their breakdown.
inline nlohmann::json Role = nlohmann::json::array();

// Preference keys of the four settings.
inline constexpr const char* kPrefMusic = "music";
inline constexpr const char* kPrefSound = "sound";
inline constexpr const char* kPrefChat = "chat";
inline constexpr const char* kPrefMessage = "message";

class User {
public:
    static User& getInstance();
    // A fresh record, as at start-up (tests).
    static void resetInstance();

    // Copies the login record (element [2][3] of the login reply). Fields the
    // record lacks keep their value; a field that is not a number where a
    // number belongs throws engine::GameError.
    void initUserData(const nlohmann::json& u);
    // Resets the record for a new login.
    void Logout();

    // The four settings from and to the preferences store.
    void loadSettings();
    void saveSettings() const;

    // Login and server.
    int64_t uid = 1;
    std::string uidkey;
    std::string ver = "2.0.2";
    int64_t serverId = 0;
    std::string serverName;
    std::string serverURL;
    std::string chatIP;
    int chatPort = 0;
    bool loginPlatformType = false;
    bool isAndroid = false;
    bool isEnterGame = false;
    int serverState = 0;
    std::vector<int64_t> serverLogined = {0, 0, 0, 0};

    // Server time.
    int64_t ts = 1416827969;
    int64_t nowTs = 0;

    // Role.
    std::string uname = "Zuvo";
    int ujob = 1;
    int sex = 1;
    int ulv = 1;
    int64_t uexp = 0;
    double zhanli = 0;
    int64_t SumAtk = 0;
    int vip = 0;
    int64_t vippay = 0;
    std::string sig;
    int64_t nowchid = 0;
    nlohmann::json usoul;

    // Currencies, capacities and daily counters.
    int64_t ucoin = 0;
    int64_t ug = 0;
    int64_t forgepoint = 0;
    int64_t uluck = 0;
    int bag = 50;
    int PartnerBagNum = 0;
    int buycoin = 0;
    int buyAction = 0;
    int pvp = 5;
    int pvpBuyTimes = 0;
    int pvb = 3;
    int pvbbuy = 0;
    int pvequick = 0;
    int numberJinying = 0;
    int loginday = 1;
    int day = 0;
    int mail = 0;
    int gift = 0;
    int s1 = 0;

    // Campaign and fight.
    int64_t umid = 1;
    int64_t nowmid = 1;
    int winRate = 0;
    int sellstar = 0;
    std::string uskill;
    std::string pvpskill;
    int64_t partnerid = 0;
    std::string stagepartner;

    // Feature records.
    nlohmann::json tuntianData;
    nlohmann::json outLinetuntianData;
    nlohmann::json Manordata;
    std::vector<nlohmann::json> buildingParnters = std::vector<nlohmann::json>(4, nlohmann::json::array());
    nlohmann::json giftData;
    nlohmann::json monthCardData;
    nlohmann::json blackShop = nlohmann::json::object();
    nlohmann::json maintask; // list of 3 texts
    nlohmann::json growUpTaskData;
    nlohmann::json mapStarData;
    nlohmann::json ElitecData;
    nlohmann::json getPartnerDrawData = nlohmann::json::object();
    nlohmann::json worldBossData;
    nlohmann::json worldBossOldData;
    nlohmann::json worldBossGiftData;
    bool worldBossGiftHave = false;
    nlohmann::json OpenServerData;
    int OpenServerRewardNum = 0;
    bool isOpening = false;
    nlohmann::json RankActivityInfo;
    // Activity red dots: activity id -> flag.
    std::map<std::string, bool> ActivityHongdian;
    // The activity hub's red-dot pictures, under the activity id followed by
    // "new"; the screen owns them, so a picture gone with its screen reads
    // as none.
    std::map<std::string, engine::WeakPtr<engine::Node>> ActivityHongdianPictures;
    std::map<std::string, bool> NewGernalLevelUp;

    // Flags.
    bool isNewRole = false;
    bool isNewLevel = false;
    bool isMaxBag = false;
    bool isTenPrize = false;
    bool isZhaoMuFree = false;
    bool isZhaoMuNormalFree = false;
    bool isWuHunHecheng = false;
    bool canTakeStarRewards = false;
    std::vector<int64_t> isNewGenerals;
    bool isShowExchangeCode = true;
    bool joinClub = false;
    int isStart = 0;
    int isFirstEnterLingdi = 0;
    int isFirstEnterClubWar = 0;

    // Settings (mirrors of the preferences).
    bool isPlayMusic = true;
    bool isPlaySound = true;
    bool isShowChat = true;
    bool isShowSystemMessage = true;

    // Filled by the login record, read by nothing but the older screens.
    int64_t upower = 0;
    int64_t uptime = 1416827969;
    int step = 1;
    int s2 = 0;
    int64_t pvetime = 0;
    int winrate = 0;
    int winrand = 0;
    int64_t wincoin = 0;
    int64_t winexp = 0;
    int winequip = 0;
    int selljob = 0;
    int forgestar = 1;
    int64_t forgeid = 0;
    int forgereset = 2;
    int64_t forgets = 0;
    int64_t refreshtime = 1416866400;
    int64_t oldnewsid = 0;
    int64_t newsid = 0;
    int partnerskill = 3;

    // Written by screens, read by nothing.
    int holidayNum = 4;
    int scaleSize = 13;
    int guideInfo = 0;
    bool isFirstEnter = false;
    int starNum = 0;
    bool finishTasked = false;
};
