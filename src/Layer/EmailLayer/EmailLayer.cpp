/*
 * Runs the mailbox: fetches the mail list, shows one row per mail and carries out what the detail
 * popup asks for. onEnter() subscribes to EmailMessage and sends getMail; a list that passes its
 * check goes to build(), which fills the rows. A row's view button opens an EmailDesLayer, whose
 * message comes back as claim() or remove(), and both take the row out through removeRow() once
 * the server has agreed. ZUVOHaveMailNum is shared state outside the mailbox: build() sets it, and
 * removals count it down.
 */
#include "Layer/EmailLayer/EmailLayer.h"

#include <ctime>

#include "Configures/DesignTables.h"
#include "Layer/EmailLayer/EmailDesLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "engine/scene/Label.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

// A missing field counts as 0, while a present one goes through serverWhole under its own name,
// such as "mail.ucoin". onEnter() runs this over the whole list inside guardedCall, so a bad value
// is met before any row is built.
int64_t mailWhole(const json& mail, const char* key)
{
    const json& v = ZUVORecordField(mail, key);
    return v.is_null() ? 0 : serverWhole(v, Whole::Truncate, std::string("mail.") + key);
}


// Null when mtype cannot be read as a number or cfg_mail has no such row, so the result must be
// tested before use.
const configures::DesignRow* mailType(const json& mail)
{
    const json& type = ZUVORecordField(mail, "mtype");
    auto n = tryServerWhole(type, Whole::Truncate);
    return n ? configures::designRow("cfg_mail", *n) : nullptr;
}

} // namespace

bool MailAttachments::any() const { return ug != 0 || ucoin != 0 || us != 0 || ceid != 0 || !items.empty(); }

MailAttachments ZUVOMailAttachments(const json& mail)
{
    MailAttachments a;
    a.ug = mailWhole(mail, "ug");
    a.ucoin = mailWhole(mail, "ucoin");
    a.us = mailWhole(mail, "us");
    a.ceid = mailWhole(mail, "ceid");
    const char* slots[][2] = {{"itemid", "count"}, {"itemid1", "count1"}, {"itemid2", "count2"}, {"itemid3", "count3"}};
    for (const auto& slot : slots) {
        const int64_t id = mailWhole(mail, slot[0]);
        const int64_t count = mailWhole(mail, slot[1]);
        // A slot needs both its id and its count: itemid 605 with count 0 adds nothing. The same
        // id in two slots stays as two entries, in slot order.
        if (id != 0 && count != 0)
            a.items.emplace_back(id, count);
    }
    return a;
}

// tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 5 give "2024-3-5"; month and day get
// no leading zero.
std::string ZUVOMailDate(int64_t ts)
{
    const std::tm local = ZUVOLocalTime(ts);
    return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_mday);
}

// Books a granted mail on the client and returns the (id, count) pairs that claim() hands to
// ZUVOFlyProp, with ug, ucoin and us under the ids 2, 1 and 4. Call it once per granted claim,
// since each call books the amounts again.
std::vector<std::pair<int64_t, int64_t>> ZUVOBookMail(const MailAttachments& mail)
{
    std::vector<std::pair<int64_t, int64_t>> shown;
    if (mail.ug > 0) {
        ZUVOItemDeduct(ZUVOItemId::Diamond, mail.ug);
        shown.emplace_back(2, mail.ug);
    }
    if (mail.ucoin > 0) {
        ZUVOItemDeduct(ZUVOItemId::Coin, mail.ucoin);
        shown.emplace_back(1, mail.ucoin);
    }
    if (mail.us > 0) {
        ZUVOItemDeduct(4, mail.us);
        shown.emplace_back(4, mail.us);
    }
    // Equipment is only listed, not booked: claim() reloads the bag for it.
    if (mail.ceid > 0)
        shown.emplace_back(mail.ceid, 1);
    for (const auto& [id, count] : mail.items) {
        ZUVOItemDeduct(id, count);
        shown.emplace_back(id, count);
    }
    return shown;
}

Ptr<EmailLayer> EmailLayer::create()
{
    auto box = std::make_shared<EmailLayer>();
    box->setName("EmailLayer");
    return box;
}

void EmailLayer::onEnter()
{
    engine::Layer::onEnter();
    // Entering again must not add a second listener or send the request twice.
    if (listener_ >= 0)
        return;
    auto weak = weakSelf<EmailLayer>();
    listener_ = engine::Director::instance().eventDispatcher().addCustomListener(
        "EmailMessage",
        [weak](engine::EventCustom& e) {
            auto self = weak.lock();
            const auto* message = e.data<EmailMessage>();
            if (!self || !message)
                return;
            if (message->type == 1)
                self->claim(message->_table, message->node);
            else
                self->remove(message->_table, message->node);
        },
        this);
    if (given_) {
        // A reopened mailbox already carries its checked list and sends no request. given_ is
        // emptied first, so the list is used once.
        const json list = std::move(*given_);
        given_.reset();
        build(list);
        return;
    }
    // A failed list closes the mailbox after its prompt. When no answer came,
    // the retry dialog may send the call again: the answer the player's retry
    // brings opens the mailbox anew where it was, so it is sent without owner.
    auto lost = std::make_shared<bool>(false);
    // Taken now because the failure handler removes this layer, which could then no longer tell
    // where it stood.
    auto parent = this->parent() ? this->parent()->weakSelf() : engine::WeakPtr<engine::Node>();
    const int z = getLocalZOrder();
    ZUVOCall("getMail")
        .onFailure([weak, lost](const ServerResponse& reply, const std::string& text) {
            ZUVOPromptBox(text);
            *lost = ZUVORequest::lostConnection(reply);
            if (auto self = weak.lock())
                self->removeFromParent();
        })
        .send([weak, lost, parent, z](const ServerResponse& reply) {
            Reply list;
            // A list it cannot read closes the mailbox after the error
            // trap's prompt, as a failed one does.
            const bool read = engine::guardedCall([&] {
                // Each mail's mid and attachments are read here just to see that they can be; the
                // values are dropped. Reply counts from 1, hence the loop up to and including
                // size().
                list = reply[2][2].list();
                for (size_t i = 1; i <= list.size(); ++i) {
                    (void)list[static_cast<int>(i)]["mid"].asInt();
                    (void)ZUVOMailAttachments(list[static_cast<int>(i)].json());
                }
            });
            if (!read) {
                if (auto self = weak.lock())
                    self->removeFromParent();
                return;
            }
            if (auto self = weak.lock(); self && self->isRunning())
                return self->build(list.json());
            auto root = parent.lock();
            // Without the lost flag, a mailbox the player closed while the list was on its way
            // would open again by itself.
            if (!*lost || !root || !root->isRunning())
                return;
            auto box = EmailLayer::create();
            // given_ has to be set before addChild: the parent is running, so adding the box
            // enters it at once and onEnter() looks for the list.
            box->given_ = list.json();
            root->addChild(box, z);
        });
}


Ptr<ui::Widget> EmailLayer::row(size_t i) const
{
    return list_ && i < list_->getItems().size() ? list_->getItems()[i] : nullptr;
}

void EmailLayer::build(const json& list)
{
    mails_.assign(list.begin(), list.end());
    layout_ = ui::loadLayout("EmailLayerUI_1.json");
    addChild(layout_);
    if (auto help = ui::findByTag(layout_, 1003))
        help->setVisible(false);
    if (auto title = ui::findByTag<ui::Text>(layout_, 12161))
        title->setString(ZUVOGetLanguage("IDL5008"));
    list_ = ui::findByTag<ui::ListView>(layout_, 1010);
    zuvo_ui::onRelease<EmailLayer>(ui::findByTag<ui::Widget>(layout_, 1002), *this, [](EmailLayer& box) { box.removeFromParent(); },
                          {.feedback = false, .sound = ZUVO_Sound::faceclose});
    // Set ahead of the early return, so an empty mailbox brings the counter to 0.
    ZUVOHaveMailNum = static_cast<int>(mails_.size());
    if (mails_.empty() || !list_) {
        auto empty = engine::Label::createWithTTF(ZUVOGetLanguage("ID2052"), ZUVOLanguage::SimpleChineseTTF, 25);
        empty->setName("Label_empty");
        empty->setPosition(320, 568);
        addChild(empty, 5);
        return;
    }
    // Found before the list is cleared; the pointer held here keeps the template alive for cloning
    // even if it was one of the items removed.
    auto templ = ui::findByName<ui::Widget>(layout_, "PanelCell");
    list_->removeAllItems();
    for (size_t i = 0; i < mails_.size(); ++i) {
        auto row = templ ? templ->clone() : ui::Widget::create();
        row->setVisible(true);
        fillRow(row, mails_[i], i + 1);
        list_->pushBackCustomItem(row);
    }
    list_->refreshView();
}

// Fills one cloned row, with i counted from 1. A mail of unknown type still gets its row, with an
// empty title, a bare sender prefix and the layout's own icon. The button handlers hold copies of
// the mail, so they do not depend on mails_.
void EmailLayer::fillRow(const Ptr<ui::Widget>& row, const json& mail, size_t i)
{
    const auto* type = mailType(mail);
    auto set = [&](const char* name, const std::string& text) {
        if (auto label = ui::findByName<ui::Text>(row, name))
            label->setString(text);
    };
    set("LabelName", type ? type->text("title").value_or("") : "");
    set("LabelName_Sender", "发件人：" + (type ? type->text("sender").value_or("") : std::string()));
    set("LabelName_Time", ZUVOMailDate(ZUVORecordWhole(mail, "ts", Whole::Floor)));
    if (auto time = ui::findByName<ui::Text>(row, "LabelName_Time")) {
        time->setColor({198, 121, 12});
        // The date's orange reads on the row's parchment only with a rim.
        time->enableOutline({60, 30, 0, 255}, 2);
    }
    if (auto icon = ui::findByName<ui::ImageView>(row, "Image_Icon"); icon && type)
        icon->loadTexture(type->text("icon").value_or("icon_youjian_01") + ".jpg");
    const engine::Color3B cloud = i % 2 == 1 ? engine::Color3B{139, 101, 63} : engine::Color3B{198, 121, 12};
    for (const char* name : {"ImageYun1", "ImageYun2"})
        if (auto image = ui::findByName(row, name))
            image->setColor(cloud);
    if (auto look = ui::findByName(row, "Button_Look"))
        look->setVisible(false);
    auto view = ui::Button::create("btn_diamond_01.png", "btn_diamond_02.png");
    view->setName("Button_View");
    const auto vs = view->getContentSize();
    ZUVOButtonAddText("查看", view.get(), engine::Vec2{vs.width / 2 - 24, vs.height / 2},
                      engine::Vec2{vs.width / 2 + 24, vs.height / 2});
    const auto size = row->getContentSize();
    view->setPosition({size.width - view->getContentSize().width / 2 - 20, size.height / 2});
    row->addChild(view, 5);
    // The row owns the button and the button its handler, so a strong row pointer in the handler
    // would keep them all alive in a circle.
    engine::WeakPtr<ui::Widget> weakRow = row;
    zuvo_ui::onRelease<EmailLayer>(view, *this, [weakRow, mail](EmailLayer& box) {
        if (auto r = weakRow.lock())
            box.addChild(EmailDesLayer::create(r, mail), 20);
    }, {.feedback = false, .sound = ZUVO_Sound::GetReward});
    auto watch = ui::Button::create("btn_bgblue_01.png", "btn_bgblue_02.png");
    watch->setName("Button_Battle");
    watch->setScale(0.8f);
    watch->setTitleFontName(ZUVOLanguage::SimpleChineseTTF);
    watch->setTitleFontSize(22);
    watch->setTitleText(ZUVOGetLanguage("ID3232"));
    watch->setVisible(false);
    watch->setPosition({size.width - view->getContentSize().width - 100, size.height / 2});
    row->addChild(watch, 5);
    zuvo_ui::onRelease<EmailLayer>(watch, *this,
                          [mail](EmailLayer& box) { box.watch(mail); }, {.feedback = false, .sound = ZUVO_Sound::faceclose});
}

// The call's single argument is the mail's count field. A reply without an array in element 2
// opens nothing, while a missing element 2 or 3 inside that array goes on to the popup as null.
void EmailLayer::watch(const json& mail)
{
    const json count = json::array({ZUVORecordWhole<int64_t>(mail, "count", Whole::Truncate)});
    auto weak = weakSelf<EmailLayer>();
    ZUVOCall("getGvgbattle", count.dump()).send(this, [weak](const ServerResponse& reply) {
        auto self = weak.lock();
        if (!self || !reply.has(2) || !reply[2].isArray())
            return;
        const Reply payload = reply[2];
        ZUVOOpenPopup("InspectLayer", {.id = payload.has(3) ? payload[3].json() : json(),
                                       .data = payload.has(2) ? payload[2].json() : json(),
                                       .cell = self});
    });
}

void EmailLayer::claim(const json& mail, const Ptr<ui::Widget>& row)
{
    const json mid = ZUVORecordField(mail, "mid");
    // Read before the call and carried by value, because the booking uses these amounts and not
    // the reply, and may run after the mailbox is gone.
    const MailAttachments attachments = ZUVOMailAttachments(mail);
    auto weak = weakSelf<EmailLayer>();
    engine::WeakPtr<ui::Widget> weakRow = row;
    // Without owner: a claim the server granted is booked even if the mailbox closed.
    ZUVOCall("getMailReward", json::array({serverWhole(mid, Whole::Truncate, "mail.mid")}).dump())
        .send([weak, weakRow, attachments](const ServerResponse&) {
            const auto shown = ZUVOBookMail(attachments);
            if (attachments.ceid > 0) {
                // The mail names the design only; the bag gives the piece's own record.
                ZUVOReloadBag();
            }
            json ids = json::array(), counts = json::array();
            for (const auto& [id, count] : shown) {
                ids.push_back(id);
                counts.push_back(count);
            }
            ZUVORefreshFragment();
            ZUVODispatchEvent("refreshTuntianData");
            ZUVOFlyProp(0, ids, counts);
            auto self = weak.lock();
            // removeRow() lowers the counter itself; the other branch does it when the mailbox or
            // the row is gone, so the claimed mail still comes off the count.
            if (auto r = weakRow.lock(); self && r)
                self->removeRow(r);
            else
                --ZUVOHaveMailNum;
        });
}

// Sent with this box as owner, unlike claim(), since a deletion has no amounts to book. The row
// goes only when the answer comes, so a failed deletion leaves it in place.
void EmailLayer::remove(const json& mail, const Ptr<ui::Widget>& row)
{
    const json mid = ZUVORecordField(mail, "mid");
    auto weak = weakSelf<EmailLayer>();
    engine::WeakPtr<ui::Widget> weakRow = row;
    ZUVOCall("delMail", json::array({serverWhole(mid, Whole::Truncate, "mail.mid")}).dump())
        .send(this, [weak, weakRow](const ServerResponse&) {
            auto self = weak.lock();
            if (auto r = weakRow.lock(); self && r)
                self->removeRow(r);
        });
}

// Finds the row by identity and not by index, since earlier removals shift the positions. A row
// that is not in the list changes nothing, the counter included. mails_ is not touched here, so
// its indexes match the rows only until the first removal.
void EmailLayer::removeRow(const Ptr<ui::Widget>& row)
{
    if (!list_)
        return;
    const auto& items = list_->getItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == row) {
            list_->removeItem(i);
            list_->refreshView();
            --ZUVOHaveMailNum;
            return;
        }
    }
}
