/*
 * Builds a promotion page in one pass from the stored progress of event 26. The amount in that
 * record decides between two panels: one with the next step still to reach, or one saying that no
 * step is left. A detail panel starts hidden and is shown or hidden by two buttons sharing one
 * listener factory. The page is not updated after create, so a changed amount shows only when it
 * is built again.
 */
#include "Layer/GiftLayer/Activity_11.h"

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

engine::Ptr<Activity_11> Activity_11::create()
{
    auto page = std::make_shared<Activity_11>();
    page->panel_ = recharge::loadPage(*page, "ActivityUI_16.json");
    const int64_t amount = ZUVOActivityArg(ZUVOActivityProgress(26), "arg1");
    auto notYet = ui::requireByName<ui::Widget>(page->panel_, "Panel_notyet");
    auto reached = ui::requireByName<ui::Widget>(page->panel_, "Image_reached");
    // An empty result means no further step, so exactly one of the two panels is visible, and the
    // digits are made only when there is a number to show.
    const auto next = recharge::nextPromotionStep(amount);
    notYet->setVisible(next.has_value());
    reached->setVisible(!next);
    if (next) {
        auto mark = ui::requireByName<ui::Widget>(notYet, "Image_numMark");
        auto digits = ui::TextAtlas::create(std::to_string(*next), "num_plus_crit_2.png", 30, 36, "0");
        digits->setPosition(mark->getPosition());
        // The picture Image_numMark only marks the spot: the digits are drawn at its position, as
        // a child of the same panel.
        notYet->addChild(digits, 2, std::string("Label_next"));
    }
    auto detail = ui::requireByName<ui::Widget>(page->panel_, "Panel_detail");
    detail->setVisible(false);
    // Weak: the panel owns its close button, whose listener this is.
    std::weak_ptr<ui::Widget> weakDetail = detail;
    // Returns a listener with the wanted visibility fixed in it: toggle(true) opens the panel and
    // toggle(false) closes it, so repeated taps cannot flip it the wrong way.
    auto toggle = [weakDetail](bool shown) {
        return [weakDetail, shown] {
            auto panel = weakDetail.lock();
            if (!panel)
                return;
            ZUVOPlaySoundEffect("getreward.mp3");
            panel->setVisible(shown);
        };
    };
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(page->panel_, "Image_promo"), toggle(true), {.feedback = false});
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(detail, "Button_detailClose"), toggle(false), {.feedback = false});
    return page;
}
