// The club war's information panel (fixed information, today's weekday, a
// status line) and its lists: this round's pairings, the last round's
// results and one result's members. Nothing opens the panel.
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/GuildWarLayer/ClubWar.h"
#include "engine/scene/Layer.h"

class SociatyWaring : public engine::Layer {
public:
    static engine::Ptr<SociatyWaring> create();
    std::string describe() const override { return "SociatyWaring"; }
    void onExit() override;
    engine::Ptr<engine::Node> panel() const { return root_; }
    // Colours the label of that weekday (0 Sunday to 6 Saturday).
    void markWeekday(int week);
    int week() const { return week_; }

private:
    void build();

    engine::Ptr<engine::Node> root_;
    CvcStatus status_;
    int week_ = -1;
};

// This round's pairings (pairings true) or the last round's results.
class SociatyWarList : public engine::Layer {
public:
    std::string describe() const override { return pairings_ ? "SociatyThisWar" : "SociatyLastWar"; }
    engine::Ptr<engine::Node> panel() const { return root_; }
    int64_t rounds() const { return rounds_; }
    const nlohmann::json& rows() const { return temp_; }
    // The result row's detail, as a touch of that row opens it.
    void openResult(size_t row);

protected:
    void build(bool pairings);

private:
    void fill(const nlohmann::json& list);

    engine::Ptr<engine::Node> root_;
    bool pairings_ = true;
    CvcStatus status_;
    int64_t rounds_ = -1;
    nlohmann::json data_, temp_ = nlohmann::json::array();
};

class SociatyThisWar : public SociatyWarList {
public:
    static engine::Ptr<SociatyThisWar> create();
};

class SociatyLastWar : public SociatyWarList {
public:
    static engine::Ptr<SociatyLastWar> create();
};

class SociatyClubWarResult : public engine::Layer {
public:
    static engine::Ptr<SociatyClubWarResult> create(const nlohmann::json& result);
    std::string describe() const override { return "SociatyClubWarResult"; }
    engine::Ptr<engine::Node> panel() const { return root_; }

private:
    void build();
    void fill(const nlohmann::json& log);

    engine::Ptr<engine::Node> root_;
    nlohmann::json data_;
    int64_t winflag_ = 0;
    nlohmann::json warlog_, winlog_ = nlohmann::json::array(), loselog_ = nlohmann::json::array();
};
