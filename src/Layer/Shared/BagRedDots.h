// The bag's mark of the level-10 box: a red-dot rule run when the role's
// level changes.
#pragma once

// Sets User.isTenPrize when item 14 is held at level 10 or more (it never
// clears it: the bag does when the box is opened).
void ZUVOTenPrize();
