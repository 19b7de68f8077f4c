/*
 * Turns faults into text, matches them against lists of exceptions and appends them to a log. The
 * names from ruleName tie these together: they head each log line and are the keys by which
 * readExceptions recognises a rule. The functions share no state, so faults can be logged in full
 * first and filtered by unexcused afterwards.
 */
#include "ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace screen_check {

// These strings are also matched in exception files and written to the log, so rewording one makes
// the lines that use the old name stop matching.
const char* ruleName(Rule rule)
{
    switch (rule) {
    case Rule::ButtonInFrame: return "button in frame";
    case Rule::ButtonReached: return "button reached by a tap";
    case Rule::ButtonsApart: return "buttons apart";
    case Rule::LabelInFrame: return "label in frame";
    case Rule::CaptionOnButton: return "caption on its button";
    case Rule::LabelsApart: return "labels apart";
    case Rule::LabelOffButton: return "label off other buttons";
    case Rule::RowKeepsTemplate: return "row keeps its template's size";
    case Rule::NoPlaceholder: return "no placeholder picture";
    case Rule::Contrast: return "contrast 3:1";
    case Rule::TextUncovered: return "text not covered";
    case Rule::NoMarkup: return "no markup shown";
    case Rule::PictureUncovered: return "picture not hidden";
    case Rule::InPopupFrame: return "inside its popup's frame";
    case Rule::PictureNotFlat: return "picture shows its thing";
    }
    return "?";
}

std::string describe(const Fault& fault)
{
    return std::string("[") + ruleName(fault.rule) + "] " + fault.node + ": " + fault.detail;
}

const Exception* excuse(const Fault& fault, const std::string& screen, const std::vector<Exception>& exceptions)
{
    // Matching is by piece of text, and an empty `node` is found in every fault. The first match
    // wins, so the order of the list decides whose reason is given. The result points into
    // `exceptions` and lives only as long as that list is unchanged.
    for (const auto& e : exceptions)
        if (e.rule == fault.rule && (e.screen.empty() || screen.find(e.screen) != std::string::npos) &&
            (fault.node.find(e.node) != std::string::npos || fault.detail.find(e.node) != std::string::npos))
            return &e;
    return nullptr;
}

std::vector<Fault> unexcused(const std::vector<Fault>& faults, const std::string& screen,
                             const std::vector<Exception>& exceptions)
{
    std::vector<Fault> left;
    for (const auto& f : faults)
        if (!excuse(f, screen, exceptions))
            left.push_back(f);
    return left;
}

void appendFaults(const std::string& path, const std::vector<Fault>& faults, const std::string& screen)
{
    // Without faults the file is not even created.
    if (faults.empty())
        return;
    auto field = [](std::string text) {
        // Tabs and line breaks inside a field become spaces, so each fault stays one line of four
        // fields.
        std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
        return text;
    };
    std::string lines;
    for (const auto& f : faults)
        lines += std::string(ruleName(f.rule)) + '\t' + field(screen) + '\t' + field(f.node) + '\t' + field(f.detail) + '\n';
    // One appending write: test programs run side by side log to one file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // A short write goes on from where it stopped. An error ends the loop and the rest of the
    // lines are dropped without a report.
    for (size_t at = 0; at < lines.size();) {
        const ssize_t n = ::write(fd, lines.data() + at, lines.size() - at);
        if (n <= 0)
            break;
        at += static_cast<size_t>(n);
    }
    ::close(fd);
}

void logFaults(const std::vector<Fault>& faults, const std::string& screen)
{
    // A variable that is set but empty turns logging off, just as an unset one does.
    if (const char* path = std::getenv("SCREEN_CHECK_FAULT_LOG"); path && *path)
        appendFaults(path, faults, screen);
}

std::vector<Exception> readExceptions(const std::string& path)
{
    std::vector<Exception> out;
    std::ifstream in(path);
    std::string line;
    // A rule must be listed here to be read from a file: lines naming a rule left out of this list
    // are ignored.
    const Rule rules[] = {Rule::ButtonInFrame, Rule::ButtonReached, Rule::ButtonsApart, Rule::LabelInFrame,
                          Rule::CaptionOnButton, Rule::LabelsApart,   Rule::LabelOffButton,
                          Rule::RowKeepsTemplate, Rule::NoPlaceholder, Rule::Contrast,
                          Rule::TextUncovered, Rule::NoMarkup, Rule::PictureUncovered,
                          Rule::InPopupFrame, Rule::PictureNotFlat};
    while (std::getline(in, line)) {
        // Only a '#' in the first column marks a comment; later in a line it is plain text. A file
        // that cannot be opened yields no lines and so an empty list.
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> parts;
        for (size_t at = 0;;) {
            // "contrast 3:1 | shop | title | meant" splits into four parts. Bars without a space
            // on both sides do not split.
            const size_t bar = line.find(" | ", at);
            parts.push_back(line.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
            if (bar == std::string::npos)
                break;
            at = bar + 3;
        }
        // A reason that itself holds " | " makes a fifth part, and the whole line is then skipped.
        if (parts.size() != 4)
            continue;
        for (Rule r : rules)
            if (parts[0] == ruleName(r))
                out.push_back({r, parts[1], parts[2], parts[3]});
    }
    return out;
}

} // namespace screen_check
