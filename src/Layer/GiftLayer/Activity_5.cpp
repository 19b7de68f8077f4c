/*
 * Lays out a recharge page once from the event's definition and the stored progress of event 8.
 * The recharged amount feeds three things: the upper line of text, the rebate worked out for the
 * lower line, and the progress bar. Nothing is requested from the server here, and the figures
 * stay as they were when the page was created.
 */
#include "Layer/GiftLayer/Activity_5.h"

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

engine::Ptr<Activity_5> Activity_5::create(const json& definition)
{
    auto page = std::make_shared<Activity_5>();
    page->panel_ = recharge::loadPage(*page, "ActivityUI_5.json");
    ui::requireByName<ui::Text>(page->panel_, "Label_time")->setString(recharge::endLabel(definition, "ID2257", false));
    const int64_t amount = ZUVOActivityArg(ZUVOActivityProgress(8), "arg1");
    // Puts a number between two fixed labels and lays the three out as one group. The group's x is
    // the left label's left edge plus half the span: a label centred at 100 and 40 wide with span
    // 283 gives 100 - 20 + 141.5 = 221.5.
    auto group = [&](const char* a, const char* b, int64_t value, float span, const char* name) {
        auto left = ui::requireByName<ui::Widget>(page->panel_, a);
        auto right = ui::requireByName<ui::Widget>(page->panel_, b);
        auto text = recharge::bigText(std::to_string(value));
        page->panel_->addChild(text, 2, std::string(name));
        recharge::placeGroup({left, text, right}, left->getPositionX() - left->getContentSize().width / 2 + span / 2, left->getPositionY());
    };
    group("Label_top1", "Label_top2", amount, 283, "Label_amount");
    group("Label_bottom1", "Label_bottom2", recharge::rebate(amount), 326, "Label_rebate");
    // The bar is full at 1000: an amount of 250 gives 25 percent and 2500 stays at 100. The number
    // in the text is not limited this way.
    ui::requireByName<ui::LoadingBar>(page->panel_, "LoadingBar")
        ->setPercent(static_cast<float>(std::clamp<int64_t>(amount, 0, 1000)) / 10.f);
    return page;
}
