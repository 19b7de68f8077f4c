/*
 * Formats each loading problem as one line and passes them, in the order found, to the engine's
 * error handler.
 */
#include "ui/LoadIssue.h"

#include "engine/base/Guard.h"

namespace ui {

std::string LoadIssue::text(const std::string& kind) const
{
    std::string s = kind + " \"" + file + "\": ";
    if (!place.empty())
        s += place + ": ";
    return s + message;
}

void IssueList::report(const std::string& kind) const
{
    for (const auto& issue : issues_)
        engine::reportError(issue.text(kind), "");
}

} // namespace ui
