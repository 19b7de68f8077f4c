/*
 * Lets the player tick skills on and off and sends the resulting list. The same code serves two
 * modes: without a position the ticks edit current directly, with one they edit choice, which
 * holds at most one id, and save merges it into the list. chosen() picks the vector for the mode,
 * so chargeSkill and choose need not know which it is. A tap changes that vector, closes the gate
 * and rebuilds the rows a moment later; User's list is written in save's reply handler.
 */
#include "Layer/SkillLayer/ChangeSkillLayer.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/Shared/SkillRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

// The dark rim under bright texts on the light rows.
constexpr engine::Color4B kRim{60, 30, 0, 255};

bool contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

Ptr<ui::Text> label(const std::string& s, float size, engine::Color3B colour)
{
    auto t = ui::Text::create(s, ZUVOLanguage::SimpleChineseTTF, size);
    t->setColor(colour);
    t->setAnchorPoint({0, 0.5f});
    return t;
}

} // namespace

// The mode fields are set before init, which reads them to pick the stored list, the capacity and
// the standing skill.
Ptr<ChangeSkillLayer> ChangeSkillLayer::create(bool pvp, std::optional<int> position)
{
    auto layer = std::make_shared<ChangeSkillLayer>();
    layer->pvp_ = pvp;
    layer->position_ = position;
    layer->init();
    return layer;
}

// Loads the starting state before the widgets, because freshListView at the end needs current,
// choice, capacity and candidates in place.
void ChangeSkillLayer::init()
{
    const User& user = User::getInstance();
    const std::string& stored = pvp_ ? user.pvpskill : user.uskill;
    current = stored.empty() ? std::vector<std::string>{} : ZUVOSplit(stored, ',').value_or(std::vector<std::string>{});
    // In position mode a single skill is chosen whatever the role level. The label further down
    // still shows the cap that the level gives the whole list.
    capacity = position_ ? 1 : ZUVOSkillChooserCapacity(user.ulv);
    // Positions count from 1. One beyond the stored list is an empty place: standing_ and choice
    // stay empty and nothing is ticked at first. With "a,b" stored, position 2 starts with b
    // ticked and position 3 with nothing.
    if (position_ && *position_ >= 1 && static_cast<size_t>(*position_) <= current.size()) {
        standing_ = current[*position_ - 1];
        choice = {standing_};
    }
    const int job = ZUVOSkillJob(user.ujob);
    for (int slot = 1; slot <= ZUVOMAX_skillnum; ++slot) {
        // One candidate per slot: the rune skill if the record names one, else the base skill for
        // the role's job. They stay fixed while the popup is open.
        int64_t id = ZUVORecordWhole(ZUVO_Skill_Data, ("runeskill" + std::to_string(slot)).c_str(), Whole::Truncate);
        // A slot without a rune skill offers its base skill.
        if (id == 0)
            id = ZUVOSkillId(job, slot, 0);
        candidates.push_back(std::to_string(id));
    }
    layout_ = ui::loadLayout("ChangeSkillUI_1.json");
    addChild(layout_);
    auto panel = child(layout_, 500201);
    list_ = std::dynamic_pointer_cast<ui::ListView>(child(panel, 500211));
    setText(child(panel, 500212),
            ZUVOFormatText(ZUVOGetLanguage("ID3028"), {user.ulv, ZUVOSkillChooserCapacity(user.ulv)}));
    auto weak = weakSelf<ChangeSkillLayer>();
    onClose(child(panel, 500204), [weak] {
        if (auto s = weak.lock())
            s->removeFromParent();
    });
    onRelease(child(panel, 500205), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto s = weak.lock())
            s->save();
    });
    freshListView();
}

// The chosen test comes before the capacity test, so a ticked skill still reads 1 when the choice
// is full and can be taken off. With capacity 2 and a, b chosen, a gives 1 and c gives 2; once b
// is taken off, c gives 3.
int ChangeSkillLayer::chargeSkill(const std::string& id) const
{
    if (contains(chosen(), id))
        return 1;
    return static_cast<int>(chosen().size()) == capacity ? 2 : 3;
}

// Looks at the whole stored list and not at chosen(), so in position mode it tells whether a skill
// already stands at some position.
bool ChangeSkillLayer::setstate(const std::string& id) const { return !contains(current, id); }

// Rebuilds the rows from candidates. listed gets the ids in the order of the rows, without the
// candidates that were skipped.
void ChangeSkillLayer::freshListView()
{
    listed.clear();
    if (list_)
        list_->removeAllItems();
    const int level = User::getInstance().ulv;
    auto weak = weakSelf<ChangeSkillLayer>();
    int k = 0;
    for (const auto& id : candidates) {
        const auto* row = configures::designRow("cfg_skill", id);
        // A skill without a design row counts as needing level 0 and is therefore unlocked.
        const int64_t slv = row ? row->number("slv").value_or(0) : 0;
        const bool unlocked = slv <= level;
        // In position mode a skill standing at another position is left out, so it can't be picked
        // twice. The skill of this position stays, or it could not be taken off. Locked skills
        // stay as well and show their level.
        if (position_ && unlocked && !setstate(id) && id != standing_)
            continue;
        listed.push_back(id);
        // Counts the rows shown, not the candidates, so the two backgrounds still alternate when a
        // candidate is skipped.
        ++k;
        auto item = ui::Layout::create();
        item->setContentSize({540, 135});
        item->setTag(tryServerWhole(json(id), Whole::Truncate).value_or(0));
        auto bg = ui::ImageView::create(k % 2 ? "table_text_bg_01.png" : "table_text_bg_02.png");
        bg->setContentSize({540, 130});
        bg->setPosition(270, 67);
        item->addChild(bg);
        auto frame = ui::ImageView::create("table_jnkuang.png");
        frame->setPosition(70, 67);
        item->addChild(frame);
        auto icon = ui::ImageView::create((row ? row->text("picindex").value_or("") : "") + ".png");
        icon->setPosition(70, 67);
        item->addChild(icon);
        auto name = label(row ? row->text("sname").value_or("") : "", 22, ZUVO_FontColoer);
        name->setPosition(140, 110);
        item->addChild(name);
        // The same label has two uses: the skill's cost in green when unlocked, the level it needs
        // in red when locked.
        auto mp = label(unlocked ? ZUVOGetLanguage("ID3024") + std::to_string(row ? row->number("mp").value_or(0) : 0)
                                 : ZUVOFormatText(ZUVOGetLanguage("ID3022"), {slv}),
                        20, unlocked ? engine::Color3B{11, 214, 21} : engine::Color3B{255, 0, 0});
        // Its green or red keeps a dark rim on the parchment rows.
        mp->enableOutline(kRim, 2);
        mp->setPosition(320, 110);
        mp->setName("mp");
        item->addChild(mp);
        auto tips = KQRichText::create("", 300.f, 18.f);
        tips->setDefaultFontColor(ZUVO_FontColoer);
        tips->setAccentOutline(kRim, 2);
        tips->updateTextData(row ? row->text("tips").value_or("") : "");
        tips->setMyAnchorPoint(0, 1);
        tips->setPosition(140, 85);
        item->addChild(tips);
        if (!unlocked) {
            auto lock = ui::ImageView::create("icon_lock.png");
            lock->setPosition(70, 67);
            lock->setName("lock");
            item->addChild(lock, 2);
        } else {
            auto box = ui::ImageView::create("table_skill_03.png");
            box->setPosition(480, 67);
            box->setName("check");
            item->addChild(box, 2);
            // A free skill shows the bare box. The other two states put a mark in it, named
            // "chosen" or "full".
            const int state = chargeSkill(id);
            if (state != 3) {
                auto mark = ui::ImageView::create(state == 1 ? "table_skill_05.png" : "table_skill_04.png");
                mark->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
                mark->setName(state == 1 ? "chosen" : "full");
                box->addChild(mark);
            }
            // An invisible button over the check box takes the tap. It lies at z-order 3, above
            // the box at 2, and locked rows get none, so they can't be chosen.
            auto button = ui::Button::create("table_skill.png");
            button->setOpacity(0);
            button->setPosition(480, 67);
            onRelease(button, [weak, id] {
                ZUVOPlaySoundId(ZUVO_Sound::faceclose);
                if (auto s = weak.lock())
                    s->choose(id);
            });
            item->addChild(button, 3);
        }
        if (list_)
            list_->pushBackCustomItem(item);
    }
    if (list_)
        list_->refreshView();
    // The rows now match the choice, so choose accepts taps again.
    gate_ = true;
}

// Toggles one skill. In position mode with the place taken, any other skill is refused until the
// standing one has been tapped off, because the capacity is 1.
void ChangeSkillLayer::choose(const std::string& id)
{
    // A tap between a change and the rebuild that shows it is dropped, so one quick double tap
    // can't switch a skill on and off again.
    if (!gate_)
        return;
    auto& list = chosen();
    if (auto it = std::find(list.begin(), list.end(), id); it != list.end())
        list.erase(it);
    else if (static_cast<int>(list.size()) < capacity)
        list.push_back(id);
    else
        return;
    // Closed only after a real change: a tap refused for lack of room returns above and leaves the
    // gate open, as no rebuild would follow to open it.
    gate_ = false;
    auto weak = weakSelf<ChangeSkillLayer>();
    // The rebuild removes the row whose button is being handled, so it waits 0.1 s instead of
    // running inside that button's own handler.
    runAction(engine::Sequence::create({engine::DelayTime::create(0.1f), engine::CallFunc::create([weak] {
                                            if (auto s = weak.lock())
                                                s->freshListView();
                                        })}));
}

void ChangeSkillLayer::save()
{
    // The edit goes to a copy: a refused save leaves the list as it was.
    std::vector<std::string> list = current;
    // For a whole list the ids go out in text order, not in the order they were tapped. The
    // comparison is by character, so "1100" would come before "200".
    std::sort(list.begin(), list.end());
    if (position_) {
        const size_t p = static_cast<size_t>(*position_);
        if (p > list.size()) {
            if (!choice.empty())
                list.push_back(choice.front());
        } else if (!choice.empty()) {
            if (!(p < list.size() && list[p] == choice.front()))
                list[p - 1] = choice.front();
        } else if (p >= 1) {
            list.erase(list.begin() + static_cast<long>(p) - 1);
        }
    }
    std::string joined;
    for (const auto& id : list)
        joined += (joined.empty() ? "" : ",") + id;
    // An empty list is sent as the bare number 0. Otherwise the ids travel as one string in the
    // array, for example ["11,12"].
    const std::string param = joined.empty() ? "[0]" : json::array({joined}).dump();
    const bool pvp = pvp_;
    // The mode picks the request here and the User field in the handler, so both must follow the
    // same flag.
    ZUVOCall(pvp ? "setPvpSkill" : "setSkill", param).send(this, [this, pvp](const ServerResponse& reply) {
        // The server's answer is stored, not the list that was sent, and the popup closes after
        // that.
        const std::string stored = ZUVOSkillListFromReply(reply[2][2].asText());
        (pvp ? User::getInstance().pvpskill : User::getInstance().uskill) = stored;
        removeFromParent();
    });
}
