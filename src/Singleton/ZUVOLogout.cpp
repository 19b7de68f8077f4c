/*
 * Clears account state at logout and decides which advice, price or shop popup the player gets.
 * The choices read the User record and the manor service, then open their views on the root layer.
 * Where there is no root layer, no popup is shown.
 */
#include "Singleton/ZUVOLogout.h"

#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ManorService.h"
#include "Singleton/Services/ShopService.h"
#include "Singleton/ShareControl.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOGuideControl.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORoleSayControl.h"
#include "Singleton/ZUVOServices.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"

void Logout()
{
    ZUVOResetSharedData();
    ZUVORoleSayControl::resetInfo();
    User::getInstance().Logout();
    ShareControl::resetData();
    // The guide's overlay and wait layer belong to the scene that goes, and
    // its special-guide flags to this account.
    ZUVOGuideControl::resetInstance();
}

bool ZUVOPlunderOpen() { return ZUVOPlunderOpen(User::getInstance().tuntianData); }

bool ZUVOPlunderOpen(const nlohmann::json& camp)
{
    // Plunder is open as soon as one of buildinglv1 to buildinglv4 is above 0; the four need not
    // all be built.
    for (int barrack = 1; barrack <= 4; ++barrack)
        if (ZUVORecordNumber(camp, ("buildinglv" + std::to_string(barrack)).c_str()) > 0)
            return true;
    return false;
}

int ZUVOGetFoodPirce()
{
    const nlohmann::json& camp = User::getInstance().tuntianData;
    double times = ZUVORecordNumber(camp, "buyfoodtimes");
    // The price depends on purchases already made: none gives 50, one gives 100, two or more give
    // 200.
    return times <= 0 ? 50 : times == 1 ? 100 : 200;
}

namespace {

const char* kTitle = "提示";

// Closes the given popup and the general card (hidden now, removed 0.1 s
// later) when the player follows the advice.
void closeAround(const std::weak_ptr<engine::Node>& popup, bool withPopup)
{
    // The popup is held weakly, so it may already be gone when the player confirms; then this step
    // is skipped and the card is still closed.
    if (auto p = popup.lock(); withPopup && p)
        p->removeFromParent();
    auto root = ZUVORootLayer();
    if (!root)
        return;
    if (auto card = root->getChildByTag(kGeneralCardTag)) {
        card->setVisible(false);
        card->runAction(engine::Sequence::create({engine::DelayTime::create(0.1f), engine::RemoveSelf::create()}));
    }
}

void openAdvice(const std::string& body, std::function<void()> confirm)
{
    if (auto root = ZUVORootLayer()) {
        AlertParams params;
        params.titleImage = kTitle;
        params.describe = body;
        // The confirm action is moved into the alert, so without a root layer it is dropped and
        // never runs.
        params.rightButtonCallBack = std::move(confirm);
        root->addAlterView(params, false);
    }
}

} // namespace

void ZUVOcheck_TQ_LD_XDL(const engine::Ptr<engine::Node>& popup)
{
    User& user = User::getInstance();
    std::weak_ptr<engine::Node> weakPopup = popup;
    bool withPopup = popup != nullptr;
    // The checks run in order of priority and each returns, so one call opens at most one advice:
    // plunder while actions remain and a barrack stands, then coins at the mint, then the
    // backpack.
    if (ZUVORecordNumber(user.tuntianData, "actioncnt") > 0 && ZUVOPlunderOpen()) {
        // The action captures the weak pointer rather than the popup itself, so an open advice
        // does not keep a closed popup alive.
        openAdvice(ZUVOGetLanguage("ID13006"), [weakPopup, withPopup] {
            ZUVOOpenPopup("showLueDuoListLayer");
            if (auto main = ZUVOMainScreen())
                main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
            closeAround(weakPopup, withPopup);
        });
        return;
    }
    // Coins waiting at the manor's mint.
    if (ZUVOService<ManorService>().coinsReady() != 0) {
        openAdvice(ZUVOGetLanguage("ID13005"), [weakPopup, withPopup] {
            if (auto main = ZUVOMainScreen())
                main->setLayer(ZUVO_MAINLAYER::Manor_Layer);
            closeAround(weakPopup, withPopup);
        });
        return;
    }
    std::string body = ZUVOGetLanguage("ID2030") + ZUVOGetLanguage("ID2066") + "，" + ZUVOGetLanguage("ID2047") + "？";
    openAdvice(body, [weakPopup, withPopup] {
        ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 5});
        closeAround(weakPopup, withPopup);
    });
}

void ZUVOBuyGoods(const nlohmann::json& itemId, const nlohmann::json& extra)
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    // fastBuy may give no popup, in which case nothing is added to the root layer.
    if (auto popup = ZUVOService<ShopService>().fastBuy(itemId, extra))
        root->addChild(popup, 30);
}

void ZUVOYuanbaoBuzu()
{
    // A vippay above 0 selects one text and anything else the other; the alert gets no confirm
    // action in either case.
    bool paid = User::getInstance().vippay > 0;
    openAdvice(ZUVOGetLanguage(paid ? "ID11050" : "ID11051"), nullptr);
}
