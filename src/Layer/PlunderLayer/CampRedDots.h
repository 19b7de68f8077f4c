// The camp's state as other screens ask it.
#pragma once

// Robbery is open once a barrack has been built.
bool ZUVOPlunderOpen();
