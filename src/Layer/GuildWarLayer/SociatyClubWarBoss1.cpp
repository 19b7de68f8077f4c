/*
 * Loads a panel with a sign-up button and asks for the club war status, then counts its remaining
 * time down on a label once a second. The status reply is what starts the timer, so no countdown
 * runs before it arrives. status_ holds the remaining seconds and tick lowers them itself, ending
 * the timer once they go below zero; onExit ends it if the layer leaves first.
 */
#include "Layer/GuildWarLayer/SociatyClubWarBoss1.h"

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

namespace {

void fontSize(const engine::Ptr<engine::Node>& node, float size)
{
    // The cast gives null for a missing node as well as for one that is no Text, so a layout
    // without the label is passed over.
    if (auto label = std::dynamic_pointer_cast<ui::Text>(node))
        label->setFontSize(size);
}

} // namespace

engine::Ptr<SociatyClubWarBoss1> SociatyClubWarBoss1::create()
{
    auto panel = std::make_shared<SociatyClubWarBoss1>();
    panel->build();
    return panel;
}

void SociatyClubWarBoss1::onExit()
{
    unschedule("countdown");
    engine::Layer::onExit();
}

void SociatyClubWarBoss1::build()
{
    root_ = ui::loadLayout("SociatyClubWarBoss1.json");
    addChild(root_);
    auto panel = cvcInfoPanel(this, root_);
    auto middle = ui::requireByName<ui::Widget>(panel, "Panel_19");
    for (const char* name : {"Label_99", "Label_76"})
        fontSize(ui::findByName<ui::Widget>(middle, name), 30);
    auto weak = weakSelf<SociatyClubWarBoss1>();
    if (auto signUp = ui::findByName<ui::Widget>(ui::requireByName<ui::Widget>(panel, "Image_2"), "Button_19")) {
        ZUVOButtonAddText(lang("ID8101"), signUp.get());
        zuvo_ui::onRelease(signUp, [weak] {
            if (auto self = weak.lock())
                self->join();
        }, {.sound = ZUVO_Sound::faceclose});
    }
    requestCvcStatus(this, [this, weak](const CvcStatus& status) {
        status_ = status;
        schedule(
            [weak](float) {
                if (auto self = weak.lock())
                    self->tick();
            },
            1, "countdown");
        if (status_.joinNum < 16)
            sociaty::setLabel(root_, "Label_99", "报名数量未达到");
    });
}

void SociatyClubWarBoss1::tick()
{
    // Zero is still shown: starting from 2, the ticks show 2, 1 and 0, leaving -1, and the fourth
    // tick stops the timer.
    if (status_.timeLeft < 0) {
        unschedule("countdown");
        return;
    }
    sociaty::setLabel(root_, "Label_76", cvcClock(status_.timeLeft));
    --status_.timeLeft;
}

void SociatyClubWarBoss1::join()
{
    ZUVOCall("joinCvc", json::array({cvcGuildId()}).dump()).send(this, [](const ServerResponse&) {});
}
