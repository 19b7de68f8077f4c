// The generals model: ZUVO_Generals (every general owned), ZUVO_CardArray
// (those on stage) and the lookup maps by partnerid, single records stored
// or removed between the replies that carry the whole roster, the number of
// stage slots, the preview record of the general preview card, and the four
// refreshes that fetch recomputed figures from the server (the role, one
// general, the role then one general, several generals in turn).
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

// The root layer's child tag of an open general card.
inline constexpr int64_t kGeneralCardTag = 88888;

// Refills the three lookup maps from ZUVO_Generals.
void ZUVOClassifyGenerals();
// Replaces (showing the power toast outside fights and draws) or appends
// the record, replaces its stage copy, and keeps the maps in step.
void ZUVOUpdateGeneralsInfo(const nlohmann::json& record);
// Removes the general from the roster, the stage and the maps.
void ZUVODeleteGeneralsInfo(int64_t partnerid);
// The record with that partnerid, or null.
nlohmann::json ZUVOGeneralsClassify(int64_t partnerid);
// How many owned generals have that picindex.
int ZUVOGetGeneralNumByQuality(int64_t picindex);
// Stage slots: the larger of the level tier (30, 50) and the VIP tier (2, 4).
int ZUVOGetWujiangweiNum();
// {pid, rare, quality 0, picindex} for a cfg_partner id, or null.
nlohmann::json ZUVOGetPartnerInfoByIdAndRare(int64_t id, const nlohmann::json& rare);

// The role's power toast for a role-refresh reply; the first reply is
// only stored as Role.
void ZUVOshowTips(const nlohmann::json& reply);
void ZUVOshowGeneralsTip(const nlohmann::json& oldRecord, const nlohmann::json& newRecord);

void ZUVORefreshRoleInfoByNet();
void ZUVORefreshGeneralsByNet(int64_t partnerid);
void ZUVORefreshGeneralsAndRoleByNet(int64_t partnerid);
void ZUVORefreshMoreGeneralsByNet(const std::vector<int64_t>& partnerids);
// Every stage general in turn.
void ZUVORefreshGeneralsFace();
