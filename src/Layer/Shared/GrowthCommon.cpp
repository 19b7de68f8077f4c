/*
 * Carries a growth reply from strict reading to the screen: the record is checked, stored in the
 * equipment lists, drawn on the icon, and the wearer's figures are requested again. The remaining
 * helpers build the caption, help button, dialog and event listener that growth screens use.
 * Callers should read the record first and store it afterwards, because reading throws on a
 * damaged reply and storing does not repeat that check.
 */
#include "Layer/Shared/GrowthCommon.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/HelpService.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"

using nlohmann::json;

json ZUVOGrowthRecord(const Reply& value)
{
    if (!value.isObject() || !tryRecordWhole(value.json(), "eid", Whole::Floor))
        throw engine::GameError("no equipment record at " + value.path());
    return value.json();
}

json ZUVOGrowthRecords(const Reply& value)
{
    // An empty list is refused like a damaged one. Each element is then read only for its check,
    // and the list is returned whole once all have passed.
    if (value.list().size() == 0)
        throw engine::GameError("no list of equipment records at " + value.path());
    for (size_t i = 1; i <= value.size(); ++i)
        ZUVOGrowthRecord(value[static_cast<int>(i)]);
    return value.json();
}

bool ZUVOCardFaceOpen()
{
    auto root = ZUVORootLayer();
    return root && root->getChildByTag(kGeneralCardTag);
}

void ZUVOPutGrowthRecord(const engine::Ptr<EquipmentSprite>& icon, const json& record)
{
    // The lists are updated first and in every case; a missing icon or an open card face only
    // skips the redraw.
    ZUVOUpdateEquip(record);
    if (icon && !ZUVOCardFaceOpen())
        icon->refresh(1, 1, record);
}

void ZUVORefreshWearer(const json& record)
{
    // A piece with euser 57 asks for general 57 alone; 0 matches neither branch, so nothing is
    // sent for a piece in the bag.
    const int64_t wearer = ZUVORecordWhole(record, "euser", Whole::Floor);
    if (wearer == 1)
        ZUVORefreshRoleInfoByNet();
    else if (wearer > 1)
        ZUVORefreshGeneralsByNet(wearer);
}

void ZUVOShowGrowthHelp(const std::string& row)
{
    // Without a matching row the page still opens, with no lines.
    std::vector<std::string> lines;
    if (const auto* help = configures::designRow("cfg_help", row))
        lines = help->lines();
    if (auto main = ZUVOMainScreen())
        main->showHelpLayer(ZUVOGetLanguage("ID8070"), lines);
}

void ZUVOGrowthButtonText(const std::string& text, engine::Node* button)
{
    if (!button)
        return;
    ZUVOButtonAddText(text, button);
    // The two halves are looked up by name after the text has been added; if either is missing,
    // the caption keeps the place it was given.
    auto left = button->getChildByName("font1"), right = button->getChildByName("font2");
    if (!left || !right)
        return;
    const auto size = button->getContentSize();
    // Half the joined width is the distance of each half's position from the middle: widths 40 and
    // 60 give 50, so on a button 200 wide they stand at x 50 and 150.
    const float half = (left->getContentSize().width + right->getContentSize().width) / 2;
    left->setPosition(size.width / 2 - half, size.height / 2);
    right->setPosition(size.width / 2 + half, size.height / 2);
}

void ZUVOGrowthHelpButton(const engine::Ptr<engine::Node>& button, int index, const std::string& row, bool silent)
{
    if (!button)
        return;
    ZUVOService<HelpService>().addHelpButtonEffect(index, button.get());
    // The callback holds the button weakly so that it does not keep it alive. If the button is
    // gone, marking the hint is skipped but the help page still opens.
    engine::WeakPtr<engine::Node> weak = button;
    zuvo_ui::onRelease(button, [weak, index, row, silent] {
        if (!silent)
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto b = weak.lock())
            ZUVOService<HelpService>().setHelpStatus(index, b.get());
        ZUVOShowGrowthHelp(row);
    });
}

void ZUVOOnGrowthEvent(engine::Node* screen, const char* name, std::function<void(const json& payload)> handler)
{
    engine::Director::instance().eventDispatcher().addCustomListener(
        name,
        [handler](engine::EventCustom& event) {
            // The payload pointer is tested before use, so an event sent without data is passed
            // over. The handler is copied into the listener and must stay valid as long as the
            // screen does.
            const auto* payload = event.data<json>();
            if (payload && payload->is_object())
                handler(*payload);
        },
        screen);
}

void ZUVOGrowthDialog(const std::string& title, const std::string& body, std::function<void()> confirm)
{
    AlertParams params;
    params.titleString = title;
    params.describe = body;
    params.rightButtonCallBack = std::move(confirm);
    // Without a root layer no dialog appears and confirm is dropped without being run.
    if (auto root = ZUVORootLayer())
        root->addAlterView(params, false);
}
