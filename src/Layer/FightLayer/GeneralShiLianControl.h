// The trials' controller: the cfg_trial rows grouped by kind (type1, 1 to
// 4) and ordered by type2, the attempts left of each kind as the server
// last reported them, and the kind chosen on the trial screen. It lives
// for the whole run; the trial screen fills it on each build and empties
// it when unloaded.
#pragma once

#include <functional>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class GeneralShiLianControl {
public:
    static constexpr int kKinds = 4;

    struct Kind {
        std::vector<int64_t> rows; // trial ids
        std::optional<int64_t> timeNum; // none until getTrialInfo answered
    };

    // jiexiTrial, then requestGeneralShiLian with the callback.
    static void enterEvent(std::function<void()> callback);
    // Groups every cfg_trial row by its type1, each list ordered by type2.
    static void jiexiTrial();
    // getTrialInfo; on success each kind's timeNum from "type<k>left", then the callback.
    static void requestGeneralShiLian(std::function<void()> callback);
    // Four empty kinds and no kind chosen.
    static void exitEvent();

    static int getShiLianType() { return _type; }
    static void setShiLianType(int kind) { _type = kind; }
    // Kinds by their decimal text "1" to "4".
    static const std::map<std::string, Kind>& getShiLianData() { return _GeneralShiLianData; }
    static const Kind& kind(int k);
    static std::optional<int64_t> getTimeNum(int k) { return kind(k).timeNum; }
    static void LessTimeNum(int k, int64_t count);

private:
    static inline int _type = 0;
    static inline std::map<std::string, Kind> _GeneralShiLianData;
};
