// The client's shared state outside User: the lists that mirror the
// server's records (items, equipment, generals, arena, guild, activities),
// a few shared scalars, and the ids, colours and event names every screen
// uses. Screens read and write the lists directly; replies replace them.
// Records are kept as the server sent them (JSON); a null record is absent.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

// Ids of the main screen's content layers; each id is its layer's tag.
namespace ZUVO_MAINLAYER {
constexpr int INDEX_LAYER = 0;
constexpr int FIGHT_LAYER = 1;
constexpr int EQUIPMENT_LAYER = 2;
constexpr int BACKPACK_LAYER = 3;
constexpr int ZHENG_ZHAN = 4;
constexpr int DRAWCARD_LAYER = 5;
constexpr int CHANGEMAP_LAYER = 6;
constexpr int SOCIATY_LAYER = 7;
constexpr int MATCH_LAYER = 8;
constexpr int BATTLEFIELD_LAYER = 9; // no content layer
constexpr int SHOP_LAYER = 10;
constexpr int TOWER_LAYER = 11;
constexpr int ELITEC_LAYER = 12;
constexpr int SMELT_LAYER = 13;
constexpr int BLACK_LAYER = 14;
constexpr int HONOR_LAYER = 15;
constexpr int Every_Tast = 16;
constexpr int Gift_Activity = 17;
constexpr int BECOME_STRONG = 18;
constexpr int Manor_Layer = 19;
constexpr int Shop_Choose = 20;
constexpr int Shop_WuJiang = 21;
constexpr int Shop_Food = 22; // no content layer
constexpr int Activity_OpenCrazy = 23;
constexpr int WorldBoss_LAYER = 24;
constexpr int XianshiJiban_LAYER = 25; // no content layer
constexpr int CommonShop = 26;
constexpr int RankActivity_LAYER = 27;
constexpr int FirstRecharge_LAYER = 28;
constexpr int GeneralShiLian_LAYER = 29;
constexpr int GongChengZhan_LAYER = 30;
// Ids run without gaps from First to Last.
constexpr int First = INDEX_LAYER;
constexpr int Last = GongChengZhan_LAYER;
constexpr bool isId(int64_t v) { return v >= First && v <= Last; }
} // namespace ZUVO_MAINLAYER

// Function ids (the fid of the function-unlock table).
namespace ZUVO_OpenIndex {
constexpr int SHOP = 4, PuDaZao = 6, MapCopy = 8, PKChang = 9, Tower = 11, RongLu = 14, RongCard = 15,
              JiuGuan = 16, UpStart = 17, UpJinjie = 18, Zhenying = 20, HeroSoul = 22, PkShop = 25, Task = 26,
              Skill = 27, Sociaty = 29, SociatyShop = 30, Elitec = 33, TzBoss = 34, isEquip = 35, EquipQH = 36,
              Lingdi = 37, ShopBlack = 38, Skillzhuan = 39, FuWenDuihuan = 40, GeneralsShop = 41, BuZhen = 42,
              FuMo = 43, WuSoul = 44, SkillUpLv = 45, TieUpLv = 46, ZhuUpLv = 47, FenJieFuWen = 48, GemXQ = 49,
              ZhanCamp = 50, SheCamp = 51, CeCamp = 52, WanCamp = 53, LiangUpLv = 54, ShiUpLv = 55,
              ShenEquip = 56, ShenTun = 57, ShenChuan = 58, FoodShop = 59, BianQian = 60, ZhanDou = 61,
              Backpack = 62, EquipmentJinJie = 63, CommonShop = 64, worldboss = 70, chat = 71, Shop_Choose = 72,
              trial = 73, GongChengZhan = 74;
} // namespace ZUVO_OpenIndex

// The home page's feature buttons that carry a "new" badge.
namespace ZUVO_MainFunction {
constexpr int Manor = 1, Sociaty = 2, Shop = 3, PKArena = 4, RongLu = 5, MapCopy = 6, Elitec = 7, Tower = 8,
              Fight = 9;
} // namespace ZUVO_MainFunction

// Rows of the music table.
namespace ZUVO_Sound {
constexpr int login = 1, shouling = 2, match = 3, tower = 4, worldBoss = 5, zs_atk = 6, gs_atk = 7, cs_atk = 8,
              zs_skill = 9, gs_skill = 10, cs_skill = 11, ElitecSound = 12, zs_music = 13, gs_music = 14,
              cs_music = 15, boss_music = 16, gedang = 17, miss = 18, zs_skii1 = 19, fighterWin = 33,
              fightlose = 34, sounduplv = 35, startfaighter = 36, soundnum = 38, faceopen = 39, faceclose = 40,
              harryWin = 41, harrylose = 42, fightingStart = 43, ArrowTwo = 44, GetReward = 46, WearEquip = 47,
              Smelting = 48, BuyCoin = 49, TimeCD = 50;
} // namespace ZUVO_Sound

// Guide kinds; nothing reads them.
namespace GUIDE_TYPE_TAG {
constexpr int Add_Equipment = 0, Ronglu = 1, BOSS = 2, Skill = 3, GOD_Animal = 4, Generals = 5, pvp = 6;
} // namespace GUIDE_TYPE_TAG

inline constexpr engine::Color3B ZUVO_ColoeRHui{100, 100, 100};
inline constexpr engine::Color3B ZUVO_ColoeRBai{255, 255, 255};
inline constexpr engine::Color3B ZUVO_ColoeRRed{255, 0, 0};
inline constexpr engine::Color3B ZUVO_ColoerGreen{0, 144, 14};
inline constexpr engine::Color3B ZUVO_FontColoer{79, 49, 9};
inline constexpr engine::Color3B ZUVO_FontAward{222, 98, 6};
inline constexpr engine::Color3B ZUVO_FontZi{195, 0, 237};
inline constexpr engine::Color3B ZUVO_FontRed{255, 0, 0};
inline constexpr engine::Color3B ZUVO_FontYellow{255, 242, 0};
inline constexpr engine::Color3B ZUVO_FontBlue{3, 111, 187};

// Names of the app's custom events.
inline constexpr const char* APP_BACKGROUND = "APP_BACKGROUND";
inline constexpr const char* APP_FRONTGROUND = "APP_FRONTGROUND";
inline constexpr const char* APP_DIFFTIME = "APP_DIFFTIME";
inline constexpr const char* SHARE_SDK_SUCCESS_CALLBACK = "SHARE_SDK_SUCCESS_CALLBACK";
inline constexpr const char* SHARE_SDK_FAIL_CALLBACK = "SHARE_SDK_FAIL_CALLBACK";

inline constexpr int ZUVO_MAXLV = 160;
inline constexpr int ZUVOMAX_skillnum = 4;
// z-order of the guide overlay on the running scene; the guide's wait layer
// uses +1, the server channel's retry dialog +3, the level-up popup -2.
inline constexpr int GUIDE_ZORDER = 99999;

// The home page's task guide.
struct TastGuideData {
    bool isTastGuide = false; // a task guide runs
    int tastGuideType = 0;    // content-layer id where the guided task is done
    int tastType = 0;         // the main task's type
    int tastitem = 0;         // the task's requirement
    int tastProgress = 0;
    int tastOther = 0;
    int tastid = 0;
};

// One guild-shop good.
struct GuildShopGood {
    int count = 0;
    int limit = 0;
    int price = 0;
    int type = 0;
};

// Shared lists (JSON arrays of server records). The three general
// equipment lists are the bag list itself.
inline nlohmann::json ZUVO_Item = nlohmann::json::array();
inline nlohmann::json ZUVO_Equipment = nlohmann::json::array();
inline nlohmann::json ZUVO_Bag_Equipment = nlohmann::json::array();
inline nlohmann::json ZUVO_Role_Equipment = nlohmann::json::array();
inline nlohmann::json& ZUVO_Generals_Equipment_1 = ZUVO_Bag_Equipment;
inline nlohmann::json& ZUVO_Generals_Equipment_2 = ZUVO_Bag_Equipment;
inline nlohmann::json& ZUVO_Generals_Equipment_3 = ZUVO_Bag_Equipment;
// eid -> the bag cell showing that piece; the cache keeps the cell alive.
inline std::map<int64_t, engine::Ptr<engine::Node>> ZUVO_Bag_Sprite;
inline nlohmann::json ZUVO_Generals = nlohmann::json::array();
// partnerid -> mainp, skill, picindex.
inline std::map<int64_t, nlohmann::json> ZUVO_Generals_Partnerid;
inline std::map<int64_t, nlohmann::json> ZUVO_Generals_Skill;
inline std::map<int64_t, nlohmann::json> ZUVO_Generals_Picture;
inline nlohmann::json ZUVO_CardArray = nlohmann::json::array();
inline nlohmann::json ZUVO_Skill_Data = nlohmann::json::array();
inline nlohmann::json ZUVO_PK_User = nlohmann::json::array();
inline nlohmann::json ZUVO_PK_Others = nlohmann::json::array();
inline nlohmann::json ZUVO_Club_Person;  // record, null without a guild
inline nlohmann::json ZUVO_Club_Total;   // record
inline nlohmann::json ZUVO_Club_Member = nlohmann::json::array();
// Guilds offered to a player without one (the guild reply of the login chain).
inline nlohmann::json ZUVO_Club_Recommend = nlohmann::json::array();
inline nlohmann::json ZUVO_Activity = nlohmann::json::array();
inline nlohmann::json ZUVO_ChangeNums = nlohmann::json::array();

// Shared scalars.
inline int ZUVOHaveMailNum = 0;
inline TastGuideData ZUVOTastGuideData;
inline int64_t ZUVOEid = 0;
inline bool ZUVOISshouye = false;
inline int ZUVOLotteryTime = 0;
inline int ZUVO_HUOYUEDU = 0;
inline int ZUVO_PlaceOne = ZUVO_MAINLAYER::Shop_Choose;
// The on-screen back button; the screen owns it, the global only points at it.
inline engine::WeakPtr<engine::Node> ZUVOBackBtn;
inline int ZUVO_CardType = 0;
inline int ZUVO_CardRare = 3003;
inline int64_t ZUVO_CardID = 0;
inline std::map<std::string, GuildShopGood> g_item = {
    {"12", {8, 3, 0, 1}}, {"11", {1, 3, 0, 2}}, {"41", {6, 1, 0, 3}},
    {"42", {2, 2, 0, 4}}, {"21", {12, 1, 0, 5}}, {"22", {4, 2, 0, 6}},
};

// The player's guild id: the cid of ZUVO_Club_Person, 0 without a guild.
int64_t ZUVOGuildId();

// Part of the log-out reset: every shared list and every account-bound
// scalar back to what a fresh start holds, so nothing of the previous
// account (its mail count, task guide, liveness, lottery draws, cached
// cells) reaches the next account's screens.
void ZUVOResetSharedData();
