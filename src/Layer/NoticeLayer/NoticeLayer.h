// The news notice: an invisible node that fetches the game's news and shows
// them in a help page, one paragraph per "&"-separated piece, then goes.
#pragma once

#include "engine/scene/Node.h"

class NoticeLayer : public engine::Node {
public:
    static engine::Ptr<NoticeLayer> create();
};
