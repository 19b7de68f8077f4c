#pragma once

#include <nlohmann/json.hpp>

#include "ui/ImageView.h"

// One slot of the grid: 1 a garrisoned general, 2 a free one, 3 an empty
// open slot, 4 the locked slot.
class PlunderChoosePartner : public ui::ImageView {
public:
    static engine::Ptr<PlunderChoosePartner> create(int kind, const nlohmann::json& general, int barrack);
    void updateInfo(int kind, const nlohmann::json& general, int barrack);
    void selected();
    void unSelected();
    int kind() const { return _type; }
    const nlohmann::json& general() const { return _generData; }

private:
    int _type = 0;
    nlohmann::json _generData;
};
