// The contrast rule of the screen check, in the window renderer: the frame
// drawn with and without its labels, each label's text pixels against the
// same pixels behind it (an outlined text: its fill against its outline).
#pragma once

#include <memory>

#include "ScreenCheck.h"

namespace engine {
class OffscreenCanvas;
}

namespace screen_check {

class ContrastCheck {
public:
    // An offscreen window of the design size, one pixel a point.
    ContrastCheck(int width, int height);
    ~ContrastCheck();

    // The running scene drawn; every visible label of `scope` must reach
    // `least` : 1 against what lies behind it.
    std::vector<Fault> check(const engine::Ptr<engine::Node>& scene, const engine::Ptr<engine::Node>& scope,
                             double least = 3);

private:
    std::unique_ptr<engine::OffscreenCanvas> canvas_;
    float width_, height_;
};

// Every rule on `scope` in the design frame `frame` of the world
// (`contrast`: that frame drawn offscreen at the design size too; `popup`:
// the scope is a popup, judged by its own frame as well).
std::vector<Fault> checkAll(const engine::Ptr<engine::Node>& scope, engine::Rect frame, bool contrast = true,
                            bool popup = false);
// The faults of checkAll that neither `exceptions` nor the faults to mend
// (toMend()) cover.
std::vector<Fault> checkScreen(const engine::Ptr<engine::Node>& scope, engine::Rect frame, const std::string& screen,
                               const std::vector<Exception>& exceptions, bool contrast = true, bool popup = false);

// A fault of a screen and what excuses it: a meant exception, else a line of
// the faults to mend; neither, and it counts.
struct Finding {
    Fault fault;
    std::string screen;
    const Exception* meant = nullptr;
    const Exception* toMend = nullptr;
    bool excused() const { return meant || toMend; }
};
// The faults of checkAll, each with its excuse from meantExceptions() and toMend().
std::vector<Finding> findFaults(const engine::Ptr<engine::Node>& scope, engine::Rect frame, const std::string& screen,
                                bool contrast = true, bool popup = false);
// One line: the rule, the screen, the node's path, what is wrong, and what
// excuses it.
std::string describe(const Finding& finding);
// The faults a screen shows on purpose (res/check/exceptions.txt under the
// resource root), and those found and not mended yet (res/check/to_mend.txt).
const std::vector<Exception>& meantExceptions();
const std::vector<Exception>& toMend();

} // namespace screen_check
