// The older arena screen ("MatchLayerUI_1.json"), built but opened by
// nothing: getPvp answers the player's own record apart from the
// opponents, every arena fight starts a 300 s wait that diamonds clear
// early (clearPktime), attempts are bought one at a time for 50 diamonds
// (buyPvp), and the rows are drawn from pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Layer/MainLayer/ContentLayer.h"
#include "ui/ListView.h"

class ServerResponse;

class MatchLayer_1 : public ContentLayer {
public:
    static constexpr int kLeaderboardTag = 4011, kHonourTag = 4012, kBuyTag = 4015, kRefreshTag = 4016;
    static constexpr float kRowHeight = 180;

    static engine::Ptr<MatchLayer_1> create();

    bool isInit() override { return isReadyInit; }
    void setLayer() override;
    void PKRequestFunc();
    void refreshPK() { PKRequestFunc(); }
    void setNextTime();
    // Draws the number as digit pictures from the label's place and hides the label.
    void setLv(const engine::Ptr<ui::Widget>& label, int64_t number, const engine::Ptr<engine::Node>& parent);

    void buyPKTimes(const std::string& text);
    void buyTimesRequest();

    bool isCanPK = false, isReadyInit = false;
    int64_t PKLeftTime = 0, m_time = 0, m_s = 0, num = 0;

    engine::Ptr<ui::Widget> layout() const { return layout_; }
    engine::Ptr<ui::ListView> list() const { return list_; }

private:
    void takeList(const ServerResponse& reply);
    void setTop();
    void refreshListView();
    void onChallenge(int64_t uid);
    void onClearTime();
    void tick();
    void startCountdown();
    void drawAttempts();

    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::ListView> list_;
};
