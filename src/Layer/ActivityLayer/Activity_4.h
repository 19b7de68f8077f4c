// The hub's day notice page (7): the text of the days since its start.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class Widget;
}

namespace activity {

// The day notice's text d whole days after the start.
std::string dayNoticeText(int64_t days);

} // namespace activity

class Activity_4 : public ActivityPage {
public:
    static engine::Ptr<Activity_4> create(const nlohmann::json& definition);
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    engine::Ptr<ui::Widget> layout_;
};
