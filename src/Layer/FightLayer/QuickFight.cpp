#include "Layer/FightLayer/QuickFight.h"

#include <array>
#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FightLayer.h"
#include "Layer/FightLayer/FightTopLayer.h"
#include "Network/ZUVORequest.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

using nlohmann::json;

namespace QuickFight {

namespace {

int64_t num(const json& v)
{
    if (v.is_null())
        return 0;
    return static_cast<int64_t>(std::floor(tryServerNumber(v).value_or(0)));
}
const json& field(const json& o, const char* key)
{
    static const json none;
    return o.is_object() && o.contains(key) ? o[key] : none;
}
std::string lang(const char* id) { return ZUVOGetLanguage(id); }
std::string green(const std::string& s) { return "：<font color=11,214,21>" + s + "</font>"; }

const char* const kColours[] = {"255,255,255", "11,214,21", "16,134,181", "147,92,222", "239,179,50"};
const char* const kQualityNames[] = {"ID3038", "ID3039", "ID3040", "ID3041", "ID3042"};

struct Chest {
    int kind;
    const char* key;
    const char* name;
    const char* hint;
};
const Chest kChests[] = {{31, "21", "ID3053", "ID3058"}, {32, "22", "ID3054", "ID3059"}, {33, "23", "ID3055", "ID3060"}};
const Chest* chestOf(int64_t kind)
{
    for (const auto& c : kChests)
        if (c.kind == kind)
            return &c;
    return nullptr;
}
std::string itemName(int64_t id)
{
    const auto* row = configures::designRow("cfg_item", id);
    return row ? row->text("name").value_or("") : std::to_string(id);
}

} // namespace

int quickDiamond(int n)
{
    if (n <= 0)
        return 50;
    if (n <= 2)
        return 60;
    if (n <= 5)
        return 80;
    if (n <= 9)
        return 100;
    if (n <= 14)
        return 120;
    return 150;
}

int dailyLimit() { return configures::needDesignRow("cfg_vip", User::getInstance().vip).needNumber("quickpve"); }

int unlockLevel()
{
    for (const auto& row : configures::designTable("cfg_function").rows())
        if (row.number("fid").value_or(-1) == 7)
            return row.number("active_count").value_or(0);
    return 0;
}

int64_t foodNeeded()
{
    const auto* row = configures::designRow("cfg_map", User::getInstance().nowmid);
    return row ? 50 * static_cast<int64_t>(row->number("needfood").value_or(0)) : 0;
}

void onTap(FightLayer* panel)
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    auto& user = User::getInstance();
    int unlock = unlockLevel();
    if (user.ulv < unlock) {
        root->addPromptBox(ZUVOFormatText(lang("ID8160"), {unlock}), 2);
        return;
    }
    int limit = dailyLimit();
    if (user.pvequick >= limit) {
        root->addPromptBox(std::vector<std::string>{lang("ID3085"), lang("ID3157")}, 1.2f);
        return;
    }
    int64_t food = num(field(user.tuntianData, "foodcnt"));
    int64_t needed = foodNeeded();
    if (food < needed) {
        AlertParams p;
        p.describe = ZUVOFormatText(lang("ID8177"), {static_cast<long long>(needed)});
        p.titleImage = lang("ID8069");
        p.rightButtonCallBack = [] { engine::Director::instance().eventDispatcher().dispatchCustomEvent("buyFood"); };
        root->addAlterView(p, false);
        return;
    }
    AlertParams p;
    p.titleImage = "快速战斗";
    p.describe = ZUVOFormatText(lang("ID3086"), {quickDiamond(user.pvequick), static_cast<long long>(needed),
                                                  static_cast<long long>(needed), limit - user.pvequick, limit});
    engine::WeakPtr<engine::Node> weak = panel ? panel->shared_from_this() : nullptr;
    p.rightButtonCallBack = [weak] {
        auto node = weak.lock();
        send(node ? static_cast<FightLayer*>(node.get()) : nullptr);
    };
    root->addAlterView(p, false);
}

void send(FightLayer* panel)
{
    auto& user = User::getInstance();
    int price = quickDiamond(user.pvequick);
    if (user.ug < price) {
        ZUVOYuanbaoBuzu();
        return;
    }
    if (auto root = ZUVORootLayer())
        root->addLoading();
    engine::WeakPtr<engine::Node> weak = panel ? panel->shared_from_this() : nullptr;
    ZUVORequest::getInstance().commonRequest(
        {{"cmd", "c"}, {"func", "pvequick"}, {"param", "[" + std::to_string(user.nowmid) + "]"}}, [weak] {
            auto taken = ZUVOTakeCommonReply(2);
            if (!taken)
                return;
            const ServerResponse& reply = *taken;
            auto root = ZUVORootLayer();
            const json& payload = reply.json()[1];
            if (!payload.is_array() || payload.size() < 2 || num(payload[0]) != 1) {
                if (root)
                    root->addPromptBox(payload.is_array() && payload.size() >= 2 ? serverText(payload[1]) : "", 2);
                return;
            }
            auto& u = User::getInstance();
            // The price at the count before this quick fight.
            ZUVOItemDeduct(ZUVOItemId::Diamond, -quickDiamond(u.pvequick));
            u.pvequick += 1;
            const json& summary = payload[1];
            auto lines = showQuickFight(summary);
            if (root)
                root->showHelpLayer(lang("ID8072"), json(lines));
            const json& stat = field(summary, "stat");
            auto node = weak.lock();
            auto* panel = node ? static_cast<FightLayer*>(node.get()) : nullptr;
            if (panel && stat.is_array() && !stat.empty())
                if (auto top = panel->fightTopLayer()) {
                    top->fightCountData = stat;
                    top->m_Score = num(stat[0]);
                    panel->setfightScore(num(stat[0]));
                }
        });
}

std::vector<std::string> showQuickFight(const json& summary)
{
    std::vector<std::string> lines;
    const json& log = field(summary, "log");
    int64_t fights = num(field(log, "battletime"));
    int64_t wins = num(field(log, "win"));
    const auto* map = configures::designRow("cfg_map", num(field(log, "mapid")));
    lines.push_back(lang("ID3077"));
    lines.push_back(ZUVOFormatText(lang("ID3078"), {map ? map->text("mname").value_or("") : std::string(), static_cast<long long>(fights)}));
    lines.push_back(lang("ID3079") + green(std::to_string(wins) + lang("ID3081")));
    lines.push_back(lang("ID3080") + green(std::to_string(fights - wins) + lang("ID3081")));
    int64_t food = num(field(summary, "costfood"));
    if (food > 0)
        engine::Director::instance().eventDispatcher().dispatchCustomEvent("subFood", json{{"_food", food}});
    lines.push_back(lang("ID8159") + green(std::to_string(food)));
    int64_t exp = num(field(log, "addexp")), coin = num(field(log, "addcoin"));
    lines.push_back(lang("ID3046") + lang("ID100307") + green(std::to_string(exp)));
    ZUVOItemDeduct(ZUVOItemId::Experience, exp);
    lines.push_back(lang("ID3046") + lang("ID3047") + green(std::to_string(coin)));
    ZUVOItemDeduct(ZUVOItemId::Coin, coin);
    int64_t oldLv = num(field(log, "oldlv")), newLv = num(field(log, "newlv"));
    if (newLv > oldLv)
        lines.push_back(ZUVOFormatText(lang("ID3082"), {static_cast<long long>(oldLv), static_cast<long long>(newLv)}));
    const json& sold = field(log, "sellequip");
    if (sold.is_array() && !sold.empty())
        lines.push_back("<font color=255,255,255>" + lang("ID3376") + "</font>");

    const json& dropped = field(log, "dropequip");
    if (dropped.is_array() && dropped.size() > 1) {
        std::array<int, 5> byStar{};
        for (size_t i = 1; i < dropped.size(); ++i) {
            ZUVO_Equipment.push_back(dropped[i]);
            byStar[std::clamp<int64_t>(num(field(dropped[i], "star")), 0, 4)] += 1;
        }
        for (int star = 0; star < 5; ++star)
            if (byStar[star] > 0)
                lines.push_back(ZUVOFormatText("%s：<font color=%s>%s*%d</font>", {lang("ID3052"), kColours[star], lang(kQualityNames[star]), byStar[star]}));
        ZUVOClassify(ZUVO_Equipment);
        ZUVORefreshEquipment();
    }
    const json& items = field(log, "additem");
    if (items.is_array()) {
        for (const auto& item : items) {
            int64_t id = num(field(item, "itemid"));
            const auto* row = configures::designRow("cfg_item", id);
            int quality = row ? std::clamp(row->number("quality").value_or(1), 1, 5) : 1;
            lines.push_back(ZUVOFormatText("%s：<font color=%s>%s*%d</font>", {lang("ID3052"), kColours[quality - 1], itemName(id), static_cast<long long>(num(field(item, "count")))}));
        }
        ZUVOItemDeductTable(items);
    }
    const json& boxes = field(summary, "boxs");
    if (boxes.is_array() && !boxes.empty()) {
        json changes = json::array();
        std::map<int64_t, int> shut;
        for (const auto& box : boxes) {
            int64_t kind = num(field(box, "box")), item = num(field(box, "boxitem")), count = num(field(box, "boxcount"));
            if (item > 0) {
                if (item == ZUVOItemId::Coin || item == ZUVOItemId::Diamond || item == ZUVOItemId::Experience)
                    ZUVOItemDeduct(item, count);
                else
                    changes.push_back({{"itemid", item}, {"count", count}});
                if (const Chest* c = chestOf(kind)) {
                    lines.push_back("<font color=255,255,255>" + lang("ID3052") + "：</font><font color=255,255,90>" + lang(c->name) + "1" +
                                    lang("ID2038") + " </font><font color=255,255,255>" + lang("ID3056") + " </font><font color=255,255,90>" +
                                    itemName(item) + "*" + std::to_string(count) + "</font>");
                    changes.push_back({{"itemid", std::stoll(c->key)}, {"count", -1}});
                }
            } else {
                shut[kind] += 1;
            }
        }
        ZUVOItemDeductTable(changes);
        for (int kind : {33, 32, 31})
            if (shut[kind] > 0) {
                const Chest* c = chestOf(kind);
                lines.push_back("<font color=255,255,255>" + lang("ID3052") + "：</font><font color=234,18,18>" + lang(c->name) +
                                std::to_string(shut[kind]) + lang("ID2038") + " </font><font color=255,255,255>" + lang("ID3057") +
                                " </font><font color=234,18,18>" + lang(c->hint) + " </font><font color=255,255,255>" + lang("ID3061") + "</font>");
            }
    }
    return lines;
}

} // namespace QuickFight
