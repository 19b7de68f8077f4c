// Builds widget trees from layout files (docs/layout-format.md) found through
// the search path. Loading never throws and never gives null: every problem
// is reported through the engine's error handler with the file name and the
// place, and the screen gets what could be built (an empty design-size panel
// named after the file when the file is missing or unreadable). The file's
// timelines are bound to the tree just built and kept by TimelineLibrary.
#pragma once

#include "ui/LayoutDescription.h"
#include "ui/Widget.h"

#include <string>
#include <vector>

namespace ui {

struct LayoutResult {
    engine::Ptr<Widget> root;
    std::vector<LoadIssue> issues;
};

// The widget tree of a layout file, e.g. loadLayout("TopUI_1.json").
engine::Ptr<Widget> loadLayout(const std::string& file);
// As loadLayout, and the problems found.
LayoutResult readLayout(const std::string& file);
// From layout text already read; `file` names it in messages and for timelines.
LayoutResult readLayoutText(const std::string& text, const std::string& file);
// One widget (and its children) from a description.
engine::Ptr<Widget> buildWidget(const WidgetDesc& desc, IssueList& issues);
// The file whose tree `root` is the root of, while it lives; "" for any other
// widget (a copy, a stand-in, a part of a tree).
std::string layoutFileOf(const Widget& root);

} // namespace ui
