// The broadcasts between screens, by name. Dispatch is synchronous: every
// listener of the name runs inside the dispatch, in priority order; nothing
// is queued, so a listener registered later never sees an earlier event.
// Payload fields, where there are any, are named beside the event.
// APP_BACKGROUND, APP_FRONTGROUND, APP_DIFFTIME (diffTime) and the two
// share results are in ZUVOData.h.
#pragma once

#include "Singleton/ZUVOData.h"

namespace ZUVOEvent {

// Session and shell.
inline constexpr const char* LoginOutSuccessed = "LoginOutSuccessed";
inline constexpr const char* reFreshIndexLayerTimeData = "reFreshIndexLayerTimeData";
inline constexpr const char* zhandou = "zhandou";
// The guide finger on a bottom-bar tab: home, campaign map, tavern (battle is zhandou).
inline constexpr const char* Ronglu = "Ronglu";
inline constexpr const char* GuidSkill = "GuidSkill";
inline constexpr const char* GuidGenerals = "GuidGenerals";
inline constexpr const char* tipEquipment = "tipEquipment";
inline constexpr const char* refreshEquipment = "refreshEquipment";
inline constexpr const char* tipGeneral = "tipGeneral";
inline constexpr const char* refreshRole = "refreshRole";
inline constexpr const char* PlunderUserCoin = "PlunderUserCoin";

// Camp and battle loop.
inline constexpr const char* subFood = "subFood";                       // _food
inline constexpr const char* refreshTuntianData = "refreshTuntianData";
inline constexpr const char* upBarrackRequest = "upBarrackRequest";     // _index
inline constexpr const char* PlunderChooseLayerChangeLayer = "PlunderChooseLayerChangeLayer";
inline constexpr const char* PlunderuserHunJin = "PlunderuserHunJin";
inline constexpr const char* PlunderLingdiLevel = "PlunderLingdiLevel";
inline constexpr const char* PlunderFight = "PlunderFight";             // _id, _itemid, _itemNum
inline constexpr const char* changeWujiang = "changeWujiang";

// Generals, tavern and hero screen.
inline constexpr const char* refreshWujiangListView = "refreshWujiangListView";
inline constexpr const char* refreshlistData = "refreshlistData";
inline constexpr const char* refreshDrawCardBodyLabel = "refreshDrawCardBodyLabel";
inline constexpr const char* refreshFragmentListView = "refreshFragmentListView";
inline constexpr const char* closeChange = "closeChange";
inline constexpr const char* newGeneralsData = "newGeneralsData";
inline constexpr const char* GeneralsFace = "GeneralsFace";
inline constexpr const char* refreshGeneralInfor = "refreshGeneralInfor"; // index, generalTable, genID
inline constexpr const char* refreshBook = "refreshBook";
inline constexpr const char* RefreshMyGenerel = "RefreshMyGenerel";
// The earlier generals screens.
inline constexpr const char* refreshGeneral = "refreshGeneral"; // generalTable
inline constexpr const char* refreshStar = "refreshStar";
inline constexpr const char* refreshGeneralEquipment = "refreshGeneralEquipment";
inline constexpr const char* GeneralsPaiXu = "GeneralsPaiXu";
inline constexpr const char* GeneralsDeploy = "GeneralsDeploy";

// Equipment, forge and skills.
inline constexpr const char* refreshInherit = "refreshInherit"; // equipmentTable
inline constexpr const char* refreshDevour = "refreshDevour";   // equipmentTables
inline constexpr const char* getItemid = "getItemid";           // itemid
inline constexpr const char* refreshSmelt = "refreshSmelt";     // equipmentTables
inline constexpr const char* refresduihuan = "refresduihuan";
inline constexpr const char* refreshSkillView = "refreshSkillView";

// Bag and mail.
inline constexpr const char* refreshItem = "refreshItem";
inline constexpr const char* refreshListView = "refreshListView";
inline constexpr const char* refreshEquipment_1 = "refreshEquipment_1";
inline constexpr const char* refreshEquipmentByType = "refreshEquipmentByType"; // _table
inline constexpr const char* EmailMessage = "EmailMessage";                     // type, _table, node

// Shops, gifts and activities.
inline constexpr const char* refreshShop = "refreshShop";
inline constexpr const char* refreshWujiangShop = "refreshWujiangShop";
inline constexpr const char* refreshBlackShop = "refreshBlackShop";
inline constexpr const char* refreshWujiangShopHunJin = "refreshWujiangShopHunJin";
inline constexpr const char* refreshGift = "refreshGift";
inline constexpr const char* InviteSuccessed = "InviteSuccessed";

// Guild and guild war.
inline constexpr const char* getClub = "getClub"; // type
inline constexpr const char* updateInfo = "updateInfo";
inline constexpr const char* updateInfo_1 = "updateInfo_1";
inline constexpr const char* updateMember = "updateMember";
inline constexpr const char* UpdateGuildTroops = "UpdateGuildTroops";
inline constexpr const char* UpdateMyTroops = "UpdateMyTroops";

// Chat and the player card.
inline constexpr const char* refreshMessage = "refreshMessage";         // _data
inline constexpr const char* refreshMessageMore = "refreshMessageMore"; // _datas
inline constexpr const char* changeSign = "changeSign";                 // type, text

} // namespace ZUVOEvent
