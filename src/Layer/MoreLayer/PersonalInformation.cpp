/*
 * Holds the player card and the two popups that edit it, joined by one event rather than by
 * pointers. ChangeSign and ChangeTitle each keep a pending value, and their OK button sends it as
 * a changeSign event through wireAnswer and dispatchChange. The card listens for that event, sends
 * the matching request to the server, and updates User and its labels in the reply callback. The
 * popups themselves never write to User, so closing one without OK changes nothing.
 */
#include "Layer/MoreLayer/PersonalInformation.h"

#include <algorithm>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/MoreLayer/ChangeSign.h"
#include "Layer/MoreLayer/ChangeTitle.h"
#include "Layer/MoreLayer/MoreButtons.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;

namespace more {

namespace {

// The byte length of the character a lead byte starts; a stray byte counts alone.
size_t characterLength(unsigned char lead)
{
    // The lead byte alone decides. A continuation byte (0x80 to 0xBF) met on its own, and 0xF8 and
    // above, count as one byte, so the walk always moves forward.
    if (lead < 0x80)
        return 1;
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    return lead >= 0xC0 ? 2 : 1;
}

// Walks whole characters, so a text of two- or four-byte characters is never cut inside one.
template <class Visit>
void walk(const std::string& text, Visit visit)
{
    for (size_t i = 0; i < text.size() && text[i] != '\0';) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The length is capped at what is left, so a character whose last bytes are missing is
        // visited with the bytes it has and nothing is read past the end.
        const size_t length = std::min(characterLength(lead), text.size() - i);
        if (!visit(i, length, lead < 0x80 ? 1u : 2u))
            return;
        i += length;
    }
}

} // namespace

size_t signatureWidth(const std::string& text)
{
    // "Hi" followed by one three-byte Chinese character is five bytes long but 1 + 1 + 2 = 4 units
    // wide.
    size_t units = 0;
    walk(text, [&](size_t, size_t, size_t w) {
        units += w;
        return true;
    });
    return units;
}

std::string cutSignature(const std::string& text, size_t maxUnits)
{
    size_t units = 0, end = 0;
    walk(text, [&](size_t at, size_t length, size_t w) {
        // The first character that does not fit ends the walk, even if a narrower one follows.
        // After 23 ASCII characters a wide one would make 25, so with a limit of 24 the result
        // keeps 23 units.
        if (units + w > maxUnits)
            return false;
        units += w;
        end = at + length;
        return true;
    });
    return text.substr(0, end);
}

std::string titleHeader()
{
    return ZUVOGetLanguage("ID100312") + "：0" + ZUVOGetLanguage("ID2038") + "(" + ZUVOGetLanguage("ID100313") + "：" +
           std::to_string(kTitleCount) + ZUVOGetLanguage("ID2038") + ")";
}

std::string titleHeader(int owned)
{
    char text[160];
    // The second number is the titles not owned, not the total: 3 owned gives "(3/8)". Text beyond
    // the buffer is cut by snprintf.
    std::snprintf(text, sizeof text, "%s(%d/%d)", ZUVOGetLanguage("ID100312").c_str(), owned, kTitleCount - owned);
    return text;
}

} // namespace more

namespace {

void setText(const engine::Ptr<ui::Widget>& root, const char* name, const std::string& text)
{
    ui::requireByName<ui::Text>(root, name)->setString(text);
}

std::string titleName(int64_t id)
{
    // An id of 0 or less, or one without a design row, shows the ID100303 text instead; a row
    // lacking a name shows an empty one.
    const auto* row = id > 0 ? configures::designRow("cfg_chenghao", id) : nullptr;
    return row ? row->text("name").value_or("") : ZUVOGetLanguage("ID100303");
}

// The editor's and the chooser's answer to the card.
void dispatchChange(int type, json text)
{
    // The payload is wrapped as a json object inside std::any, and the listener must ask for that
    // same type to get it. Under "text" the editor puts a string and the chooser a number.
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(
        ZUVOEvent::changeSign, std::any(json{{"type", type}, {"text", std::move(text)}}));
}

// The editor's and the chooser's OK (the answer of that type, then the
// popup goes) and close (the popup goes).
template <class Answer>
void wireAnswer(engine::Layer& popup, const engine::Ptr<ui::Widget>& root, int type, Answer answer)
{
    auto ok = ui::requireByName<ui::Button>(root, "Button_ok");
    more::caption(ZUVOGetLanguage("ID1001"), ok.get());
    ZUVOButtonTouchCheckAction(ok.get());
    // The handler holds the popup weakly, then strongly while it runs, so the members that answer
    // reads stay alive during the dispatch and the removal.
    auto weak = popup.weakSelf();
    zuvo_ui::onClose(ok, [weak, type, answer] {
        auto self = weak.lock();
        if (!self)
            return;
        // The answer is computed at the tap, not at wiring time, so it carries the latest edit or
        // choice.
        dispatchChange(type, answer());
        self->removeFromParent();
    });
    more::closes(root, std::string("Button_close"), popup);
}

} // namespace

// ---- the card ----

engine::Ptr<PersonalInformation> PersonalInformation::create()
{
    auto layer = std::make_shared<PersonalInformation>();
    layer->init();
    return layer;
}

std::string PersonalInformation::text(const char* name) const
{
    return ui::requireByName<ui::Text>(root_, name)->getString();
}

void PersonalInformation::init()
{
    root_ = ui::loadLayout("MoreUI_2.json");
    addChild(root_);
    const User& user = User::getInstance();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "role_zhujue_0%d.png", user.ujob);
    ui::requireByName<ui::ImageView>(root_, "Image_role")->loadTexture(buffer);
    setText(root_, "Label_vip", std::to_string(user.vip));
    setText(root_, "Label_name", user.uname);
    setText(root_, "Label_level", "Lv" + std::to_string(user.ulv));
    setText(root_, "Label_idCaption", ZUVOGetLanguage("ID100302") + "：");
    setText(root_, "Label_id", std::to_string(user.uid));
    setText(root_, "Label_titleCaption", ZUVOGetLanguage("ID100304") + "：");
    showTitle(user.nowchid);
    setText(root_, "Label_jobCaption", ZUVOGetLanguage("ID100305") + "：");
    setText(root_, "Label_job", ZUVOGetLanguage("ID10010" + std::to_string(user.ujob)));
    setText(root_, "Label_prestigeCaption", ZUVOGetLanguage("ID100308") + "：");
    setText(root_, "Label_prestige", serverText(ZUVOItemCount(8)));
    const auto* level = configures::designRow("cfg_userlv", user.ulv);
    // Experience is shown relative to the start of the level: with allexp 1000, maxexp 1500 and
    // 1200 earned the label reads "200/500". Without a level row both bounds are 0 and it reads
    // "1200/0".
    const int64_t begins = level ? level->number("allexp").value_or(0) : 0;
    const int64_t next = level ? level->number("maxexp").value_or(0) : 0;
    setText(root_, "Label_exp", std::to_string(user.uexp - begins) + "/" + std::to_string(next - begins));
    setText(root_, "Label_sigCaption", ZUVOGetLanguage("ID2062") + "：");
    showSignature(user.sig);

    const std::pair<const char*, const char*> buttons[] = {
        {"Button_sign", "ID8034"}, {"Button_title", "ID8033"}, {"Button_vip", "ID8035"}};
    // Runs parallel to the buttons above: 5 opens the signature editor, 6 the title chooser and 7
    // the VIP privileges. A new button needs an entry in both arrays and a higher loop bound.
    const int kinds[] = {5, 6, 7};
    for (int i = 0; i < 3; ++i) {
        auto button = ui::requireByName<ui::Button>(root_, buttons[i].first);
        more::caption(ZUVOGetLanguage(buttons[i].second), button.get());
        ZUVOButtonTouchCheckAction(button.get());
        const int kind = kinds[i];
        zuvo_ui::onClose(button, [kind] { ZUVOOpenPopup("showMoreLayerWithTag", {.kind = kind}); });
    }
    more::closes(root_, std::string("Button_close"), *this);
    // Bound to the card, so closing it takes away its listener and no other.
    engine::Director::instance().eventDispatcher().addCustomListener(
        ZUVOEvent::changeSign,
        [this](engine::EventCustom& event) {
            if (const json* change = event.data<json>())
                onChangeSign(*change);
        },
        this);
    // The card already shows the signature stored in User; the reply replaces both that copy and
    // the label.
    ZUVOCall("getUserSig").send(this, [this](const ServerResponse& reply) {
        const std::string sig = reply[2][2].asText();
        User::getInstance().sig = sig;
        showSignature(sig);
    });
}

void PersonalInformation::showSignature(const std::string& sig)
{
    // An empty signature shows the ID100309 text in its place, while User keeps the empty string.
    setText(root_, "Label_sig", sig.empty() ? ZUVOGetLanguage("ID100309") : sig);
    auto caption = ui::requireByName<ui::Text>(root_, "Label_sigCaption");
    caption->setString(ZUVOGetLanguage("ID2062") + "：");
    if (!sig.empty())
        caption->setVisible(true);
}

void PersonalInformation::showTitle(int64_t id)
{
    setText(root_, "Label_title", titleName(id));
}

void PersonalInformation::onChangeSign(const json& change)
{
    // Type 1 is a signature; any other type is taken as a title id.
    if (ZUVORecordWhole<int>(change, "type", Whole::Truncate) == 1) {
        const json text = ZUVORecordField(change, "text");
        // A "text" that is not a string is sent as an empty signature.
        const std::string sig = text.is_string() ? text.get<std::string>() : "";
        ZUVOCall("setUserSig", json::array({sig}).dump()).send(this, [this, sig](const ServerResponse&) {
            // The editor opens on the worn signature: keep it as the server now holds it.
            User::getInstance().sig = sig;
            showSignature(sig);
        });
        return;
    }
    const int64_t id = ZUVORecordWhole<int64_t>(change, "text", Whole::Truncate);
    // User and the label change only in the reply callback, so until then the card goes on showing
    // the former title.
    ZUVOCall("setChenghao", json::array({id}).dump()).send(this, [this, id](const ServerResponse&) {
        User::getInstance().nowchid = id;
        showTitle(id);
    });
}

// ---- the signature editor ----

engine::Ptr<ChangeSign> ChangeSign::create()
{
    auto layer = std::make_shared<ChangeSign>();
    layer->init();
    return layer;
}

void ChangeSign::init()
{
    root_ = ui::loadLayout("MoreUI_5.json");
    addChild(root_);
    // The layout's own field is hidden and only lends its size, anchor, position and parent to the
    // edit box made here.
    auto place = ui::requireByName<ui::Widget>(root_, "TextField_sign");
    place->setVisible(false);
    field_ = ui::EditBox::create(place->getContentSize(), "table_text_bg_04.png");
    field_->setFontName(ZUVOLanguage::SimpleChineseTTF);
    field_->setFontSize(24);
    // Dark letters and a brown hint on the light field.
    field_->setFontColor(ZUVO_FontColoer);
    field_->setPlaceHolder(ZUVOGetLanguage("ID100310"));
    field_->setPlaceholderFontSize(24);
    field_->setPlaceholderFontColor({150, 112, 70});
    field_->setMaxLength(60);
    field_->setReturnType(ui::EditBoxReturnType::Done);
    field_->setAnchorPoint(place->getAnchorPoint());
    field_->setPosition(place->getPosition());
    field_->setName("EditBox_sign");
    place->parent()->addChild(field_);
    // The editor opens on the signature worn now, so OK alone keeps it.
    sign_ = User::getInstance().sig;
    field_->setText(sign_);
    // Every event except the start of editing brings the text back within 24 units. Thirteen
    // Chinese characters are 26 units wide, so twelve remain.
    field_->addEventListener([this](ui::EditBox* box, ui::EditBoxEventType type) {
        if (type == ui::EditBoxEventType::Began)
            return;
        if (more::signatureWidth(box->getText()) > 24)
            box->setText(more::cutSignature(box->getText()));
        // Read back after the cut, so sign_ matches what the box shows.
        sign_ = box->getText();
    });
    wireAnswer(*this, root_, 1, [this] { return json(sign_); });
}

// ---- the title chooser ----

engine::Ptr<ChangeTitle> ChangeTitle::create()
{
    auto layer = std::make_shared<ChangeTitle>();
    layer->init();
    return layer;
}

void ChangeTitle::init()
{
    root_ = ui::loadLayout("MoreUI_6.json");
    addChild(root_);
    list_ = ui::requireByName<ui::ListView>(root_, "ListView_title");
    template_ = ui::loadLayout("TitleCell.json");
    setText(root_, "Label_header", more::titleHeader());
    // The worn title is the choice until a tap changes it, so OK alone keeps it.
    chosen_ = User::getInstance().nowchid;
    // Wired before the request goes out, so OK already works while the list of owned titles is
    // still on its way.
    wireAnswer(*this, root_, 2, [this] { return json(chosen_); });
    ZUVOCall("getAllChenghao").send(this, [this](const ServerResponse& reply) { takeOwned(reply[2][2]); });
}

void ChangeTitle::takeOwned(const Reply& owned)
{
    owned.list();
    std::vector<int64_t> ids;
    // Entries are counted from 1, hence the inclusive bound. The ids gather in a local vector, so
    // owned_ is replaced in one step once all have been read.
    for (size_t i = 1; i <= owned.size(); ++i)
        ids.push_back(owned[static_cast<int>(i)]["chid"].asInt());
    owned_ = std::move(ids);
    setText(root_, "Label_header", more::titleHeader(static_cast<int>(owned_.size())));
    // Rows are built over several runs to spread the work: three in the first, then one per run,
    // giving 3, 4, 5 and 6. owned_ must be set by now, because addRow decides each row's lock from
    // it.
    schedule(
        [this](float) {
            for (int n = rows_.empty() ? 3 : 1; n > 0 && rows_.size() < std::size(more::kOfferedTitles); --n)
                addRow();
            list_->refreshView();
            // Only the first batch scrolls to the top; later rows leave the player's scroll
            // position alone.
            if (rows_.size() == 3)
                list_->jumpToTop();
            if (rows_.size() == std::size(more::kOfferedTitles))
                unschedule("titleRows");
        },
        "titleRows");
}

bool ChangeTitle::owns(int64_t id) const { return std::find(owned_.begin(), owned_.end(), id) != owned_.end(); }

void ChangeTitle::addRow()
{
    // The row's index is the count before it is appended. The tap handler keeps that index, which
    // stays right because rows are only added at the end.
    const size_t i = rows_.size();
    const int id = more::kOfferedTitles[i];
    auto row = template_->clone();
    const auto* cfg = configures::designRow("cfg_chenghao", id);
    setText(row, "Label_name", cfg ? cfg->text("name").value_or("") : "");
    setText(row, "Label_tips", cfg ? cfg->text("tips").value_or("") : "");
    const bool owned = owns(id);
    ui::requireByName<ui::Widget>(row, "Image_lock")->setVisible(!owned);
    // The mark starts on the title worn now, and only if the server listed it as owned.
    ui::requireByName<ui::Widget>(row, "Image_mark")->setVisible(owned && User::getInstance().nowchid == id);
    row->setTag(id);
    row->setTouchEnabled(true);
    zuvo_ui::onRelease(row, [this, i] {
        tapRow(i);
    }, {.feedback = false});
    rows_.push_back(row);
    list_->pushBackCustomItem(row);
}

void ChangeTitle::tapRow(size_t i)
{
    const int id = more::kOfferedTitles[i];
    // A locked row ignores the tap and leaves the mark and the choice as they were.
    if (!owns(id))
        return;
    auto mark = ui::requireByName<ui::Widget>(rows_[i], "Image_mark");
    if (mark->isVisible()) {
        mark->setVisible(false);
        return;
    }
    // Every mark is cleared before the tapped row gets its own, so no two rows are marked at once.
    for (const auto& row : rows_)
        ui::requireByName<ui::Widget>(row, "Image_mark")->setVisible(false);
    mark->setVisible(true);
    chosen_ = id;
}

void ChangeTitle::onExit()
{
    // Stops the row building if the popup leaves before all rows exist, since that callback works
    // on this layer's list.
    unschedule("titleRows");
    engine::Layer::onExit();
}
