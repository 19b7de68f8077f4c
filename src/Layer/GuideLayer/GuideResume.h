// Resuming an unfinished main guide when the main layer has entered its
// scene: the resume table's row for the first open main guide, with its
// touch target on the bottom bar, the battle panel or the home page.
#pragma once

// False when no main guide is open (the main layer then shows its notice).
bool ZUVOResumeGuide();
