// The role skills' mark.
#pragma once

// The upgrade item of a higher level of one of the role's four skills is
// held (no screen asks yet).
bool ZUVOisSkill();
