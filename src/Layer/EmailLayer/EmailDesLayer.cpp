/*
 * Shows one mail in a popup and passes the player's choice on. build() reduces the mail to
 * diamonds, coins and a list of other items, picks a display from which of these are present,
 * fills the layout's cells and then shrinks the frames by the height that display leaves unused.
 * The action is fixed there too, and pressButton() later sends it with the mail and its row as an
 * EmailMessage; the server requests are made by the listener in EmailLayer.
 */
#include "Layer/EmailLayer/EmailDesLayer.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/EmailLayer/EmailLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

Ptr<EmailDesLayer> EmailDesLayer::create(const Ptr<ui::Widget>& row, const json& mail)
{
    auto popup = std::make_shared<EmailDesLayer>();
    popup->row_ = row;
    popup->mail_ = mail;
    popup->setName("EmailDesLayer");
    popup->build();
    return popup;
}

void EmailDesLayer::build()
{
    layout_ = ui::loadLayout("EmailDesLayer.json");
    addChild(layout_);
    const MailAttachments a = ZUVOMailAttachments(mail_);
    auto panel = ui::findByTag<ui::Widget>(layout_, 1000);

    // The text scrolls inside its view.
    if (auto scroll = ui::findByTag<ui::ScrollView>(layout_, 1007)) {
        auto text = engine::Label::createWithTTF(ZUVORecordText(mail_, "mcontent"), ZUVOLanguage::SimpleChineseTTF, 24,
                                                 {414, 0}, engine::TextHAlignment::Left);
        text->setColor({79, 49, 9});
        const float h = text->getContentSize().height + 10;
        auto box = ui::Widget::create();
        box->setContentSize({420, h});
        // With the bottom left as anchor, y is the box's lower edge. A view 300 high and a box of
        // 120 give y 180, so their tops are level; a box of 500 stays at 0 and scrolls.
        box->setAnchorPoint({0, 0});
        // Short texts start at the top of the view.
        box->setPosition(0, std::max(0.f, scroll->getContentSize().height - h));
        text->setAnchorPoint({0, 1});
        text->setPosition(3, h - 5);
        box->addChild(text);
        scroll->setInnerContainerSize({420, h});
        scroll->addChild(box);
    }
    if (auto hidden = ui::findByTag(layout_, 1008))
        hidden->setVisible(false);
    if (auto title = ui::findByName<ui::Text>(layout_, "LabelTitle")) {
        auto n = tryServerWhole(ZUVORecordField(mail_, "mtype"), Whole::Truncate);
        const auto* row = n ? configures::designRow("cfg_mail", *n) : nullptr;
        title->setString(row ? row->text("title").value_or("") : "");
    }

    // Items 2 and 1 are diamonds and coins sent through an item slot, so they join the currency
    // totals and take no item cell. currencySlot remembers them for the choice of display, which
    // a.ug and a.ucoin alone would get wrong: ug 0 with 30 of item 2 is still Currencies.
    int64_t diamonds = a.ug, coins = a.ucoin;
    bool currencySlot = false;
    std::vector<std::pair<int64_t, int64_t>> items;
    for (const auto& [id, count] : a.items) {
        if (id == 2)
            diamonds = ZUVOAddCounts(diamonds, count);
        else if (id == 1)
            coins = ZUVOAddCounts(coins, count);
        if (id == 1 || id == 2)
            currencySlot = true;
        else if (id > 2)
            items.emplace_back(id, count);
    }
    auto frame = ui::findByTag<ui::Widget>(layout_, 1006);
    auto cell = [&](int tag) { return frame ? ui::findByTag<ui::Widget>(frame, tag) : nullptr; };
    // any() also counts us and ceid, which have no cell here, so a mail with only those still gets
    // the claim action.
    action_ = a.any() ? 1 : 2;
    float shrink = 0;
    if ((a.ug > 0 || a.ucoin > 0 || currencySlot) && items.empty()) {
        display_ = Display::Currencies;
        shrink = 100;
    } else if (a.ug == 0 && a.ucoin == 0 && !items.empty() && !currencySlot) {
        display_ = Display::Items;
        shrink = 70;
    } else if (a.any()) {
        display_ = Display::Mixed;
    } else {
        display_ = Display::None;
        shrink = frame ? frame->getContentSize().height : 0;
        if (frame)
            frame->setVisible(false);
        if (auto button = ui::findByTag<ui::Button>(layout_, 1005)) {
            button->loadTextures("btn_red_1.png", "btn_red_2.png", "");
            button->setTitleText("关闭");
        }
    }
    if (auto six = cell(6))
        six->setVisible(false);
    auto templ = cell(7);
    if (templ)
        templ->setVisible(false);
    if (display_ == Display::Currencies || display_ == Display::Mixed) {
        auto four = cell(4), five = cell(5);
        int filled = 0;
        auto fill = [&](const Ptr<ui::Widget>& c, int64_t item, int64_t amount) {
            if (!c)
                return;
            if (auto image = std::dynamic_pointer_cast<ui::ImageView>(c))
                image->loadTexture(ZUVOGetItemIconStr(item));
            if (auto num = ui::findByName<ui::Text>(c, "Num"))
                num->setString(std::to_string(amount));
            ++filled;
        };
        if (diamonds != 0)
            fill(four, 2, diamonds);
        // Coins take the first cell when there are no diamonds: 0 diamonds and 500 coins fill cell
        // 4 and hide cell 5, so no gap opens on the left.
        if (coins != 0)
            fill(filled == 0 ? four : five, 1, coins);
        if (filled == 1 && five)
            five->setVisible(false);
    } else if (display_ == Display::Items) {
        for (int tag : {4, 5})
            if (auto c = cell(tag))
                c->setVisible(false);
    }
    if (templ && (display_ == Display::Items || display_ == Display::Mixed)) {
        const size_t n = std::min<size_t>(items.size(), 4);
        for (size_t k = 0; k < n; ++k) {
            auto c = templ->clone();
            c->setVisible(true);
            // Items centres its cells: each one missing from four shifts the row by half of the
            // 110 step, so two cells stand at 172 and 282, and four run from 62 to 392. Mixed
            // starts at 75 whatever the number.
            const float x = display_ == Display::Items ? 62.f + 110.f * static_cast<float>(k) + 55.f * static_cast<float>(4 - n)
                                                       : 75.f + 100.f * static_cast<float>(k);
            c->setPosition({x, templ->getPositionY()});
            templ->parent()->addChild(c);
            ZUVOCreateProp(c.get(), items[k].first, items[k].second);
            cells_.push_back(c);
        }
    }
    // The frames lose the attachments' unused height at their top: what
    // lies above the attachments moves down, the panel up by half.
    if (shrink > 0) {
        for (int tag : {1001, 1002, 1003}) {
            if (auto f = ui::findByTag<ui::Widget>(layout_, tag)) {
                auto size = f->getContentSize();
                f->setContentSize({size.width, std::max(0.f, size.height - shrink)});
                f->setPositionY(f->getPositionY() - shrink / 2);
            }
        }
        if (frame && frame->isVisible()) {
            auto size = frame->getContentSize();
            frame->setContentSize({size.width, size.height - shrink});
            frame->setPositionY(frame->getPositionY() - shrink / 2);
            // Children are placed from the frame's bottom, so each drops by the full shrink to
            // keep its distance from the lowered top: in a frame cut from 300 to 200, a child at
            // 250 goes to 150, still 50 under the top. The cells cloned above must already be in
            // place to move along.
            for (const auto& c : frame->children())
                if (std::dynamic_pointer_cast<ui::Widget>(c))
                    c->setPositionY(c->getPositionY() - shrink);
        }
        for (int tag : {1004, 1007, 1008})
            if (auto above = ui::findByTag(layout_, tag))
                above->setPositionY(above->getPositionY() - shrink);
        if (auto title = ui::findByName(layout_, "LabelTitle"))
            title->setPositionY(title->getPositionY() - shrink);
        // Cutting height at the top alone would lower the middle of the content by shrink / 2;
        // raising the panel by as much brings it back.
        if (panel)
            panel->setPositionY(panel->getPositionY() + shrink / 2);
    }

    // The handlers are kept by widgets this popup owns, so a strong pointer in them would form a
    // cycle and keep the popup alive.
    auto weak = weakSelf<EmailDesLayer>();
    if (auto button = ui::findByTag<ui::Button>(layout_, 1005))
        zuvo_ui::onRelease(button, [weak] {
            if (auto self = weak.lock())
                self->pressButton();
        }, {.feedback = false});
    if (auto root = std::dynamic_pointer_cast<ui::Widget>(layout_)) {
        root->setTouchEnabled(true);
        // Closing this way sends no EmailMessage, so the mail is neither claimed nor deleted.
        zuvo_ui::onClose(root, [weak] {
            if (auto self = weak.lock())
                self->removeFromParent();
        });
    }
}

// The popup closes without waiting for the outcome. The mailbox takes the row out only after the
// server agrees, so a claim that fails leaves the mail there to be opened again.
void EmailDesLayer::pressButton()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    // Held: the mailbox's answer may remove this popup's parent.
    auto hold = shared_from_this();
    engine::Director::instance().eventDispatcher().dispatchCustomEvent("EmailMessage",
                                                                       EmailMessage{action_, mail_, row_});
    removeFromParent();
    (void)hold;
}
