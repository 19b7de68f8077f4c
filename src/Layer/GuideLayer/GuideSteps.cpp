/*
 * Stateless lookups keyed by a guide and step pair, or by a portrait index and job. A key that is
 * not listed gives false, null or an empty string, which the overlay takes as nothing special for
 * that step.
 */
#include "Layer/GuideLayer/GuideSteps.h"

namespace guide_steps {

bool isStep(int main, int sub, int m, int s) { return main == m && sub == s; }

bool selfAdvancing(int main, int sub)
{
    return isStep(main, sub, 1003, 3) || isStep(main, sub, 1005, 3) || isStep(main, sub, 1005, 9) ||
           isStep(main, sub, 1005, 11);
}

// Scans the table for an exact pair: (5, 3) gives bg_yindao_04.png and (5, 1) gives null. The
// result points to a string literal, so it outlives the call.
const char* tipPictureOf(int main, int sub)
{
    struct Tip {
        int main, sub;
        const char* picture;
    };
    static const Tip tips[] = {
        {5, 3, "bg_yindao_04.png"}, {7, 3, "bg_yindao_04.png"},  {3, 4, "bg_yindao_10.png"}, {4, 2, "bg_yindao_10.png"},
        {5, 2, "bg_yindao_10.png"}, {7, 2, "bg_yindao_10.png"},  {8, 4, "bg_yindao_10.png"}, {9, 6, "bg_yindao_10.png"},
        {5, 4, "bg_yindao_06.png"}, {7, 4, "bg_yindao_06.png"},  {3, 8, "bg_yindao_02.png"}, {5, 5, "bg_yindao_02.png"},
        {5, 7, "bg_yindao_02.png"}, {7, 5, "bg_yindao_02.png"},  {7, 7, "bg_yindao_02.png"}, {9, 4, "bg_yindao_02.png"},
        {3, 6, "bg_yindao_01.png"}, {5, 6, "bg_yindao_01.png"},  {7, 6, "bg_yindao_01.png"}, {9, 8, "bg_yindao_01.png"},
        {4, 4, "bg_yindao_11.png"}, {4, 5, "bg_yindao_12.png"},  {8, 2, "bg_yindao_03.png"}, {9, 3, "bg_yindao_13.png"},
    };
    for (const auto& t : tips)
        if (t.main == main && t.sub == sub)
            return t.picture;
    return nullptr;
}

// Index -1 with job 2 gives role_yindao_01_2.png. On an empty result the dialog keeps the
// portrait's present texture.
std::string speakerPicture(int picIndex, int job)
{
    switch (picIndex) {
    case 1: return "role_yindao_01.png";
    case -1: return "role_yindao_01_" + std::to_string(job) + ".png";
    case 2: return "role_yindao_04.png";
    case 3: return "role_yindao_03.png";
    case 4: return "role_yindao_05.png";
    case 5: return "role_yindao_00.png";
    default: return "";
    }
}

} // namespace guide_steps
