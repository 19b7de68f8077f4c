/*
 * Sells timed protection for the camp and counts down what is left of it. The end time comes from
 * the camp record and the current time from User; showTime works out the remainder once, and step
 * then lowers left_ by itself every second. A purchase replaces the whole camp record and runs
 * showTime again, which takes up the new end without starting a second clock. counting_ tells
 * whether the clock is scheduled, and onExit stops it.
 */
#include "Layer/PlunderLayer/GuardLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/CampRecord.h"
#include "Layer/Shared/PanelParts.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using engine::Ptr;

namespace {

constexpr const char* kGuardClock = "GuardLayer.countdown";

using camp::prompt;

} // namespace

Ptr<GuardLayer> GuardLayer::create(bool longUpgrade)
{
    auto popup = std::make_shared<GuardLayer>();
    popup->setName("GuardLayer");
    popup->init(longUpgrade);
    return popup;
}

void GuardLayer::init(bool longUpgrade)
{
    layout_ = std::dynamic_pointer_cast<ui::Widget>(ui::loadLayout("GuardUI.json"));
    addChild(layout_);
    auto panel = ui::requireByName<ui::Widget>(layout_, "Panel_uplv");
    auto weak = weakSelf<GuardLayer>();
    // Option i uses the widgets numbered i but table entry i - 1: option 2 puts 12 hours on
    // Button_2 and 280 in num_2, and its tap sends 2.
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        auto button = ui::requireByName<ui::Button>(panel, "Button_" + n);
        button->setTag(i);
        button->setTitleText(std::to_string(kHours[i - 1]) + ZUVOGetLanguage("ID3108"));
        ui::requireByName<ui::Text>(panel, "num_" + n)->setString(std::to_string(kPrices[i - 1]));
        auto shield = ui::requireByName<ui::ImageView>(panel, "Image_" + n);
        shield->loadTexture("icon_hudun_0" + n + ".png");
        zuvo_ui::onRelease(button, [weak, i] {
            if (auto self = weak.lock())
                self->buy(i);
        }, {.sound = ZUVO_Sound::faceclose});
    }
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(panel, "Button_help"), [] {
        // A missing help row still opens the page, with an empty list of lines.
        const auto* help = configures::designRow("cfg_help", "HID39");
        if (auto main = ZUVOMainScreen())
            main->showHelpLayer(ZUVOGetLanguage("ID8070"), help ? nlohmann::json(help->lines()) : nlohmann::json::array());
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(panel, "Button_close"), [weak] {
        if (auto self = weak.lock()) {
            self->stopCountdown();
            self->removeFromParent();
        }
    }, {.sound = ZUVO_Sound::faceclose});
    time_ = ui::requireByName<ui::Text>(panel, "text_time");
    showTime(longUpgrade);
}

void GuardLayer::showTime(bool longUpgrade)
{
    time_->setString(ZUVOGetLanguage(longUpgrade ? "ID3339" : "ID3341"));
    const int64_t end = camp::number("defendtime");
    const int64_t left = ZUVOSubCounts(end, User::getInstance().ts);
    // An end of 0 or one already past leaves the caption set above and starts no clock.
    if (end == 0 || left < 0)
        return;
    left_ = left;
    time_->setString(ZUVOFormatText(ZUVOGetLanguage("ID3342"), {camp::countdownText(left_)}));
    // A running clock only needs the new left_, so it is not scheduled again; with exactly 0 left
    // the label shows zero and no clock starts.
    if (counting_ || left_ == 0)
        return;
    counting_ = true;
    schedule([this](float) { step(); }, 1.f, kGuardClock);
}

void GuardLayer::step()
{
    if (left_ > 0)
        --left_;
    // The label is written before the clock stops, so the last tick, from 1 to 0, still shows
    // zero.
    time_->setString(ZUVOFormatText(ZUVOGetLanguage("ID3342"), {camp::countdownText(left_)}));
    if (left_ <= 0)
        stopCountdown();
}

void GuardLayer::stopCountdown()
{
    // A repeated call does nothing; the close button stops the clock itself and onExit then comes
    // here again.
    if (!counting_)
        return;
    counting_ = false;
    unschedule(kGuardClock);
}

void GuardLayer::onExit()
{
    stopCountdown();
    engine::Layer::onExit();
}

void GuardLayer::buy(int option)
{
    const int64_t price = kPrices[option - 1];
    // The shield and its price are the player's even when the popup has closed meanwhile.
    auto weak = weakSelf<GuardLayer>();
    ZUVOCall("setdefendTime", "[" + std::to_string(option) + "]").send([weak, price](const ServerResponse& reply) {
        // The whole record comes back; read it before anything changes.
        const Reply record = reply[2][2][1];
        if (!record.isObject())
            throw engine::GameError(record.path() + ": the camp record is not an object");
        ZUVOItemSpend(ZUVOItemId::Diamond, price);
        // The new record is stored before the event goes out and before showTime runs, because
        // both rely on the new protection being in place.
        User::getInstance().tuntianData = record.json();
        ZUVODispatchEvent("refreshTuntianData");
        if (auto self = weak.lock())
            self->showTime(false);
    });
}
