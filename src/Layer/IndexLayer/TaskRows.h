// What the task screen's daily and growth rows share: a picture name of
// one number, the "N" of a text replaced, the rows' alternating tint, the
// liveness label placed after the title, and a button's two-part caption.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"

namespace ui {
class Button;
class Widget;
} // namespace ui

namespace task_rows {

std::string pictureOf(const char* format, int64_t n);
// Every "N" of text replaced by with.
std::string replaceN(std::string text, const std::string& with);
void tintRow(const engine::Ptr<ui::Widget>& row, size_t index);
// "Label_AddKHQ" 5 units right of the title's end.
void placeAfterTitle(const engine::Ptr<ui::Widget>& row);
// The language text id as the button's caption, once.
void addCaption(const engine::Ptr<ui::Button>& button, const std::string& id);

} // namespace task_rows
