// The chapter boss reward popup, built from "BossRewardUI.json": the eight
// stage bosses of one campaign chapter with their kill rewards. A beaten
// boss's reward is claimed once; the boss of the furthest stage can be
// challenged from here (a stage-boss fight queued in the battle panel).
// The chapter shown is the first with an unclaimed reward, or the one
// after the last claimed, so it moves on by itself as rewards are taken.
// The home page's chapter-reward button opens it on the main layer.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class ListView;
class Text;
class Widget;
} // namespace ui

class ChapterRewardLayer : public engine::Layer {
public:
    static constexpr int kZOrder = 10;
    // Widget tags of the layout.
    static constexpr int ChildPanelTag = 1000, BtnCloseTag = 1001, TitleBgTag = 1002, Panel_1Tag = 1003,
                         Panel_2Tag = 1004, TitleLabelTag = 2001, ChapterTitleLabelTag = 2001, ListViewTag = 2002,
                         NextChapterTitleLabelTag = 2001, ChapterOpenDes = 2002;

    static engine::Ptr<ChapterRewardLayer> create();

    bool isReceived(int64_t id) const;
    void analyData();
    void refreshListView();
    void changeNowPos(int64_t bossId);
    void claim(int64_t bossId);
    void challenge(int64_t bossId);

    int64_t chapter() const { return chapterNum; }
    int64_t focus() const { return Count; }
    engine::Ptr<ui::ListView> list() const { return list_; }
    // The percent the list last jumped to.
    int listPercent() const { return listPercent_; }

    void onEnter() override;

private:
    void init();
    void fillRow(const engine::Ptr<ui::Widget>& row, int64_t boss);

    int64_t chapterNum = 1;
    std::vector<int64_t> receivedBossReward;
    int64_t Count = 0;
    nlohmann::json data;
    int listPercent_ = 0;

    engine::Ptr<ui::Widget> panel_, rowTemplate_;
    engine::Ptr<ui::ListView> list_;
};

// The chapter-boss record of the gift state (element 8 of its payload),
// or null.
const nlohmann::json* ZUVOChapterBossRecord();
