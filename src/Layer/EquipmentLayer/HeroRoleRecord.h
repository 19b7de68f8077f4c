// The hero screen's load of the role's attribute record: getUinfo, whose
// whole reply becomes Role. The main screen runs it once when it has been
// entered, whether the hero screen is built or not.
#pragma once

struct HeroRoleRecord {
    // Shows the loading overlay and sends getUinfo on the common channel; a
    // failed reply shows its message, a refused one "ID5005", each for 2 s,
    // and Role keeps its value.
    static void getRoleInforamtion();
};
