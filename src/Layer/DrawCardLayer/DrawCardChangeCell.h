// A source row for an elite boss's drop ("DrawCard_changeCell.json").
#pragma once

#include "ui/Widget.h"

class DrawCardChangeCell : public ui::Widget {
public:
    static engine::Ptr<DrawCardChangeCell> create(int64_t gid, int64_t gotoID, int type);
    std::string describe() const override { return "DrawCardChangeCell"; }
};
