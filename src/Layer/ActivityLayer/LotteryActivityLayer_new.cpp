/*
 * Runs the newer turntable, where a spin costs a ticket or diamonds and can be made once or ten
 * times. Each press fixes the request and its charge together in spinFor, and the reply charges
 * the player and turns the wheel through the lottery routines. commData["itemCount"] holds the
 * ticket count that spinFor and setChargeUI read, so it is refreshed after each charge on a page
 * still shown. A page gone by the time of the reply charges and books without animation.
 */
#include "Layer/ActivityLayer/LotteryActivityLayer_new.h"

#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/MainScreen.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

constexpr int64_t kTicket = 30006;

std::string ticketName()
{
    const auto* row = configures::designRow("cfg_item", kTicket);
    return row ? row->text("name").value_or("") : "";
}

// Mode 0 spends a ticket, 1 and 2 take 20 and 180 diamonds.
void charge(int mode)
{
    // The count is added, so -1 takes one ticket. This string has to stay equal to kTicket.
    if (mode == 0)
        ZUVOItemDeduct("30006", -1);
    else if (TopBar* top = ZUVOTopLayer())
        top->setDiamondNum(mode == 1 ? -20 : -180);
}

std::string withName(const char* id, const std::string& name)
{
    char text[256];
    // The language text itself is the format, so it must take exactly one string. A result over
    // 255 bytes is cut.
    std::snprintf(text, sizeof text, ZUVOGetLanguage(id).c_str(), name.c_str());
    return text;
}

} // namespace

LotteryActivityLayer_new::Spin LotteryActivityLayer_new::spinFor(bool ten, double tickets)
{
    // Ten spins are paid in diamonds even when tickets are held. A single spin uses a ticket while
    // there is one: 3 tickets give mode 0, none gives mode 1. The parameters and the mode must
    // agree, because charge() sees only the mode.
    if (ten)
        return {"[\"1\", \"10\"]", 2};
    return tickets > 0 ? Spin{"[\"0\", \"1\"]", 0} : Spin{"[\"1\", \"1\"]", 1};
}

Ptr<LotteryActivityLayer_new> LotteryActivityLayer_new::create(const Ptr<engine::Node>& icon)
{
    auto page = std::make_shared<LotteryActivityLayer_new>();
    page->icon = icon;
    page->build();
    return page;
}

void LotteryActivityLayer_new::build()
{
    // Must come before setChargeUI, whose get<double>() would throw on a missing count.
    commData["itemCount"] = ZUVOItemCount(kTicket);
    root_ = ui::loadLayout("HolidayYurntableUI_1.json");
    addChild(root_);
    wheel_ = ui::requireByName<ui::Widget>(root_, "Image_Wheel");
    auto weak = weakSelf<LotteryActivityLayer_new>();
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(root_, "Button_One"), [weak] {
        if (auto self = weak.lock())
            self->spin(false);
    });
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(root_, "Button_Ten"), [weak] {
        if (auto self = weak.lock())
            self->spin(true);
    });
    lottery::fillSectors(wheel_, false);
    setChargeUI();
}

void LotteryActivityLayer_new::setChargeUI()
{
    const std::string name = ticketName();
    ui::requireByName<ui::Text>(root_, "Label_Desc")->setString(withName("ID13013", name));
    auto ticket = ui::requireByName<ui::Text>(root_, "Label_Ticket");
    ticket->setString(withName("ID13014", name));
    const double count = commData["itemCount"].get<double>();
    if (auto num = ui::findByName<ui::Text>(ticket, "num"))
        num->setString(std::to_string(static_cast<int64_t>(count)));
    if (auto picture = ui::findByName<ui::ImageView>(ticket, "Image_42"))
        picture->loadTexture(ZUVOGetItemIconStr(kTicket));
    // Exactly one of the two price labels shows, matching what a single spin would cost next.
    ticket->setVisible(count > 0);
    ui::requireByName<ui::Widget>(root_, "Label_Diamond")->setVisible(count <= 0);
}

void LotteryActivityLayer_new::spin(bool ten)
{
    const Spin s = spinFor(ten, commData["itemCount"].get<double>());
    if (isRuning)
        return;
    isRuning = true;
    // The mode is kept from the moment of the press, so the charge fits the request even if the
    // ticket count changes before the reply.
    const int mode = s.mode;
    // Without owner: the server has granted the spin, so a page gone by the
    // reply still books its charge and prizes, at once.
    auto weak = weakSelf<LotteryActivityLayer_new>();
    ZUVOCall("getLuckyPlay", s.param)
        .onFailure([weak](const ServerResponse&, const std::string& text) {
            if (auto self = weak.lock())
                self->isRuning = false;
            ZUVOPromptBox(text);
        })
        .send([weak, mode](const ServerResponse& reply) {
            auto self = weak.lock();
            // isRunning() is a method of the page and not the spin flag isRuning. A page that is
            // alive but fails this test takes the direct path below.
            if (self && self->isRunning()) {
                self->onSpin(mode, reply[2]);
                return;
            }
            // Read before charging, so a damaged list that throws costs nothing on this path
            // either.
            const auto prizes = lottery::readPrizes(reply[2][2]);
            charge(mode);
            lottery::applyPrizes(prizes, false);
        });
}

void LotteryActivityLayer_new::onSpin(int mode, const Reply& payload)
{
    // Read whole first: a damaged reply charges nothing and frees the wheel.
    isRuning = false;
    data = lottery::readPrizes(payload[2]);
    // This page stops on the last prize of the list, where the older one uses the first.
    const int sector = lottery::stopSector(lottery::prizeItem(payload[2], true));
    isRuning = true;
    turning_ = true;
    charge(mode);
    // Counted again after the charge: spending the only ticket gives 0, which switches the label
    // to diamonds and hides the icon's marks below.
    commData["itemCount"] = ZUVOItemCount(kTicket);
    setChargeUI();
    lottery::turn(wheel_, sector, [this] {
        isRuning = false;
        turning_ = false;
        lottery::applyPrizes(data, false);
    });
    if (icon && commData["itemCount"].get<double>() <= 0) {
        if (auto mark = icon->getChildByTag(ActivityLayer::kSecondMarkTag))
            mark->setVisible(false);
        if (auto dot = icon->getChildByName("new"))
            dot->setVisible(false);
    }
}

void LotteryActivityLayer_new::onExit()
{
    // The server has granted them: a page that goes mid-turn books them now.
    if (turning_) {
        // Cleared before booking, and the turn is stopped, so the prizes are booked once.
        turning_ = false;
        isRuning = false;
        wheel_->stopAllActions();
        lottery::applyPrizes(data, false);
    }
    ActivityPage::onExit();
}
