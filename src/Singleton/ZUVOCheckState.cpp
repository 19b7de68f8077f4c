#include "Singleton/ZUVOCheckState.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <string>

#include "Configures/DesignTables.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOScreenHooks.h"

namespace {

double num(const nlohmann::json& record, const char* field)
{
    return ZUVORecordNumber(record, field);
}

double numberOr0(const nlohmann::json& v)
{
    return tryServerNumber(v).value_or(0);
}

bool heroBuilt()
{
    return ZUVOScreenHooks::heroIsInit && ZUVOScreenHooks::heroIsInit();
}

void redrawBottomBar()
{
    if (!User::getInstance().isEnterGame)
        return;
    if (BottomBar* bar = ZUVOBottomLayer())
        bar->showNewTitle();
}

bool fitsJob(const nlohmann::json& piece, int job)
{
    int slot = static_cast<int>(num(piece, "etype"));
    return slot > 2 || static_cast<int>(num(piece, "ejob")) == job;
}

// Worn pieces per slot of one wearer, the last in list order winning.
std::map<int, const nlohmann::json*> wornBy(int64_t wearer)
{
    std::map<int, const nlohmann::json*> worn;
    for (const auto& piece : ZUVO_Equipment)
        if (static_cast<int64_t>(num(piece, "euser")) == wearer)
            worn[static_cast<int>(num(piece, "etype"))] = &piece;
    return worn;
}

} // namespace

void ZUVOCheckState()
{
    User& user = User::getInstance();
    bool maxBag = user.bag <= static_cast<int>(ZUVO_Bag_Equipment.size());
    auto role = wornBy(1);
    struct Stage {
        int64_t id;
        int job;
        std::map<int, const nlohmann::json*> worn;
    };
    std::vector<Stage> stage;
    for (const auto& g : ZUVO_CardArray) {
        int64_t id = static_cast<int64_t>(num(g, "partnerid"));
        stage.push_back({id, static_cast<int>(num(g, "mainp")), wornBy(id)});
    }

    bool newRole = false;
    std::vector<int64_t> newGenerals;
    for (const auto& piece : ZUVO_Bag_Equipment) {
        if (num(piece, "euser") != 0)
            continue;
        int slot = static_cast<int>(num(piece, "etype"));
        int stageOfPiece = ZUVOGetEquipmentStage(piece);
        if (fitsJob(piece, user.ujob)) {
            auto w = role.find(slot);
            if (w == role.end() || ZUVOGetEquipmentStage(*w->second) < stageOfPiece)
                newRole = true;
        }
        for (const auto& g : stage) {
            auto w = g.worn.find(slot);
            bool better = false;
            if (w == g.worn.end())
                better = fitsJob(piece, g.job);
            else
                better = ZUVOGetEquipmentStage(*w->second) < stageOfPiece &&
                         (slot > 2 || num(piece, "ejob") == num(*w->second, "ejob"));
            if (better && std::find(newGenerals.begin(), newGenerals.end(), g.id) == newGenerals.end())
                newGenerals.push_back(g.id);
        }
    }
    ZUVOChargeNew(newRole, newGenerals, maxBag);
}

void ZUVOChargeNew(bool newRole, const std::vector<int64_t>& newGenerals, bool maxBag)
{
    User& user = User::getInstance();
    user.isNewRole = newRole;
    user.isNewGenerals = newGenerals;
    user.isMaxBag = maxBag;
    if (!user.isEnterGame)
        return;
    redrawBottomBar();
    if (heroBuilt() && ZUVOScreenHooks::heroSetImgNew)
        ZUVOScreenHooks::heroSetImgNew();
}

void ZUVOLevelUp()
{
    User& user = User::getInstance();
    user.isNewLevel = false;
    user.NewGernalLevelUp.clear();
    double pool = 1000 * ZUVOItemCount(513) + 5000 * ZUVOItemCount(514) + 30000 * ZUVOItemCount(515);
    if (user.ulv < 10)
        return;
    for (const auto& g : ZUVO_CardArray) {
        double plv = num(g, "plv");
        bool can = false;
        if (user.ulv > plv) {
            const auto* row = configures::designRow("cfg_userlv", static_cast<int64_t>(plv));
            can = row && num(g, "pexp") + pool >= row->number("maxpexp").value_or(0);
        }
        user.NewGernalLevelUp[serverText(nlohmann::json(static_cast<int64_t>(num(g, "partnerid"))))] = can;
        user.isNewLevel = user.isNewLevel || can;
    }
    if (user.isNewLevel && user.isEnterGame && heroBuilt() && ZUVOScreenHooks::heroSetImgNew)
        ZUVOScreenHooks::heroSetImgNew();
}

void ZUVOTenPrize()
{
    User& user = User::getInstance();
    if (ZUVOItemCount(14) != 0 && user.ulv >= 10) {
        user.isTenPrize = true;
        redrawBottomBar();
    }
}

void ZUVOJiuGuanNew()
{
    User& user = User::getInstance();
    const nlohmann::json& draw = user.getPartnerDrawData;
    auto entry = [&](int n) -> nlohmann::json {
        if (draw.is_array() && draw.size() >= static_cast<size_t>(n))
            return draw[n - 1];
        if (draw.is_object() && draw.contains(std::to_string(n)))
            return draw[std::to_string(n)];
        return nullptr;
    };
    auto cd = [](int row) {
        const auto* r = configures::designRow("cfg_draw", static_cast<int64_t>(row));
        return r ? r->number("cd").value_or(0) : 0;
    };
    nlohmann::json wine = entry(1), divine = entry(2);
    if (wine.is_object() && num(wine, "freedrawcd") + cd(1) - num(wine, "ts") < 0.5 && num(wine, "lasttimes") > 0) {
        user.isZhaoMuNormalFree = true;
        redrawBottomBar();
    }
    if (divine.is_object() && num(divine, "freedrawcd") + cd(2) - num(divine, "ts") < 0.5) {
        user.isZhaoMuFree = true;
        redrawBottomBar();
    }
    for (const auto& row : ZUVO_Item) {
        int64_t id = static_cast<int64_t>(num(row, "itemid"));
        if (id < 90001 || id > 99999)
            continue;
        const auto* fragment = configures::designRow("cfg_fragment", id);
        if (fragment && num(row, "count") >= fragment->number("amount").value_or(0)) {
            user.isWuHunHecheng = true;
            redrawBottomBar();
            break;
        }
    }
}

std::vector<ChapterStars> ZUVO_analyzeMapStarData(const nlohmann::json& rows)
{
    std::vector<ChapterStars> out;
    if (!rows.is_array())
        return out;
    for (const auto& row : rows) {
        ChapterStars c;
        c.id = row.is_object() && row.contains("id") ? row["id"] : nlohmann::json();
        for (int i = 1; i <= 8; ++i) {
            c.mapstar.push_back(num(row, ("mapstar" + std::to_string(i)).c_str()));
            c.totalStar += c.mapstar.back();
        }
        for (int i = 1; i <= 3; ++i)
            c.reward.push_back(num(row, ("reward" + std::to_string(i)).c_str()));
        out.push_back(std::move(c));
    }
    return out;
}

void ZUVO_analyzemapDataRedXin(const std::vector<ChapterStars>& chapters)
{
    User& user = User::getInstance();
    user.canTakeStarRewards = false;
    for (const auto& c : chapters) {
        if ((c.reward[0] == 0 && c.totalStar >= 10) || (c.reward[1] == 0 && c.totalStar >= 18) ||
            (c.reward[2] == 0 && c.totalStar >= 24)) {
            user.canTakeStarRewards = true;
            return;
        }
    }
}

namespace {

// giftData[2][n] (1-based), or null.
nlohmann::json giftPart(int n)
{
    const nlohmann::json& g = User::getInstance().giftData;
    if (!g.is_array() || g.size() < 2 || !g[1].is_array() || g[1].size() < static_cast<size_t>(n))
        return nullptr;
    return g[1][n - 1];
}

} // namespace

void ZUVOUpdateGiftReceiveNum()
{
    int count = 0;
    nlohmann::json rows = giftPart(2);
    if (rows.is_array())
        for (const auto& r : rows) {
            double pindex = num(r, "pindex");
            if (num(r, "stat") == 1 && pindex != 1 && pindex != 5)
                ++count;
        }
    User::getInstance().gift = count;
}

bool ZUVOKeepTimeIsShow()
{
    double stage = numberOr0(giftPart(10));
    double maxDay = 0;
    configures::designTable("cfg_giftreturn").forEachRow([&](const std::string&, const configures::DesignRow& r) {
        maxDay = std::max<double>(maxDay, r.number("day").value_or(0));
    });
    return stage < maxDay;
}

bool ZUVOKeepTimeCanReceive()
{
    return numberOr0(giftPart(10)) + 1 < User::getInstance().loginday;
}

bool ZUVOShouLiangCanReceive()
{
    User& user = User::getInstance();
    auto local = [](int64_t t) {
        std::time_t tt = static_cast<std::time_t>(t);
        std::tm out{};
        localtime_r(&tt, &out);
        return out;
    };
    std::tm now = local(user.ts);
    std::tm last = now;
    if (!user.tuntianData.is_object())
        ZUVODispatchEvent("upBarrackRequest");
    else
        last = local(static_cast<int64_t>(num(user.tuntianData, "freegetts")));
    auto windowOf = [](int hour) { return hour >= 12 && hour < 14 ? 1 : hour >= 18 && hour < 20 ? 2 : 0; };
    int window = windowOf(now.tm_hour);
    if (window == 0)
        return false;
    bool otherDay = now.tm_year != last.tm_year || now.tm_mon != last.tm_mon || now.tm_mday != last.tm_mday;
    return otherDay || windowOf(last.tm_hour) != window;
}

bool ZUVOPlunderOpen()
{
    const nlohmann::json& camp = User::getInstance().tuntianData;
    for (int i = 1; i <= 4; ++i)
        if (num(camp, ("buildinglv" + std::to_string(i)).c_str()) > 0)
            return true;
    return false;
}

bool ZUVOisElitec(int64_t copyId)
{
    User& user = User::getInstance();
    const nlohmann::json& data = user.ElitecData;
    if (data.is_null() || (data.is_array() && data.empty()))
        return false;
    const auto* row = configures::designRow("cfg_jingying", copyId);
    double need = row ? row->number("fubenLv").value_or(0) : 0;
    if (user.ulv < need)
        return false;
    std::optional<int64_t> lastCleared;
    nlohmann::json first = data.is_array() ? data[0] : data;
    if (first.is_object() && first.contains("curcopyid") && first["curcopyid"].is_string()) {
        for (const auto& entry : ZUVOSplit(first["curcopyid"].get<std::string>(), ',').value_or(std::vector<std::string>{})) {
            auto parts = ZUVOSplit(entry, '|');
            if (!parts || parts->size() < 2)
                continue;
            auto lv = tryServerNumber(nlohmann::json((*parts)[0]));
            auto id = tryServerNumber(nlohmann::json((*parts)[1]));
            if (lv && id && *lv == need)
                lastCleared = static_cast<int64_t>(*id);
        }
    }
    if (!lastCleared)
        return copyId % 9 == 1;
    return copyId <= *lastCleared + 1;
}

bool ZUVOGetIsHaveCompletedRecommendedTask()
{
    const nlohmann::json& task = User::getInstance().maintask;
    if (!task.is_array() || task.size() < 3)
        return false;
    return numberOr0(task[0]) != numberOr0(task[2]) + 1;
}

bool ZUVOGetIsHaveCompletedMainTask()
{
    User& user = User::getInstance();
    const nlohmann::json& entries = user.growUpTaskData;
    if (!entries.is_array())
        return false;
    bool found = false;
    configures::designTable("cfg_growwork").forEachRow([&](const std::string&, const configures::DesignRow& r) {
        if (found || r.number("needlv").value_or(0) > user.ulv)
            return;
        int64_t workid = r.number("workid").value_or(0);
        std::string digits = std::to_string(workid);
        auto gtype = tryServerNumber(nlohmann::json(digits.substr(0, 3) + "000"));
        for (const auto& e : entries) {
            if (!gtype || num(e, "gtype") != *gtype)
                continue;
            if (num(e, "nowid") == workid) {
                double process = num(e, "process"), need = r.number("needtimes").value_or(0);
                found = r.number("growtype").value_or(0) == 112000 ? process <= need : process >= need;
            }
            break;
        }
    });
    return found;
}

bool ZUVOisSkill()
{
    const User& user = User::getInstance();
    static const char* defaults[] = {"21010,21020,21030,21040", "22010,22020,22030,22040", "23010,23020,23030,23040"};
    int job = std::clamp(user.ujob, 1, 3);
    auto jobSkills = *ZUVOSplit(defaults[job - 1], ',');
    auto skills = ZUVOSplit(user.uskill, ',').value_or(jobSkills);
    for (size_t i = 0; i < jobSkills.size(); ++i) {
        std::string text = i < skills.size() ? skills[i] : "0";
        int64_t skill = static_cast<int64_t>(tryServerNumber(nlohmann::json(text)).value_or(0));
        if (skill == 0)
            skill = std::stoll(jobSkills[i]);
        if (!configures::designRow("cfg_skill", skill))
            continue;
        for (int64_t next = skill + 1;; ++next) {
            const auto* row = configures::designRow("cfg_skill", next);
            if (!row)
                break;
            if (ZUVOItemCount(row->number("sid").value_or(0)) > 0)
                return true;
        }
    }
    return false;
}

bool ZUVOisHunJi()
{
    const User& user = User::getInstance();
    for (int beast = 1; beast <= 4; ++beast) {
        std::string n = std::to_string(beast);
        int64_t level = static_cast<int64_t>(num(user.usoul, ("soul" + n + "lv").c_str()));
        if (level >= 20)
            continue;
        const auto* row = configures::designRow("cfg_soul", (beast - 1) * 20 + level + 1);
        if (!row)
            continue;
        if (num(user.usoul, ("soul" + n + "pcnt").c_str()) >= row->number("soulcnt").value_or(0) &&
            user.ucoin >= row->number("coin").value_or(0))
            return true;
    }
    return false;
}
