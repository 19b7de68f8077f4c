/*
 * Draws one general's record on the middle panel and carries out its buttons. The panel keeps its
 * own copy of the record in generalTable; create fills it and refresh replaces it whole, and both
 * lead to draw, which redraws figures, skills, state and stars from that copy. The role's level
 * and the deployed general's id come from User instead. Popups are handed the record, while the
 * equipment strip belongs to the host screen and is reached through the parent.
 */
#include "Layer/GeneralsLayer/GeneralsLayer.h"

#include <cmath>

#include "Layer/GeneralsLayer/GeneralsRecord.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOAttributeSheet.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOFormat.h"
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
using namespace generals_record;

// Role levels that open skill slots 1 to 4: at level 20 the first two are open and the last two
// stay locked.
constexpr int kSkillLevels[] = {5, 15, 25, 35};

std::string down(const json& a, const char* field)
{
    return serverText(json(std::floor(ZUVORecordNumber(a, field))));
}

} // namespace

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

    auto weak = weakSelf<GeneralsModdle>();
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
    // Sets the opening tab by hand instead of through showEquipmentTab: the panel has no parent
    // yet, so the strip could not be reached.
    if (skillPanel)
        skillPanel->setVisible(false);
    zuvo_ui::setChosen(equipmentBtn, true);
    zuvo_ui::setChosen(skillBtn, false);

    // Margin and position give the same place, measured from the top and from the bottom. At a
    // visible height of 1136 the offset is 88, so the skill row starts 719 + 88 = 807 below the
    // top, and its y is 1136 - 807 = 329 less its own height.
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

// The flag only picks the source of the power label: the language table when the panel is built,
// the fixed text on later refreshes.
void GeneralsModdle::draw(bool created)
{
    const std::string pic = ZUVORecordText(generalTable, "picindex");
    // A picindex other than 10001 and 10002, an empty one included, falls back to the 10003 art.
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
    // The job number picks one of the first three attribute labels: job 2 turns label 1008,
    // minjie, green and the other two white. A job outside 1 to 3 leaves the colours as they are.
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
    // The number after Lv. is the role's level; the general's record supplies only the name.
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
        // A lock is hidden here but not shown again, so a closed slot relies on the layout to show
        // its lock.
        if (auto lock = child(skillPanel, 10 + n); lock && open)
            lock->setVisible(false);
        if (auto frame = child(skillPanel, 1020 + n))
            frame->setTouchEnabled(open);
        auto icon = child(skillPanel, 2020 + n);
        // n counts from 1 and ids from 0. An empty id, or a slot beyond the end of the list, hides
        // the icon, whether or not the slot is open.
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
    // A User partnerid of 0 stands for nobody deployed, so a record whose id is 0 must not match
    // it.
    if (idOf(generalTable) != 0 && idOf(generalTable) == User::getInstance().partnerid)
        button->loadTextures("btn_waring_01.png", "btn_waring_02.png", "btn_waring_02.png");
    else
        button->loadTextures("btn_rest_01.png", "btn_rest_021.png", "btn_rest_021.png");
}

void GeneralsModdle::addStar()
{
    // The row has ten stars, widgets 6001 to 6010, so a star level of 12 lights all ten; 7.8
    // counts as 7.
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
    // The second element is the wanted state: general 42 sends [42,1] to deploy and [42,0] to
    // rest.
    const std::string param = "[" + std::to_string(id) + "," + (deployed ? "0" : "1") + "]";
    ZUVOCall("setPartner", param).send(this, [this, id, deployed](const ServerResponse&) {
        // User changes in the reply handler rather than at the press, and before drawState, which
        // compares against it. The captured flag is the state at the press.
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
    // A skill frame can be touched from level 5 on, but the popup itself needs level 25; below
    // that a tap only shows the prompt.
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
    // Null when the panel has no parent or sits in another kind of screen; both tab methods then
    // switch just the panel's own widgets.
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
