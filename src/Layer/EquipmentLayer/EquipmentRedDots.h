// The hero screen's and the bag's equipment marks and the divine beasts'
// mark. The equipment marks are the red-dot rule that ZUVOCheckState()
// runs: the bag is full, an unworn bag piece fits an empty or weaker slot
// of the role or of a stage general.
#pragma once

#include <cstdint>
#include <vector>

void ZUVOEquipmentMarks();
// Stores the three equipment flags and asks the bar and the hero screen to
// redraw once in the game.
void ZUVOChargeNew(bool newRole, const std::vector<int64_t>& newGenerals, bool maxBag);
// One of the four divine beasts can be raised a level (no screen asks yet).
bool ZUVOisHunJi();
