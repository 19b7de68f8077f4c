// The elite copies, content layer 12 (ELITEC_LAYER), built from
// "jingyingfuben.json": a strip of page tabs over nine copy slots, each a
// boss fight with its drops. The server's elite record tells which copies
// of a page are open and cleared and how many attempts are left; open
// copies are challenged (an elite fight queued in the battle panel),
// cleared ones swept, and attempts bought with diamonds. Emptied whenever
// it is left; the last record received outlives that.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/Shared/CampaignRules.h"
#include "Layer/MainLayer/ContentLayer.h"

namespace ui {
class Button;
class ScrollView;
class Text;
class Widget;
enum class TouchEventType;
} // namespace ui

class ElitecCopy : public ContentLayer {
public:
    static constexpr int kContentId = 12;
    static constexpr int kHelpHint = 8;
    static engine::Ptr<ElitecCopy> create();

    bool isInit() override { return isInitReady; }
    void setLayer() override;
    void unInit() override;

    // Shows page and slot of one copy, highlighted; nothing while unbuilt.
    void gotoCopy(int64_t copyId);
    // A "new" badge on a page tab.
    void setNewTop(int page);
    void switchView(int page);
    void requestInfo();

    // State, for the tests.
    int page() const { return page_; }
    int pages() const { return pages_; }
    int64_t attemptsLeft() const { return m_number; }
    int64_t purchasesLeft() const { return m_num; }
    int64_t nextPurchase() const { return cishu; }
    const CampaignRules::ElitePage& walk() const { return walk_; }
    const std::vector<engine::Ptr<ui::Widget>>& tabs() const { return toplay; }
    const std::vector<engine::Ptr<ui::Widget>>& slots() const { return downlay; }
    const std::vector<engine::Ptr<ui::Button>>& buttons() const { return tzbtns; }
    engine::Ptr<engine::Node> highlight() const { return playLay; }
    engine::Ptr<ui::ScrollView> slotList() const { return downScroll_; }
    engine::Ptr<ui::ScrollView> tabStrip() const { return topScroll_; }
    // The last record list received; it outlives unInit.
    const nlohmann::json& infoTable() const { return InfoTable; }

private:
    void setview(const engine::Ptr<ui::Widget>& slot, int64_t copy);
    void setlayInfo();
    void setInfo(const nlohmann::json& record);
    void onSlotButton(ui::Widget* button);
    void challenge(int64_t copy);
    void sweepCopy(int64_t copy);
    void buyDialog();
    void scrollSlotsTo(int slot);
    void refreshBadges();

    nlohmann::json InfoTable;
    bool isFunc = false;

    bool isInitReady = false;
    int page_ = 1;
    int pages_ = 0;
    int64_t lv = 0, numlv = 0, cishu = 1, m_num = 0, m_number = 0;
    CampaignRules::ElitePage walk_;
    std::vector<engine::Ptr<ui::Widget>> toplay, downlay;
    std::vector<engine::Ptr<ui::Button>> tzbtns;
    engine::Ptr<engine::Node> playLay;
    std::set<int> _isShowNew;
    engine::Ptr<ui::ScrollView> topScroll_, downScroll_;
    engine::Ptr<ui::Text> remainNum_, testLv_;
};
