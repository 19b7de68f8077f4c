/*
 * Keeps one shared, static record per trial kind and fills it in two steps: the design table gives
 * the trial ids at once, and the server's reply later adds the attempts left. Rebuilding starts
 * from a full reset, so counts are unknown again until the next reply.
 */
#include "Layer/FightLayer/GeneralShiLianControl.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOItems.h"

// A number with no entry gets a shared empty kind, so callers need no null test. A returned
// reference to a real entry lasts only until exitEvent clears the map.
const GeneralShiLianControl::Kind& GeneralShiLianControl::kind(int k)
{
    static const Kind none;
    auto it = _GeneralShiLianData.find(std::to_string(k));
    return it == _GeneralShiLianData.end() ? none : it->second;
}

void GeneralShiLianControl::enterEvent(std::function<void()> callback)
{
    jiexiTrial();
    requestGeneralShiLian(std::move(callback));
}

void GeneralShiLianControl::jiexiTrial()
{
    // The reset keeps a second visit from appending the same ids again. It also clears the chosen
    // kind.
    exitEvent();
    for (const auto& row : configures::designTable("cfg_trial").rows()) {
        const int k = row.number("type1").value_or(0);
        if (k >= 1 && k <= kKinds)
            _GeneralShiLianData[std::to_string(k)].rows.push_back(row.number("id").value_or(0));
    }
    // Trials with equal type2 keep their table order.
    for (auto& [name, kind] : _GeneralShiLianData)
        std::stable_sort(kind.rows.begin(), kind.rows.end(), [](int64_t a, int64_t b) {
            auto order = [](int64_t id) { return configures::needDesignRow("cfg_trial", id).number("type2").value_or(0); };
            return order(a) < order(b);
        });
}

void GeneralShiLianControl::requestGeneralShiLian(std::function<void()> callback)
{
    ZUVOCall("getTrialInfo").withoutParam().send(nullptr, [callback = std::move(callback)](const ServerResponse& reply) {
        const Reply left = reply[2][2];
        // All four counts are read before any is stored, so a read that throws cannot leave a mix
        // of new and old counts.
        int64_t counts[kKinds];
        for (int k = 1; k <= kKinds; ++k)
            counts[k - 1] = left["type" + std::to_string(k) + "left"].asInt();
        for (int k = 1; k <= kKinds; ++k)
            _GeneralShiLianData[std::to_string(k)].timeNum = counts[k - 1];
        if (callback)
            callback();
    });
}

void GeneralShiLianControl::exitEvent()
{
    _GeneralShiLianData.clear();
    for (int k = 1; k <= kKinds; ++k)
        _GeneralShiLianData[std::to_string(k)] = Kind{};
    _type = 0;
}

void GeneralShiLianControl::LessTimeNum(int k, int64_t count)
{
    auto& kind = _GeneralShiLianData[std::to_string(k)];
    // An unknown count stays unknown; there is nothing to subtract from.
    if (kind.timeNum)
        *kind.timeNum = ZUVOSubCounts(*kind.timeNum, count);
}
