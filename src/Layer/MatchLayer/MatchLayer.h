// The arena, content layer 8, built from "MatchLayerUI_02.json": the
// ladder around the player's own rank from getPvpNew, a challenge button
// on every other row that hands the opponent to the battle panel, attempt
// packs bought with diamonds up to the VIP level's daily number, the rank
// rewards popup, the arena leaderboard, the honour shop and the players'
// details. Unloaded 0.01 s after another screen is shown; the pending
// challenge (an opponent tapped without attempts left) outlives the unload
// until a pack is bought.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Layer/MainLayer/ContentLayer.h"

class ServerResponse;
namespace ui {
class ListView;
class Widget;
} // namespace ui

class MatchLayer : public ContentLayer {
public:
    static constexpr int kContentId = 8;
    static constexpr int kLeaderboardTag = 4011, kHonourTag = 4012, kBuyTag = 4015, kRefreshTag = 4016;
    static constexpr int64_t kRewardsTag = 2000123805;

    static engine::Ptr<MatchLayer> create();

    void setLayer() override;
    void unInit() override;
    void onShow() override { cancelUnload(); PKRequestFunc(); }

    // Shows the loading overlay and sends getPvpNew.
    void PKRequestFunc();
    void refreshPK() { PKRequestFunc(); }
    // The live arena keeps no wait between challenges.
    void setNextTime() {}

    // The buy dialog and its request.
    void buyPKTimes(const std::string& text);
    void buyTimesRequest();

    void setTop();
    void refreshListView();
    void initPvpReward();

    bool IsButtonTiaozhan = false;
    int64_t IndexNum = 0;

    engine::Ptr<ui::Widget> layout() const { return layout_; }
    engine::Ptr<ui::ListView> list() const { return list_; }

private:
    void wireButtons();
    void onChallenge(int64_t uid);
    void startChallenge(int64_t uid);
    void onBuy();
    void buyCallback(const ServerResponse& reply);
    void cancelUnload();

    engine::Ptr<ui::Widget> layout_, top_, template_;
    engine::Ptr<ui::ListView> list_;
};
