// Equipment records for the toolkit tests, on the sample design data:
// 1101-1106 main weapons of job 1 at stages 1-6, 1201-1203 of job 2,
// 3001-3006 helmets, 6001-6008 belts and 13001-13006 rings at stages 1-n.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

struct Piece {
    int64_t eid;
    int64_t ceid;
    int etype = 0;
    int64_t euser = 0;
    int star = 0;
    int64_t advp = 0;
    int ejob = 0;
    int uplv = 0;
    std::string pstr = "";
    std::string gemstr = "";

    nlohmann::json json() const
    {
        return {{"eid", std::to_string(eid)}, {"ceid", std::to_string(ceid)}, {"etype", std::to_string(etype)},
                {"euser", std::to_string(euser)}, {"star", std::to_string(star)}, {"advp", std::to_string(advp)},
                {"ejob", std::to_string(ejob)}, {"uplv", std::to_string(uplv)}, {"pstr", pstr},
                {"gemstr", gemstr}};
    }
    operator nlohmann::json() const { return json(); }
};

inline std::vector<int64_t> eidsOf(const nlohmann::json& list)
{
    std::vector<int64_t> out;
    for (const auto& r : list)
        out.push_back(std::stoll(r["eid"].get<std::string>()));
    return out;
}
