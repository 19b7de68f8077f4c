// What the club war's screens share: the guild's status of a getCvcInfo
// reply, the guild id and clock they show, the replies' lists and logs, and
// the buttons of a club-war popup's title.
#pragma once

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class ServerResponse;
namespace ui {
class Widget;
}

// The guild's club-war status of a getCvcInfo reply: state, count, seconds.
struct CvcStatus {
    int64_t isJoin = 0;
    int64_t joinNum = 0;
    int64_t timeLeft = 0;
    static std::optional<CvcStatus> read(const ServerResponse& r);
};

// The guild id the club-war calls send.
int64_t cvcGuildId();
// getCvcInfo for the guild: a failed status shows its text and closes
// `owner`; a status that is not three numbers reaches the error trap.
void requestCvcStatus(engine::Node* owner, std::function<void(const CvcStatus&)> handle);

// The list of a granted list reply (r[2][2]); anything else is an error.
nlohmann::json cvcList(const ServerResponse& r);
// getCvclog of one pairing: a failed or refused reply shows its text and
// closes `owner`; a log without `win` and `log` reaches the error trap.
void requestCvcLog(engine::Node* owner, const nlohmann::json& logid, std::function<void(const nlohmann::json& log, int64_t win)> handle);
// The close and help buttons of a club-war popup's title (`Image_2` in
// `Panel_1`); gives `Panel_1`.
engine::Ptr<ui::Widget> cvcTitleButtons(engine::Node* owner, const engine::Ptr<engine::Node>& root);
// The same with the fixed information's font sizes of the sign-up and
// information panels.
engine::Ptr<ui::Widget> cvcInfoPanel(engine::Node* owner, const engine::Ptr<engine::Node>& root);
