// Problems found while reading a layout or armature file, each with the file
// name and the place in it, so that an author can find and fix the entry.
#pragma once

#include <string>
#include <vector>

namespace ui {

struct LoadIssue {
    std::string file;
    std::string place;   // "root/children[2]/size", "line 14, column 9", or "" for the whole file
    std::string message;

    // `file "X.json": place: message`, the form written to the error handler.
    std::string text(const std::string& kind = "layout") const;
};

class IssueList {
public:
    explicit IssueList(std::string file) : file_(std::move(file)) {}

    void add(const std::string& place, const std::string& message) { issues_.push_back({file_, place, message}); }
    const std::string& file() const { return file_; }
    const std::vector<LoadIssue>& all() const { return issues_; }
    bool empty() const { return issues_.empty(); }

    // Sends every issue to the engine's error handler.
    void report(const std::string& kind) const;

private:
    std::string file_;
    std::vector<LoadIssue> issues_;
};

} // namespace ui
