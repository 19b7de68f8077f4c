// The share page (said 41): eight share tasks whose states the server keeps
// in the progress record; a reached task is shared through ShareControl,
// the success is reported (sharedsuccess), and the reward then claimed
// (getSharedReward). The page redraws from a reread activity list.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

class Reply;
namespace ui {
class Widget;
}

namespace share {
struct RowState {
    int key = 0;    // cfg_share key
    int status = 0; // 0 locked, 1 may share, 2 may claim, 3 done
};
// Row r (1 to 8) of the progress record (null: no progress).
RowState rowState(int r, const nlohmann::json* record);
} // namespace share

class ActivityShareLayer : public ActivityPage {
public:
    static engine::Ptr<ActivityShareLayer> create(const engine::Ptr<engine::Node>& icon);
    engine::Ptr<ui::Widget> row(int r) const { return rows_.at(static_cast<size_t>(r - 1)); }
    int pendingKey() const { return pending_; }

private:
    void initPanl();
    void fillRow(int r);
    void touched(int key);
    void onShareSuccess();
    void onClaim(const Reply& rewards);
    void reread();
    void updateMarks();

    engine::Ptr<engine::Node> icon_;
    engine::Ptr<ui::Widget> template_;
    std::vector<engine::Ptr<ui::Widget>> rows_;
    int pending_ = 0;
};
