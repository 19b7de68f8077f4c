// The task screen, content layer 16: two pages behind two tabs. The daily
// page lists today's tasks with their progress, adds up the liveness of
// those done and offers four chests at liveness thresholds; the growth
// page holds the main-task panel over the growth rows, one per growth type.
// Every visit builds it anew and loads getTaskList, getGrowTaskList and
// getMainTaskGiftInfo one after another, a failure ending the chain.
#pragma once

#include <vector>

#include "Layer/IndexLayer/TaskRules.h"
#include "Layer/MainLayer/ContentLayer.h"

namespace ui {
class Button;
class ImageView;
class ScrollView;
class Widget;
} // namespace ui
class Reply;

class EverydayTastTestUI : public ContentLayer {
public:
    static constexpr int kTabBarZ = 3;
    static constexpr int kDailyTabTag = 1002;
    static constexpr int kGrowTabTag = 1003;
    static constexpr int kCountLabelTag = 1005;
    static constexpr int kMainPanelTag = 1006;
    static constexpr int kRowHeight = 130;

    static engine::Ptr<EverydayTastTestUI> create();

    bool isInit() override { return isInitReady; }
    void setLayer() override;
    void unInit() override;

    // Daily page.
    void getEveryDayInfoNet();
    void updateScrollView();
    void updateImage_Top1();
    void setlayMove(int chest);
    void getHuoYueLiBao(int chest);
    // Growth page.
    void getUpDayInfoNet();
    void updateScrollViewUp();
    void getUpReward(int64_t growtype);
    // Main-task panel.
    void getMainInfo();
    void updataMainUI();
    void getMainReward();
    // The tabs: daily (true) or growth.
    void showPage(bool daily);
    void refreshGrowRedDot();

    // What the pages show, for the guide and the tests.
    engine::Ptr<ui::Widget> dailyPage, growPage, tabBar;
    engine::Ptr<ui::ScrollView> dailyList, growList;
    std::vector<engine::Ptr<ui::Widget>> dailyRows, growRows;
    std::vector<engine::Ptr<ui::Button>> chests;
    engine::Ptr<ui::Widget> chooseFrame, growDot;
    engine::Ptr<ui::Widget> mainPanel;
    engine::Ptr<ui::Button> mainGo, mainClaim;
    const std::vector<tasks::DailyTask>& dailyTasks() const { return reply_.tasks; }
    const std::vector<tasks::GrowRow>& growTasks() const { return growShown_; }
    int64_t curHuoYueDuTotal = 0;
    int rewardNumD = 0;
    int selected = 0;
    bool buildChainRunning() const { return _isInit; }
    int64_t offeredMainTask() const { return offered_; }

    std::string describe() const override { return "EverydayTastTestUI"; }

private:
    void initTopButton();
    void initButtonTouchEvery();
    void fillDailyRow(const engine::Ptr<ui::Widget>& row, const tasks::DailyTask& task, size_t index);
    void fillGrowRow(const engine::Ptr<ui::Widget>& row, const tasks::GrowRow& task, size_t index);
    void takeDaily(tasks::DailyReply reply);

    bool isInitReady = false;
    bool _isInit = false;
    tasks::DailyReply reply_;
    std::vector<tasks::ChestState> chestState_;
    std::vector<tasks::GrowRow> growShown_;
    engine::Ptr<ui::Widget> dailyTemplate_, growTemplate_;
    std::vector<engine::Ptr<ui::ImageView>> rewardIcons_;
    int64_t offered_ = 0;
    bool offeredClaim_ = false;
};
