#include "Layer/PlunderLayer/ActionDetail.h"

#include "Configures/DesignTables.h"
#include "Layer/PlunderLayer/CampRecord.h"
#include "Layer/PlunderLayer/PanelParts.h"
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

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

using camp::prompt;

Ptr<ui::Widget> load(engine::Node& popup, const char* file)
{
    auto layout = std::dynamic_pointer_cast<ui::Widget>(ui::loadLayout(file));
    popup.addChild(layout);
    return layout;
}

// Five more points would pass the ceiling of 40.
bool pointsFull() { return camp::number("actioncnt") + camp::kActionStep > camp::kActionCeiling; }

} // namespace

// ---- ActionDetail ---------------------------------------------------------------------------

Ptr<ActionDetail> ActionDetail::create()
{
    auto popup = std::make_shared<ActionDetail>();
    popup->setName("ActionDetail");
    popup->layout_ = load(*popup, "ActionDetail.json");
    const int64_t points = camp::number("actioncnt");
    ui::requireByTag<ui::Text>(popup->layout_, kLeftTag)->setString("当前行动力剩余：" + std::to_string(points));
    auto next = ui::requireByTag<ui::Text>(popup->layout_, kNextTag);
    next->setString(camp::countdownText(camp::nextPointLeft(User::getInstance().ts)));
    next->setVisible(points < camp::kActionMax);
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(popup->layout_, kCloseTag), zuvo_ui::removing(*popup), {.sound = ZUVO_Sound::faceclose});
    return popup;
}

// ---- AddActionLayer -------------------------------------------------------------------------

Ptr<AddActionLayer> AddActionLayer::create()
{
    auto popup = std::make_shared<AddActionLayer>();
    popup->setName("AddActionLayer");
    popup->init();
    return popup;
}

int64_t AddActionLayer::purchasesLeft()
{
    const auto& user = User::getInstance();
    const auto* row = configures::designRow("cfg_vip", static_cast<int64_t>(user.vip));
    return (row ? row->number("robtime").value_or(0) : 0) - user.buyAction;
}

void AddActionLayer::init()
{
    layout_ = load(*this, "AddAction.json");
    const std::pair<int, const char*> texts[] = {{1001, "ID8225"}, {1002, "ID8226"}, {1003, "ID8227"}, {1009, "ID8228"}};
    for (const auto& [tag, id] : texts)
        ui::requireByTag<ui::Text>(layout_, tag)->setString(lang(id));
    // The third line goes on where the second ends.
    auto second = ui::requireByTag<ui::Text>(layout_, 1002);
    auto third = ui::requireByTag<ui::Text>(layout_, 1003);
    third->setAnchorPoint({0, second->getAnchorPoint().y});
    third->setPosition({second->getPositionX() + second->getContentSize().width * (1 - second->getAnchorPoint().x),
                        second->getPositionY()});
    redraw();
    engine::WeakPtr<AddActionLayer> weak = std::static_pointer_cast<AddActionLayer>(shared_from_this());
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(layout_, kBuyTag), [weak] {
        if (auto self = weak.lock())
            self->buy();
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(layout_, kUseTag), [weak] {
        if (auto self = weak.lock())
            self->use();
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(layout_, kCloseTag), zuvo_ui::removing(*this), {.sound = ZUVO_Sound::faceclose});
}

void AddActionLayer::redraw()
{
    ui::requireByTag<ui::Text>(layout_, kLeftTag)
        ->setString(ZUVOFormatText(lang("ID8229"), {static_cast<long long>(purchasesLeft())}));
    ui::requireByTag<ui::Text>(layout_, kItemsTag)
        ->setString(ZUVOFormatText(lang("ID8230"), {ZUVOItemCount(camp::kActionItem)}));
}

void AddActionLayer::buy()
{
    if (purchasesLeft() <= 0) {
        prompt(lang("ID8234"));
        return;
    }
    if (pointsFull()) {
        prompt(lang("ID8235"));
        return;
    }
    // The points are the player's even when the popup has closed meanwhile.
    engine::WeakPtr<AddActionLayer> weak = std::static_pointer_cast<AddActionLayer>(shared_from_this());
    ZUVOCall("buyXingJunLing", "").send([weak](const ServerResponse&) {
        User::getInstance().buyAction += 1;
        camp::setNumber("actioncnt", camp::number("actioncnt") + camp::kActionStep);
        ZUVODispatchEvent("refreshTuntianData");
        if (auto self = weak.lock())
            self->redraw();
        prompt(lang("ID8231"));
    });
}

void AddActionLayer::use()
{
    if (ZUVOItemCount(camp::kActionItem) <= 0) {
        prompt(lang("ID8233"));
        return;
    }
    if (pointsFull()) {
        prompt(lang("ID8235"));
        return;
    }
    engine::WeakPtr<AddActionLayer> weak = std::static_pointer_cast<AddActionLayer>(shared_from_this());
    ZUVOCall("useItem", "[11]").send([weak](const ServerResponse&) {
        camp::setNumber("actioncnt", camp::number("actioncnt") + camp::kActionStep);
        ZUVOItemDeduct(camp::kActionItem, -1);
        ZUVODispatchEvent("refreshTuntianData");
        if (auto self = weak.lock())
            self->redraw();
        prompt(lang("ID8232"));
    });
}

// ---- GuardLayer -----------------------------------------------------------------------------

Ptr<GuardLayer> GuardLayer::create(bool longUpgrade)
{
    auto popup = std::make_shared<GuardLayer>();
    popup->setName("GuardLayer");
    popup->init(longUpgrade);
    return popup;
}

void GuardLayer::init(bool longUpgrade)
{
    layout_ = load(*this, "GuardUI.json");
    auto panel = ui::requireByName<ui::Widget>(layout_, "Panel_uplv");
    engine::WeakPtr<GuardLayer> weak = std::static_pointer_cast<GuardLayer>(shared_from_this());
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        auto button = ui::requireByName<ui::Button>(panel, "Button_" + n);
        button->setTag(i);
        button->setTitleText(std::to_string(kHours[i - 1]) + lang("ID3108"));
        ui::requireByName<ui::Text>(panel, "num_" + n)->setString(std::to_string(kPrices[i - 1]));
        auto shield = ui::requireByName<ui::ImageView>(panel, "Image_" + n);
        shield->loadTexture("icon_hudun_0" + n + ".png");
        zuvo_ui::onRelease(button, [weak, i] {
            if (auto self = weak.lock())
                self->buy(i);
        }, {.sound = ZUVO_Sound::faceclose});
    }
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(panel, "Button_help"), [] {
        const auto* help = configures::designRow("cfg_help", "HID39");
        if (auto main = ZUVOMainScreen())
            main->showHelpLayer(lang("ID8070"), help ? nlohmann::json(help->lines()) : nlohmann::json::array());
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
    time_->setString(lang(longUpgrade ? "ID3339" : "ID3341"));
    const int64_t end = camp::number("defendtime");
    const int64_t left = ZUVOSubCounts(end, User::getInstance().ts);
    if (end == 0 || left < 0)
        return;
    left_ = left;
    time_->setString(ZUVOFormatText(lang("ID3342"), {camp::countdownText(left_)}));
    if (counting_ || left_ == 0)
        return;
    counting_ = true;
    schedule([this](float) { step(); }, 1.f, kGuardClock);
}

void GuardLayer::step()
{
    if (left_ > 0)
        --left_;
    time_->setString(ZUVOFormatText(lang("ID3342"), {camp::countdownText(left_)}));
    if (left_ <= 0)
        stopCountdown();
}

void GuardLayer::stopCountdown()
{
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
    engine::WeakPtr<GuardLayer> weak = std::static_pointer_cast<GuardLayer>(shared_from_this());
    ZUVOCall("setdefendTime", "[" + std::to_string(option) + "]").send([weak, price](const ServerResponse& reply) {
        // The whole record comes back; read it before anything changes.
        const Reply record = reply[2][2][1];
        if (!record.isObject())
            throw engine::GameError(record.path() + ": the camp record is not an object");
        ZUVOItemSpend(ZUVOItemId::Diamond, price);
        User::getInstance().tuntianData = record.json();
        ZUVODispatchEvent("refreshTuntianData");
        if (auto self = weak.lock())
            self->showTime(false);
    });
}
