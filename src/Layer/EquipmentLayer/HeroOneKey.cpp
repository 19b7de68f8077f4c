// One-key wear and one-key strengthen of the owner the hero screen shows.
#include <algorithm>

#include "Layer/EquipmentLayer/HeroMainLayer.h"
#include "Layer/Shared/GeneralsRules.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "ui/Widget.h"
#include "Singleton/Reply.h"

using nlohmann::json;
using namespace zuvo_ui;

namespace {

// Passed to promptFor on the calls built here, and to the strengthen prompts.
constexpr float kPromptSeconds = 2.0f;

// Common start of the four requests below: the parameter travels as dumped JSON text, and each
// caller adds its own success handler with send.
ZUVOCall heroCall(const std::string& func, const json& param)
{
    return ZUVOCall(func, param.dump()).promptFor(kPromptSeconds);
}

// "%d" texts of ID3385: the VIP level, then the role level.
bool gateOpen(int level)
{
    // Either condition is enough. With gateOpen(20), a VIP 3 player at level 5 passes and so does
    // a VIP 0 player at level 20, while VIP 2 at level 19 gets the prompt and the popup, and the
    // caller must stop on false.
    const User& user = User::getInstance();
    if (user.vip >= 3 || user.ulv >= level)
        return true;
    prompt(ZUVOFormatText(ZUVOGetLanguage("ID3385"), {3, level}));
    // The first-recharge teaser, the way to VIP 3.
    ZUVOOpenPopup("GotoVip");
    return false;
}

} // namespace

// Number 1 stands for the role, and oneKeyWear passes the same 1 to ZUVOOneChangeAllEquipment. A
// general goes by m_id.
int64_t HeroMainLayer::ownerNumber() const { return m_type == 0 ? 1 : m_id; }

int HeroMainLayer::ownerJob() const
{
    // The role's job comes from User, a general's from "mainp" in m_data. A record without a
    // readable "mainp" counts as job 0.
    return m_type == 0 ? User::getInstance().ujob : tryRecordWhole<int>(m_data, "mainp", Whole::Floor).value_or(0);
}

// Returns a reference to the member itself, so a caller that needs a stable list has to copy it,
// as oneKeyStrengthen does.
const json& HeroMainLayer::ownerPieces() const { return m_type == 0 ? hero_equip : Generals_equip; }

json HeroMainLayer::wearChoice() const
{
    // The tags of the slot widgets tell ZUVOBestPieces which slots to fill. A slot number from 1
    // to 10 without a widget is left out.
    std::vector<int> slots;
    for (int n = 1; n <= 10; ++n)
        if (auto slot = slotWidget(m_type != 0, n))
            slots.push_back(static_cast<int>(slot->getTag()));
    return ZUVOBestPieces(ownerNumber(), ownerJob(), slots);
}

void HeroMainLayer::oneKeyWear()
{
    auto main = ZUVOMainScreen();
    if (main && !main->isOpenfunction(ZUVO_OpenIndex::isEquip))
        return;
    if (!gateOpen(20))
        return;
    ZUVOPlaySoundId(ZUVO_Sound::WearEquip);
    // The empty case needs its own exit, because all_of below is true for an empty list and would
    // show the other message.
    const json chosen = wearChoice();
    if (chosen.empty())
        return prompt(ZUVOGetLanguage("ID100351"));
    // Nothing is sent when the owner already wears each chosen piece. One piece with a different
    // "euser" is enough to send the whole choice.
    const int64_t owner = ownerNumber();
    if (std::all_of(chosen.begin(), chosen.end(),
                    [owner](const json& piece) { return ZUVORecordWhole(piece, "euser", Whole::Truncate) == owner; }))
        return prompt(ZUVOGetLanguage("IDL7008"));

    if (m_type == 0) {
        // Each piece becomes the text "eid-etype": eid 12 with etype 3 is sent as "12-3".
        json param = json::array();
        for (const auto& piece : chosen)
            param.push_back(std::to_string(ZUVORecordWhole(piece, "eid", Whole::Truncate)) + "-" +
                            std::to_string(ZUVORecordWhole(piece, "etype", Whole::Truncate)));
        heroCall("setEquip", param).send(this, [this, chosen](const ServerResponse& reply) {
            const double power = reply[2][4][1]["zhanli"].asNumber();
            ZUVOOneChangeAllEquipment(1, chosen);
            ZUVOshowTips(reply.json());
            // The whole reply replaces Role, as in the getUinfo load. Role and the new power are
            // both stored before setHeroFace redraws.
            Role = reply.json();
            User::getInstance().zhanli = power;
            setHeroFace();
            ZUVORefreshRoleInfoByNet();
        });
        return;
    }
    // Kept in a local because the reply arrives later, when m_id may already name another general.
    const int64_t general = m_id;
    heroCall("setPartnerEquip", ZUVOWearParam(general, chosen))
        .send(this, [this, chosen, general](const ServerResponse&) {
            ZUVOOneChangeAllEquipment(general, chosen);
            facefunc();
            ZUVORefreshGeneralsByNet(general);
        });
}

void HeroMainLayer::facefunc()
{
    // The id asked for is fixed here, so the reply can be checked against it and not against
    // whatever is shown by then.
    const int64_t general = m_id;
    heroCall("getPartnerdetailbyid", json::array({general})).send(this, [this, general](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const json fresh = payload[2].json();
        // Both checks come before any assignment, so a throw leaves m_data and ZUVO_CardArray as
        // they were.
        if (!fresh.is_object())
            throw engine::GameError("getPartnerdetailbyid: no general record in " + payload.path());
        // Another general's record would take this one's place on the stage.
        if (tryRecordWhole(fresh, "partnerid", Whole::Floor) != general)
            throw engine::GameError("getPartnerdetailbyid: the record of another general in " + payload.path());
        // Needs the old record beside the new one, so it has to run before m_data is overwritten.
        ZUVOshowGeneralsTip(m_data, fresh);
        m_data = fresh;
        // ZUVO_CardArray holds its own records, so the entry with this partnerid is replaced as
        // well. Without this the list would keep the old values.
        for (auto& g : ZUVO_CardArray)
            if (tryRecordWhole(g, "partnerid", Whole::Floor) == general)
                g = fresh;
        // The face is redrawn only while this general is still the one shown.
        if (m_type == 1 && m_id == general)
            SetGeneralsFace();
    });
}

void HeroMainLayer::oneKeyStrengthen()
{
    if (!gateOpen(30))
        return;
    // Cleared before the early returns, so a plan and price from an earlier confirmation do not
    // outlive a refused attempt.
    max_Gold = 0;
    Qh_lv = {};
    const json pieces = ownerPieces();
    if (pieces.empty())
        return prompt(ZUVOGetLanguage("ID3305"), kPromptSeconds);
    Qh_lv = ZUVOOneKeyQHEquip(pieces);
    if (!ZUVOisQHok(pieces, Qh_lv)) {
        // Coins are short only while some piece could still be raised.
        const int level = User::getInstance().ulv;
        // At role level 40, steps at 40 and 38 lead to the coin branch, because 38 could still
        // rise. With each step at 40 or more the ID3302 prompt shows instead.
        const bool below = std::any_of(Qh_lv.steps.begin(), Qh_lv.steps.end(),
                                       [level](const StrengthenStep& s) { return s.level < level; });
        if (below)
            ZUVOcheck_TQ_LD_XDL();
        else
            prompt(ZUVOGetLanguage("ID3302"), kPromptSeconds);
        return;
    }
    // The discounted price, not Qh_lv.total, is what the dialog shows and what is taken from the
    // coins after the reply.
    const int64_t price = ZUVOGetDiscountPrice(static_cast<double>(Qh_lv.total), "cskill7");
    max_Gold = price;
    auto root = ZUVORootLayer();
    if (!root)
        return;
    AlertParams params;
    params.titleImage = "提示";
    params.describe = ZUVOFormatText(ZUVOGetLanguage("ID3300"), {static_cast<double>(price)});
    // Built from the same pieces and plan as the price, before the dialog opens, so confirming
    // sends what was priced. The owner is captured for the same reason.
    const json param = ZUVOUpAllEquipParam(pieces, Qh_lv);
    const bool role = m_type == 0;
    const int64_t general = m_id;
    auto weak = weakSelf<HeroMainLayer>();
    // The dialog holds only a weak pointer to the screen. If the screen is gone when the player
    // confirms, nothing is sent.
    params.rightButtonCallBack = [weak, param, price, role, general] {
        auto self = weak.lock();
        if (!self)
            return;
        heroCall("upAllEquip", param).send(self.get(), [weak, price, role, general](const ServerResponse& reply) {
            const Reply payload = reply[2];
            const json changed = payload[2].list().json();
            // The whole list is checked before the first update, so one entry that is not an
            // object rejects the reply without a partial change. An empty list passes.
            if (!std::all_of(changed.begin(), changed.end(), [](const json& p) { return p.is_object(); }))
                throw engine::GameError("upAllEquip: no list of pieces in " + payload.path());
            for (const auto& piece : changed)
                ZUVOUpdateEquip(piece);
            ZUVOItemSpend(ZUVOItemId::Coin, price);
            // Pieces and coins are updated whether or not the screen still exists. Only max_Gold
            // needs it.
            if (auto screen = weak.lock())
                screen->max_Gold = 0;
            if (role)
                ZUVORefreshRoleInfoByNet();
            else
                ZUVORefreshGeneralsByNet(general);
        });
    };
    root->addAlterView(params, false);
}
