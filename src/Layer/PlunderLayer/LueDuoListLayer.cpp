/*
 * Turns the robids of the camp record into map markers and sends the tapped target on as a fight
 * event. takeRecord copies the targets and the refresh count into the layer and setNewLDMap draws
 * from that copy, so they run in this order both at opening and after a refresh. A refresh passes
 * the price check in onRefresh, then the request, whose reply replaces the camp record before the
 * map is redrawn. Callbacks hold the layer weakly, so a late tap or reply does not touch a closed
 * map.
 */
#include "Layer/PlunderLayer/LueDuoListLayer.h"

#include "Layer/PlunderLayer/LueDuoRows.h"
#include "Layer/Shared/CampRecord.h"
#include "Layer/PlunderLayer/PlunderMainLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using engine::Ptr;

namespace {

// The values fill lueduo::PlayerRow by position, so their order must follow its fields; two
// swapped values of the same type would still compile and land in the wrong place.
lueduo::PlayerRow targetRow(const nlohmann::json& t)
{
    return {ZUVORecordWhole(t, "uid", Whole::Floor),
            ZUVORecordText(t, "uname", ""),
            ZUVORecordField(t, "parnum"),
            ZUVORecordNumber(t, "allzhanli"),
            ZUVORecordField(t, "cupnum"),
            ZUVORecordField(t, "robtype"),
            ZUVORecordField(t, "robnum"),
            ZUVORecordWhole(t, "ujob", Whole::Floor),
            ZUVORecordWhole(t, "ulv", Whole::Floor)};
}

} // namespace

Ptr<LueDuoListLayer> LueDuoListLayer::create()
{
    auto map = std::make_shared<LueDuoListLayer>();
    map->setName("LueDuoListLayer");
    map->init();
    return map;
}

void LueDuoListLayer::init()
{
    layout_ = std::dynamic_pointer_cast<ui::Widget>(ui::loadLayout("LueDuoListUI.json"));
    addChild(layout_);
    panel_ = ui::requireByName<ui::Widget>(layout_, "Panel");
    // Marker and Row serve only as templates for clone and stay hidden themselves.
    ui::requireByName<ui::Widget>(panel_, "Marker")->setVisible(false);
    ui::requireByName<ui::Widget>(panel_, "Row")->setVisible(false);
    takeRecord();
    auto weak = weakSelf<LueDuoListLayer>();
    // Taking a member function lets ButtonClose use the inherited removeFromParent directly. The
    // first lock succeeds because create owns the layer while init runs.
    auto tap = [weak](const char* name, void (LueDuoListLayer::*action)()) {
        auto self = weak.lock();
        zuvo_ui::onRelease(ui::requireByName<ui::Widget>(self->panel_, name), [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        }, {.sound = ZUVO_Sound::faceclose});
    };
    tap("ButtonClose", &LueDuoListLayer::removeFromParent);
    tap("ButtonRefresh", &LueDuoListLayer::onRefresh);
    setNewLDMap();
}

void LueDuoListLayer::takeRecord()
{
    const auto& record = camp::record();
    const auto& robids = ZUVORecordField(record, "robids");
    data_ = robids.is_array() ? robids : nlohmann::json::array();
    // One more than the stored count, so that the price asked for is that of the next refresh: a
    // stored 2 asks refreshPrice for 3.
    robrefleshtime_ = camp::number("robrefleshtime") + 1;
}

void LueDuoListLayer::onExit()
{
    // The host is held weakly; with none set, or with the panel already gone, the map closes
    // without touching it.
    if (auto host = _mainLayer.lock()) {
        host->bottomStrip()->setVisible(true);
        host->coverCentre(false);
    }
    engine::Layer::onExit();
}

void LueDuoListLayer::rob(const nlohmann::json& target)
{
    // The event is built before the layer goes and carries whole numbers only, so its receiver
    // needs nothing from the map.
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(
        ZUVOEvent::PlunderFight,
        nlohmann::json{{"_id", ZUVORecordWhole(target, "uid", Whole::Floor)}, {"_itemid", ZUVORecordWhole(target, "robtype", Whole::Floor)}, {"_itemNum", ZUVORecordWhole(target, "robnum", Whole::Floor)}});
    removeFromParent();
}

void LueDuoListLayer::setNewLDMap()
{
    auto templ = ui::requireByName<ui::Widget>(panel_, "Marker");
    auto weak = weakSelf<LueDuoListLayer>();
    // The index runs on into the second loop: with 4 targets after a set of 6, slots 0 to 3 are
    // refilled and slots 4 and 5 are hidden. Targets beyond the sixth get no marker.
    size_t i = 0;
    for (; i < data_.size() && i < kMarkers; ++i) {
        // A copy, because the tap handler keeps the target while a refresh replaces data_.
        const nlohmann::json target = data_[i];
        auto& marker = mapuiTable[i];
        // A slot's marker is cloned when first needed and then kept, so later calls only refill
        // it.
        if (!marker) {
            marker = templ->clone();
            marker->setName("Marker" + std::to_string(i + 1));
            marker->setPosition({kPositions[i][0], kPositions[i][1]});
            panel_->addChild(marker);
        }
        marker->setVisible(true);
        const std::string picture = lueduo::markerPicture(ZUVORecordWhole(target, "robtype", Whole::Floor));
        auto button = ui::requireByName<ui::Button>(marker, "ButtonMarker");
        button->loadTextures(picture, picture, picture);
        zuvo_ui::onRelease(button, [weak, target] {
            if (auto self = weak.lock())
                self->rob(target);
        }, {.feedback = false});
        auto info = ui::requireByName<ui::Widget>(marker, "ImageInfo");
        lueduo::fillResource(ui::requireByName<ui::Widget>(info, "ImageRes"), ZUVORecordField(target, "robtype"), true);
        ui::requireByName<ui::Text>(info, "LabelNum")->setString(ZUVORecordText(target, "robnum", "0"));
        ui::requireByName<ui::Text>(info, "LabelPower")->setString(ZUVOGetStringByNumber(ZUVORecordNumber(target, "allzhanli")));
        lueduo::fillBadge(marker, ZUVORecordNumber(target, "cupnum"));
    }
    // Markers a shorter list no longer fills would rob a target no longer offered.
    for (; i < kMarkers; ++i)
        if (mapuiTable[i])
            mapuiTable[i]->setVisible(false);
}

void LueDuoListLayer::onRefresh()
{
    const int64_t price = camp::refreshPrice(robrefleshtime_);
    // A free refresh skips the confirmation. Otherwise only the alert's right button leads to the
    // request, and without a root layer nothing is sent.
    if (price <= 0) {
        refleshRobids();
        return;
    }
    auto root = ZUVORootLayer();
    if (!root)
        return;
    AlertParams p;
    p.titleImage = "提示";
    p.describe = ZUVOFormatText(ZUVOGetLanguage("ID12018"), {static_cast<long long>(price)});
    p.useRichText = false;
    auto weak = weakSelf<LueDuoListLayer>();
    p.rightButtonCallBack = [weak] {
        if (auto self = weak.lock())
            self->refleshRobids();
    };
    root->addAlterView(p, false);
}

void LueDuoListLayer::refleshRobids()
{
    // The price is fixed before sending, since the record in the reply may move the count on to
    // the next price.
    const int64_t price = camp::refreshPrice(robrefleshtime_);
    // The new targets and their price are the player's even when the map has closed meanwhile.
    auto weak = weakSelf<LueDuoListLayer>();
    ZUVOCall("refleshRobids").withoutParam().send([weak, price](const ServerResponse& reply) {
        const Reply record = reply[2][2][1];
        // A reply without a record object throws here, before the diamonds or the stored record
        // change.
        if (!record.isObject())
            throw engine::GameError(record.path() + ": the camp record is not an object");
        if (price > 0)
            ZUVOItemSpend(ZUVOItemId::Diamond, price);
        User::getInstance().tuntianData = record.json();
        if (auto self = weak.lock()) {
            self->takeRecord();
            self->setNewLDMap();
        }
    });
}

void LueDuoListLayer::setListView()
{
    auto templ = ui::requireByName<ui::Widget>(panel_, "Row");
    templ->setVisible(false);
    auto list = ui::requireByName<ui::ListView>(panel_, "ListView");
    // The rows are rebuilt from nothing on each call, unlike the markers, which are reused.
    list->removeAllItems();
    auto weak = weakSelf<LueDuoListLayer>();
    for (size_t i = 0; i < data_.size(); ++i) {
        const nlohmann::json target = data_[i];
        auto row = templ->clone();
        row->setVisible(true);
        lueduo::fillPlayerRow(row, i, targetRow(target));
        zuvo_ui::onRelease(ui::requireByName<ui::Widget>(row, "ButtonRob"), [weak, target] {
            if (auto self = weak.lock())
                self->rob(target);
        }, {.feedback = false});
        list->pushBackCustomItem(row);
    }
    list->refreshView();
    auto& guide = ZUVOService<GuideService>();
    // While guide 1006 is open, a guide layer on screen gets its touch area first and then moves
    // to the next step; with no guide layer the guide is closed.
    if (!guide.isSpecialOpen(1006))
        return;
    if (guide.isGuideLayerShown()) {
        guide.setTouchRect({480, 740, 105, 62});
        guide.moveNextStep();
    } else {
        guide.closeSpecial(1006);
    }
}
