// Layout rules a screen must keep as the player sees it, checked on a built
// tree: buttons wholly inside the design frame as far as they are drawn,
// apart from each other and
// reached by a tap at their centre, labels inside the frame and apart from
// each other and from buttons they do not belong to (a button counting as
// far as its box or its picture reaches), captions on their buttons, list
// rows at their template's size, no placeholder picture, no text (a label,
// the caption a button's picture carries, or words drawn as a picture)
// hidden under the pixels of a picture that is no part of it, no label
// showing markup or a template's placeholder, no picture wholly hidden
// under another, no picture of a thing in one flat colour, and (drawn in
// the window renderer) every label readable against what lies behind it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace screen_check {

enum class Rule {
    ButtonInFrame,    // a visible, touchable button lies wholly inside the frame
    ButtonReached,    // a tap at its centre reaches that button first
    ButtonsApart,     // no two visible, touchable buttons overlap; one may lie on a plate
    LabelInFrame,     // a visible label lies wholly inside the frame
    CaptionOnButton,  // a button's caption lies on its button
    LabelsApart,      // no two visible labels overlap
    LabelOffButton,   // no label overlaps a button it does not belong to
    RowKeepsTemplate, // a list row keeps its template's size
    NoPlaceholder,    // no picture falls back to the placeholder
    Contrast,         // a label reaches 3 : 1 against the pixels behind it
    TextUncovered,    // no picture that is no part of a text or caption hides it
    NoMarkup,         // no label shows markup or a template's unfilled placeholder
    PictureUncovered, // no picture wholly hidden under another drawn after it
    InPopupFrame,     // what a popup draws over its backdrop lies inside that backdrop
    PictureNotFlat,   // a picture where a thing shows is not one flat colour
};
const char* ruleName(Rule rule);

struct Fault {
    Rule rule;
    std::string node; // its path from the scene: names, else tags, else classes
    std::string detail;
};
std::string describe(const Fault& fault);

// Where a screen puts a node off the frame or over another on purpose.
struct Exception {
    Rule rule;
    std::string screen; // a piece of the case's name, or "" for every screen
    std::string node;   // a piece of the fault's node path (or of its detail)
    std::string reason;
};
// Exceptions read from a file, one a line: rule name, screen, node and
// reason parted by " | " ('#' starts a comment).
std::vector<Exception> readExceptions(const std::string& path);
// The first exception that covers the fault on that screen, or none.
const Exception* excuse(const Fault& fault, const std::string& screen, const std::vector<Exception>& exceptions);
// The faults no exception covers.
std::vector<Fault> unexcused(const std::vector<Fault>& faults, const std::string& screen,
                             const std::vector<Exception>& exceptions);

// Every fault judged on a screen, excused or not, appended to `path` one a
// line: rule, screen, node and detail parted by tabs. The lists' lines that
// no such line matches any more are stale (tools/crawler/stale_lines.py).
void appendFaults(const std::string& path, const std::vector<Fault>& faults, const std::string& screen);
// The same, to the file SCREEN_CHECK_FAULT_LOG names, when it is set.
void logFaults(const std::vector<Fault>& faults, const std::string& screen);

// The rules read from the tree alone, on the nodes under `scope` (a content
// screen with its bars, or a popup) in the world rectangle `frame`; labels
// drawn above the scope by nodes outside it count as over it.
std::vector<Fault> checkLayout(const engine::Ptr<engine::Node>& scope, engine::Rect frame);

// A popup's own frame, beyond the window's: the labels, buttons and pictures
// of things it draws over its backdrop (its largest panel picture short of
// a shade over the whole window) lie inside that backdrop; a closing button
// may sit on its rim. Nothing for a popup without such a picture.
std::vector<Fault> checkPopupFrame(const engine::Ptr<engine::Node>& popup, engine::Rect frame);

// Presses every visible, enabled button under `scope` at the centre of what
// shows of it and takes the press back (a cancelled touch): the button, or
// a part of it, must be what lights up.
std::vector<Fault> checkTaps(const engine::Ptr<engine::Node>& scope);

// The visible labels under `scope` in drawing order, each with the part of
// its text box that shows (world), for the contrast rule.
std::vector<std::pair<engine::Ptr<engine::Node>, engine::Rect>> visibleLabels(const engine::Ptr<engine::Node>& scope);

// Where a picture of the art set writes its caption or, a words picture
// (kind "text"), its words, in the picture's own coordinates (y up), with
// those words; none for a picture without words.
struct Caption {
    engine::Rect box;
    std::string words;
};
std::optional<Caption> captionOf(const std::string& picture);

// The contrast ratio of two colours by their relative luminance (1 to 21).
double contrastRatio(engine::Color3B a, engine::Color3B b);

// What the player sees of a node: its world box as far as its clipping
// ancestors let it show; none when nothing of it shows.
std::optional<engine::Rect> shownBox(const engine::Node& node);

// The picture drawn over `node` that hides it at the world point `at` (its
// path and picture), leaving out the node's own parts and what `above`
// holds; none when the point shows the node.
std::optional<std::string> hiddenUnder(const engine::Node& node, engine::Vec2 at, const engine::Node* above);

// The path of a node from the running scene, for messages and exceptions.
std::string pathOf(const engine::Node& node);

} // namespace screen_check
