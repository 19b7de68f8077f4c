/*
 * Holds the server requests and the panel wiring that the club-war screens share. The two request
 * functions follow one path: send the call, on failure show the text and remove the owner, on
 * success check the reply's shape and hand plain values to the caller's handler. A reply of the
 * wrong shape throws before the handler runs, so handlers need no checks of their own.
 * cvcInfoPanel() builds on cvcTitleButtons(), so a screen calls one or the other, not both.
 */
#include "Layer/GuildWarLayer/ClubWarParts.h"

#include <cstdio>

#include "Layer/GuildWarLayer/SociatyWaring.h"
#include "Layer/GuildWarLayer/WarPopup.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "engine/base/Guard.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using sociaty::lang;

int64_t cvcGuildId() { return ZUVORecordWhole<int64_t>(ZUVO_Club_Total, "cid", Whole::Truncate); }

// getCvcInfo for the guild: a failed status shows its text and closes the
// asking screen; a status that is not three numbers reaches the error trap.
void requestCvcStatus(engine::Node* owner, std::function<void(const CvcStatus&)> handle)
{
    // The reply arrives later, when the owner may already be gone; the weak pointer lets the
    // failure handler still show its text and merely skip the removal.
    auto weak = owner->weakSelf();
    ZUVOCall("getCvcInfo", json::array({cvcGuildId()}).dump())
        .onFailure([weak](const ServerResponse&, const std::string& text) {
            ZUVOPromptBox(text);
            if (auto self = weak.lock())
                self->removeFromParent();
        })
        .anyPayload()
        .send(owner, [handle](const ServerResponse& r) {
            auto status = CvcStatus::read(r);
            if (!status)
                throw engine::GameError("getCvcInfo: no status of three numbers");
            handle(*status);
        });
}

namespace {

// A null node or one that is not a text is passed over, so callers can hand in the result of a
// lookup unchecked.
void fontSize(const engine::Ptr<engine::Node>& node, float size)
{
    if (auto label = std::dynamic_pointer_cast<ui::Text>(node))
        label->setFontSize(size);
}

} // namespace

engine::Ptr<ui::Widget> cvcTitleButtons(engine::Node* owner, const engine::Ptr<engine::Node>& root)
{
    auto panel = ui::requireByName<ui::Widget>(root, "Panel_1");
    auto title = ui::requireByName<ui::Widget>(panel, "Image_2");
    auto weak = owner->weakSelf();
    zuvo_ui::onRelease(ui::findByName<ui::Widget>(title, "Button_5"), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(ui::findByName<ui::Widget>(title, "Button_35_0"), [] { showWarHelp("HID4"); }, {.sound = ZUVO_Sound::faceclose});
    return panel;
}

engine::Ptr<ui::Widget> cvcInfoPanel(engine::Node* owner, const engine::Ptr<engine::Node>& root)
{
    auto panel = cvcTitleButtons(owner, root);
    fontSize(ui::findByName<ui::Widget>(ui::requireByName<ui::Widget>(panel, "Panel_19"), "Label_20"), 30);
    // The two side panels are optional, unlike Panel_1, Image_2 and Panel_19, which are fetched
    // with requireByName. Within them the labels are reached by tag, 1 to 12 on the left and 1 to
    // 8 on the right, and a gap in the tags does no harm.
    if (auto left = ui::findByName<ui::Widget>(panel, "Panel_83")) {
        for (const char* name : {"Label_120", "Label_120_0", "Label_157"})
            fontSize(ui::findByName<ui::Widget>(left, name), 24);
        for (int tag = 1; tag <= 12; ++tag)
            fontSize(left->getChildByTag(tag), 26);
    }
    if (auto right = ui::findByName<ui::Widget>(panel, "Panel_105"))
        for (int tag = 1; tag <= 8; ++tag)
            fontSize(right->getChildByTag(tag), 26);
    return panel;
}

json cvcList(const ServerResponse& r)
{
    const Reply list = r[2][2].list();
    return list.json();
}

void requestCvcLog(engine::Node* owner, const json& logid, std::function<void(const json& log, int64_t win)> handle)
{
    auto weak = owner->weakSelf();
    // An id that cannot be read as a whole number is sent as 0 instead of stopping here, which
    // leaves the answer to the server.
    const auto id = tryServerWhole<int64_t>(logid, Whole::Truncate).value_or(0);
    ZUVOCall("getCvclog", json::array({id}).dump())
        .onFailure([weak](const ServerResponse&, const std::string& text) {
            ZUVOPromptBox(text);
            if (auto self = weak.lock())
                self->removeFromParent();
        })
        .send(owner, [handle](const ServerResponse& r) {
            const Reply log = r[2][2];
            // Both levels are checked because the handler receives the outer object, with the
            // fight log still inside it under "log"; the winner is passed separately as a whole
            // number.
            if (!log.isObject() || !log["log"].isObject())
                throw engine::GameError(log.path() + ": no fight log");
            handle(log.json(), serverWhole(log["win"].json(), Whole::Truncate, log.path() + ".win"));
        });
}

std::optional<CvcStatus> CvcStatus::read(const ServerResponse& r)
{
    // The status lies directly in r[2], whereas lists and logs lie one level deeper in r[2][2].
    // Its values are read from positions 1, 2 and 3 as state, count and seconds; extra entries are
    // ignored.
    const Reply status = r[2];
    if (!status.isArray() || status.size() < 3)
        return std::nullopt;
    CvcStatus out;
    out.isJoin = status[1].asInt();
    out.joinNum = status[2].asInt();
    out.timeLeft = status[3].asInt();
    return out;
}
