/*
 * Trains the four base attributes of one general through server calls and shows the saved values
 * beside the latest result. Two strings carry the state: partnerbase is what counts as saved,
 * currentpartnerbase the newest set from the server. developerN() fills the second and switches to
 * the save and cancel buttons, saveN() copies it over the first once the server answers, and
 * cancelN() only clears the preview. The visible buttons are themselves the record of whether a
 * result waits, so setPending() must run on each of these paths.
 */
#include "Layer/GeneralsLayer/GeneralsDeveloperN.h"

#include "Layer/GeneralsLayer/LegacyTrainingParts.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;

constexpr const char* kAttributeNames[] = {"ID10014", "ID10015", "ID10016", "ID10017"};

std::string number(double v)
{
    return serverText(json(v));
}

} // namespace

engine::Ptr<GeneralsDeveloperN> GeneralsDeveloperN::create(const json& record)
{
    auto popup = std::make_shared<GeneralsDeveloperN>();
    popup->generalTable = record;
    popup->init();
    return popup;
}

engine::Ptr<ui::Widget> GeneralsDeveloperN::panel(int64_t tag) const
{
    return child(child(layout_, 1001), tag);
}

void GeneralsDeveloperN::init()
{
    setName("GeneralsDeveloperN");
    layout_ = ui::loadLayout("GeneralUI_4.json");
    addChild(layout_);
    partnerbase = currentpartnerbase = ZUVOLegacyStartSet(generalTable);
    auto weak = weakSelf<GeneralsDeveloperN>();
    zuvo_ui::onClose(panel(1002), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    ZUVOLegacyInfoLines(panel(1005), generalTable);
    zuvo_ui::loadImage(panel(1008), "general_" + ZUVORecordText(generalTable, "picindex") + ".jpg");
    // The prices are worked out once, when the popup opens: at level 30 mode 1 reads 15000. They
    // must agree with the amounts developerN() takes from the top bar.
    const std::string costs[] = {std::to_string(int64_t{User::getInstance().ulv} * 500) + ZUVOGetLanguage("ID100220"),
                                 "20" + ZUVOGetLanguage("ID2016"), "60" + ZUVOGetLanguage("ID2016"),
                                 "200" + ZUVOGetLanguage("ID2016")};
    for (int mode = 1; mode <= 4; ++mode) {
        auto button = panel(1008 + mode);
        zuvo_ui::onClose(button, [weak, mode] {
            if (auto self = weak.lock())
                self->developerN(mode);
        });
        // The label is a sibling of the button, not its child, so it is placed in the parent's
        // coordinates, 8 past the right edge of a button with a centred anchor.
        if (button && button->parent()) {
            auto cost = ui::Text::create(costs[mode - 1], ZUVOLanguage::SimpleChineseTTF, 20);
            cost->setTextColor(engine::Color4B(ZUVO_FontColoer, 255));
            cost->setAnchorPoint({0, 0.5f});
            cost->setPosition({button->getPositionX() + button->getContentSize().width / 2 + 8, button->getPositionY()});
            cost->setName("cost" + std::to_string(mode));
            button->parent()->addChild(cost);
        }
    }
    zuvo_ui::onClose(panel(1013), [weak] {
        if (auto self = weak.lock())
            self->cancelN();
    });
    zuvo_ui::onClose(panel(1014), [weak] {
        if (auto self = weak.lock())
            self->saveN();
    });
    setPending(false);
    drawSaved();
}

// Reads the save button's visibility instead of a flag; false also when the layout has no such
// button.
bool GeneralsDeveloperN::pending() const
{
    auto save = panel(1014);
    return save && save->isVisible();
}

void GeneralsDeveloperN::setPending(bool pending)
{
    for (int tag = 1009; tag <= 1012; ++tag)
        if (auto b = panel(tag))
            b->setVisible(!pending);
    for (int tag : {1013, 1014})
        if (auto b = panel(tag))
            b->setVisible(pending);
}

void GeneralsDeveloperN::drawSaved()
{
    const auto values = ZUVOLegacyAttributeValues(partnerbase);
    std::vector<std::string> lines;
    for (size_t i = 0; i < 4; ++i)
        lines.push_back("<font color=255,255,255>" + ZUVOGetLanguage(kAttributeNames[i]) + "：" + number(values[i]) + "</font>");
    ZUVOLegacyStackLines(panel(1006), lines);
}

void GeneralsDeveloperN::drawPreview()
{
    const auto fresh = ZUVOLegacyAttributeValues(currentpartnerbase);
    const auto saved = ZUVOLegacyAttributeValues(partnerbase);
    preview_.clear();
    for (size_t i = 0; i < 4; ++i) {
        // A fall from 120 to 115 reads 115(-5) in red. An unchanged value counts as a gain and
        // gets the plus sign and the green. The minus comes with the number itself, so only the
        // plus is added.
        const double d = fresh[i] - saved[i];
        const std::string value = number(fresh[i]) + "(" + (d >= 0 ? "+" : "") + number(d) + ")";
        preview_.push_back("<font color=255,255,255>" + ZUVOGetLanguage(kAttributeNames[i]) + "：</font><font color=" +
                           (d >= 0 ? "181,236,47" : "255,0,0") + ">" + value + "</font>");
    }
    ZUVOLegacyStackLines(panel(1007), preview_);
}

void GeneralsDeveloperN::developerN(int mode)
{
    const int64_t id = ZUVORecordWhole(generalTable, "partnerid", Whole::Truncate);
    ZUVOCall("upPartner", json::array({id, mode}).dump()).send(this, [this, mode](const ServerResponse& reply) {
        const std::string set = reply[2][2].asText();
        currentpartnerbase = set;
        setPending(true);
        drawPreview();
        // The top bar is adjusted in the reply handler, so no price comes off before the server
        // has answered. Mode 1 costs coins by level, 10000 at level 20; modes 2 to 4 cost 20, 60
        // or 200 diamonds.
        if (TopBar* top = ZUVOTopLayer()) {
            if (mode == 1)
                top->setUserCoin(-int64_t{User::getInstance().ulv} * 500);
            else
                top->setDiamondNum(mode == 2 ? -20 : mode == 3 ? -60 : -200);
        }
    });
}

void GeneralsDeveloperN::saveN()
{
    const int64_t id = ZUVORecordWhole(generalTable, "partnerid", Whole::Truncate);
    ZUVOCall("comfirmPartner", json::array({id}).dump()).send(this, [this](const ServerResponse&) {
        setPending(false);
        preview_.clear();
        ZUVOLegacyStackLines(panel(1007), {});
        // The new set has to become the saved one before drawSaved(), which reads partnerbase. The
        // event goes out last, when the popup's own state is settled.
        partnerbase = currentpartnerbase;
        drawSaved();
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::refreshGeneralInfor,
                                                                          ZUVOLegacySavedEvent(generalTable));
    });
}

// Sends nothing to the server. Training leaves partnerbase alone, so the saved lines need no
// redraw; currentpartnerbase keeps the dropped set until the next training replaces it.
void GeneralsDeveloperN::cancelN()
{
    setPending(false);
    preview_.clear();
    ZUVOLegacyStackLines(panel(1007), {});
}
