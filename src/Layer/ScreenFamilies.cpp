// The one list of the families that fill the screen registry. A family
// registers its content layers, popups, jumps and red-dot rules, and
// installs its services, in registerXxxFamily() in its own folder
// (docs/screens-and-services.md); adding a family adds its two lines here.
#include "Layer/ScreenFamilies.h"

#include "Layer/ScreenRegistry.h"

// The families are declared here by hand, so no family header is included. Each definition needs
// exactly this name and parameter type: a mismatch still compiles here and fails only when the
// program is linked.
void registerActivityFamily(ScreenRegistry& registry);
void registerAlterViewFamily(ScreenRegistry& registry);
void registerBackpackFamily(ScreenRegistry& registry);
void registerBattlefiledFamily(ScreenRegistry& registry);
void registerCampaignFamily(ScreenRegistry& registry);
void registerChapterRewardFamily(ScreenRegistry& registry);
void registerDrawCardFamily(ScreenRegistry& registry);
void registerEmailFamily(ScreenRegistry& registry);
void registerCampFamily(ScreenRegistry& registry);
void registerChatFamily(ScreenRegistry& registry);
void registerEquipmentFamily(ScreenRegistry& registry);
void registerEquipmentGrowthFamily(ScreenRegistry& registry);
void registerFightFamily(ScreenRegistry& registry);
void registerFirstPayFamily(ScreenRegistry& registry);
void registerGeneralsFamily(ScreenRegistry& registry);
void registerGiftFamily(ScreenRegistry& registry);
void registerGuideFamily(ScreenRegistry& registry);
void registerGuildWarFamily(ScreenRegistry& registry);
void registerIndexFamily(ScreenRegistry& registry);
void registerInviteFamily(ScreenRegistry& registry);
void registerLegacyFamily(ScreenRegistry& registry);
void registerLegacyGeneralsFamily(ScreenRegistry& registry);
void registerLevelUpFamily(ScreenRegistry& registry);
void registerLoginFamily(ScreenRegistry& registry);
void registerLueDuoFamily(ScreenRegistry& registry);
void registerManorFamily(ScreenRegistry& registry);
void registerMatchFamily(ScreenRegistry& registry);
void registerMoreFamily(ScreenRegistry& registry);
void registerNoticeFamily(ScreenRegistry& registry);
void registerRankFamily(ScreenRegistry& registry);
void registerShopFamily(ScreenRegistry& registry);
void registerSkillFamily(ScreenRegistry& registry);
void registerSmeltFamily(ScreenRegistry& registry);
void registerSociatyFamily(ScreenRegistry& registry);
void registerTaskFamily(ScreenRegistry& registry);
void registerTowerFamily(ScreenRegistry& registry);
void registerTrialFamily(ScreenRegistry& registry);
void registerWorldBossFamily(ScreenRegistry& registry);

// Needs a table that is not yet filled: a second call stops the program inside ZUVOFillScreens
// unless ZUVOResetScreens ran in between. Code that reads the table through ZUVOScreens before
// this call stops the program as well.
void ZUVORegisterScreenFamilies()
{
    // The lambda runs before ZUVOFillScreens returns, so the table is complete once this function
    // is done.
    ZUVOFillScreens([](ScreenRegistry& registry) {
        // The order of these calls settles conflicts. When two families register the same screen
        // id, jump, activity page, or popup name and kind, the later one wins: a jump set by
        // Activity and again by Task ends up as Task's. Red-dot rules also run in this order
        // within one check, except that a replaced rule keeps its first place. Screens are sorted
        // by id, so moving a line does not change their order.
        registerActivityFamily(registry);
        registerAlterViewFamily(registry);
        registerBackpackFamily(registry);
        registerBattlefiledFamily(registry);
        registerCampaignFamily(registry);
        registerChapterRewardFamily(registry);
        registerDrawCardFamily(registry);
        registerEmailFamily(registry);
        registerCampFamily(registry);
        registerChatFamily(registry);
        registerEquipmentFamily(registry);
        registerEquipmentGrowthFamily(registry);
        registerFightFamily(registry);
        registerFirstPayFamily(registry);
        registerGeneralsFamily(registry);
        registerGiftFamily(registry);
        registerGuideFamily(registry);
        registerGuildWarFamily(registry);
        registerIndexFamily(registry);
        registerInviteFamily(registry);
        registerLegacyFamily(registry);
        registerLegacyGeneralsFamily(registry);
        registerLevelUpFamily(registry);
        registerLoginFamily(registry);
        registerLueDuoFamily(registry);
        registerManorFamily(registry);
        registerMatchFamily(registry);
        registerMoreFamily(registry);
        registerNoticeFamily(registry);
        registerRankFamily(registry);
        registerShopFamily(registry);
        registerSkillFamily(registry);
        registerSmeltFamily(registry);
        registerSociatyFamily(registry);
        registerTaskFamily(registry);
        registerTowerFamily(registry);
        registerTrialFamily(registry);
        // Being last, this family can look up what all the others have registered; a family higher
        // up finds only what stands before it.
        registerWorldBossFamily(registry);
    });
}
