// The generals catalogue: every general of the design tables by country,
// four to a row, the owned ones bright, with the owned and listed counts
// ("wujiangtujian.json"). A tap on a head opens its info card. It reads the
// tables and the roster as they were when it opened and sends nothing.
#pragma once

#include <set>

#include "engine/scene/Layer.h"

class WuJiangTuJian : public engine::Layer {
public:
    static engine::Ptr<WuJiangTuJian> create();
    // 5 all countries, 1-4 one country.
    void selectTab(int tab);
    int owned() const { return hava_; }
    int listed() const { return count_; }
    std::string describe() const override { return "WuJiangTuJian"; }

private:
    void init();
    void addCountry(int country);

    engine::Ptr<engine::Node> layout_;
    std::set<int64_t> ownedPictures_;
    int hava_ = 0, count_ = 0;
    int tab_ = 0;
};
