/*
 * Shows a guild team with its total strength and a row per member, and lets the leader remove
 * members for diamonds. The held team is the single source: every reply that brings a new one
 * stores it and rebuilds the labels and rows from scratch. Removing asks for confirmation first,
 * and refreshing asks the server for the status again. Widgets are found by their tags in the
 * layout.
 */
#include "Layer/BattlefiledLayer/BattlefiledManageLayer.h"

#include <algorithm>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using gvg::byTag;
using gvg::kTeamSize;
using gvg::put;
using gvg::show;
using gvg::text;
using gvg::whole;
using sociaty::lang;

engine::Ptr<BattlefiledManageLayer> BattlefiledManageLayer::create(const GvgTeam& team)
{
    auto popup = std::make_shared<BattlefiledManageLayer>();
    popup->setName("BattlefiledManageLayer");
    // Must be set before build(), which draws the rows from it.
    popup->team_ = team;
    popup->build();
    return popup;
}

// The price grows with the leader record's "opt": 0 gives 10, 2 gives 30.
int64_t BattlefiledManageLayer::price() const
{
    return ZUVOMulCounts(ZUVOAddCounts(1, ZUVORecordWhole<int64_t>(team_.leader, "opt", Whole::Truncate)), 10);
}

// The close and refresh buttons belong to the layout and are wired once here; rebuild() makes only
// what depends on the team.
void BattlefiledManageLayer::build()
{
    root_ = ui::loadLayout("BattleFiledUI_2.json");
    addChild(root_);
    auto base = ui::findByTag<ui::Widget>(root_, 1000);
    show(base, 7004, false);
    auto weak = weakSelf<BattlefiledManageLayer>();
    zuvo_ui::onRelease(byTag(base, 7005), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(byTag(base, 7017), [weak] {
        if (auto self = weak.lock())
            self->refresh();
    }, {.sound = ZUVO_Sound::faceclose});
    rebuild();
}

void BattlefiledManageLayer::rebuild()
{
    auto base = ui::findByTag<ui::Widget>(root_, 1000);
    if (!base)
        return;
    // Summed with fractions and cut once at the end: two members of 10.6 show 21, not 20.
    double power = 0;
    for (const auto& m : team_.members)
        power += ZUVORecordNumber(m, "zhanli");
    char count[32];
    std::snprintf(count, sizeof count, "(%d/%d)", static_cast<int>(team_.members.size()), kTeamSize);
    sociaty::setLabel(base, 7008, ZUVORecordText(team_.leader, "gname"));
    sociaty::setLabel(base, 7010, lang("ID2205") + "：" + std::to_string(wholeNumber<int64_t>(power, Whole::Truncate)) + count);
    sociaty::setLabel(base, 7011, lang("ID2206"));
    sociaty::setLabel(base, 7014, lang("ID2207"));
    sociaty::setLabel(base, 7015, lang("ID2208"));
    auto list = ui::findByTag<ui::ListView>(base, 7016);
    if (!list)
        return;
    list->removeAllItems();
    // A leader record without a readable uid gives no badge and no remove buttons.
    const auto leader = tryRecordWhole<int64_t>(team_.leader, "uid", Whole::Truncate);
    const bool leading = leader && *leader == User::getInstance().uid;
    const float width = list->getContentSize().width;
    auto weak = weakSelf<BattlefiledManageLayer>();
    for (size_t i = 0; i < team_.members.size(); ++i) {
        const json& member = team_.members[i];
        const auto uid = tryRecordWhole<int64_t>(member, "uid", Whole::Truncate);
        auto row = ui::Layout::create();
        row->setContentSize({width, 110});
        auto plate = ui::ImageView::create("table_blue_n2.png");
        plate->setScale9Enabled(true);
        plate->setContentSize({width - 4, 104});
        put(row, plate, width / 2, 55);
        auto frame = ui::ImageView::create("table_head.png");
        put(row, frame, 55, 55, 1);
        auto head = ui::Button::create("role_tou_" + std::to_string(ZUVORecordWhole<int64_t>(member, "ujob", Whole::Truncate)) + ".png");
        head->setName("head");
        put(row, head, 55, 55, 2);
        // The uid is copied into the handler, so the tap doesn't depend on team_, which a reply
        // may replace.
        zuvo_ui::onRelease(head, [id = ZUVORecordField(member, "uid")] { ZUVOOpenPopup("showInformationLayer", {.id = id}); }, {.sound = ZUVO_Sound::faceclose});
        put(row, text(ZUVORecordText(member, "uname"), 22, {90, 45, 10}), 185, 78, 2);
        put(row, text(lang("ID2014") + "：" + ZUVORecordText(member, "zhanli", "0"), 20, {120, 60, 10}), 185, 36, 2);
        auto skills = ui::ImageView::create("table_skill_08.png");
        skills->setScale9Enabled(true);
        skills->setContentSize({160, 50});
        skills->setName("skills");
        put(row, skills, 350, 55, 1);
        constexpr float kFirstX = 8;
        float x = kFirstX;
        const std::string ids = ZUVORecordText(member, "skill");
        // Walks a comma-separated list. "12,,7" yields "12", an empty id that is skipped, and "7".
        // Without a further comma, end is the text's length, and start then passes it and ends the
        // loop.
        for (size_t start = 0; !ids.empty() && start <= ids.size();) {
            const size_t end = std::min(ids.find(',', start), ids.size());
            const std::string id = ids.substr(start, end - start);
            start = end + 1;
            // A skill cfg_skill lacks takes no place.
            const auto* skill = id.empty() ? nullptr : configures::designRow("cfg_skill", id);
            const auto pic = skill ? skill->text("picindex") : std::nullopt;
            if (!pic)
                continue;
            auto box = ui::ImageView::create("table_skill_03.png");
            auto icon = ui::ImageView::create(*pic + ".png");
            icon->setScale(0.5f);
            icon->setName("skill");
            // The content size ignores the scale, so the drawn width is worked out here: an icon
            // 80 wide takes 40, and the next one starts 45 further on.
            const float half = icon->getContentSize().width * 0.5f;
            // The box a little larger than the icon, so its rim frames it.
            if (const float w = box->getContentSize().width; w > 0)
                box->setScale((half + 6) / w);
            put(skills, box, x + half / 2, 25);
            put(skills, icon, x + half / 2, 25, 1);
            x += half + 5;
        }
        // An empty plate would read as a control with no caption.
        skills->setVisible(x > kFirstX);
        // The leader's own row gets the badge and so never a remove button. The other rows get one
        // only when this player leads.
        if (uid && leader && *uid == *leader) {
            auto badge = ui::ImageView::create("text_duiz.png");
            badge->setName("leader");
            put(row, badge, 30, 90, 3);
        }
        else if (leading) {
            auto out = ui::Button::create("btn_Play_01.png", "btn_Play_02.png");
            out->setName("remove");
            put(row, out, 500, 55, 2);
            // The index fits team_ because both change together: each new team is followed by a
            // rebuild that makes new rows.
            zuvo_ui::onRelease(out, [weak, i] {
                if (auto self = weak.lock())
                    self->remove(i);
            }, {.sound = ZUVO_Sound::faceclose});
        }
        list->pushBackCustomItem(row);
    }
    list->refreshView();
}

// The price and the uid are fixed when the dialog opens. A refresh while it is open can't change
// which member is removed or the sum that was shown.
void BattlefiledManageLayer::remove(size_t row)
{
    auto root = ZUVORootLayer();
    if (!root || row >= team_.members.size())
        return;
    const int64_t price = this->price();
    const json uid = json::array({ZUVORecordWhole<int64_t>(team_.members[row], "uid", Whole::Truncate)});
    auto weak = weakSelf<BattlefiledManageLayer>();
    AlertParams params;
    params.titleImage = "提示";
    params.describe = lang("ID2304") + std::to_string(price) + lang("ID2016");
    params.rightButtonCallBack = [weak, price, uid] {
        auto self = weak.lock();
        if (!self)
            return;
        // The diamonds are booked on the reply and not on the tap, and before the popup is looked
        // up, so the spending doesn't hang on the redraw.
        ZUVOCall("delGvg", uid.dump()).send(self.get(), [weak, price](const ServerResponse& r) {
            ZUVOItemSpend(ZUVOItemId::Diamond, price);
            if (auto self = weak.lock()) {
                // The reply's leader record also replaces the old one, so the next price is worked
                // out from the new "opt".
                self->team_ = GvgTeam::fromPayload(ZUVOListElement(r.json(), 2));
                self->rebuild();
            }
        });
    };
    root->addAlterView(params, false);
}

void BattlefiledManageLayer::refresh()
{
    auto weak = weakSelf<BattlefiledManageLayer>();
    // Only a leader's status (phase 1) carries the team to show.
    ZUVOCall("getMygvg").anyPayload().send(this, [weak](const ServerResponse& r) {
        auto self = weak.lock();
        const json& status = ZUVOListElement(r.json(), 2);
        // An unreadable phase fails this test too, and the team on show then stays as it is.
        if (!self || whole(ZUVOListElement(status, 1)) != 1)
            return;
        self->team_ = GvgTeam::fromPayload(status);
        self->rebuild();
    });
}
