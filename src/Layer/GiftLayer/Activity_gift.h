// The gift pages container: the hub's child "libao", one page layout per
// gift type, shown one at a time and drawn from the kept gift record. It
// reloads the record on "refreshGift" (hidden or not, while in the scene)
// and owns the claim by gift id that several pages share.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class Widget;
}
class Activity_gift;

// One gift type's page on its layout.
class GiftPage {
public:
    // The panel of every page's layout.
    static constexpr int64_t kPanelTag = 1000;

    virtual ~GiftPage() = default;
    // Draws one row of the page's kind (the rows are walked in order).
    virtual void drawRow(const nlohmann::json& /*row*/) {}
    // The sign-in calendar draws from the payload's [6] and [5] instead.
    virtual void drawPayload(const nlohmann::json& /*payload*/) {}

    Activity_gift* owner = nullptr;
    engine::Ptr<ui::Widget> layout;
};

class Activity_gift : public ActivityPage {
public:
    struct GiftType {
        int type;
        const char* layout;
        int pindex; // the rows drawn (5: the sign-in calendar, 0: none)
        std::unique_ptr<GiftPage> (*make)(); // none: the layout only
    };
    static const std::vector<GiftType>& giftTypes();

    static engine::Ptr<Activity_gift> create();

    void setActivityType(int type) override;
    void unInit() override;
    // Reloads the record (getGiftInfoNew) and draws.
    void getGiftFunc();
    // The claim by gift id (getGiftNew with [gid, version]).
    void btnFunc(const std::string& gid);
    void setdataface();
    // A page's claim replaced the first row of its kind: in the record and
    // in what the container draws from.
    void patchRow(int pindex, const nlohmann::json& row);

    const nlohmann::json& record() const { return data; }
    int shownType() const { return m_id; }
    int shownPindex() const { return m_type; }
    engine::Ptr<ui::Widget> shownLayout() const { return m_lay; }
    GiftPage* shownPage() const;
    const std::vector<int>& listeners() const { return listenerData; }
    std::string describe() const override { return "Activity_gift"; }

private:
    void listen();

    nlohmann::json data;
    int m_id = 0;
    int m_type = -1;
    engine::Ptr<ui::Widget> m_lay;
    std::vector<engine::Ptr<ui::Widget>> data_lay;
    std::map<int, std::unique_ptr<GiftPage>> pages_;
    std::vector<int> listenerData;
};
