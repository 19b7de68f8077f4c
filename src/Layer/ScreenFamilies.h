// Registers every screen family once: fills the screen registry and installs
// the families' services. The program's entry and the test harness call it
// at start (the harness again after each reset); nothing below them does, so
// the core knows no family.
#pragma once

void ZUVORegisterScreenFamilies();
