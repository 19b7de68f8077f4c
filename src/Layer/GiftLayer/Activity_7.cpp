/*
 * Runs a red-packet page whose button depends on today's payments and the stored record of event
 * 12. create lays out the fixed parts and calls updateBottom, which sets the notice, the button
 * and an optional line with the missing amount. open sends the claim, books the gains and stores
 * the new record at once, then shakes the packet; when the shake ends, the gains are listed and
 * updateBottom runs again on the stored record.
 */
#include "Layer/GiftLayer/Activity_7.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/Shared/ActivityRecords.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/GiftLayer/GiftRules.h"
#include "Layer/GiftLayer/RechargeParts.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

using nlohmann::json;

engine::Ptr<Activity_7> Activity_7::create(const json& definition)
{
    auto page = std::make_shared<Activity_7>();
    page->panel_ = recharge::loadPage(*page, "ActivityUI_7.json");
    ui::requireByName<ui::Text>(page->panel_, "Label_time")->setString(recharge::endLabel(definition, "ID2258", true));
    auto left = ui::requireByName<ui::Widget>(page->panel_, "Image_left");
    auto right = ui::requireByName<ui::Widget>(page->panel_, "Image_right");
    auto total = recharge::bigText(std::to_string(recharge::todayPay()));
    page->panel_->addChild(total, 2, std::string("Label_today"));
    recharge::placeGroup({left, total, right}, left->getPositionX() + 273.f / 2, left->getPositionY());
    page->packet_ = ui::requireByName<ui::Widget>(page->panel_, "Image_packet");
    // The rotation in open turns around the anchor, so with it at the bottom middle the packet
    // swings on its base. The position is then lowered by 80, since a new anchor shifts the
    // picture against its position.
    page->packet_->setAnchorPoint({0.5f, 0});
    page->packet_->setPositionY(page->packet_->getPositionY() - 80);
    auto button = ui::requireByName<ui::Button>(page->panel_, "Button_open");
    button->loadTextures("btn_lingquhongbao_01.png", "btn_lingquhongbao_02.png", "btn_lingquhongbao_03.png");
    // Held as a plain Widget, but updateBottom casts it back to Button without a check, so nothing
    // else may be stored here.
    page->button_ = button;
    page->notice_ = ui::requireByName<ui::Widget>(page->panel_, "Image_notice");
    std::weak_ptr<Activity_7> weak = page;
    zuvo_ui::onRelease(button, [weak](ui::Widget* sender) {
        if (auto self = weak.lock(); self && sender->isEnabled())
            self->open();
    }, {.feedback = false});
    page->updateBottom();
    return page;
}

// Can be called repeatedly: it works everything out anew from the payments, the event record and
// the device time.
void Activity_7::updateBottom()
{
    const int64_t total = recharge::todayPay();
    const recharge::PacketState state = recharge::packetState(total, ZUVOActivityProgress(12), recharge::deviceNow());
    notice_->setVisible(state.notice);
    auto button = std::static_pointer_cast<ui::Button>(button_);
    button->setEnabled(state.canOpen);
    button->setBright(state.canOpen);
    if (line_)
        line_->removeFromParent();
    // Cleared before the early return, so line_ never keeps pointing to a line already taken off
    // the panel.
    line_.reset();
    if (!state.shortfallLine)
        return;
    auto line = ui::Widget::create();
    auto head = engine::Sprite::create("text_chongzhi.png");
    // The shortfall is dereferenced unchecked, which relies on shortfallLine being set only when
    // there is a shortfall.
    auto digits = ui::TextAtlas::create(std::to_string(*recharge::packetShortfall(total)), "num_VIP.png", 28, 30, "0");
    auto tail = engine::Sprite::create("text_chaihongbao.png");
    line->addChild(head);
    line->addChild(digits, 0, std::string("shortfall"));
    line->addChild(tail);
    // The parts are grouped around the line's own origin, so the whole line can then be placed
    // with one setPosition.
    recharge::placeGroup({head, digits, tail}, 0, 0);
    line->setPosition({275, notice_->getPositionY()});
    panel_->addChild(line, 3, std::string("Panel_shortfall"));
    line_ = line;
}

void Activity_7::open()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    ZUVOCall("getAct12Reward").anyPayload().send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2].list();
        // A first entry of 0 is a refusal that carries a message. This must come before the object
        // check, which would throw on the 0; a record is not a number and passes on.
        if (tryServerNumber(payload[1].json()) == 0.0) {
            ZUVOPromptBox(ZUVOPayloadMessage(payload));
            return;
        }
        const Reply record = payload[1];
        if (!record.isObject())
            throw engine::GameError(record.path() + ": the claim record is no record");
        // Diamonds, coins and items are all read before the first booking, so an error while
        // reading them leaves the user's data unchanged.
        const int64_t diamonds = payload[2].asInt();
        const int64_t coins = payload[3].asInt();
        const Reply items = payload[4].list();
        std::vector<std::pair<int64_t, int64_t>> gained;
        for (size_t i = 1; i <= items.size(); ++i)
            gained.push_back({items[static_cast<int>(i)][1].asInt(), items[static_cast<int>(i)][2].asInt()});
        // Booked at once, so a page left during the shake loses nothing.
        std::vector<std::string> lines;
        // There may be no top bar; the gain is then still listed, only the bar is not set.
        TopBar* top = ZUVOTopLayer();
        if (diamonds > 0) {
            if (top)
                top->setDiamondNum(diamonds);
            lines.push_back(giftCountLine(ZUVOItemId::Diamond, diamonds));
        }
        if (coins > 0) {
            if (top)
                top->setUserCoin(coins);
            lines.push_back(giftCountLine(ZUVOItemId::Coin, coins));
        }
        for (const auto& [id, count] : gained) {
            ZUVOItemDeduct(id, count);
            lines.push_back(giftCountLine(id, count));
        }
        ZUVORefreshItem();
        // Stored before the shake, because updateBottom reads this record when the shake ends.
        if (json* held = ZUVOActivityProgress(12))
            *held = record.json();
        else if (ZUVO_Activity.is_array() && ZUVO_Activity.size() > 2 && ZUVO_Activity[2].is_array())
            ZUVO_Activity[2].push_back(record.json());
        auto weak = weakSelf<Activity_7>();
        using engine::RotateBy;
        // Each turn is relative to the last, so the packet stands at -40, 40, -30, 30, -20, 20,
        // -10, 10 and finally 0 degrees after 2.4 seconds. The steps must add up to 0, or the
        // packet would stay tilted.
        packet_->runAction(engine::Sequence::create(
            {RotateBy::create(0.2f, -40), RotateBy::create(0.4f, 80), RotateBy::create(0.3f, -70), RotateBy::create(0.2f, 60),
             RotateBy::create(0.3f, -50), RotateBy::create(0.2f, 40), RotateBy::create(0.3f, -30), RotateBy::create(0.2f, 20),
             RotateBy::create(0.3f, -10), engine::CallFunc::create([weak, lines] {
                 // The lines are held by copy and shown whether or not the page still exists; only
                 // the button update needs the page.
                 recharge::showLines(lines);
                 if (auto self = weak.lock())
                     self->updateBottom();
             })}));
    });
}
