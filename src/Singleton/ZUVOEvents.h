// The common refresh events. Screens that change shared state raise one of
// these instead of calling each other; every screen showing that state
// listens and redraws. Dispatch is synchronous: listeners have run when the
// wrapper returns. None of the events carries a payload.
#pragma once

#include <string>

// Raises a payload-free custom event on the director's dispatcher.
void ZUVODispatchEvent(const std::string& name);

void ZUVOPostInfo();                      // "refreshListView"
void ZUVORefreshEquipment();              // "refreshEquipment_1"
void ZUVORefreshItem();                   // "refreshItem", "refreshWujiangShopHunJin", "PlunderuserHunJin"
void ZUVORefreshFragment();               // "refreshFragmentListView"
void ZUVORefreshWujiang();                // "refreshWujiangListView"
void ZUVORefreshSkillListView();          // "refreshSkillView"
void ZUVORefreshGift();                   // "refreshGift"
void ZUVORefreshGoods();                  // "refreshBook"
void ZUVOUnlockTunTianEvent();            // "unlockTuntianData"
void ZUVORefreshXingHunNum();             // "refreshXingHunNum"
void ZUVOPlunderUserCoinEvent();          // "PlunderUserCoin"
void ZUVOPlunderUserHunJinEvent();        // "PlunderuserHunJin"
void ZUVOPlunderLingdiLevelEvent();       // "PlunderLingdiLevel"
void ZUVOPlunderChooseLayerChangeLayer(); // "PlunderChooseLayerChangeLayer"
void ZUVODelBox();                        // "diebox"
