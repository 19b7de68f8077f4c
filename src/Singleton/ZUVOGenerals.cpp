/*
 * Keeps the client's records of the role and the generals in step with the server. A general's
 * reply goes through ZUVOUpdateGeneralsInfo, which replaces the record in ZUVO_Generals and
 * ZUVO_CardArray and renews the three maps keyed by partnerid. The ByNet functions send the calls,
 * store each reply and only then raise the redraw events. Power toasts compare old and new
 * records, so they must run before the old one is overwritten.
 */
#include "Singleton/ZUVOGenerals.h"

#include <cmath>
#include <memory>

#include "Configures/DesignTables.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOAttributeSheet.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"

namespace {

// A record without a readable partnerid counts as id 0, so all such records match one another.
int64_t idOf(const nlohmann::json& record)
{
    return tryRecordWhole(record, "partnerid", Whole::Truncate).value_or(0);
}

// Toasts need a main screen and are held back while the fight or card-drawing layer is showing.
bool toastAllowed()
{
    auto main = ZUVOMainScreen();
    if (!main)
        return false;
    int shown = main->getLayerIndex();
    return shown != ZUVO_MAINLAYER::FIGHT_LAYER && shown != ZUVO_MAINLAYER::DRAWCARD_LAYER;
}

void powerToast(double oldPower, double change)
{
    if (auto main = ZUVOMainScreen())
        main->addPromptAtk({""}, oldPower, change);
}

void mapRecord(const nlohmann::json& g)
{
    int64_t id = idOf(g);
    ZUVO_Generals_Partnerid[id] = ZUVORecordNumber(g, "mainp");
    // A missing skill or picindex is stored as null, so the id still has an entry in every map.
    ZUVO_Generals_Skill[id] = g.value("skill", nlohmann::json());
    ZUVO_Generals_Picture[id] = g.value("picindex", nlohmann::json());
}

// Role[2][4][1], or null.

void requestRole(bool withToastAndTotal, std::function<void()> then)
{
    ZUVOCall("setEquip", R"(["0"])").anyPayload().send([withToastAndTotal, then = std::move(then)](const ServerResponse& reply) {
        // Must come before Role is replaced, since ZUVOshowTips measures the change against the
        // stored Role.
        if (withToastAndTotal && toastAllowed())
            ZUVOshowTips(reply.json());
        Role = reply.json();
        // Set before the event, because the listeners of refreshRole run inside the dispatch and
        // may read the new power.
        User::getInstance().zhanli = reply[2][4][1]["zhanli"].asNumber();
        ZUVODispatchEvent("refreshRole");
        if (withToastAndTotal)
            if (TopBar* top = ZUVOTopLayer())
                top->setAtk();
        if (then)
            then();
    });
}

// Runs once, after the last general of a chain is stored. While the general card is open under the
// root layer, refreshGeneralInfor is left out; the other redraws still happen.
void generalsDone()
{
    auto root = ZUVORootLayer();
    if (!(root && root->getChildByTag(kGeneralCardTag)))
        ZUVODispatchEvent("refreshGeneralInfor");
    ZUVODispatchEvent("GeneralsFace");
    ZUVORefreshWujiang();
    if (TopBar* top = ZUVOTopLayer())
        top->setAtk();
}

// Asks for one general at a time; each reply starts the next request, so three ids give three
// calls in list order and one generalsDone. The shared pointer keeps the list alive between
// replies. The index must be inside the list.
void requestGeneral(std::shared_ptr<std::vector<int64_t>> ids, size_t index)
{
    nlohmann::json param = nlohmann::json::array({(*ids)[index], "0"});
    ZUVOCall("setPartnerEquip", param.dump()).send([ids, index](const ServerResponse& reply) {
        ZUVOUpdateGeneralsInfo(reply[2][4][2][1].json());
        if (index + 1 < ids->size())
            requestGeneral(ids, index + 1);
        else
            generalsDone();
    });
}

} // namespace

// Rebuilds the maps from nothing, so ids no longer in ZUVO_Generals disappear; of two records with
// one id, the later wins.
void ZUVOClassifyGenerals()
{
    ZUVO_Generals_Partnerid.clear();
    ZUVO_Generals_Skill.clear();
    ZUVO_Generals_Picture.clear();
    for (const auto& g : ZUVO_Generals)
        mapRecord(g);
}

void ZUVOUpdateGeneralsInfo(const nlohmann::json& record)
{
    int64_t id = idOf(record);
    bool found = false;
    for (auto& g : ZUVO_Generals) {
        if (idOf(g) == id) {
            // Compares while g still holds the old record; after the assignment below there would
            // be no difference to show.
            if (toastAllowed())
                ZUVOshowGeneralsTip(g, record);
            g = record;
            found = true;
            break;
        }
    }
    if (!found)
        ZUVO_Generals.push_back(record);
    // The card array is only updated in place: a general not already in it is not added.
    for (auto& g : ZUVO_CardArray) {
        if (idOf(g) == id) {
            g = record;
            break;
        }
    }
    // A general just won must be found by the screens that look it up.
    mapRecord(record);
}

void ZUVODeleteGeneralsInfo(int64_t partnerid)
{
    for (auto* list : {&ZUVO_Generals, &ZUVO_CardArray}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (idOf(*it) == partnerid) {
                list->erase(it);
                // Erasing invalidates the iterator, so the loop has to stop here; only the first
                // match in each list is removed.
                break;
            }
        }
    }
    ZUVO_Generals_Partnerid.erase(partnerid);
    ZUVO_Generals_Skill.erase(partnerid);
    ZUVO_Generals_Picture.erase(partnerid);
}

// Returns a copy, or null when the id is not owned; changing the result does not change the list.
nlohmann::json ZUVOGeneralsClassify(int64_t partnerid)
{
    for (const auto& g : ZUVO_Generals)
        if (idOf(g) == partnerid)
            return g;
    return nullptr;
}

int ZUVOGetGeneralNumByQuality(int64_t picindex)
{
    int n = 0;
    // A record without a picindex counts as 0, so asking for 0 includes those.
    for (const auto& g : ZUVO_Generals)
        n += tryRecordWhole(g, "picindex", Whole::Truncate).value_or(0) == picindex ? 1 : 0;
    return n;
}

int ZUVOGetWujiangweiNum()
{
    const User& user = User::getInstance();
    int level = user.ulv < 30 ? 1 : user.ulv < 50 ? 2 : 3;
    int vip = user.vip < 2 ? 1 : user.vip < 4 ? 2 : 3;
    // The better of the two bands counts: level 35 gives 2 and vip 4 gives 3, so the result is 3.
    return std::max(level, vip);
}

nlohmann::json ZUVOGetPartnerInfoByIdAndRare(int64_t id, const nlohmann::json& rare)
{
    const auto* row = configures::designRow("cfg_partner", id);
    if (!row)
        return nullptr;
    nlohmann::json picindex = nullptr;
    if (auto n = row->number("picindex"))
        picindex = *n;
    else if (auto t = row->text("picindex"))
        picindex = *t;
    // The id is stored under "pid", not the "partnerid" by which the lists here are searched.
    return {{"pid", id}, {"rare", rare}, {"quality", 0}, {"picindex", picindex}};
}

void ZUVOshowTips(const nlohmann::json& reply)
{
    // With no stored attributes there is nothing to compare, so the reply becomes the baseline
    // without a toast. Otherwise Role is left for the caller to replace.
    const nlohmann::json* stored = ZUVORoleAttributeRecord(Role);
    if (!stored) {
        Role = reply;
        return;
    }
    const nlohmann::json* fresh = ZUVORoleAttributeRecord(reply);
    if (!fresh)
        return;
    double oldPower = ZUVORecordNumber(*stored, "zhanli");
    // Floored to whole points: a rise from 1200 to 1200.6 gives 0 and shows nothing.
    double change = std::floor(ZUVORecordNumber(*fresh, "zhanli") - oldPower);
    if (change != 0)
        powerToast(oldPower, change);
}

void ZUVOshowGeneralsTip(const nlohmann::json& oldRecord, const nlohmann::json& newRecord)
{
    // Reads zhanli from the first entry of ppppp; if either record lacks it, no toast is shown.
    auto power = [](const nlohmann::json& r) -> std::optional<double> {
        if (!r.is_object() || !r.contains("ppppp") || !r["ppppp"].is_array() || r["ppppp"].empty())
            return std::nullopt;
        const auto& a = r["ppppp"][0];
        if (!a.is_object() || !a.contains("zhanli"))
            return std::nullopt;
        return tryServerNumber(a["zhanli"]);
    };
    auto o = power(oldRecord), n = power(newRecord);
    if (!o || !n)
        return;
    double change = std::floor(*n - *o);
    if (change != 0)
        powerToast(*o, change);
}

void ZUVORefreshRoleInfoByNet()
{
    requestRole(true, nullptr);
}

void ZUVORefreshGeneralsByNet(int64_t partnerid)
{
    requestGeneral(std::make_shared<std::vector<int64_t>>(1, partnerid), 0);
}

void ZUVORefreshGeneralsAndRoleByNet(int64_t partnerid)
{
    // The general is requested only after the new role is stored. This role request shows no toast
    // and leaves the top bar to generalsDone.
    requestRole(false, [partnerid] { ZUVORefreshGeneralsByNet(partnerid); });
}

void ZUVORefreshMoreGeneralsByNet(const std::vector<int64_t>& partnerids)
{
    // requestGeneral reads its first id without checking the size, so an empty list must stop
    // here; no redraw events follow.
    if (partnerids.empty())
        return;
    requestGeneral(std::make_shared<std::vector<int64_t>>(partnerids), 0);
}

void ZUVORefreshGeneralsFace()
{
    // The ids are copied first, because the replies overwrite records in ZUVO_CardArray while the
    // chain is running.
    std::vector<int64_t> ids;
    for (const auto& g : ZUVO_CardArray)
        ids.push_back(idOf(g));
    ZUVORefreshMoreGeneralsByNet(ids);
}
