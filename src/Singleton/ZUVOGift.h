// The player's gift record, User.giftData: the whole getGiftInfoNew reply
// [1, payload, extra] kept as it came. The payload is read by position:
// [2] the gift rows (the first row is the first-recharge gift), [4] the
// monthly card, [5] and [6] the sign-in calendar, [8] the chapter bosses,
// [10] the retention counter. An absent record means no gifts to every
// reader. Every writer recounts User.gift.
#pragma once

#include <nlohmann/json.hpp>

class Reply;

// The payload, or null while there is no record.
nlohmann::json* ZUVOGiftPayload();
// The gift rows, or null.
nlohmann::json* ZUVOGiftRows();
// The first row of that kind (pindex), or null.
nlohmann::json* ZUVOGiftRowOf(int pindex);
// The first row by position (the first-recharge gift), or null.
nlohmann::json* ZUVOGiftFirstRow();

// A gift payload as the writers take it: [1] 1 and [2] a list of rows that
// are records; a GameError naming the path otherwise.
void ZUVOCheckGiftPayload(const Reply& payload);
// The whole reply becomes the record.
void ZUVOStoreGiftReply(const nlohmann::json& reply);
// [2] := payload and [3] := extra (a claim's fresh record).
void ZUVOStoreGiftPayload(const nlohmann::json& payload, const nlohmann::json& extra);
// The first row of that kind := row; false (nothing written) without one.
bool ZUVOReplaceGiftRow(int pindex, const nlohmann::json& row);

// User.gift: the rows of stat 1 outside the first-recharge gift and the
// sign-in (pindex 1 and 5).
void ZUVOUpdateGiftReceiveNum();
