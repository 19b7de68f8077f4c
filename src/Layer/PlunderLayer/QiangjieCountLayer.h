// The robbery result, from "QiangjieCountUI.json", opened on the playback
// when a team is empty: the title (won or lost), the loot and the cup
// change. Both are written into the player's state when it is built (the
// loot to coins, food or the bag, the cups to the camp record), and a cup
// total that reaches a higher rank opens the promotion over it. Its
// buttons hand the player's choice to the camp panel (1 back to the camp,
// 2 rob again) and remove the playback with everything on it. The guide's
// scripted robbery shows its outcome without writing anything.
#pragma once

#include <cstdint>
#include <functional>

#include "Layer/PlunderLayer/RobFight.h"
#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class QiangjieCountLayer : public engine::Layer {
public:
    using EndCallback = std::function<void(int choice)>;

    static engine::Ptr<QiangjieCountLayer> create(bool win, const camp::RobOutcome& outcome, int64_t uid,
                                                  int64_t itemid, EndCallback callBack, bool credit = true);

    engine::Ptr<ui::Widget> layout() const { return layout_; }
    bool promoted() const { return promoted_; }

    void onEnter() override;

private:
    void init(bool win, const camp::RobOutcome& outcome);
    void applyOutcome(const camp::RobOutcome& outcome);
    void winEntrance();
    void itemEntrance();
    void wireButton(const char* name, int choice, bool feedback);

    engine::Ptr<ui::Widget> layout_;
    EndCallback callBackFunc;
    int64_t _id = 0, _itemid = 0;
    bool credit_ = true;
    bool promoted_ = false;
    bool answered_ = false;
};
