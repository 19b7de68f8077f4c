#include "Layer/GeneralsLayer/GeneralsLayer.h"

#include <cmath>

#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOAttributeSheet.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;

constexpr int kSlotLevels[] = {15, 20, 25};
constexpr const char* kLockTexts[] = {"ID100386", "ID100387", "ID100382"};
// Holders 1001 to 1004 of the equipment strip and the middle panel's slots.
constexpr int kStripSlots[] = {1, 2, 5, 7};
constexpr int kSkillLevels[] = {5, 15, 25, 35};
constexpr int kMarkTag = 10;

int64_t idOf(const json& record)
{
    return ZUVORecordWhole(record, "partnerid", Whole::Truncate);
}

int jobOf(const json& record)
{
    return ZUVORecordWhole<int>(record, "mainp", Whole::Truncate);
}

const json& attributes(const json& record)
{
    static const json none = json::object();
    const json& block = ZUVORecordField(record, "ppppp");
    return block.is_array() && !block.empty() && block[0].is_object() ? block[0] : none;
}

std::string down(const json& a, const char* field)
{
    return serverText(json(std::floor(ZUVORecordNumber(a, field))));
}

int level()
{
    return User::getInstance().ulv;
}

json entryAt(int64_t k)
{
    if (!ZUVO_Generals.is_array() || k < 1 || static_cast<size_t>(k) > ZUVO_Generals.size())
        return nullptr;
    return ZUVO_Generals[static_cast<size_t>(k - 1)];
}

// The deployed general's position in the roster, else 1.
int chosenIndex()
{
    const int64_t deployed = User::getInstance().partnerid;
    if (ZUVO_Generals.is_array())
        for (size_t i = 0; i < ZUVO_Generals.size() && deployed != 0; ++i)
            if (idOf(ZUVO_Generals[i]) == deployed)
                return static_cast<int>(i) + 1;
    return 1;
}

void putMark(const engine::Ptr<ui::Widget>& holder, bool on)
{
    if (!holder)
        return;
    holder->removeChildByTag(kMarkTag);
    if (!on)
        return;
    auto mark = ui::ImageView::create("icon_new_2.png");
    mark->setAnchorPoint({0, 1});
    mark->setPosition({7, holder->getContentSize().height - 10});
    holder->addChild(mark, 2, kMarkTag);
}

} // namespace

json ZUVOLegacyWornPieces(const json& general)
{
    json out = json::array();
    const int64_t id = idOf(general);
    if (id == 0 || !ZUVO_Equipment.is_array())
        return out;
    for (const auto& piece : ZUVO_Equipment)
        if (ZUVORecordWhole(piece, "euser", Whole::Truncate) == id)
            out.push_back(piece);
    return out;
}

json ZUVOLegacyLastOfSlot(const json& pieces, int slot)
{
    json found = json::object();
    if (pieces.is_array())
        for (const auto& piece : pieces)
            if (ZUVORecordWhole<int>(piece, "etype", Whole::Truncate) == slot)
                found = piece;
    return found;
}

bool ZUVOLegacyBetterInBag(const json& worn, int slot, int job)
{
    const bool weapon = slot == 1 || slot == 2;
    const bool empty = !worn.is_object() || !worn.contains("ename");
    const int64_t score = empty ? 0 : ZUVOGetScore(worn);
    if (!ZUVO_Bag_Equipment.is_array())
        return false;
    for (const auto& piece : ZUVO_Bag_Equipment) {
        if (ZUVORecordWhole<int>(piece, "etype", Whole::Truncate) != slot)
            continue;
        if (weapon && ZUVORecordWhole<int>(piece, "ejob", Whole::Truncate) != job)
            continue;
        if (empty || ZUVOGetScore(piece) > score)
            return true;
    }
    return false;
}

float ZUVOLegacyHeightOffset(float height)
{
    return height > 960 ? (height - 960) / 2 : 0;
}

// ---- the general strip ----

engine::Ptr<GeneralsTop> GeneralsTop::create(const json& record, int index)
{
    auto strip = std::make_shared<GeneralsTop>();
    strip->generalTable = record;
    strip->generalIndex = index;
    strip->addGenerals();
    return strip;
}

void GeneralsTop::addGenerals()
{
    setName("GeneralsTop");
    layout_ = ui::loadLayout("GeneralUI_1.json");
    addChild(layout_);
    for (int k = 1; k <= 3; ++k) {
        auto button = child(layout_, 1000 + k);
        const bool open = level() >= kSlotLevels[k - 1];
        if (button && !open) {
            auto label = ui::Text::create(ZUVOGetLanguage(kLockTexts[k - 1]), "", 22);
            label->setColor({11, 214, 21});
            label->setPosition({button->getContentSize().width / 2, button->getContentSize().height / 2});
            label->setName("lock");
            button->addChild(label, 5);
        }
        if (auto head = child(layout_, 3000 + k))
            head->setVisible(open);
        if (auto mark = child(layout_, 2000 + k))
            mark->setVisible(k == generalIndex);
        engine::WeakPtr<GeneralsTop> weak = std::static_pointer_cast<GeneralsTop>(shared_from_this());
        zuvo_ui::onClose(button, [weak, k] {
            if (auto self = weak.lock())
                self->tapSlot(k);
        });
    }
}

int GeneralsTop::selected() const
{
    for (int k = 1; k <= 3; ++k)
        if (auto mark = child(layout_, 2000 + k); mark && mark->isVisible())
            return k;
    return 0;
}

void GeneralsTop::tapSlot(int k)
{
    auto mark = child(layout_, 2000 + k);
    if (!mark || mark->isVisible() || level() < kSlotLevels[k - 1])
        return;
    const json entry = entryAt(k);
    if (!entry.is_object())
        return; // a slot the roster has no general for
    for (int i = 1; i <= 3; ++i)
        if (auto m = child(layout_, 2000 + i))
            m->setVisible(i == k);
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::refreshGeneral,
                                                                      json{{"generalTable", entry}});
}

// ---- the equipment strip ----

engine::Ptr<GeneralsBottom> GeneralsBottom::create(const json& record)
{
    auto strip = std::make_shared<GeneralsBottom>();
    strip->init(record);
    return strip;
}

void GeneralsBottom::init(const json& record)
{
    setName("GeneralsBottom");
    pannel = ui::loadLayout("GeneralUI_2.json");
    addChild(pannel);
    equipmentPanel = child(pannel, 1);
    generalTable = record;
    engine::WeakPtr<GeneralsBottom> weak = std::static_pointer_cast<GeneralsBottom>(shared_from_this());
    listeners_.add(ZUVOEvent::refreshGeneralEquipment, [weak] {
        if (auto self = weak.lock())
            self->refresh();
    });
    listeners_.add(ZUVOEvent::tipGeneral, [weak] {
        if (auto self = weak.lock())
            self->refreshTip();
    });
    addEquipments();
    refreshTip();
}

void GeneralsBottom::onExit()
{
    listeners_.clear();
    engine::Layer::onExit();
}

void GeneralsBottom::clearHolders()
{
    for (int k = 1; k <= 4; ++k)
        if (auto holder = child(equipmentPanel, 1000 + k))
            holder->removeAllChildren();
}

void GeneralsBottom::addEquipments()
{
    const json worn = ZUVOLegacyWornPieces(generalTable);
    for (int k = 1; k <= 4; ++k) {
        auto holder = child(equipmentPanel, 1000 + k);
        if (!holder)
            continue;
        const int slot = kStripSlots[k - 1];
        auto sprite = EquipmentSprite::create(1, 1, slot, ZUVOLegacyLastOfSlot(worn, slot),
                                              EquipmentSprite::Owner{jobOf(generalTable), idOf(generalTable)});
        sprite->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
        sprite->setName("piece");
        holder->addChild(sprite, 1);
    }
}

void GeneralsBottom::refresh()
{
    clearHolders();
    addEquipments();
}

void GeneralsBottom::refreshEquipment(const json& record)
{
    generalTable = record;
    refresh();
    refreshTip();
}

void GeneralsBottom::refreshTip()
{
    const int64_t id = idOf(generalTable);
    if (id == 0 || id != User::getInstance().partnerid)
        return;
    const json worn = ZUVOLegacyWornPieces(generalTable);
    for (int k = 1; k <= 4; ++k) {
        const int slot = kStripSlots[k - 1];
        putMark(child(equipmentPanel, 1000 + k),
                ZUVOLegacyBetterInBag(ZUVOLegacyLastOfSlot(worn, slot), slot, jobOf(generalTable)));
    }
}

json GeneralsBottom::shown(int holder) const
{
    auto h = child(equipmentPanel, 1000 + holder);
    auto sprite = h ? h->getChildByName<EquipmentSprite>("piece") : nullptr;
    return sprite ? sprite->Equipment : json();
}

bool GeneralsBottom::marked(int holder) const
{
    auto h = child(equipmentPanel, 1000 + holder);
    return h && h->getChildByTag(kMarkTag);
}

// ---- the middle panel ----

engine::Ptr<GeneralsModdle> GeneralsModdle::create(const json& record)
{
    auto panel = std::make_shared<GeneralsModdle>();
    panel->generalTable = record;
    panel->init();
    return panel;
}

void GeneralsModdle::init()
{
    setName("GeneralsModdle");
    layout_ = ui::loadLayout("GeneralUI_7.json");
    addChild(layout_);
    const engine::Size visible = engine::Director::instance().visibleSize();
    for (int tag : {3001, 4001})
        if (auto w = child(layout_, tag))
            w->setContentSize({630, visible.height});
    skillPanel = child(layout_, 100);
    buttnChangPanel = child(layout_, 200);
    equipmentBtn = child(buttnChangPanel, 20);
    skillBtn = child(buttnChangPanel, 21);
    const std::pair<int, std::string> captions[] = {
        {5001, "ID10018"}, {5002, "ID10014"}, {5003, "ID10015"}, {5004, "ID10016"}, {5005, "ID10017"},
        {5006, "ID10019"}, {5007, "ID10020"}, {5008, "ID10021"}, {5009, "ID10022"}, {5010, "ID10023"},
        {5011, "ID10024"}, {5012, "ID2281"},  {5113, "IDL6002"}, {5114, "IDL6003"}};
    for (const auto& [tag, id] : captions)
        zuvo_ui::setText(child(layout_, tag), ZUVOGetLanguage(id) + "：");

    engine::WeakPtr<GeneralsModdle> weak = std::static_pointer_cast<GeneralsModdle>(shared_from_this());
    auto bind = [&](const engine::Ptr<engine::Node>& node, void (GeneralsModdle::*action)()) {
        zuvo_ui::onClose(node, [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        });
    };
    bind(child(layout_, 1004), &GeneralsModdle::setState);
    bind(child(layout_, 1001), &GeneralsModdle::showMore);
    bind(child(layout_, 1003), &GeneralsModdle::openDeveloper);
    bind(child(layout_, 1002), &GeneralsModdle::openSkills);
    for (int n = 1; n <= 4; ++n)
        bind(child(skillPanel, 1020 + n), &GeneralsModdle::openSkills);
    bind(child(layout_, 5013), &GeneralsModdle::openStarUp);
    bind(child(layout_, 5014), &GeneralsModdle::openHalo);
    listeners_.add(ZUVOEvent::refreshStar, [weak] {
        if (auto self = weak.lock())
            self->addStar();
    });
    draw(true);
    bind(equipmentBtn, &GeneralsModdle::showEquipmentTab);
    bind(skillBtn, &GeneralsModdle::showSkillTab);
    if (skillPanel)
        skillPanel->setVisible(false);
    zuvo_ui::setChosen(equipmentBtn, true);
    zuvo_ui::setChosen(skillBtn, false);

    const float offset = ZUVOLegacyHeightOffset(visible.height);
    if (skillPanel) {
        skillPanel->setMargin({38, 719 + offset, 0, 0});
        skillPanel->setPosition({38, visible.height - 719 - offset - skillPanel->getContentSize().height});
    }
    if (buttnChangPanel) {
        buttnChangPanel->setMargin({38, 673 + offset, 0, 0});
        buttnChangPanel->setPosition({38, visible.height - 673 - offset - buttnChangPanel->getContentSize().height});
    }
}

void GeneralsModdle::onExit()
{
    listeners_.clear();
    engine::Layer::onExit();
}

void GeneralsModdle::draw(bool created)
{
    const std::string pic = ZUVORecordText(generalTable, "picindex");
    const std::string art = pic == "10001" || pic == "10002" ? pic : "10003";
    zuvo_ui::loadImage(child(layout_, 1020), "general_bg_" + art + ".jpg");
    zuvo_ui::loadImage(child(layout_, 1019), "text_" + art + ".png");
    zuvo_ui::loadImage(child(layout_, 1018), "table_choosechar_yongbing.png");
    const json& a = attributes(generalTable);
    const std::pair<int, const char*> values[] = {
        {1007, "liliang"}, {1008, "minjie"}, {1009, "zhili"},    {1011, "naili"},  {1012, "hujia"},
        {1013, "mokang"},  {1014, "mingzhong"}, {1015, "baoji"}, {1016, "shanbi"}, {1017, "renxing"},
        {1118, "hp"},      {1119, "mp"}};
    for (const auto& [tag, field] : values)
        zuvo_ui::setText(child(layout_, tag), down(a, field));
    auto damage = child(layout_, 1010);
    zuvo_ui::setText(damage, down(a, "zxsh") + "-" + down(a, "zdsh"));
    zuvo_ui::setTextColour(damage, 11, 214, 21);
    const int job = jobOf(generalTable);
    if (job >= 1 && job <= 3)
        for (int k = 1; k <= 3; ++k) {
            auto label = child(layout_, 1006 + k);
            if (k == job)
                zuvo_ui::setTextColour(label, 11, 214, 21);
            else
                zuvo_ui::setTextColour(label, 255, 255, 255);
        }
    auto frame = child(layout_, 1005);
    auto name = child(frame, 2001);
    auto power = child(frame, 2002);
    zuvo_ui::setText(name, "Lv." + std::to_string(level()) + " " + ZUVORecordText(generalTable, "name"));
    zuvo_ui::setText(power, (created ? ZUVOGetLanguage("ID2014") : std::string("战力")) + " " + down(a, "zhanli"));
    zuvo_ui::setTextColour(name, 124, 227, 255);
    zuvo_ui::setTextColour(power, 124, 227, 255);
    drawSkills();
    drawState();
    addStar();
}

void GeneralsModdle::drawSkills()
{
    const auto ids = ZUVOSplit(ZUVORecordText(generalTable, "skill"), ',').value_or(std::vector<std::string>{});
    for (int n = 1; n <= 4; ++n) {
        const bool open = level() >= kSkillLevels[n - 1];
        if (auto lock = child(skillPanel, 10 + n); lock && open)
            lock->setVisible(false);
        if (auto frame = child(skillPanel, 1020 + n))
            frame->setTouchEnabled(open);
        auto icon = child(skillPanel, 2020 + n);
        const bool has = static_cast<size_t>(n) <= ids.size() && !ids[static_cast<size_t>(n - 1)].empty();
        if (icon) {
            icon->setVisible(has);
            if (has)
                zuvo_ui::loadImage(icon, "skill_" + ids[static_cast<size_t>(n - 1)] + ".png");
        }
    }
}

void GeneralsModdle::drawState()
{
    auto button = std::dynamic_pointer_cast<ui::Button>(child(layout_, 1004));
    if (!button)
        return;
    if (idOf(generalTable) != 0 && idOf(generalTable) == User::getInstance().partnerid)
        button->loadTextures("btn_waring_01.png", "btn_waring_02.png", "btn_waring_02.png");
    else
        button->loadTextures("btn_rest_01.png", "btn_rest_021.png", "btn_rest_021.png");
}

void GeneralsModdle::addStar()
{
    const int64_t stars = std::min<int64_t>(10, ZUVORecordWhole(generalTable, "starlv", Whole::Floor));
    for (int i = 1; i <= 10; ++i)
        zuvo_ui::loadImage(child(layout_, 6000 + i), i <= stars ? "icon_star_02.png" : "icon_star_01.png");
}

void GeneralsModdle::refresh(const json& record)
{
    generalTable = record;
    draw(false);
}

void GeneralsModdle::setState()
{
    const int64_t id = idOf(generalTable);
    const bool deployed = id != 0 && id == User::getInstance().partnerid;
    const std::string param = "[" + std::to_string(id) + "," + (deployed ? "0" : "1") + "]";
    ZUVOCall("setPartner", param).send(this, [this, id, deployed](const ServerResponse&) {
        User::getInstance().partnerid = deployed ? 0 : id;
        drawState();
    });
}

void GeneralsModdle::showMore()
{
    ZUVOShowGeneralAttributeSheet(generalTable, ZUVOLegacyWornPieces(generalTable));
}

void GeneralsModdle::openDeveloper()
{
    ZUVOOpenPopup("showGeneralsLayerWithTag", {.kind = 1, .data = generalTable});
}

void GeneralsModdle::openSkills()
{
    if (level() < 25) {
        zuvo_ui::prompt("25级开放", 1.5f);
        return;
    }
    ZUVOOpenPopup("showGeneralsLayerWithTag", {.kind = 4, .data = generalTable});
}

void GeneralsModdle::openStarUp()
{
    ZUVOOpenPopup("showGeneralsLayerWithTag", {.kind = 5, .data = generalTable});
}

void GeneralsModdle::openHalo()
{
    ZUVOOpenPopup("showGeneralsLayerWithTag", {.kind = 6, .data = generalTable});
}

engine::Ptr<engine::Node> GeneralsModdle::equipmentStrip() const
{
    auto host = dynamic_cast<GeneralsLayer*>(parent());
    return host ? host->generalsbottom : nullptr;
}

void GeneralsModdle::showEquipmentTab()
{
    if (auto strip = equipmentStrip())
        strip->setVisible(true);
    if (skillPanel)
        skillPanel->setVisible(false);
    zuvo_ui::setChosen(equipmentBtn, true);
    zuvo_ui::setChosen(skillBtn, false);
}

void GeneralsModdle::showSkillTab()
{
    if (auto strip = equipmentStrip())
        strip->setVisible(false);
    if (skillPanel)
        skillPanel->setVisible(true);
    zuvo_ui::setChosen(equipmentBtn, false);
    zuvo_ui::setChosen(skillBtn, true);
}

// ---- the screen ----

engine::Ptr<GeneralsLayer> GeneralsLayer::create()
{
    auto screen = std::make_shared<GeneralsLayer>();
    screen->setName("GeneralsLayer");
    return screen;
}

void GeneralsLayer::onExit()
{
    listeners_.clear();
    ContentLayer::onExit();
}

void GeneralsLayer::setLayer()
{
    ContentLayer::setLayer();
    engine::WeakPtr<GeneralsLayer> weak = std::static_pointer_cast<GeneralsLayer>(shared_from_this());
    listeners_.addWithFields(ZUVOEvent::refreshGeneral, [weak](const json& fields) {
        auto self = weak.lock();
        if (self && fields.is_object() && fields.contains("generalTable") && fields["generalTable"].is_object())
            self->refresh(fields["generalTable"]);
    });
    listeners_.addWithFields(ZUVOEvent::refreshGeneralInfor, [weak](const json& fields) {
        auto self = weak.lock();
        // The bare broadcasts of the shared helpers name no general.
        if (!self || !fields.is_object() || !fields.contains("index"))
            return;
        if (auto index = tryRecordWhole(fields, "index", Whole::Truncate))
            self->refreshInformation(ZUVORecordField(fields, "generalTable"), *index);
    });
    const bool roleMissing = !Role.is_array() || Role.empty();
    if (roleMissing || !ZUVO_Generals.is_array() || ZUVO_Generals.empty()) {
        getRoleInforamtion();
        return;
    }
    build(719);
}

void GeneralsLayer::build(float equipmentTop)
{
    const int index = chosenIndex();
    json record = entryAt(index);
    if (!record.is_object())
        record = json::object();
    const float height = engine::Director::instance().visibleSize().height;
    const float offset = ZUVOLegacyHeightOffset(height);
    generalsbottom = GeneralsBottom::create(record);
    if (auto panel = generalsbottom->equipmentPanel) {
        panel->setMargin({38, equipmentTop + offset, 0, 0});
        panel->setPosition({38, height - equipmentTop - offset - panel->getContentSize().height});
    }
    addChild(generalsbottom, 3);
    generalsmoddle = GeneralsModdle::create(record);
    addChild(generalsmoddle, 2);
    generalsTop = GeneralsTop::create(record, index);
    addChild(generalsTop, 1);
}

void GeneralsLayer::getRoleInforamtion()
{
    ZUVOCall("getUinfo").send(this, [this](const ServerResponse& reply) {
        Role = reply.json();
        getPartnerInforamtion();
    });
}

void GeneralsLayer::getPartnerInforamtion()
{
    ZUVOCall("getPartner").refused(ZUVOGetLanguage("ID5005")).promptFor(2).send(this, [this](const ServerResponse& reply) {
        const json list = reply[2][2].list().json();
        ZUVO_Generals = list;
        ZUVOClassifyGenerals();
        build(718);
    });
}

void GeneralsLayer::refresh(const json& record)
{
    if (generalsmoddle)
        generalsmoddle->refresh(record);
    if (generalsbottom)
        generalsbottom->refreshEquipment(record);
}

void GeneralsLayer::refreshInformation(const json& record, int64_t index)
{
    if (!generalsmoddle)
        return; // nothing shown yet
    ZUVOCall("getPartner").send(this, [this, old = record, index](const ServerResponse& reply) {
        const json list = reply[2][2].list().json();
        ZUVO_Generals = list;
        ZUVOClassifyGenerals();
        // The same general, wherever the reloaded roster puts him.
        json fresh = entryAt(index);
        if (const int64_t id = idOf(old); id != 0)
            fresh = ZUVOGeneralsClassify(id);
        if (!fresh.is_object())
            return;
        showTip(fresh, old);
        generalsmoddle->refresh(fresh);
    });
}

void GeneralsLayer::showTip(const json& fresh, const json& old)
{
    ZUVOShowStatDifference(attributes(old), attributes(fresh), false);
}
