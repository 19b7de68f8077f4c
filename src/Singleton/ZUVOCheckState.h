// The red-dot check. Each family keeps the rules behind its marks in its own
// folder (Layer/<Family>/*RedDots.h: flags of User and small predicates) and
// registers the rules that run at a shared moment with the screen registry;
// ZUVOCheckState() runs the equipment moment's rules. The screens decide
// where a mark is drawn.
#pragma once

// Runs the rules registered for RedDotCheck::Equipment: after changes of
// equipment, bag or stage generals, and once the main screen has appeared.
void ZUVOCheckState();
// Asks the bottom bar to redraw its marks, once the main screen has appeared.
void ZUVORedrawBottomBarMarks();
