// The new-year exchange page (said 30): trades the festival item 30005 for
// the rewards of cfg_new_year_change, within the daily limits of the
// limited rows. The remaining counts live in ZUVO_ChangeNums for the
// session, counted from the progress record on the first build.
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class ListView;
class Text;
class Widget;
}

namespace redbag {
// The remaining counts of the rows from their limits and the exchanges of
// the record's day, when that day (device time zone) is the day of ts.
nlohmann::json remainingCounts(const nlohmann::json* record, int64_t ts);
} // namespace redbag

class NewYearRedBag : public ActivityPage {
public:
    static engine::Ptr<NewYearRedBag> create();
    engine::Ptr<ui::ListView> list() const { return list_; }

private:
    void build();
    void initListView();
    void exchange(int id);

    engine::Ptr<ui::ListView> list_;
    engine::Ptr<ui::Widget> template_;
    engine::Ptr<ui::Text> stock_;
};
