/*
 * Draws a popup that offers two kinds of training for one general and hands the choice on.
 * create() stores the record and then runs init(), which fills the loaded layout from it and wires
 * the buttons. Each of the two training buttons opens another popup through ZUVOOpenPopup with the
 * same record and a different kind; the special one checks the player's level first. The popup
 * neither alters the record nor talks to the server itself.
 */
#include "Layer/GeneralsLayer/GeneralsDeveloper.h"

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

} // namespace

engine::Ptr<GeneralsDeveloper> GeneralsDeveloper::create(const json& record)
{
    auto popup = std::make_shared<GeneralsDeveloper>();
    popup->generalTable = record;
    popup->init();
    return popup;
}

void GeneralsDeveloper::init()
{
    setName("GeneralsDeveloper");
    layout_ = ui::loadLayout("GeneralUI_3.json");
    addChild(layout_);
    auto panel = child(layout_, 1001);
    for (auto [tag, id] : {std::pair{2001, "ID100452"}, std::pair{2002, "ID100453"}})
        if (auto picture = child(panel, tag)) {
            auto text = ui::Text::create(ZUVOGetLanguage(id), ZUVOLanguage::SimpleChineseTTF, 20);
            text->setTextColor(engine::Color4B(ZUVO_FontColoer, 255));
            text->setTextAreaSize({210, 70});
            text->setTextHorizontalAlignment(engine::TextHAlignment::Left);
            text->setTextVerticalAlignment(engine::TextVAlignment::Top);
            // The text hangs from the picture's top left corner, 10 in from both edges: with a
            // picture 90 high its top lies at y 80.
            text->setAnchorPoint({0, 1});
            text->setPosition({10, picture->getContentSize().height - 10});
            picture->addChild(text);
        }
    ZUVOLegacyInfoLines(child(panel, 1005), generalTable);
    zuvo_ui::loadImage(child(panel, 1008), "general_" + ZUVORecordText(generalTable, "picindex") + ".jpg");
    // The handlers live in widgets this popup owns, so a strong pointer in them would form a cycle
    // and keep the popup alive after its removal.
    auto weak = weakSelf<GeneralsDeveloper>();
    zuvo_ui::onClose(child(panel, 1006), [weak] {
        if (auto self = weak.lock())
            self->openNormal();
    });
    zuvo_ui::onClose(child(panel, 1007), [weak] {
        if (auto self = weak.lock())
            self->openSpecial();
    });
    zuvo_ui::onClose(child(panel, 1002), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
}

void GeneralsDeveloper::openNormal()
{
    ZUVOOpenPopup("showGeneralsLayerWithTag", {.kind = 2, .data = generalTable});
}

void GeneralsDeveloper::openSpecial()
{
    // Level 24 gets the prompt and no popup; level 25 passes.
    if (User::getInstance().ulv < 25) {
        zuvo_ui::prompt(ZUVOGetLanguage("ID100382"));
        return;
    }
    ZUVOOpenPopup("showGeneralsLayerWithTag", {.kind = 3, .data = generalTable});
}
