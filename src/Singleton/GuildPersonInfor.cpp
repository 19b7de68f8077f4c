#include "Singleton/GuildPersonInfor.h"

#include <algorithm>

#include "Singleton/Reply.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"

using nlohmann::json;

namespace {

std::optional<int64_t> idOf(const json& value) { return tryServerWhole<int64_t>(value, Whole::Truncate); }

json generalOf(const json& id)
{
    auto n = idOf(id);
    return n ? ZUVOGeneralsClassify(*n) : json();
}

json pidsOf(const json& team)
{
    const json& pids = ZUVORecordField(team, "pids");
    return pids.is_array() ? pids : json::array();
}

} // namespace

GuildPersonInfor& GuildPersonInfor::getInstance()
{
    static GuildPersonInfor store;
    return store;
}

void GuildPersonInfor::reset()
{
    MyTeam = json::array();
    MyGeneral = json::array();
    TeamId.reset();
}

int64_t GuildPersonInfor::tidOf(const json& team) { return idOf(ZUVORecordField(team, "tid")).value_or(-1); }

int GuildPersonInfor::placeOf(const json& team)
{
    return ZUVOWholeOr<int>(ZUVORecordField(team, "place"), Whole::Truncate, 0);
}

void GuildPersonInfor::sortTeams()
{
    auto road = [](const json& team) {
        const int place = placeOf(team);
        return place == 0 ? 4 : place;
    };
    std::stable_sort(MyTeam.begin(), MyTeam.end(), [&](const json& a, const json& b) { return road(a) < road(b); });
}

void GuildPersonInfor::sortGenerals()
{
    std::stable_sort(MyGeneral.begin(), MyGeneral.end(), [](const json& a, const json& b) {
        return ZUVORecordNumber(a, "pzhanli") > ZUVORecordNumber(b, "pzhanli");
    });
}

void GuildPersonInfor::SaveMyTeam(const json& team)
{
    if (!team.is_object())
        return;
    json given = team;
    const int64_t tid = tidOf(given);
    auto stored = std::find_if(MyTeam.begin(), MyTeam.end(), [&](const json& t) { return tidOf(t) == tid; });
    if (stored != MyTeam.end()) {
        if (given.contains("place"))
            (*stored)["place"] = given["place"];
        else
            given["place"] = (*stored)["place"];
        *stored = std::move(given);
    } else {
        given["place"] = "0";
        MyTeam.push_back(std::move(given));
    }
    sortTeams();
}

void GuildPersonInfor::DeleteMyTeam(const std::vector<int64_t>& tids)
{
    std::vector<json> removed;
    for (auto id = tids.rbegin(); id != tids.rend(); ++id)
        for (size_t i = MyTeam.size(); i-- > 0;)
            if (tidOf(MyTeam[i]) == *id) {
                removed.push_back(MyTeam[i]);
                MyTeam.erase(MyTeam.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    for (const auto& team : removed)
        for (const auto& pid : pidsOf(team))
            if (json general = generalOf(pid); !general.is_null())
                MyGeneral.push_back(std::move(general));
    sortGenerals();
}

json GuildPersonInfor::GetMyTeam()
{
    for (size_t i = MyTeam.size(); i-- > 0;) {
        const json pids = pidsOf(MyTeam[i]);
        if (std::any_of(pids.begin(), pids.end(), [](const json& pid) { return generalOf(pid).is_null(); }))
            MyTeam.erase(MyTeam.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return MyTeam;
}

void GuildPersonInfor::SaveMyGeneral(const json& generals)
{
    if (generals.is_array())
        MyGeneral = generals;
}

json GuildPersonInfor::getMyTeamId() const
{
    if (!TeamId)
        return nullptr;
    json found;
    for (const auto& team : MyTeam)
        if (tidOf(team) == *TeamId)
            found = team;
    return found;
}

json GuildPersonInfor::getMyTeamById() const
{
    if (!TeamId)
        return nullptr;
    for (const auto& team : MyTeam) {
        if (tidOf(team) != *TeamId)
            continue;
        json generals = json::array();
        for (const auto& pid : pidsOf(team))
            if (json general = generalOf(pid); !general.is_null())
                generals.push_back(std::move(general));
        return generals;
    }
    return nullptr;
}

void GuildPersonInfor::RefreshGenerel()
{
    json fresh = json::array();
    for (const auto& general : MyGeneral)
        if (json now = generalOf(ZUVORecordField(general, "partnerid")); !now.is_null())
            fresh.push_back(std::move(now));
    MyGeneral = std::move(fresh);
    sortGenerals();
    ZUVODispatchEvent(ZUVOEvent::RefreshMyGenerel);
}

void GuildPersonInfor::storePartnerIds(const json& ids)
{
    MyGeneral = json::array();
    if (ids.is_array() || ids.is_object())
        for (const auto& id : ids)
            if (json general = generalOf(id); !general.is_null())
                MyGeneral.push_back(std::move(general));
    sortGenerals();
}

void GuildPersonInfor::storeTeams(const json& rows)
{
    json teams = json::array();
    if (rows.is_array())
        for (json team : rows) {
            if (!team.is_object())
                continue;
            json pids = json::array();
            const json& text = ZUVORecordField(team, "pids");
            if (text.is_array())
                pids = text;
            else if (auto pieces = ZUVOSplit(ZUVORecordText(team, "pids"), ','))
                for (auto& piece : *pieces)
                    pids.push_back(std::move(piece));
            team["pids"] = std::move(pids);
            teams.push_back(std::move(team));
        }
    MyTeam = std::move(teams);
    sortTeams();
}
