/*
 * Reads and rewrites the gift record held in User.giftData. The lookups build on one another, from
 * payload to rows to one row, and return pointers into the stored json itself, so such a pointer
 * must not be kept across a store. Each writer that changes the record ends by recounting
 * User.gift.
 */
#include "Singleton/ZUVOGift.h"

#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "engine/base/Guard.h"

using nlohmann::json;

json* ZUVOGiftPayload()
{
    json& g = User::getInstance().giftData;
    // Json positions count from 0 here while the header counts from 1, so g[1] is its [2].
    if (!g.is_array() || g.size() < 2 || !g[1].is_array())
        return nullptr;
    return &g[1];
}

json* ZUVOGiftRows()
{
    json* payload = ZUVOGiftPayload();
    if (!payload || payload->size() < 2 || !(*payload)[1].is_array())
        return nullptr;
    return &(*payload)[1];
}

json* ZUVOGiftRowOf(int pindex)
{
    if (json* rows = ZUVOGiftRows())
        for (json& row : *rows)
            if (ZUVORecordWhole(row, "pindex", Whole::Floor, -1) == pindex)
                return &row;
    return nullptr;
}

json* ZUVOGiftFirstRow()
{
    json* rows = ZUVOGiftRows();
    return rows && !rows->empty() && (*rows)[0].is_object() ? &(*rows)[0] : nullptr;
}

void ZUVOCheckGiftPayload(const Reply& payload)
{
    if (tryServerNumber(payload[1].json()) != 1.0)
        throw engine::GameError(payload.path() + ": the gift record is not granted");
    const Reply rows = payload[2].list();
    for (size_t i = 1; i <= rows.size(); ++i)
        if (!rows[static_cast<int>(i)].json().is_object())
            throw engine::GameError(rows[static_cast<int>(i)].path() + ": a gift row is no record");
}

void ZUVOStoreGiftReply(const json& reply)
{
    User::getInstance().giftData = reply;
    ZUVOUpdateGiftReceiveNum();
}

void ZUVOStoreGiftPayload(const json& payload, const json& extra)
{
    json& g = User::getInstance().giftData;
    // Without a record the array starts with a 1, so that the payload lands at index 1 as it does
    // in a whole reply.
    if (!g.is_array() || g.empty())
        g = json::array({1});
    if (g.size() < 2)
        g.push_back(payload);
    else
        g[1] = payload;
    if (g.size() < 3)
        g.push_back(extra);
    else
        g[2] = extra;
    ZUVOUpdateGiftReceiveNum();
}

bool ZUVOReplaceGiftRow(int pindex, const json& row)
{
    json* held = ZUVOGiftRowOf(pindex);
    if (!held)
        return false;
    *held = row;
    ZUVOUpdateGiftReceiveNum();
    return true;
}

void ZUVOUpdateGiftReceiveNum()
{
    int count = 0;
    if (const json* rows = ZUVOGiftRows())
        for (const auto& r : *rows) {
            const double pindex = ZUVORecordNumber(r, "pindex");
            // Three rows of stat 1 with pindex 1, 3 and 5 give a count of 1.
            if (ZUVORecordNumber(r, "stat") == 1 && pindex != 1 && pindex != 5)
                ++count;
        }
    User::getInstance().gift = count;
}
