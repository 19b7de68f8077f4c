// The picture nodes widgets draw with: a sprite of a file or of a sprite frame,
// or a nine-slice sprite, made and sized in one place.
#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace ui {

// Where a widget's picture comes from: a file found through the search path,
// or a frame of the sprite-frame cache.
enum class TextureType { File, Frame };

struct PictureSpec {
    std::string name;        // a file, or a frame name when fromFrame
    bool fromFrame = false;
    bool scale9 = false;
    engine::Rect capInsets;  // nine-slice centre; all zero: the middle third
};

// nullptr when the name is empty. A missing picture gives the engine's placeholder.
engine::Ptr<engine::Node> makePicture(const PictureSpec& picture);
// The picture's own size (before stretching).
engine::Size pictureSize(const engine::Node& picture);
// Stretches the picture to `size`: a nine-slice keeps its corners, a sprite is scaled.
void stretchPicture(engine::Node& picture, engine::Size size);

} // namespace ui
