// Drawing tests without a display: the offscreen canvas, pictures written
// as PNG files to a temp folder.
#pragma once

#include "engine/base/Types.h"
#include "engine/window/OffscreenCanvas.h"

#include <functional>
#include <string>

namespace window_test {

using Pixel = engine::CanvasPixel;
using Canvas = engine::OffscreenCanvas;

// Writes a PNG (a JPEG when the name ends in .jpg) of w x h whose pixel (x, y), origin top-left, is colour(x, y); returns its path.
std::string writePicture(const std::string& name, int w, int h, const std::function<engine::Color4B(int x, int y)>& colour);
// A scratch folder of this run, served by the resource search path.
std::string tempFolder();

} // namespace window_test
