// The member list of the player's guild ("SociatyMemberUI_4.json"): every
// member with level, name, contribution and position; rice given to and
// collected from other members, singly or all at once (collected rice is
// camp food, item 80005); the war-position view with its flags; the member
// popup, the management popup for officers, and leaving the guild.
#pragma once

#include <vector>

#include "Layer/Shared/SociatyRules.h"
#include "engine/scene/Layer.h"

namespace ui {
class Widget;
class ListView;
} // namespace ui

class SociatyMemberLayer : public engine::Layer {
public:
    static constexpr int64_t kPanelTag = 700501, kCloseTag = 700508, kListTag = 700517, kNormalTitleTag = 2000014106,
                             kWarTitleTag = 2000014112, kBottomTag = 2000014094, kLeaveTag = 2000014095,
                             kManageTag = 2000014096, kWarTag = 2000014097, kGiveAllTag = 2000125205,
                             kCollectAllTag = 2000125207, kLeftTag = 2000125888;
    static constexpr int kNormalRowTag = 1, kWarRowTag = 2;
    static constexpr int kRiceItem = 80005;

    static engine::Ptr<SociatyMemberLayer> create(int64_t cid);

    void buildRows();
    void buildWarRows();
    void toggleWarView();
    void give(size_t row);
    void giveAll();
    void collect(size_t row);
    void collectAll();
    void toggleFlag(size_t row);
    void leave();
    void manage();

    int64_t position() const { return position_; }
    int64_t collected() const { return collected_; }
    bool warView() const { return warView_; }
    const std::vector<sociaty::PendingGift>& pending() const { return pending_; }
    engine::Ptr<ui::Widget> rowAt(size_t i) const;
    engine::Ptr<ui::Widget> giveButton(size_t i) const { return i < give_.size() ? give_[i] : nullptr; }
    engine::Ptr<ui::Widget> collectButton(size_t i) const { return i < collect_.size() ? collect_[i] : nullptr; }
    engine::Ptr<ui::Widget> bottomButton(int64_t tag) const;

private:
    void load();
    engine::Ptr<ui::Widget> pushRow(bool war, size_t i);
    void workOutRice();
    void showLeft();
    void clearRows();

    int64_t cid_ = 0;
    int64_t position_ = 0;
    int64_t collected_ = 0;
    bool warView_ = false;
    std::vector<sociaty::PendingGift> pending_;
    std::vector<engine::Ptr<ui::Widget>> give_, collect_;
    engine::Ptr<ui::Widget> panel_, normalTemplate_, warTemplate_;
    engine::Ptr<ui::ListView> list_;
};
