// The hub's pages that only inform and lead elsewhere: the day notice (7),
// double rewards (16), the strongest bond (34) and the character
// collection (42).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Layer/ActivityLayer/ActivityPage.h"

namespace ui {
class Widget;
}

namespace activity {
// The day notice's text d whole days after the start.
std::string dayNoticeText(int64_t days);
// The strongest bond's days left (7 without an end); below 1 hides the image.
int64_t bondDaysLeft(int64_t endts, int64_t ts);
} // namespace activity

class Activity_4 : public ActivityPage {
public:
    static engine::Ptr<Activity_4> create(const nlohmann::json& definition);
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    engine::Ptr<ui::Widget> layout_;
};

class Activity_DoubleCopper : public ActivityPage {
public:
    static engine::Ptr<Activity_DoubleCopper> create();
};

class Activity_Jiban : public ActivityPage {
public:
    static engine::Ptr<Activity_Jiban> create();
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void build();
    engine::Ptr<ui::Widget> layout_;
};

class ExchangeRealLayer : public ActivityPage {
public:
    static engine::Ptr<ExchangeRealLayer> create();
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void build();
    void go(int row);
    engine::Ptr<ui::Widget> layout_;
};
