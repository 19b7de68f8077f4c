/*
 * Loads the layout "Anabasis_lay.json" and leads on to one of two further screens. create() wires
 * the touches; openBoss() adds its screen at once, while openClubWar() first asks the server for
 * the guild's status and picks the screen from the reply. The new screen becomes a child of this
 * layer, so closing this layer takes it away too.
 */
#include "Layer/GuildWarLayer/AnabasisLay.h"

#include <cstdio>

#include "Layer/GuildWarLayer/SociatyClubWarBoss1.h"
#include "Layer/GuildWarLayer/SociatyWaring.h"
#include "Layer/GuildWarLayer/WarPopup.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/GuildWarLayer/SociatyBoss1.h"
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

engine::Ptr<AnabasisLay> AnabasisLay::create()
{
    auto chooser = std::make_shared<AnabasisLay>();
    auto root = ui::loadLayout("Anabasis_lay.json");
    chooser->addChild(root);
    chooser->panel_ = ui::requireByName<ui::Widget>(root, "Panel_lay");
    // The handlers live in widgets that this layer owns, so a strong pointer in them would form a
    // cycle and keep the layer alive for good.
    std::weak_ptr<AnabasisLay> weak = chooser;
    auto tap = [&](const char* name, void (AnabasisLay::*fn)()) {
        zuvo_ui::onClose(ui::findByName<ui::Widget>(chooser->panel_, name), [weak, fn] {
            if (auto self = weak.lock())
                ((*self).*fn)();
        });
    };
    zuvo_ui::onRelease(ui::findByName<ui::Widget>(chooser->panel_, "Button_close"), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    tap("img_nanman", &AnabasisLay::openBoss);
    tap("img_zhulu", &AnabasisLay::openClubWar);
    return chooser;
}

void AnabasisLay::openBoss() { addChild(SociatyBoss1::create()); }

void AnabasisLay::openClubWar()
{
    requestCvcStatus(this, [this](const CvcStatus& status) {
        // Both conditions must hold: state 2 with 30 seconds left opens SociatyClubWarBoss1, while
        // state 2 with 0 seconds, or state 1 with 30, opens SociatyWaring.
        if (status.isJoin == 2 && status.timeLeft > 0)
            addChild(SociatyClubWarBoss1::create());
        else
            addChild(SociatyWaring::create());
    });
}
