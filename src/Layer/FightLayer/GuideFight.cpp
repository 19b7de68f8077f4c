/*
 * Turns a recorded reply into a fight record for replay: the text is parsed, the fight is copied
 * out of it, the places the fixups concern are checked, and only then is the copy changed and
 * returned.
 */
#include "Layer/FightLayer/GuideFight.h"

#include "Layer/Shared/BattleLog.h"
#include "engine/base/Guard.h"

using nlohmann::json;

namespace {

json& need(json& parent, size_t index, const char* what)
{
    if (!parent.is_array() || parent.size() <= index)
        throw engine::GameError(std::string("tutorial fight: no ") + what);
    return parent[index];
}

} // namespace

namespace GuideFight {

json prepare(const std::string& jsonText, const std::string& uname, int ujob)
{
    json reply = json::parse(jsonText, nullptr, false);
    if (reply.is_discarded())
        throw engine::GameError("tutorial fight: the recorded reply does not decode");
    // A copy, so the returned record does not depend on the parsed reply.
    json fight = need(need(reply, 1, "payload"), 1, "fight");
    if (!fight.is_object() || !fight.contains("log"))
        throw engine::GameError("tutorial fight: no battle log");
    json& log = fight["log"];
    json& first = need(need(need(log, 1, "teams"), 0, "left team"), 0, "first member");
    if (!first.is_object())
        throw engine::GameError("tutorial fight: the first member is no record");
    json& entry = need(need(need(log, 2, "rounds"), 0, "first round"), 0, "first entry");
    if (!entry.is_object() || !entry.contains("log") || !need(entry["log"], 0, "first action").is_string())
        throw engine::GameError("tutorial fight: the first entry has no action text");
    // Runs last: by now the first member is known to be an object and the first action a string.
    battle::applyGuideFixups(log, uname, ujob);
    return fight;
}

} // namespace GuideFight
