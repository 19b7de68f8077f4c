// The share controller: keeps the player's figures for the share link that
// the login copy, the top bar and the camp panel write as they change,
// builds the link, and hands title, text, picture and link to the native
// bridge, which reports the end of the share through SHARE_SDK_SUCCESS_CALLBACK
// or SHARE_SDK_FAIL_CALLBACK.
#pragma once

#include <optional>
#include <string>

class ShareControl {
public:
    static void setUserName(const std::string& v) { figures()._userName = v; }
    static void setUserServer(const std::string& v) { figures()._userServer = v; }
    static void setUserJob(const std::string& v) { figures()._userJob = v; }
    static void setUserLevel(const std::string& v) { figures()._userLevel = v; }
    static void setUserVipLevel(const std::string& v) { figures()._userVipLevel = v; }
    static void setCupName(const std::string& v) { figures()._cupName = v; }
    static void setMainFightPower(const std::string& v) { figures()._mainFightPower = v; }
    static void setPlunderFightPower(const std::string& v) { figures()._plunderFightPower = v; }
    static void setFightPowerRank(const std::string& v) { figures()._fightPowerRank = v; }
    static void setOrangeNum(const std::string& v) { figures()._orangeNum = v; }

    static void resetData() { figures() = Figures{}; }

    // Shares the link with the player's figures (and the invite id when
    // given); on Android only a prompt.
    static void shareInfo(const std::optional<std::string>& inviteId = std::nullopt);

    // The query of the link: the entries sorted by key, joined, spaces
    // removed, the whole percent-encoded.
    static std::string query(const std::optional<std::string>& inviteId = std::nullopt);

    struct Figures {
        std::string _userName, _userServer, _userJob, _fightPowerRank, _userLevel;
        std::string _userVipLevel = "0";
        std::string _mainFightPower, _plunderFightPower;
        std::string _cupName = "无";
        std::string _orangeNum;
    };
    static Figures& figures();
};

// Every byte but ASCII letters, digits, "." and "-" as %XX.
std::string ZUVOPercentEncode(const std::string& text);
