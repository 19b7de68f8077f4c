// The special training popup of the earlier generals screen: the five
// specialisation values of a legacy general, each a row with its bar
// against the role level's cap, lockable rows, the server's reroll of the
// free ones (20 diamonds per locked row) and save or drop.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"
#include "ui/ImageView.h"

// The row cap at a role level: floor(level / 5) × 0.1 + 0.1.
double ZUVOSpecialisationCap(int level);

class GeneralsCell : public ui::ImageView {
public:
    struct Bar {
        engine::Color3B colour;
        float width;
    };
    static engine::Ptr<GeneralsCell> create(int cellType, const nlohmann::json& attr, const nlohmann::json& attr_1);
    bool locked() const;
    void setLocked(bool locked);
    void toggleLock();
    std::string describe() const override { return "GeneralsCell"; }

    const std::vector<Bar>& bars() const { return bars_; }
    std::string valueText() const;
    std::string description() const;

private:
    void build(int cellType, const nlohmann::json& attr, const nlohmann::json& attr_1);
    std::vector<Bar> bars_;
    engine::Ptr<engine::Node> frame_, mark_, value_, description_;
};

class GeneralsDeveloperS : public engine::Layer {
public:
    static engine::Ptr<GeneralsDeveloperS> create(const nlohmann::json& record);
    void developerS();
    void mysave();
    void cancel();
    std::string describe() const override { return "GeneralsDeveloperS"; }

    std::vector<engine::Ptr<GeneralsCell>> rows() const;
    const nlohmann::json& current() const { return currentGeneralAttr; }
    const std::array<int, 5>& locks() const { return clockDeveloperTable; }
    bool pending() const;
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void init();
    void load();
    void addSkills(const nlohmann::json& fresh);
    void setPending(bool pending);
    engine::Ptr<ui::Widget> widget(int64_t tag) const;

    nlohmann::json generalTable;
    nlohmann::json currentGeneralAttr = nlohmann::json::array();
    nlohmann::json generalAttr = nlohmann::json::array();
    std::array<int, 5> clockDeveloperTable{};
    int64_t diamond = 0;
    bool loaded_ = false;
    engine::Ptr<ui::Widget> layout_;
};
