/*
 * Gives the refresh events fixed wrapper functions, so a screen that changed shared state need not
 * spell the event name. Every wrapper ends in ZUVODispatchEvent, which passes the name to the
 * director's dispatcher. Listeners run before the call returns, so the state they read must be
 * updated first.
 */
#include "Singleton/ZUVOEvents.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

void ZUVODispatchEvent(const std::string& name)
{
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(name);
}

void ZUVOPostInfo() { ZUVODispatchEvent("refreshListView"); }
void ZUVORefreshEquipment() { ZUVODispatchEvent("refreshEquipment_1"); }
// Three events go out in turn: the listeners of refreshItem have finished before those of
// refreshWujiangShopHunJin start, and PlunderuserHunJin comes last.
void ZUVORefreshItem()
{
    ZUVODispatchEvent("refreshItem");
    ZUVODispatchEvent("refreshWujiangShopHunJin");
    ZUVOPlunderUserHunJinEvent();
}
void ZUVORefreshFragment() { ZUVODispatchEvent("refreshFragmentListView"); }
void ZUVORefreshWujiang() { ZUVODispatchEvent("refreshWujiangListView"); }
void ZUVORefreshSkillListView() { ZUVODispatchEvent("refreshSkillView"); }
void ZUVORefreshGift() { ZUVODispatchEvent("refreshGift"); }
void ZUVORefreshGoods() { ZUVODispatchEvent("refreshBook"); }
void ZUVOUnlockTunTianEvent() { ZUVODispatchEvent("unlockTuntianData"); }
void ZUVORefreshXingHunNum() { ZUVODispatchEvent("refreshXingHunNum"); }
void ZUVOPlunderUserCoinEvent() { ZUVODispatchEvent("PlunderUserCoin"); }
void ZUVOPlunderUserHunJinEvent() { ZUVODispatchEvent("PlunderuserHunJin"); }
void ZUVOPlunderLingdiLevelEvent() { ZUVODispatchEvent("PlunderLingdiLevel"); }
void ZUVOPlunderChooseLayerChangeLayer() { ZUVODispatchEvent("PlunderChooseLayerChangeLayer"); }
void ZUVODelBox() { ZUVODispatchEvent("diebox"); }
