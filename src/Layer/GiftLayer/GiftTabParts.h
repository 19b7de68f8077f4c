// What the pages of the hub's three gift tabs share: their rows stacked in
// the list, and the marks redrawn after a claim.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace ui {
class ScrollView;
class Widget;
} // namespace ui

namespace gifts {

bool contains(const std::vector<int64_t>& list, int64_t value);

void setText(const engine::Ptr<ui::Widget>& root, const char* name, const std::string& text);

// Rows stacked from the top of the list, the list as high as they are.
void stackRows(const engine::Ptr<ui::ScrollView>& scroll, const std::vector<engine::Ptr<ui::Widget>>& rows, size_t shown,
               float rowH);

void redrawMarks();

} // namespace gifts
