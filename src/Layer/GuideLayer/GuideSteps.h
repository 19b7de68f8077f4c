// What a guide step shows, apart from the overlay's widgets: the steps
// that move on by themselves, the picture that shapes the tip mask's hole
// and the speaker's portrait of a dialogue step.
#pragma once

#include <string>

namespace guide_steps {

// Whether (main, sub) is step (m, s).
bool isStep(int main, int sub, int m, int s);
// Steps whose hand and ripple stay hidden and that move on alone.
bool selfAdvancing(int main, int sub);
// The picture that shapes the tip mask's hole at this step; null for none.
const char* tipPictureOf(int main, int sub);
// The speaker's picture of a dialogue row's picIndex (-1: by the role's job);
// "" for none.
std::string speakerPicture(int picIndex, int job);

} // namespace guide_steps
