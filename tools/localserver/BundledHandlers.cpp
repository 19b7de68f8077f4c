#include "tools/localserver/BundledHandlers.h"

#include "tools/localserver/ActivityHandlers.h"
#include "tools/localserver/ArenaHandlers.h"
#include "tools/localserver/CampHandlers.h"
#include "tools/localserver/CampaignHandlers.h"
#include "tools/localserver/FightHandlers.h"
#include "tools/localserver/FirstPayHandlers.h"
#include "tools/localserver/GeneralsHandlers.h"
#include "tools/localserver/GiftHandlers.h"
#include "tools/localserver/GuideHomeHandlers.h"
#include "tools/localserver/GuildHandlers.h"
#include "tools/localserver/GuildWarHandlers.h"
#include "tools/localserver/GvgHandlers.h"
#include "tools/localserver/LoginChainHandlers.h"
#include "tools/localserver/MoreHandlers.h"
#include "tools/localserver/NewRoleHandlers.h"
#include "tools/localserver/PveHandlers.h"
#include "tools/localserver/ShopHandlers.h"
#include "tools/localserver/TaskHandlers.h"
#include "tools/localserver/TavernHandlers.h"

namespace localserver {

void installBundledHandlers(GameServer& game, const std::shared_ptr<World>& world, const WorldAddresses& addresses,
                            const std::string& resourceRoot)
{
    const std::string config = resourceRoot + "/res/config";
    // The world's plain replies first: the families replace some of them.
    installWorldHandlers(game, world, addresses);
    installFightHandlers(game, world, resourceRoot + "/res/server/fights.json");
    installLoginChainHandlers(game, world);
    installGeneralsHandlers(game, world, config);
    installPveHandlers(game, world, config);
    installCampHandlers(game, world, config);
    installCampaignHandlers(game, world, config);
    installGuideHomeHandlers(game, world);
    installTaskHandlers(game, world, config);
    installTavernHandlers(game, world);
    installArenaHandlers(game, world, config);
    installGuildHandlers(game, world, config);
    installGuildWarHandlers(game, world);
    installGvgHandlers(game, world);
    installActivityHandlers(game, world, config);
    installMoreHandlers(game, world, config);
    installShopHandlers(game, world, config);
    installGiftHandlers(game, world);
    installFirstPayHandlers(game, world, config);
    // Last: a new role's own answers go in front of the world's.
    installNewRoleHandlers(game, world, config);
}

} // namespace localserver
