// The activity hub (content layer 17): asks the server which events run,
// shows a strip of tabs (the listed events, free food and the three gift
// tabs) in their order, and below it the page of the selected tab, made by
// the page table of the screen registry. Other screens open it at a tab
// with setinitlay before the list arrives. Built from "ActivityUI.json".
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/MainLayer/ContentLayer.h"

class ActivityPage;
class Reply;
namespace ui {
class ScrollView;
class Widget;
}

class ActivityLayer : public ContentLayer {
public:
    static constexpr int64_t kRootTag = 1000;
    static constexpr int64_t kPageAreaTag = 2000;
    static constexpr int64_t kStripTag = 1500;
    static constexpr int64_t kTemplateTag = 3000;
    static constexpr int64_t kFrameTag = 3001;
    static constexpr int64_t kCloseTag = 1005;
    static constexpr int64_t kHelpTag = 1006;
    static constexpr int64_t kSecondMarkTag = 121;

    struct Tab {
        engine::Ptr<ui::Widget> node;
        int tag = 0;   // creation index, from 1
        int actid = 0; // the said, or the gift tab id
        int orderid = 0;
        bool isGift = false;
        nlohmann::json definition; // event tabs
    };

    static engine::Ptr<ActivityLayer> create();

    void setLayer() override;
    void unInit() override;

    void setinitlay(int tabId) { m_initId = tabId; }
    void setTop(int tabId);
    void initface();
    // The strip position (from 1) of the first tab of that id; 1 without one.
    int getGoToid(int tabId) const;
    void initlay(int tag, bool isGift);
    void refreshTopNew();
    void refreshTopImg() {}
    bool isRankActicityOpen() const;

    // The tabs in strip order.
    const std::vector<Tab>& scrollImageData() const { return strip_; }
    const Tab* tabOf(int tabId) const;
    engine::Ptr<ActivityPage> page() const { return page_; }
    engine::Ptr<ActivityPage> giftPages() const { return gifts_; }
    int shownGiftTab() const { return shownGift_; }
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "ActivityLayer"; }

private:
    void onList(const Reply& payload);
    void buildStrip();
    void addTab(int actid, bool isGift, const nlohmann::json& definition, int count);
    void setGiftMark(const Tab& tab) const;
    void dropPage();
    void scrollIntoView(const Tab& tab);

    engine::Ptr<ui::Widget> root_;
    engine::Ptr<ui::Widget> pageArea_;
    engine::Ptr<ui::ScrollView> strip;
    engine::Ptr<ui::Widget> template_;
    std::vector<Tab> tabs_;  // creation order
    std::vector<Tab> strip_; // sorted
    nlohmann::json data;
    int Activity_size = 0;
    int m_initId = 1;
    int shownGift_ = 0;
    engine::Ptr<ActivityPage> page_;
    engine::Ptr<ActivityPage> gifts_;
};
