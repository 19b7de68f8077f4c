// The hub's server-open day gifts tab (102): a row a day since the opening.
#pragma once

#include <vector>

#include "Layer/GiftLayer/Activity_gift.h"

class GiftDayPage : public GiftPage {
public:
    void drawRow(const nlohmann::json& row) override; // setKF
    const std::vector<engine::Ptr<ui::Widget>>& rows() const { return m_lays; }

private:
    void setKflay(size_t index, const nlohmann::json& entry, int64_t step, int64_t startgift);

    std::vector<engine::Ptr<ui::Widget>> m_lays;
    std::vector<std::string> gids_;
    std::vector<nlohmann::json> shownEntries_;
    bool clipped_ = false;
};
