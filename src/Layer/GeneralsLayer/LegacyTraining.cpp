/*
 * Shows the chooser between two trainings of a general and the popup that rolls his four
 * attributes. Both are built from the general's record and a layout whose widgets are found by
 * tag. In the attribute popup partnerbase holds the saved set and currentpartnerbase the newest
 * roll. developerN fills the second from the server's reply and previews it against the first;
 * saveN then copies it over, while cancelN leaves the first as it was.
 */
#include "Layer/GeneralsLayer/LegacyTraining.h"

#include "Layer/RichText/KQRichText.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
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
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;

// The order matters: name i labels value i of ZUVOLegacyAttributeValues, which goes by position
// and ignores the ids in the text.
constexpr const char* kAttributeNames[] = {"ID10014", "ID10015", "ID10016", "ID10017"};

std::vector<std::string> entries(const std::string& set)
{
    return ZUVOSplit(set, ',').value_or(std::vector<std::string>{});
}

// from counts from zero, and a range past the end is cut short: three parts with from 2 and count
// 4 give just the third. A start beyond the end gives an empty text.
std::string joined(const std::vector<std::string>& parts, size_t from, size_t count)
{
    std::string out;
    for (size_t i = from; i < parts.size() && i < from + count; ++i)
        out += (out.empty() ? "" : ",") + parts[i];
    return out;
}

std::string number(double v)
{
    return serverText(json(v));
}

// Markup lines stacked from the top of a panel; runs without a colour of
// their own are dark, for the parchment.
void stack(const engine::Ptr<ui::Widget>& panel, const std::vector<std::string>& lines, float gap = 34)
{
    if (!panel)
        return;
    // The lines go; the panel's own background stays.
    std::vector<engine::Ptr<engine::Node>> old;
    // Collected first and removed afterwards, because removing a child while walking the panel's
    // own child list would disturb the loop.
    for (const auto& c : panel->children())
        if (std::dynamic_pointer_cast<KQRichText>(c))
            old.push_back(c);
    for (const auto& c : old)
        c->removeFromParent();
    const float top = panel->getContentSize().height;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto text = KQRichText::create("", 500.f);
        text->setDefaultFontColor(ZUVO_FontColoer);
        text->updateTextData(lines[i]);
        text->setMyAnchorPoint(0, 1);
        // With the anchor at the top left, y is the line's upper edge. In a panel 200 high with
        // the default gap the lines start at 194, 160 and 126.
        text->setPosition({10, top - 6 - gap * static_cast<float>(i)});
        panel->addChild(text);
    }
}

int job(const json& general)
{
    return ZUVORecordWhole<int>(general, "mainp", Whole::Truncate);
}

} // namespace

std::vector<double> ZUVOLegacyAttributeValues(const std::string& set)
{
    std::vector<double> values;
    for (const auto& entry : entries(set)) {
        const auto parts = ZUVOSplit(entry, '|').value_or(std::vector<std::string>{});
        // The value is the part after the bar; an entry without a bar counts as 0 but keeps its
        // place, so later values don't shift.
        values.push_back(parts.size() > 1 ? ZUVONumberOr(json(parts[1])) : 0);
    }
    // Pads or cuts to exactly four, which lets the drawing code index 0 to 3 unchecked:
    // "1|30,2|45" becomes 30, 45, 0, 0.
    values.resize(4, 0);
    return values;
}

std::string ZUVOLegacyStartSet(const json& general)
{
    const std::string trained = ZUVORecordText(general, "oldep");
    // A text of "0" counts as no trained set, just like an empty one.
    if (!trained.empty() && trained != "0")
        return joined(entries(trained), 0, 4);
    return joined(entries(ZUVORecordText(general, "partnerbase")), 2, 4);
}

json ZUVOLegacySavedEvent(const json& general)
{
    // The roster does not always hold the general at his job's position:
    // he is found by his id.
    const auto id = tryRecordWhole(general, "partnerid", Whole::Truncate);
    // Positions are counted from 1, so 0 can mean "not found" and also keep the search going; the
    // first match ends it.
    int index = 0;
    json entry;
    // The id must be present before the comparison: two missing ids would compare equal and pick a
    // wrong general.
    if (id && ZUVO_Generals.is_array())
        for (size_t i = 0; i < ZUVO_Generals.size() && index == 0; ++i)
            if (tryRecordWhole(ZUVO_Generals[i], "partnerid", Whole::Truncate) == id) {
                index = static_cast<int>(i) + 1;
                entry = ZUVO_Generals[i];
            }
    return {{"index", index}, {"generalTable", entry}};
}

std::vector<std::string> ZUVOLegacyInfoTexts(const json& general)
{
    // The level stands in Role's user record; before a role reply, in User.
    std::string level = std::to_string(User::getInstance().ulv);
    // The shape is checked step by step before Role[1][2] is read. If any step or the level itself
    // is missing, User's level stands.
    if (Role.is_array() && Role.size() > 1 && Role[1].is_array() && Role[1].size() > 2)
        if (auto lv = tryRecordWhole(Role[1][2], "ulv", Whole::Floor))
            level = std::to_string(*lv);
    const std::string j = std::to_string(job(general));
    // The first line is escaped because the name is data and could hold markup characters. The job
    // number completes the language keys: job 2 reads ID100102 for the job and, with 2 + 3,
    // ID10015 for the main attribute, the second of kAttributeNames.
    return {KQRichText::escape("Lv." + level + " " + ZUVORecordText(general, "name")),
            ZUVOGetLanguage("ID100305") + "：" + ZUVOGetLanguage("ID10010" + j),
            ZUVOGetLanguage("ID100214") + "：" + ZUVOGetLanguage("ID1001" + std::to_string(job(general) + 3))};
}

void ZUVOLegacyInfoLines(const engine::Ptr<engine::Node>& panel, const json& general)
{
    // A node that is no widget becomes null in the cast, and stack then does nothing.
    stack(std::dynamic_pointer_cast<ui::Widget>(panel), ZUVOLegacyInfoTexts(general));
}

engine::Ptr<GeneralsDeveloper> GeneralsDeveloper::create(const json& record)
{
    auto popup = std::make_shared<GeneralsDeveloper>();
    popup->generalTable = record;
    // init calls shared_from_this, which needs an owning shared pointer, so it runs here after
    // make_shared and not in a constructor.
    popup->init();
    return popup;
}

void GeneralsDeveloper::init()
{
    setName("GeneralsDeveloper");
    layout_ = ui::loadLayout("GeneralUI_3.json");
    addChild(layout_);
    auto panel = child(layout_, 1001);
    for (auto [tag, id] : {std::pair{2001, "ID100452"}, std::pair{2002, "ID100453"}})
        if (auto picture = child(panel, tag)) {
            auto text = ui::Text::create(ZUVOGetLanguage(id), ZUVOLanguage::SimpleChineseTTF, 20);
            text->setTextColor(engine::Color4B(ZUVO_FontColoer, 255));
            text->setTextAreaSize({210, 70});
            text->setTextHorizontalAlignment(engine::TextHAlignment::Left);
            text->setTextVerticalAlignment(engine::TextVAlignment::Top);
            text->setAnchorPoint({0, 1});
            text->setPosition({10, picture->getContentSize().height - 10});
            picture->addChild(text);
        }
    ZUVOLegacyInfoLines(child(panel, 1005), generalTable);
    zuvo_ui::loadImage(child(panel, 1008), "general_" + ZUVORecordText(generalTable, "picindex") + ".jpg");
    // The buttons belong to the popup's own layout. A strong pointer in their callbacks would make
    // a cycle that keeps the popup alive after it is removed.
    engine::WeakPtr<GeneralsDeveloper> weak = std::static_pointer_cast<GeneralsDeveloper>(shared_from_this());
    zuvo_ui::onClose(child(panel, 1006), [weak] {
        if (auto self = weak.lock())
            self->openNormal();
    });
    zuvo_ui::onClose(child(panel, 1007), [weak] {
        if (auto self = weak.lock())
            self->openSpecial();
    });
    zuvo_ui::onClose(child(panel, 1002), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
}

void GeneralsDeveloper::openNormal()
{
    ZUVOOpenPopup("showGeneralsLayerWithTag", {.kind = 2, .data = generalTable});
}

void GeneralsDeveloper::openSpecial()
{
    // Level 24 gets the prompt, level 25 opens the popup. The check reads User's level, not the
    // one from Role that the information panel prefers.
    if (User::getInstance().ulv < 25) {
        zuvo_ui::prompt(ZUVOGetLanguage("ID100382"));
        return;
    }
    ZUVOOpenPopup("showGeneralsLayerWithTag", {.kind = 3, .data = generalTable});
}

engine::Ptr<GeneralsDeveloperN> GeneralsDeveloperN::create(const json& record)
{
    auto popup = std::make_shared<GeneralsDeveloperN>();
    popup->generalTable = record;
    popup->init();
    return popup;
}

engine::Ptr<ui::Widget> GeneralsDeveloperN::panel(int64_t tag) const
{
    return child(child(layout_, 1001), tag);
}

void GeneralsDeveloperN::init()
{
    setName("GeneralsDeveloperN");
    layout_ = ui::loadLayout("GeneralUI_4.json");
    addChild(layout_);
    // Both sets start equal, so the newest set is usable before a first roll.
    partnerbase = currentpartnerbase = ZUVOLegacyStartSet(generalTable);
    engine::WeakPtr<GeneralsDeveloperN> weak = std::static_pointer_cast<GeneralsDeveloperN>(shared_from_this());
    zuvo_ui::onClose(panel(1002), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    ZUVOLegacyInfoLines(panel(1005), generalTable);
    zuvo_ui::loadImage(panel(1008), "general_" + ZUVORecordText(generalTable, "picindex") + ".jpg");
    // These are labels; the amounts are taken off in developerN, and the two places must be
    // changed together. The level is widened before the multiplication, and level 40 shows 20000.
    const std::string costs[] = {std::to_string(int64_t{User::getInstance().ulv} * 500) + ZUVOGetLanguage("ID100220"),
                                 "20" + ZUVOGetLanguage("ID2016"), "60" + ZUVOGetLanguage("ID2016"),
                                 "200" + ZUVOGetLanguage("ID2016")};
    for (int mode = 1; mode <= 4; ++mode) {
        // Modes 1 to 4 sit on tags 1009 to 1012, the same range that setPending hides and shows.
        auto button = panel(1008 + mode);
        zuvo_ui::onClose(button, [weak, mode] {
            if (auto self = weak.lock())
                self->developerN(mode);
        });
        if (button && button->parent()) {
            auto cost = ui::Text::create(costs[mode - 1], ZUVOLanguage::SimpleChineseTTF, 20);
            cost->setTextColor(engine::Color4B(ZUVO_FontColoer, 255));
            cost->setAnchorPoint({0, 0.5f});
            cost->setPosition({button->getPositionX() + button->getContentSize().width / 2 + 8, button->getPositionY()});
            cost->setName("cost" + std::to_string(mode));
            // The label is added beside the button, not inside it, so setPending, which switches
            // the buttons themselves, leaves it alone.
            button->parent()->addChild(cost);
        }
    }
    zuvo_ui::onClose(panel(1013), [weak] {
        if (auto self = weak.lock())
            self->cancelN();
    });
    zuvo_ui::onClose(panel(1014), [weak] {
        if (auto self = weak.lock())
            self->saveN();
    });
    setPending(false);
    drawSaved();
}

bool GeneralsDeveloperN::pending() const
{
    // There is no separate flag: the save button's visibility is the state, so code that shows or
    // hides tag 1014 also changes this answer. Without that widget the result is false.
    auto save = panel(1014);
    return save && save->isVisible();
}

void GeneralsDeveloperN::setPending(bool pending)
{
    // The four mode buttons and the drop and save pair are shown in turn, so no new roll can be
    // started from the buttons while one waits for a decision.
    for (int tag = 1009; tag <= 1012; ++tag)
        if (auto b = panel(tag))
            b->setVisible(!pending);
    for (int tag : {1013, 1014})
        if (auto b = panel(tag))
            b->setVisible(pending);
}

void GeneralsDeveloperN::drawSaved()
{
    const auto values = ZUVOLegacyAttributeValues(partnerbase);
    std::vector<std::string> lines;
    for (size_t i = 0; i < 4; ++i)
        lines.push_back("<font color=255,255,255>" + ZUVOGetLanguage(kAttributeNames[i]) + "：" + number(values[i]) + "</font>");
    stack(panel(1006), lines);
}

void GeneralsDeveloperN::drawPreview()
{
    const auto fresh = ZUVOLegacyAttributeValues(currentpartnerbase);
    const auto saved = ZUVOLegacyAttributeValues(partnerbase);
    preview_.clear();
    for (size_t i = 0; i < 4; ++i) {
        // The difference is against the saved set, not an earlier roll. Saved 50 and fresh 45 give
        // "45(-5)" in red; an unchanged value gives "+0" in green. The minus comes from the number
        // itself, so just the plus is added.
        const double d = fresh[i] - saved[i];
        const std::string value = number(fresh[i]) + "(" + (d >= 0 ? "+" : "") + number(d) + ")";
        preview_.push_back("<font color=255,255,255>" + ZUVOGetLanguage(kAttributeNames[i]) + "：</font><font color=" +
                           (d >= 0 ? "181,236,47" : "255,0,0") + ">" + value + "</font>");
    }
    stack(panel(1007), preview_);
}

void GeneralsDeveloperN::developerN(int mode)
{
    const int64_t id = ZUVORecordWhole(generalTable, "partnerid", Whole::Truncate);
    // Set, buttons and currencies change in the reply handler, so nothing on the popup moves while
    // the request is under way.
    ZUVOCall("upPartner", json::array({id, mode}).dump()).send(this, [this, mode](const ServerResponse& reply) {
        const std::string set = reply[2][2].asText();
        currentpartnerbase = set;
        setPending(true);
        drawPreview();
        // The top bar may be absent, and then just this display step is skipped. Mode 1 takes
        // coins, 500 per level; modes 2, 3 and 4 take 20, 60 and 200 diamonds.
        if (TopBar* top = ZUVOTopLayer()) {
            if (mode == 1)
                top->setUserCoin(-int64_t{User::getInstance().ulv} * 500);
            else
                top->setDiamondNum(mode == 2 ? -20 : mode == 3 ? -60 : -200);
        }
    });
}

void GeneralsDeveloperN::saveN()
{
    const int64_t id = ZUVORecordWhole(generalTable, "partnerid", Whole::Truncate);
    ZUVOCall("comfirmPartner", json::array({id}).dump()).send(this, [this](const ServerResponse&) {
        setPending(false);
        preview_.clear();
        stack(panel(1007), {});
        // Must come before drawSaved, which reads partnerbase and would otherwise draw the old
        // values.
        partnerbase = currentpartnerbase;
        drawSaved();
        // Sent last, when the popup already shows the new set. The payload comes from
        // ZUVO_Generals as it stands now; this handler writes the new set neither there nor into
        // generalTable.
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::refreshGeneralInfor,
                                                                          ZUVOLegacySavedEvent(generalTable));
    });
}

void GeneralsDeveloperN::cancelN()
{
    // Dropping a roll sends nothing to the server. currentpartnerbase keeps the dropped set until
    // the next roll, so pending, not a comparison of the two sets, tells whether one waits.
    setPending(false);
    preview_.clear();
    stack(panel(1007), {});
}
