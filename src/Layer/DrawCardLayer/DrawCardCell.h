// One row of the tavern's fragment list ("DrawCard_Cell.json"): the
// general the fragment makes, its quality, the count against the amount
// one general takes, and a button that composes the general (useItem) or
// opens where more fragments come from. The head opens the general's info
// card.
#pragma once

#include "ui/Widget.h"

class DrawCardCell : public ui::Widget {
public:
    static engine::Ptr<DrawCardCell> create(int64_t gid, int index);
    void updateCell(int64_t gid, int index);
    void press();

    int64_t gid = 0;
    std::string describe() const override { return "DrawCardCell"; }

private:
    void fill(int index);
    engine::Ptr<ui::Widget> cellpanel_;
};

// Where to obtain a fragment ("DrawCard_change.json"): the generals shop,
// the elite copies that drop it, or the design text when it has no source.
class DrawCardChange : public ui::Widget {
public:
    static engine::Ptr<DrawCardChange> create(int64_t gid);

    int64_t gid = 0;
    int number = 0;
    std::string describe() const override { return "DrawCardChange"; }

private:
    void init();
};

// A source row for an elite boss's drop ("DrawCard_changeCell.json").
class DrawCardChangeCell : public ui::Widget {
public:
    static engine::Ptr<DrawCardChangeCell> create(int64_t gid, int64_t gotoID, int type);
    std::string describe() const override { return "DrawCardChangeCell"; }
};
