// What the general screen's parts read of a general's record: its id, its
// job, its attribute block, and the role's level.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "Singleton/Reply.h"
#include "Singleton/User.h"

namespace generals_record {

inline int64_t idOf(const nlohmann::json& record)
{
    return ZUVORecordWhole(record, "partnerid", Whole::Truncate);
}

inline int jobOf(const nlohmann::json& record)
{
    return ZUVORecordWhole<int>(record, "mainp", Whole::Truncate);
}

// Element 1 of "ppppp"; an empty record when there is none.
inline const nlohmann::json& attributes(const nlohmann::json& record)
{
    static const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json& block = ZUVORecordField(record, "ppppp");
    return block.is_array() && !block.empty() && block[0].is_object() ? block[0] : none;
}

inline int level() { return User::getInstance().ulv; }

} // namespace generals_record
