// The screen check's rules on pictures, which read the pictures' pixels:
// no text hidden under a picture that is no part of it, no picture wholly
// hidden under another, no picture of a thing in one flat colour.
#pragma once

#include <vector>

#include "CheckNodes.h"

namespace screen_check::detail {

// A picture wholly hidden under one drawn after it that is no part of it
// (an opaque frame over a head).
void checkPictures(const Ptr<Node>& scope, const Rect& frame, std::vector<Fault>& faults);
// The texts of which more than `most` lies under pictures that hide at
// least half of what is under them.
void checkCovers(const Ptr<Node>& scope, const Rect& frame, std::vector<Fault>& faults, double most = 0.15);
// A picture of a thing drawn in one flat colour: a blank card, a white disc
// where a member's head belongs, a black banner.
void checkFlatPictures(const Ptr<Node>& scope, const Rect& frame, std::vector<Fault>& faults);

} // namespace screen_check::detail
