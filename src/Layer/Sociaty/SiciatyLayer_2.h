// The join page ("SociatyRecommendUI_5.json") of a player without a guild:
// up to eight recommended or found guilds, a search by guild id, a refresh,
// founding a guild for 300 diamonds and the guild leaderboard. A join or a
// founding hands over to the hall through "getClub" type 2.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace ui {
class EditBox;
class Widget;
} // namespace ui

class SiciatyLayer_2 : public engine::Layer {
public:
    static constexpr int kListBgTag = 7007, kRefreshTag = 7008, kSearchTag = 7009, kFoundTag = 7010, kRankTag = 7013,
                         kListTag = 7014, kLabel1Tag = 7015, kLabel2Tag = 7016, kLabel3Tag = 7017;
    static constexpr int kRows = 8;
    static constexpr int kFoundPrice = 300;

    static engine::Ptr<SiciatyLayer_2> create();

    // Rows from ZUVO_Club_Recommend (the first eight), the search bar below the last.
    void buildList();
    void refresh();
    void search();
    // The founding with the name of the edit dialog.
    void found(const std::string& name);
    void join(int64_t cid);

    engine::Ptr<ui::Widget> row(int i) const;
    engine::Ptr<ui::EditBox> searchField() const { return field_; }
    engine::Ptr<engine::Node> layout() const { return layout_; }

private:
    void joined(const class Reply& payload);

    engine::Ptr<engine::Node> layout_;
    engine::Ptr<ui::EditBox> field_;
    std::string typed_;
};
