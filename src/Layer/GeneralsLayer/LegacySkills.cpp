/*
 * Shows four skill rows for one general, lets the player lock rows and asks the server for new
 * skills in the rest. The comma-separated list in ZUVO_Generals_Skill is split into skillTable
 * when the panel opens; rebuild then draws the rows and the price from that list, the lock flags
 * and the player's counters. A lock tap or a reroll reply changes this state and calls rebuild
 * again. On closing, the list is joined back into the general's record and announced by an event.
 * A separate row widget draws a single skill from its id.
 */
#include "Layer/GeneralsLayer/LegacySkills.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/MainScreen.h"
#include "Layer/RichText/KQRichText.h"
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
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;

const engine::Color3B kGreen{0, 255, 0};

// Anything but a string, and a text ZUVOSplit gives no result for, becomes an empty list, so
// callers need no check of their own.
std::vector<std::string> split(const json& text)
{
    if (!text.is_string())
        return {};
    return ZUVOSplit(text.get<std::string>(), ',').value_or(std::vector<std::string>{});
}

engine::Ptr<ui::Text> label(const std::string& text, float size, engine::Color3B colour = {255, 255, 255})
{
    auto t = ui::Text::create(text, ZUVOLanguage::SimpleChineseTTF, size);
    t->setTextColor({colour.r, colour.g, colour.b, 255});
    return t;
}

// "ID3022" with the level in its %d.
std::string levelText(int level)
{
    // The two characters of "%d" are replaced by the number; a text without them gets the number
    // at its end, so the level is shown in either case.
    std::string text = ZUVOGetLanguage("ID3022");
    const auto at = text.find("%d");
    return at == std::string::npos ? text + std::to_string(level) : text.replace(at, 2, std::to_string(level));
}

} // namespace

// The root is rounded down before it is multiplied, so the price rises in steps: counters 4 to 6
// give 10, 7 to 11 give 20 and 12 gives 30, each times one more than the locked slots. Counter 7
// with two locks gives 2 * 10 * 3 = 60.
int64_t ZUVOLegacySkillPrice(int counter, int locked)
{
    if (counter <= 3)
        return 0;
    // The early return above keeps the root's argument at 1 or more.
    return static_cast<int64_t>(std::floor(std::sqrt(static_cast<double>(counter - 3)))) * 10 * (locked + 1);
}

engine::Ptr<GeneralsSkill> GeneralsSkill::create(const json& record)
{
    // The panel must be owned by a shared pointer before init runs, because init takes weak
    // references to it for its buttons. The id is set first too, since init looks the skills up by
    // it.
    auto panel = std::make_shared<GeneralsSkill>();
    panel->generalsValueTable = record;
    panel->generalsId = ZUVORecordWhole(record, "partnerid", Whole::Truncate);
    panel->init();
    return panel;
}

void GeneralsSkill::init()
{
    setName("GeneralsSkill");
    // A general without an entry starts with no skills; its rows then show as empty or locked by
    // level.
    auto it = ZUVO_Generals_Skill.find(generalsId);
    skillTable = it == ZUVO_Generals_Skill.end() ? std::vector<std::string>{} : split(it->second);
    layout_ = ui::loadLayout("GeneralUI_6.json");
    addChild(layout_);
    panel_ = child(layout_, 1001);
    zuvo_ui::setText(child(panel_, 1010), ZUVOGetLanguage("ID3030"));
    auto weak = weakSelf<GeneralsSkill>();
    // The buttons hold the panel weakly: a strong reference in a child's callback would make the
    // panel own itself and never be freed.
    const std::pair<int, void (GeneralsSkill::*)()> buttons[] = {
        {1006, &GeneralsSkill::exit}, {1007, &GeneralsSkill::help}, {1009, &GeneralsSkill::reroll}};
    for (const auto& [tag, action] : buttons)
        zuvo_ui::onClose(child(panel_, tag), [weak, action = action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        });
    if (auto list = std::dynamic_pointer_cast<ui::ListView>(child(panel_, 1014)))
        list->setBounceEnabled(false);
    rebuild();
}

// Slots count from 1 while rowKinds_ counts from 0; a slot outside the rows built gives an empty
// text.
std::string GeneralsSkill::rowKind(int slot) const
{
    return slot >= 1 && static_cast<size_t>(slot) <= rowKinds_.size() ? rowKinds_[static_cast<size_t>(slot - 1)] : "";
}

std::string GeneralsSkill::priceLine() const
{
    return zuvo_ui::child(panel_, 1011) ? std::dynamic_pointer_cast<ui::Text>(child(panel_, 1011))->getString() : "";
}

// Draws everything again from the current state instead of changing single rows, so whoever alters
// skillTable, lockSkillTable or the reroll counter has to call it afterwards. The kinds are
// cleared together with the list items to keep both in step.
void GeneralsSkill::rebuild()
{
    auto list = std::dynamic_pointer_cast<ui::ListView>(child(panel_, 1014));
    if (list)
        list->removeAllItems();
    rowKinds_.clear();
    auto weak = weakSelf<GeneralsSkill>();
    for (int i = 1; i <= 4; ++i) {
        // Rows 1 to 4 give 5, 15, 25 and 35.
        const int level = (i - 1) * 10 + 5;
        auto cell = ui::Layout::create();
        cell->setContentSize({560, 100});
        const bool has = static_cast<size_t>(i) <= skillTable.size();
        // The level is tested first, so a row the role has not reached shows the lock even if the
        // list holds a skill for it. At level 20 with three skills, rows 1 and 2 are "skill" and
        // rows 3 and 4 are "level".
        std::string kind = User::getInstance().ulv < level ? "level" : has ? "skill" : "empty";
        rowKinds_.push_back(kind);
        if (kind != "skill") {
            auto back = ui::ImageView::create("table_back_blue.png");
            back->setScale9Enabled(true);
            back->setContentSize({496, 90});
            back->setPosition({280, 50});
            cell->addChild(back);
            if (kind == "level") {
                auto lock = ui::ImageView::create("icon_lock.png");
                lock->setPosition({60, 45});
                back->addChild(lock);
                auto t = label(levelText(level), 30);
                t->setPosition({270, 45});
                back->addChild(t);
            } else {
                auto t = label(ZUVOGetLanguage("ID3155"), 30, kGreen);
                t->setPosition({248, 45});
                back->addChild(t);
            }
        } else {
            const std::string& id = skillTable[static_cast<size_t>(i - 1)];
            // The row may be missing from the table; each use below then falls back to an empty
            // text or 0 instead of reading through null.
            const auto* skill = configures::designRow("cfg_skill", id);
            auto back = ui::ImageView::create("table_skill_06.png");
            back->setPosition({280, 50});
            cell->addChild(back);
            auto icon = ui::ImageView::create((skill ? skill->text("picindex").value_or("") : "") + ".png");
            icon->setScale(0.8f);
            icon->setPosition({50, 50});
            cell->addChild(icon);
            auto name = label(skill ? skill->text("sname").value_or("") : "", 20);
            name->setAnchorPoint({0, 0.5f});
            name->setPosition({100, 80});
            cell->addChild(name);
            auto mp = label(ZUVOGetLanguage("ID3024") + std::to_string(skill ? skill->number("mp").value_or(0) : 0), 20, kGreen);
            mp->setAnchorPoint({1, 0.5f});
            mp->setPosition({440, 80});
            cell->addChild(mp);
            // The description is markup: its figures come in their own colour.
            auto tips = KQRichText::create("", 315.f, 15.f);
            tips->setDefaultFontColor(kGreen);
            tips->updateTextData(skill ? skill->text("tips").value_or("") : "");
            tips->setMyAnchorPoint(0, 1);
            tips->setPosition({100, 65});
            cell->addChild(tips);
            auto frame = ui::ImageView::create("table_skill_09.png");
            frame->setPosition({500, 50});
            cell->addChild(frame);
            if (lockSkillTable[static_cast<size_t>(i - 1)] == 1) {
                auto mark = ui::ImageView::create("btn_lock.png");
                mark->setPosition({frame->getContentSize().width / 2, frame->getContentSize().height / 2});
                frame->addChild(mark);
            }
            // The button is fully transparent and serves only as the touch area over the frame;
            // the lock picture beneath it shows the state.
            auto touch = ui::Button::create("table_skill.png");
            touch->setOpacity(0);
            touch->setPosition({500, 50});
            touch->setTag(i);
            touch->addClickEventListener([weak, i](ui::Widget*) {
                if (auto self = weak.lock())
                    self->tapLock(i);
            });
            cell->addChild(touch, 2);
        }
        if (list)
            list->pushBackCustomItem(cell);
    }
    // Counts every set flag, and each one raises the price for the rerolled slots.
    int locked = 0;
    for (int f : lockSkillTable)
        locked += f == 1 ? 1 : 0;
    const int64_t price = ZUVOLegacySkillPrice(User::getInstance().partnerskill, locked);
    // The stored charge is written only for a price above 0. It starts at 0, so a free reroll on a
    // newly opened panel takes no diamonds.
    if (price > 0)
        needDiamond = price;
    zuvo_ui::setText(child(panel_, 1011), price > 0 ? ZUVOGetLanguage("ID3031") + std::to_string(price) + ZUVOGetLanguage("ID2016")
                                                    : ZUVOGetLanguage("ID3031") + ZUVOGetLanguage("ID3032"));
}

// The flip is delayed because rebuild removes the very button whose click is being handled; by the
// time it runs, that click is over. The slot number in the schedule key keeps taps on different
// slots apart.
void GeneralsSkill::tapLock(int slot)
{
    ZUVOPlaySoundEffect("lock.mp3");
    auto weak = weakSelf<GeneralsSkill>();
    scheduleOnce(
        [weak, slot](float) {
            auto self = weak.lock();
            // Slot numbers are checked here because they index the four flags directly below.
            if (!self || slot < 1 || slot > 4)
                return;
            int& flag = self->lockSkillTable[static_cast<size_t>(slot - 1)];
            flag = flag == 1 ? 0 : 1;
            self->rebuild();
        },
        0.1f, "lock" + std::to_string(slot));
}

// Writes a locked skill as its bare id and an open one as an empty quoted string, keeping
// positions. For general 7 with skills 12, 34 and 56 and only the second locked, the result is
// [7,["",34,""]].
std::string GeneralsSkill::rerollParam() const
{
    std::string entries;
    for (size_t i = 0; i < skillTable.size(); ++i) {
        // There are only four flags, so an entry beyond the fourth counts as open.
        const bool kept = i < 4 && lockSkillTable[i] == 1;
        entries += (i == 0 ? "" : ",") + (kept ? skillTable[i] : std::string("\"\""));
    }
    return "[" + std::to_string(generalsId) + ",[" + entries + "]]";
}

// Works entirely in the reply: the charge uses the price from before the reroll, and only then
// does rebuild work out the next one.
void GeneralsSkill::reroll()
{
    ZUVOCall("getPartnerskill", rerollParam()).send(this, [this](const ServerResponse& reply) {
        const std::string text = reply[2][2].asText();
        // Must go up before rebuild, which reads it for the price line: with no locks, going from
        // 3 to 4 turns the free reroll into one for 10.
        ++User::getInstance().partnerskill;
        if (TopBar* top = ZUVOTopLayer())
            top->setDiamondNum(-needDiamond);
        // The shared table is updated as well, so a panel opened later for this general starts
        // from the new skills.
        ZUVO_Generals_Skill[generalsId] = text;
        skillTable = split(json(text));
        rebuild();
    });
}

void GeneralsSkill::help()
{
    ZUVOShowGrowthHelp("HID10");
}

// Joins the skills with commas, the reverse of split, and puts the text into the general's record
// before sending that record with the event.
void GeneralsSkill::exit()
{
    std::string text;
    for (size_t i = 0; i < skillTable.size(); ++i)
        text += (i == 0 ? "" : ",") + skillTable[i];
    json fields = json::object();
    const int64_t pic = ZUVORecordWhole(generalsValueTable, "picindex", Whole::Truncate);
    // The list's size stands for "not found" until one of the two lookups below sets a real index.
    size_t at = ZUVO_Generals.size();
    // These three picture numbers map straight to entries 0 to 2, so 10002 picks entry 1.
    if (pic >= 10001 && pic <= 10003)
        at = static_cast<size_t>(pic - 10001);
    else // any other general: its own entry, by id
        for (size_t i = 0; i < ZUVO_Generals.size(); ++i)
            if (ZUVORecordWhole(ZUVO_Generals[i], "partnerid", Whole::Truncate) == generalsId)
                at = i;
    // Without a matching record the event still goes out, but carries no generalTable.
    if (at < ZUVO_Generals.size() && ZUVO_Generals[at].is_object()) {
        ZUVO_Generals[at]["skill"] = text;
        fields["generalTable"] = ZUVO_Generals[at];
    }
    // Holds the panel until the function ends, since removal from the parent may drop the last
    // other reference to it.
    auto self = shared_from_this();
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::refreshGeneral, fields);
    removeFromParent();
}

// ---- the row widget ----

void GeneralsSkillCell::labelWithString(const std::string& text, const engine::Ptr<engine::Node>& parent, float x, float y,
                                        float fontSize, float width, float height, engine::Color3B colour,
                                        engine::TextHAlignment alignment)
{
    // The text hangs from its top left corner at x, y, and its area is 10 higher than asked for. A
    // null parent means nothing is drawn.
    if (!parent)
        return;
    auto t = label(text, fontSize, colour);
    t->setTextAreaSize({width, height + 10});
    t->setTextVerticalAlignment(engine::TextVAlignment::Top);
    t->setTextHorizontalAlignment(alignment);
    t->setAnchorPoint({0, 1});
    t->setPosition({x, y});
    parent->addChild(t, 4);
}

// An id above 0 draws the skill with name, cost and description; 0 and negative ids draw a plain
// plate, each with its own text.
engine::Ptr<GeneralsSkillCell> GeneralsSkillCell::create(int64_t skillId)
{
    auto cell = std::make_shared<GeneralsSkillCell>();
    cell->loadTexture("table_blue_n2.png");
    cell->setScale9Enabled(true);
    cell->setCapInsets({22, 22, 1, 1});
    cell->setContentSize({530, 100});
    cell->setAnchorPoint({0, 1});
    auto inner = ui::ImageView::create("table_skill_03.png");
    inner->setScale9Enabled(true);
    cell->addChild(inner);
    if (skillId > 0) {
        inner->setContentSize({458, 88});
        inner->setPosition({301, 50});
        // An id the table lacks still gives a full row, with empty texts and a cost of 0.
        const auto* skill = configures::designRow("cfg_skill", skillId);
        auto bar = ui::ImageView::create("table_skill_08.png");
        bar->setPosition({301, 75});
        cell->addChild(bar, 2);
        labelWithString(skill ? skill->text("sname").value_or("") : "", bar, 10, bar->getContentSize().height, 20, 200, 20,
                        {255, 255, 255}, engine::TextHAlignment::Left);
        labelWithString(ZUVOGetLanguage("ID100383") + "MP：" + std::to_string(skill ? skill->number("mp").value_or(0) : 0),
                        bar, bar->getContentSize().width - 210, bar->getContentSize().height, 20, 200, 20, {255, 255, 255},
                        engine::TextHAlignment::Right);
        auto tips = ui::ImageView::create("table_skill_08.png");
        tips->setPosition({301, 30});
        cell->addChild(tips, 2);
        labelWithString(skill ? skill->text("tips").value_or("") : "", tips, 10, tips->getContentSize().height, 15, 400, 15,
                        {255, 255, 255}, engine::TextHAlignment::Left);
        auto button = ui::Button::create("table_skill_03.png");
        button->setPosition({500, 50});
        cell->addChild(button, 3);
        auto icon = ui::ImageView::create("skill_" + std::to_string(skillId) + ".png");
        icon->setPosition({40, 50});
        cell->addChild(icon, 3);
    } else {
        inner->setContentSize({518, 88});
        inner->setPosition({265, 50});
        auto t = label(ZUVOGetLanguage(skillId == 0 ? "ID100384" : "ID100385"), 20);
        t->setPosition({265, 50});
        cell->addChild(t, 4);
    }
    return cell;
}
