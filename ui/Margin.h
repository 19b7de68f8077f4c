// The layout parameter of a widget: space kept around it where its parent
// arranges children (list views).
#pragma once

namespace ui {

struct Margin {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Margin&) const = default;
};

} // namespace ui
