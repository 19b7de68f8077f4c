/*
 * Reads and replaces the rows of the global ZUVO_Activity. The lookups scan a list for the first
 * row whose numeric field matches and hand out pointers into the global itself, so a successful
 * ZUVOStoreActivity leaves earlier pointers dangling.
 */
#include "Layer/Shared/ActivityRecords.h"

#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"

using nlohmann::json;

namespace {

json* listAt(size_t index)
{
    // The size test must precede the indexing: on a mutable JSON array, operator[] past the end
    // grows the array with nulls.
    if (!ZUVO_Activity.is_array() || ZUVO_Activity.size() <= index || !ZUVO_Activity[index].is_array())
        return nullptr;
    return &ZUVO_Activity[index];
}

int64_t typeOf(const json& record, const char* field)
{
    return ZUVORecordWhole(record, field, Whole::Floor, -1);
}

} // namespace

const json* ZUVOActivityDefinition(int said)
{
    if (json* list = listAt(1))
        for (const json& d : *list)
            if (typeOf(d, "said") == said)
                return &d;
    return nullptr;
}

json* ZUVOActivityProgress(int actid)
{
    if (json* list = listAt(2))
        for (json& r : *list)
            if (typeOf(r, "actid") == actid)
                return &r;
    return nullptr;
}

int64_t ZUVOActivityArg(const json* record, const char* field, int64_t fallback)
{
    return record ? ZUVORecordWhole(*record, field, Whole::Floor, fallback) : fallback;
}

bool ZUVOStoreActivity(const json& payload)
{
    if (!payload.is_array() || payload.size() < 2 || !payload[1].is_array())
        return false;
    // A two-element payload passes; listAt(2) then gives null and progress lookups find no row.
    if (payload.size() > 2 && !payload[2].is_array() && !payload[2].is_null())
        return false;
    ZUVO_Activity = payload;
    return true;
}
