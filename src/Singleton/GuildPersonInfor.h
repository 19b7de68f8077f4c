// The guild-war team store: the player's own war teams, kept in road order
// (roads 1, 2, 3, then the idle teams), and the generals in no team, kept
// strongest first. Filled at log-in and by the war screens' reloads; the
// team screens change it only after the server accepted a change.
//
// A team is {tid, place "0".."3", pids [general ids in slot order]}; ids
// compare as numbers whatever their form.
#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

class GuildPersonInfor {
public:
    static GuildPersonInfor& getInstance();

    // A new team is stored idle; a known one keeps its road unless it
    // names one.
    void SaveMyTeam(const nlohmann::json& team);
    // Removes the teams and frees their generals that still exist.
    void DeleteMyTeam(const std::vector<int64_t>& tids);
    // The teams, after dropping those that name a general no longer owned.
    nlohmann::json GetMyTeam();
    nlohmann::json getMyGeneral() const { return MyGeneral; }
    // Replaces the free generals when a list is given.
    void SaveMyGeneral(const nlohmann::json& generals);
    void setTeamId(std::optional<int64_t> tid) { TeamId = tid; }
    // The stored team the editor is to edit (the last with TeamId), or null.
    nlohmann::json getMyTeamId() const;
    // The generals of the first team with TeamId in slot order, or null.
    nlohmann::json getMyTeamById() const;
    // Re-reads the free generals from the roster and tells the editor.
    void RefreshGenerel();
    // The player left the guild.
    void clearMyTeam() { MyTeam = nlohmann::json::array(); }

    // The readers of the two reload replies' payload lists (a granted
    // reply's r[2][2]); rows of the wrong kind are skipped.
    void storePartnerIds(const nlohmann::json& ids);
    void storeTeams(const nlohmann::json& rows);

    const nlohmann::json& teams() const { return MyTeam; }
    std::optional<int64_t> teamId() const { return TeamId; }
    // Back to the state of a fresh start.
    void reset();

    // A team's id and road (0 idle) as numbers; -1 for an id that is none.
    static int64_t tidOf(const nlohmann::json& team);
    static int placeOf(const nlohmann::json& team);

private:
    void sortTeams();
    void sortGenerals();

    nlohmann::json MyTeam = nlohmann::json::array();
    nlohmann::json MyGeneral = nlohmann::json::array();
    std::optional<int64_t> TeamId;
};
