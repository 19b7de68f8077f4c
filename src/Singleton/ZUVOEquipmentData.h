// The equipment-drop index: every equipment design that a campaign map
// drops (cfg_map dequip, design ids joined by "-") mapped to the ascending
// ids of the maps that drop it. Built once per main-scene start, before the
// main layer; the answers follow User.umid (maps below it count as passed)
// at each call. The empty slot's plus mark and the equipment source guide
// ask it which designs of a slot and job the player can already farm.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class ZUVOEquipmentData {
public:
    // Rebuilds the index from cfg_map; only ids cfg_equip knows are kept.
    static void init();
    static void clear();

    // The maps of an indexed design below umid, ascending (empty for an id
    // the index lacks).
    static std::vector<int64_t> getMaps(int64_t equipId);
    // The indexed designs of the family of (slot, job) whose first map lies
    // below limit (umid unless given), ascending.
    static std::vector<int64_t> getEquipmentIds(int etype, int job, std::optional<int64_t> limit = std::nullopt);
    // The lowest design of the family that a map below 1000 drops; empty
    // when there is none.
    static std::vector<int64_t> getFirstEquip(int etype, int job);
    // The first map of a design; empty for an id the index lacks.
    static std::vector<int64_t> getFirstMap(int64_t equipId);

    // The design-id family (id / 100) of a slot and a job 1-3: the weapon
    // slots depend on the job, the others do not; 0 for no such family.
    static int family(int etype, int job);

    static const std::map<int64_t, std::vector<int64_t>>& data();

private:
    static std::map<int64_t, std::vector<int64_t>>& table();
};
