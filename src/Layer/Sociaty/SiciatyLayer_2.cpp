/*
 * Shows the guilds of ZUVO_Club_Recommend in a fixed set of rows and handles refreshing,
 * searching, founding and joining. refresh() and search() take new guilds from a reply and redraw
 * through buildList(); the row handlers look their guild up at the moment of the click, so they
 * follow the list on view. found() and join() store the club from the reply and both end in
 * joined(), which marks the player as a member and dispatches the event that replaces this page.
 */
#include "Layer/Sociaty/SiciatyLayer_2.h"

#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "ui/EditBox.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"

using engine::Ptr;
using nlohmann::json;
using sociaty::field;
using sociaty::lang;

namespace {

// A typed guild id: digits only, as a whole number that fits.
std::optional<int64_t> typedId(const std::string& text)
{
    // Emptiness needs its own test, as find_first_not_of finds nothing wrong in an empty text.
    // Signs, points and spaces are turned away here.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // Digits alone are not enough: the search field allows 20 of them, which can exceed int64_t,
    // and such a text yields no id.
    return tryServerWhole(json(text), Whole::Floor);
}

} // namespace

Ptr<SiciatyLayer_2> SiciatyLayer_2::create()
{
    auto page = std::make_shared<SiciatyLayer_2>();
    page->setName("SiciatyLayer_2");
    page->layout_ = ui::loadLayout("SociatyRecommendUI_5.json");
    page->addChild(page->layout_);
    std::weak_ptr<SiciatyLayer_2> weak = page;

    // This local hides sociaty::field for the rest of create(), which is why the row handler below
    // writes the qualified name.
    auto field = ui::EditBox::create({300, 40}, "table_text_bg_04.png");
    field->setName("EditBox_search");
    field->setCapInsets({{11, 11}, {1, 1}});
    field->setFontName(ZUVOLanguage::SimpleChineseTTF);
    field->setFontSize(24);
    field->setPlaceholderFontSize(24);
    field->setMaxLength(20);
    field->setInputMode(ui::EditBoxInputMode::Numeric);
    field->setReturnType(ui::EditBoxReturnType::Done);
    field->setPosition({246, 230});
    field->setOpacity(0);
    field->addEventListener([weak](ui::EditBox* box, ui::EditBoxEventType) {
        if (auto self = weak.lock())
            self->typed_ = box->getText();
    });
    // Must be set before buildList() runs, which moves field_ without a null check.
    page->field_ = field;
    page->layout_->addChild(field, 5);

    auto button = [&](int tag) { return ui::findByTag<ui::Widget>(page->layout_, tag); };
    zuvo_ui::onRelease(button(kRefreshTag), [weak] {
        if (auto self = weak.lock())
            self->refresh();
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(button(kSearchTag), [weak] {
        if (auto self = weak.lock())
            self->search();
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(button(kFoundTag), [weak] {
        // The page may be gone by the time a name is entered, so the weak pointer is resolved
        // inside the dialog's callback.
        sociaty::openEditDialog("ID8068", "ID2071", "ID2070", [weak](const std::string& name) {
            if (auto self = weak.lock())
                self->found(name);
        });
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(button(kRankTag), [] {
        ZUVOOpenPopup("showRankLayerWithTag", {.kind = 1, .data = {{"func", "TopClub"}, {"type", 6}}});
    }, {.sound = ZUVO_Sound::faceclose});
    sociaty::setLabel(page->layout_, kLabel1Tag, lang("ID2064"));
    sociaty::setLabel(page->layout_, kLabel2Tag, lang("ID2079"));
    sociaty::setLabel(page->layout_, kLabel3Tag, lang("ID2080"));
    // The handlers are attached once and hold just the row number; buildList() later changes what
    // a row shows without touching them.
    for (int i = 1; i <= kRows; ++i) {
        auto r = page->row(i);
        zuvo_ui::onClose(r, [weak, i] {
            auto self = weak.lock();
            auto root = ZUVORootLayer();
            // The list may have been replaced by a shorter one or by a value that is no array, so
            // the index is checked at each click.
            if (!self || !root || !ZUVO_Club_Recommend.is_array() || i > static_cast<int>(ZUVO_Club_Recommend.size()))
                return;
            // Copied out now, so that the confirmation joins the guild that was clicked even if
            // the list changes while the dialog is open.
            const int64_t cid = sociaty::field(ZUVO_Club_Recommend[static_cast<size_t>(i - 1)], "cid");
            AlertParams params;
            params.titleImage = "提示";
            params.describe = lang("ID8043");
            params.rightButtonCallBack = [weak, cid] {
                if (auto page = weak.lock())
                    page->join(cid);
            };
            root->addAlterView(params, false);
        });
    }
    page->buildList();
    return page;
}

// Finds the row by its tag, 1 to kRows, not by its position in the list; null if the list or the
// row is absent.
Ptr<ui::Widget> SiciatyLayer_2::row(int i) const
{
    auto list = ui::findByTag<ui::ListView>(layout_, kListTag);
    if (!list)
        return nullptr;
    for (const auto& item : list->getItems())
        if (item->getTag() == i)
            return item;
    return nullptr;
}

void SiciatyLayer_2::buildList()
{
    const json& guilds = ZUVO_Club_Recommend;
    // Anything but an array counts as no guilds, which hides the rows and moves the search bar up
    // as far as it goes.
    const int n = guilds.is_array() ? static_cast<int>(std::min<size_t>(guilds.size(), kRows)) : 0;
    for (int i = 1; i <= kRows; ++i) {
        auto r = row(i);
        if (!r)
            continue;
        if (i > n) {
            r->setVisible(false);
            r->setTouchEnabled(false);
            continue;
        }
        const json& g = guilds[static_cast<size_t>(i - 1)];
        sociaty::setChildLabel(r, 1, "Lv" + std::to_string(field(g, "clv")));
        sociaty::setChildLabel(r, 3, ZUVORecordText(g, "cname"));
        sociaty::setChildLabel(r, 4, std::to_string(field(g, "count")) + "/" + std::to_string(field(g, "maxcount")));
        // Switched back on because an earlier, shorter list may have hidden this row.
        r->setVisible(true);
        r->setTouchEnabled(true);
        // The last shown row ends at y 39 whatever n is. With n = 8 the rows run from 599 down to
        // 39; with n = 3 they sit at 199, 119 and 39.
        r->setPositionY(599.0f - 80.0f * static_cast<float>(i + 7 - n));
    }
    // Lifting the list by one row height per unused row cancels the lower row positions. With n =
    // 3 the shift is 400, so row 1 lies at 667 + 199 = 866, the same as 267 + 599 for a full list.
    // The search bar takes the same shift and so closes up to the last row.
    const float shift = 80.0f * static_cast<float>(kRows - n);
    if (auto list = ui::findByTag(layout_, kListTag))
        list->setPositionY(267 + shift);
    if (auto bg = ui::findByTag(layout_, kListBgTag))
        bg->setPositionY(226 + shift);
    if (auto b = ui::findByTag(layout_, kSearchTag))
        b->setPositionY(230 + shift);
    field_->setPositionY(230 + shift);
    // The search hint stays right under its field.
    if (auto hint = ui::findByTag(layout_, kLabel3Tag))
        hint->setPositionY(194 + shift);
}

void SiciatyLayer_2::refresh()
{
    ZUVOCall("getMyClub").anyPayload().send(this, [this](const ServerResponse& r) {
        const Reply p = r[2];
        // With any other status the server's message is shown, and the list and the typed text
        // stay as they were.
        if (sociaty::myClub(p) != sociaty::MyClub::NoGuild) {
            ZUVOPromptBox(ZUVOPayloadMessage(p));
            return;
        }
        sociaty::storeRecommend(p);
        typed_.clear();
        field_->setText("");
        buildList();
    });
}

void SiciatyLayer_2::search()
{
    typed_ = field_->getText();
    if (typed_.empty())
        return;
    // The field takes digits only; a typed text that is no id asks again.
    const auto id = typedId(typed_);
    if (!id) {
        ZUVOPromptBox(lang("ID2068") + "！");
        return;
    }
    // The id goes out as a number in a one-element array, so a typed "007" is sent as [7].
    ZUVOCall("findClub", json::array({*id}).dump()).send(this, [this](const ServerResponse& r) {
        const Reply found = r[2][2].list();
        // No match leaves the list on view and its data in place.
        if (found.size() == 0) {
            ZUVOPromptBox(lang("ID2067"));
            return;
        }
        // The result takes the place of the recommendations, so a click on a row joins a found
        // guild by the same path.
        ZUVO_Club_Recommend = found.json();
        buildList();
    });
}

void SiciatyLayer_2::found(const std::string& name)
{
    if (name.empty()) {
        ZUVOPromptBox(lang("ID2068") + "！");
        return;
    }
    ZUVOCall("createClub", json::array({name}).dump()).send(this, [this](const ServerResponse& r) {
        const Reply p = r[2];
        // Stored before joined() dispatches, so that listeners to the event already find the new
        // club.
        sociaty::storeClub(p);
        if (auto top = ZUVOTopLayer())
            top->setDiamondNum(-kFoundPrice);
        joined(p);
    });
}

void SiciatyLayer_2::join(int64_t cid)
{
    ZUVOCall("joinClub", json::array({cid}).dump()).send(this, [this](const ServerResponse& r) {
        const Reply p = r[2];
        sociaty::storeClub(p);
        joined(p);
    });
}

void SiciatyLayer_2::joined(const Reply&)
{
    User::getInstance().joinClub = true;
    sociaty::tellChatGuild();
    // The root layer replaces this page by the hall inside the dispatch.
    auto keep = shared_from_this();
    // The local pointer above is released only after this call returns, so the page is not
    // destroyed while its own method is still running.
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::getClub, json{{"type", 2}});
}
