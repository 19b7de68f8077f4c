// Keeps the timelines of loaded layout files, by file and animation name, for
// the tree of the latest load of each file ("Animation2" of "jingying_lay.json").
// Screens release them when they leave.
#pragma once

#include "ui/LayoutTimeline.h"

#include <map>
#include <string>
#include <vector>

namespace ui {

class TimelineLibrary {
public:
    static TimelineLibrary& instance();

    // Replaces the file's timelines by those of `descs` bound to `root`.
    void bind(const std::string& file, const std::vector<TimelineDesc>& descs, const engine::Ptr<Widget>& root,
              IssueList& issues);
    // nullptr when the file was not loaded or has no such animation.
    engine::Ptr<LayoutTimeline> get(const std::string& file, const std::string& name) const;
    // Stops and forgets one file's timelines, or all of them.
    void release(const std::string& file);
    void releaseAll();

private:
    TimelineLibrary() = default;
    std::map<std::string, std::vector<engine::Ptr<LayoutTimeline>>> byFile_;
};

} // namespace ui
