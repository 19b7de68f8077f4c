// What the screen check knows of the art set's pictures: their kinds and
// closing crosses from the manifest, and their pixels as the window
// renderer decodes them. The rule groups of the check share it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "CheckNodes.h"

namespace screen_check::detail {

// The picture a sprite or nine-slice shows, by its file name.
std::string shownPicture(const Node& node);

// What the art set's manifest tells of its pictures by file name: the kind
// ("effect", "button", ...), and which are closing buttons (a cross).
struct ArtFacts {
    std::map<std::string, std::string> kinds;
    std::set<std::string> closing;
};
const ArtFacts& artFacts();
const std::map<std::string, std::string>& pictureKinds();
std::string kindOf(const Node& node);

bool isEffect(const Node& node);
bool isPicture(const Node& node);
bool shows(const Node& node);
// Pictures the rules on pictures judge: shown, of some size, and no
// effect's light, mask or shadow.
bool judgedPicture(const Node& node, const Rect& box);
// A picture set where a thing shows: a head, an item, a card, an icon (by
// the art set's kind), or a picture in a node its layout or its icon
// helper names for one. Frames, slots, clouds and strips are none.
bool thingPicture(const Node& picture);

// Pixels for the covering rules, decoded as the window renderer reads them.
void decodePictures();
// The pixel of a picture under a world point (a nine-slice's as if
// stretched whole): none off the picture, and an empty pixel data pointer
// when its pixels cannot be read.
struct Texel {
    const uint8_t* rgba = nullptr;
};
std::optional<Texel> texelAt(const Node& node, Vec2 world);
// How much a picture hides of what lies under a world point, 0 to 1: its
// pixel's alpha times its opacity. A picture whose pixels cannot be read
// hides its whole box.
float hiding(const Node& node, Vec2 world);

} // namespace screen_check::detail
