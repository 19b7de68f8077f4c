/*
 * Builds timelines from a layout's descriptions, bound to its widget tree, and hands them out by
 * file and animation name. Binding a file again or releasing it stops its timelines before they
 * are dropped.
 */
#include "ui/TimelineLibrary.h"

namespace ui {

using engine::Ptr;

TimelineLibrary& TimelineLibrary::instance()
{
    static TimelineLibrary library;
    return library;
}

void TimelineLibrary::bind(const std::string& file, const std::vector<TimelineDesc>& descs, const Ptr<Widget>& root,
                           IssueList& issues)
{
    release(file);
    auto& list = byFile_[file];
    for (size_t i = 0; i < descs.size(); ++i)
        list.push_back(std::make_shared<LayoutTimeline>(descs[i], root, issues, "animations[" + std::to_string(i) + "]"));
    // A file without animations leaves no empty entry behind.
    if (list.empty())
        byFile_.erase(file);
}

Ptr<LayoutTimeline> TimelineLibrary::get(const std::string& file, const std::string& name) const
{
    auto it = byFile_.find(file);
    if (it == byFile_.end())
        return nullptr;
    // If names repeat, the first in the file's order wins.
    for (const auto& t : it->second)
        if (t->name() == name)
            return t;
    return nullptr;
}

void TimelineLibrary::release(const std::string& file)
{
    auto it = byFile_.find(file);
    if (it == byFile_.end())
        return;
    // A caller of get() may still hold the timeline, so dropping it here would not be enough to
    // stop it.
    for (const auto& t : it->second)
        t->stop();
    byFile_.erase(it);
}

void TimelineLibrary::releaseAll()
{
    for (auto& [file, list] : byFile_)
        for (const auto& t : list)
            t->stop();
    byFile_.clear();
}

} // namespace ui
