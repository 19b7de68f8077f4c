/*
 * Builds the popup in one pass from its layout file, the camp record and the user's time. Nothing
 * here refreshes the texts later, so the countdown stays at the value it had on opening.
 */
#include "Layer/PlunderLayer/ActionDetail.h"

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

Ptr<ActionDetail> ActionDetail::create()
{
    auto popup = std::make_shared<ActionDetail>();
    popup->setName("ActionDetail");
    popup->layout_ = std::dynamic_pointer_cast<ui::Widget>(ui::loadLayout("ActionDetail.json"));
    popup->addChild(popup->layout_);
    const int64_t points = camp::number("actioncnt");
    ui::requireByTag<ui::Text>(popup->layout_, kLeftTag)->setString("当前行动力剩余：" + std::to_string(points));
    auto next = ui::requireByTag<ui::Text>(popup->layout_, kNextTag);
    // The countdown is written even when it is about to be hidden. It shows only below kActionMax;
    // a count at or above that limit has no next point to wait for.
    next->setString(camp::countdownText(camp::nextPointLeft(User::getInstance().ts)));
    next->setVisible(points < camp::kActionMax);
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(popup->layout_, kCloseTag), zuvo_ui::removing(*popup), {.sound = ZUVO_Sound::faceclose});
    return popup;
}
