/*
 * Shows the stored PvP list as four rows and turns each edit into a complete new list for the
 * server. The layer keeps no edited list of its own: freshListView and moveUp both read User's
 * pvpskill again through pvpList. moveUp and copyBattleList hand their result to send, whose reply
 * handler stores the server's answer in User, shows a prompt and rebuilds the rows, so the screen
 * follows the answer and not the request. The chooser opened here sends its own request.
 */
#include "Layer/SkillLayer/AthleticsLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/SkillLayer/ChangeSkillLayer.h"
#include "Layer/Shared/SkillRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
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

// An empty string is caught before the split, so no list means zero entries and not one empty
// entry. A failed split also counts as an empty list, and the unlocked rows then show as empty.
std::vector<std::string> pvpList()
{
    const std::string& stored = User::getInstance().pvpskill;
    return stored.empty() ? std::vector<std::string>{} : ZUVOSplit(stored, ',').value_or(std::vector<std::string>{});
}

// The reverse of pvpList: the comma goes in only once something has been written, so three ids a,
// b, c give "a,b,c" and an empty list gives an empty string.
std::string joinIds(const std::vector<std::string>& ids)
{
    std::string out;
    for (const auto& id : ids)
        out += (out.empty() ? "" : ",") + id;
    return out;
}

Ptr<ui::Text> label(const std::string& s, float size, engine::Color3B colour)
{
    auto t = ui::Text::create(s, ZUVOLanguage::SimpleChineseTTF, size);
    t->setColor(colour);
    return t;
}

} // namespace

// init is kept out of the constructor because it takes weakSelf, which needs the layer to be owned
// by a shared pointer already.
Ptr<AthleticsLayer> AthleticsLayer::create()
{
    auto layer = std::make_shared<AthleticsLayer>();
    layer->init();
    return layer;
}

void AthleticsLayer::init()
{
    layout_ = ui::loadLayout("AthleticsUI_1.json");
    addChild(layout_);
    auto panel = child(layout_, 500101);
    setText(child(panel, 5001071), ZUVOGetLanguage("ID3027"));
    // The cast gives null when the widget is missing or is no list view. freshListView checks for
    // that and still fills rows.
    list_ = std::dynamic_pointer_cast<ui::ListView>(child(panel, 500111));
    // The button handlers hold the layer weakly: a strong pointer here would make the layer own a
    // widget that owns the layer.
    auto weak = weakSelf<AthleticsLayer>();
    onClose(child(panel, 500103), [weak] {
        if (auto s = weak.lock())
            s->removeFromParent();
    });
    onRelease(child(panel, 500104), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto s = weak.lock())
            s->copyBattleList();
    });
    onRelease(child(panel, 500105), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto s = weak.lock())
            s->openChooser();
    });
    freshListView();
}

// Rebuilds everything from User, so it can run after any change to the stored list or the role
// level. Each position adds exactly one entry to rows, whichever of the three branches it takes.
void AthleticsLayer::freshListView()
{
    rows.clear();
    if (list_)
        list_->removeAllItems();
    const auto order = pvpList();
    const int level = User::getInstance().ulv;
    auto weak = weakSelf<AthleticsLayer>();
    for (int position = 1; position <= 4; ++position) {
        auto item = ui::Layout::create();
        item->setContentSize({560, 100});
        const int opens = ZUVOPvpPositionLevel(position);
        // The level test comes first: a position that is still locked shows the lock even if the
        // stored list already has an id for it.
        if (level < opens) {
            rows.push_back("lock");
            auto back = ui::ImageView::create("table_back_blue.png");
            back->setScale9Enabled(true);
            back->setContentSize({496, 90});
            back->setPosition(280, 50);
            item->addChild(back);
            auto lock = ui::ImageView::create("icon_lock.png");
            lock->setPosition(80, 50);
            item->addChild(lock);
            auto text = label(ZUVOFormatText(ZUVOGetLanguage("ID3022"), {opens}), 30, {255, 255, 255});
            text->setPosition(300, 50);
            item->addChild(text);
        } else if (order.size() < static_cast<size_t>(position)) {
            // The list has no gaps, so with two stored skills positions 3 and 4 are the empty ones
            // once their level is reached. Tapping such a row opens the chooser for the whole
            // list, not for this position.
            rows.push_back("empty");
            auto button = ui::Button::create("table_back_blue.png", "table_back_blue.png", "table_skill_06.png");
            button->setScale9Enabled(true);
            button->setContentSize({496, 90});
            button->setPosition(280, 50);
            auto text = label(ZUVOGetLanguage("ID3023"), 30, {11, 214, 21});
            text->setPosition(248, 45);
            button->addChild(text);
            onRelease(button, [weak] {
                if (auto s = weak.lock())
                    s->openChooser();
            });
            item->addChild(button);
        } else {
            // Positions count from 1 and the list from 0. The id is copied out here, before the
            // name order is reused for the button below.
            const std::string id = order[position - 1];
            rows.push_back(id);
            // An id without a design row still gets its row, with blank texts and a cost of 0, so
            // the null check is repeated at each use.
            const auto* row = configures::designRow("cfg_skill", id);
            auto back = ui::ImageView::create("table_skill_06.png");
            back->setScale9Enabled(true);
            back->setContentSize({496, 90});
            back->setPosition(280, 50);
            item->addChild(back);
            auto icon = ui::ImageView::create((row ? row->text("picindex").value_or("") : "") + ".png");
            icon->setScale(0.8f);
            icon->setPosition(80, 50);
            item->addChild(icon);
            // Name and cost share the top line between the icon and the order button.
            auto name = label(row ? row->text("sname").value_or("") : "", 20, {255, 255, 255});
            name->setAnchorPoint({0, 0.5f});
            name->setPosition(125, 75);
            item->addChild(name);
            auto mp = label(ZUVOGetLanguage("ID3024") + std::to_string(row ? row->number("mp").value_or(0) : 0), 20,
                            {11, 214, 21});
            mp->setAnchorPoint({1, 0.5f});
            mp->setPosition(430, 75);
            item->addChild(mp);
            // The description is markup: its figures come in their own colour.
            auto tips = KQRichText::create("", 300.f, 15.f);
            tips->setDefaultFontColor(engine::Color3B{11, 214, 21});
            tips->updateTextData(row ? row->text("tips").value_or("") : "");
            tips->setMyAnchorPoint(0, 1);
            tips->setPosition(125, 58);
            item->addChild(tips);
            // The first skill has nothing above it: it gets its own pictures and no release
            // handler.
            const bool first = position == 1;
            auto order = ui::Button::create(first ? "btn_firstskill_01.png" : "btn_skillup_01.png",
                                            first ? "btn_firstskill_02.png" : "btn_skillup_02.png");
            order->setPosition(480, 50);
            if (!first)
                onRelease(order, [weak, position] {
                    if (auto s = weak.lock())
                        s->moveUp(position);
                });
            item->addChild(order);
        }
        if (list_)
            list_->pushBackCustomItem(item);
    }
    if (list_)
        list_->refreshView();
}

void AthleticsLayer::moveUp(int position)
{
    // The order is taken from the stored list each time: a refused move
    // leaves nothing half-moved behind.
    auto order = pvpList();
    // Position 1 cannot move up, and a position beyond the list has no skill to move. The size
    // test also covers a list that became shorter since the rows were built.
    if (position < 2 || static_cast<size_t>(position) > order.size())
        return;
    // Position 3 of "a,b,c" swaps indices 2 and 1 and sends "a,c,b". The swap touches just the
    // local copy; User changes when the reply arrives.
    std::swap(order[position - 1], order[position - 2]);
    send(joinIds(order), false, "ID3021");
}

void AthleticsLayer::copyBattleList()
{
    const std::string& battle = User::getInstance().uskill;
    // An empty battle list goes out as "0" because the request carries one text for the list. The
    // answer then passes through the length rule in send.
    send(battle.empty() ? "0" : battle, true, "ID3026");
}

void AthleticsLayer::openChooser() { addChild(ChangeSkillLayer::create(true), 10); }

// The single way out for changes made on this popup. The list travels as one comma-joined string
// inside a JSON array, for example ["a,b"], not as one array element per id.
void AthleticsLayer::send(const std::string& list, bool lengthRule, const char* promptId)
{
    // The callback runs later, so it captures a string of its own and not the caller's pointer.
    const std::string shown = promptId;
    ZUVOCall("setPvpSkill", json::array({list}).dump()).send(this, [this, lengthRule, shown](const ServerResponse& reply) {
        const std::string text = reply[2][2].asText();
        // A copied battle list takes the answer through ZUVOSkillListFromReply, as the chooser's
        // save does; a move stores the text unchanged.
        User::getInstance().pvpskill = lengthRule ? ZUVOSkillListFromReply(text) : text;
        prompt(ZUVOGetLanguage(shown));
        // Has to follow the assignment above, since the rebuild reads pvpskill again.
        freshListView();
    });
}
