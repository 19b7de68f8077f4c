/*
 * Shows one member's details and carries out the operations offered on that member. create()
 * copies the record for the labels, lets operateButtons() choose up to two actions and binds them
 * to run(). run() sends the matching call, and only a confirmed reply reaches applied(), which
 * edits ZUVO_Club_Member, announces the change and closes the popup. The row index is trusted only
 * until the call is sent; from then on the member is known by uid.
 */
#include "Layer/Sociaty/SociatyOperateLayer.h"

#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"

using engine::Ptr;
using nlohmann::json;
using sociaty::Act;
using sociaty::field;
using sociaty::lang;

namespace {

// Null means there is no server call for the action, and run() stops on it.
const char* funcOf(Act act)
{
    switch (act) {
    case Act::Remove: return "delMember";
    case Act::Promote: return "upMember";
    case Act::Demote: return "downMember";
    case Act::HandOver: return "changeClub";
    default: return nullptr;
    }
}

// Null, as for Close, leaves the button with the caption from the layout.
const char* textOf(Act act)
{
    switch (act) {
    case Act::Remove: return "ID3242";
    case Act::Promote: return "ID3243";
    case Act::Demote: return "ID3244";
    case Act::HandOver: return "ID3241";
    default: return nullptr;
    }
}

// Changes the height alone and keeps the width; a node missing from the layout is skipped.
void setHeight(const Ptr<engine::Node>& node, float h)
{
    if (node)
        node->setContentSize({node->getContentSize().width, h});
}

} // namespace

Ptr<ui::Widget> SociatyOperateLayer::widget(int tag) const { return ui::findByTag<ui::Widget>(panel_, tag); }

Ptr<SociatyOperateLayer> SociatyOperateLayer::create(size_t row, std::optional<int64_t> viewer)
{
    auto popup = std::make_shared<SociatyOperateLayer>();
    popup->setName("SociatyOperateLayer");
    popup->row_ = row;
    auto layout = ui::loadLayout("SociatyOperateUI_9.json");
    popup->addChild(layout);
    popup->panel_ = ui::requireByTag<engine::Node>(layout, kPanelTag);
    // A copy is taken, and a row past the end gives an empty object, so the labels below need no
    // range test of their own.
    const json m = row < ZUVO_Club_Member.size() ? ZUVO_Club_Member[row] : json::object();
    auto& panel = popup->panel_;
    sociaty::setLabel(panel, kTitleTag, lang("ID2102"));
    if (auto head = ui::findByTag<ui::ImageView>(panel, kHeadTag))
        head->loadTexture("role_tou_" + std::to_string(field(m, "ujob")) + ".png");
    sociaty::setLabel(panel, kLevelTag, "Lv." + ZUVORecordText(m, "ulv"));
    sociaty::setLabel(panel, kNameTag, ZUVORecordText(m, "uname"));
    // This text is the one SociatyMemberLayer::buildRows() writes into the record.
    sociaty::setLabel(panel, kPositionTag, ZUVORecordText(m, "str_state"));
    sociaty::setLabel(panel, kPowerTag, ZUVORecordText(m, "zhanli", "0"));
    sociaty::setLabel(panel, kScoreTag, ZUVORecordText(m, "score", "0"));

    // Whether the member is the player, the viewer's position and the member's state together
    // decide the buttons. From the war-position view the viewer is empty.
    const bool self = field(m, "uid") == User::getInstance().uid;
    popup->buttons_ = sociaty::operateButtons(viewer, field(m, "state"), self);
    const auto& b = popup->buttons_;
    std::weak_ptr<SociatyOperateLayer> weak = popup;
    zuvo_ui::onRelease(popup->widget(kCloseTag), [weak] {
        if (auto s = weak.lock())
            s->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    // Both buttons start hidden, and place() reveals only those that have an action.
    auto left = popup->widget(kLeftTag), right = popup->widget(kRightTag);
    for (const auto& w : {left, right})
        if (w)
            w->setVisible(false);
    if (b.grows()) {
        setHeight(popup->widget(kFrameTag), 404);
        setHeight(popup->widget(kBgTag), 352);
        setHeight(popup->widget(kInner1Tag), 303);
        setHeight(popup->widget(kInner2Tag), 280);
        if (auto divider = popup->widget(kDividerTag)) {
            divider->setVisible(true);
            setHeight(divider, 3);
            divider->setOpacity(100);
        }
    }
    auto place = [&](const Ptr<ui::Widget>& w, Act act) {
        if (!w || act == Act::None)
            return;
        w->setVisible(true);
        auto button = std::dynamic_pointer_cast<ui::Button>(w);
        // Only a left button with a real operation turns red. With Remove on the left and Promote
        // on the right, the left is red and the right yellow; a Close button keeps the layout's
        // pictures.
        const bool red = w == left && act != Act::Close;
        if (button && act != Act::Close) {
            if (red)
                button->loadTextures("btn_red_01.png", "btn_red_02.png", "");
            else
                button->loadTextures("btn_yellow_1.png", "btn_yellow_2.png", "");
        }
        if (const char* text = textOf(act))
            sociaty::setLabel(w, "Label_text", lang(text));
        zuvo_ui::onRelease(w, [weak, act] {
            if (auto s = weak.lock())
                s->run(act);
        }, {.sound = ZUVO_Sound::faceclose});
    };
    place(left, b.left);
    place(right, b.right);
    if (b.centred && left)
        left->setPositionX(320);
    return popup;
}

void SociatyOperateLayer::run(Act act)
{
    // Close must be handled before the lookup, since funcOf() has no name for it and the popup
    // would stay open.
    if (act == Act::Close) {
        removeFromParent();
        return;
    }
    const char* func = funcOf(act);
    if (!func || row_ >= ZUVO_Club_Member.size())
        return;
    // The uid is read at the tap and captured, because row_ may point at another member when the
    // reply arrives.
    const int64_t uid = field(ZUVO_Club_Member[row_], "uid");
    const json param = json::array({uid, field(ZUVO_Club_Total, "cid")});
    ZUVOCall(func, param.dump()).send(this, [this, act, uid](const ServerResponse& r) {
        const Reply p = r[2];
        // A granted reply is not enough: its second value must also come to 1 before the local
        // list is touched.
        if (tryServerWhole(p[2].json(), Whole::Floor) != 1) {
            // A grant that did not do the operation still says so.
            ZUVOPromptBox(lang("ID2105"));
            return;
        }
        applied(act, uid);
    });
}

void SociatyOperateLayer::applied(Act act, int64_t uid)
{
    // The member by uid: the list may have changed while the call was out.
    auto& members = ZUVO_Club_Member;
    // If the member is no longer listed nothing is edited, but the rows are still rebuilt and the
    // popup closes.
    auto at = std::find_if(members.begin(), members.end(), [uid](const json& m) { return field(m, "uid") == uid; });
    if (at != members.end()) {
        switch (act) {
        // Erasing invalidates the iterator, so nothing after the switch may use it.
        case Act::Remove: members.erase(at); break;
        case Act::Promote: (*at)["state"] = sociaty::kViceLeader; break;
        case Act::Demote: (*at)["state"] = sociaty::kMember; break;
        case Act::HandOver:
            // The old leader steps down before the new one is set. In the other order this loop
            // would find the new leader as well and make both vice leaders.
            for (auto& m : members)
                if (field(m, "state") == sociaty::kLeader)
                    m["state"] = sociaty::kViceLeader;
            // Leaving the guild sets this record to null, and writing a key into a null JSON value
            // would turn it into an object again.
            if (ZUVO_Club_Person.is_object())
                ZUVO_Club_Person["state"] = "100";
            (*at)["state"] = sociaty::kLeader;
            break;
        default: break;
        }
    }
    // removeFromParent() can drop the last reference to this popup, so one is held until the
    // function ends.
    auto keep = shared_from_this();
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::updateMember);
    removeFromParent();
}
