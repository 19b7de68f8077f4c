// The mark of the stage generals that the experience books held can level:
// a red-dot rule run before the bottom bar draws its marks.
#pragma once

// Recomputes User.isNewLevel and User.NewGernalLevelUp; asks the hero
// screen to redraw when one can level.
void ZUVOLevelUp();
