// The club war's state panel (rules, state with its countdown, sign-up,
// the ways to the round's pairings and the last results) and its two list
// popups: a round's pairings or results, and one pairing's fight log.
// Nothing in the running client opens the panel.
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/GuildWarLayer/ClubWar.h"
#include "engine/scene/Layer.h"

class SociatyClubWarLayer : public engine::Layer {
public:
    static engine::Ptr<SociatyClubWarLayer> create();
    std::string describe() const override { return "SociatyClubWarLayer"; }
    engine::Ptr<engine::Node> panel() const { return root_; }
    const CvcStatus& status() const { return status_; }
    int64_t rounds() const { return rounds_; }

private:
    void request();
    void refresh(const CvcStatus& status);
    void schedule();
    void tickCountdown();
    void list(int button);

    engine::Ptr<engine::Node> root_;
    engine::Ptr<engine::Node> base_;
    CvcStatus status_;
    int64_t rounds_ = -1;
    int touchBtn_ = -1;
    int64_t leftTime_ = 0;
};

class SociatyFightListLayer : public engine::Layer {
public:
    // A list of pairing entries (pairings true) or of bout results.
    static engine::Ptr<SociatyFightListLayer> create(const nlohmann::json& list, bool pairings, int64_t round);
    std::string describe() const override { return "SociatyFightListLayer"; }
    engine::Ptr<engine::Node> panel() const { return root_; }
    const std::string& title() const { return title_; }
    // The rows after the title row: pairings of one or two entries, or results.
    const nlohmann::json& rows() const { return temp_; }
    // Two entries of the same pairing number form one pairing, in the order
    // of their first entries.
    static nlohmann::json pair(const nlohmann::json& list);
    void openLog(size_t row);

private:
    void build();

    engine::Ptr<engine::Node> root_;
    nlohmann::json data_;
    bool flag_ = true;
    int64_t round_ = 0;
    std::string title_;
    nlohmann::json temp_ = nlohmann::json::array();
};

class SociatyPreviousFightLayer : public engine::Layer {
public:
    // `names` holds logid and each guild's name under its id.
    static engine::Ptr<SociatyPreviousFightLayer> create(const nlohmann::json& names);
    std::string describe() const override { return "SociatyPreviousFightLayer"; }
    engine::Ptr<engine::Node> panel() const { return root_; }
    int64_t winId() const { return winId_; }
    int64_t failId() const { return failId_; }
    // Row count of the log view (the longer of the two sides).
    size_t rowCount() const { return rows_; }

private:
    void build(const nlohmann::json& log);

    engine::Ptr<engine::Node> root_;
    nlohmann::json logId_;
    nlohmann::json data_;
    int64_t winId_ = 0, failId_ = 0;
    size_t rows_ = 0;
};
