/*
 * Lets the player mark colours and sells their plain pieces with one request. The marks live in
 * the visibility of each button's img_state, which marked reads and setMark changes. sell sends
 * the marked colours; the reply books the coins, removes the sold pieces from the local lists and
 * the cell cache, and recounts the labels. ZUVOPlainPiece decides which pieces are removed
 * locally.
 */
#include "Layer/BackpackLayer/BackpackSell.h"

#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

// This table and the next two are indexed by star, 0 to 3, as is m_tabel.
constexpr int kColourTags[] = {4011, 4012, 4013, 4014};
constexpr int kCountTags[] = {4015, 4016, 4017, 4018};
constexpr const char* kColourTexts[] = {"ID2001", "ID2002", "ID2003", "ID2004"};

// A piece without a readable star gives -1, which matches no colour, so it is neither counted nor
// removed.
int starOf(const json& piece) { return ZUVORecordWhole<int>(piece, "star", Whole::Truncate, -1); }

// Removes the plain pieces of that colour from a list, from the end.
std::vector<int64_t> dropPlain(json& list, int star)
{
    std::vector<int64_t> gone;
    if (!list.is_array())
        return gone;
    // Going backwards, an erase moves only entries already checked: taking index 1 out of three
    // shifts the last one, which has been seen. The test before the decrement also ends the loop
    // at once for an empty list.
    for (size_t i = list.size(); i-- > 0;) {
        if (starOf(list[i]) == star && ZUVOPlainPiece(list[i])) {
            gone.push_back(ZUVORecordWhole(list[i], "eid", Whole::Truncate));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return gone;
}

} // namespace

// Doubt counts against a sale: a missing euser or uplv compares unequal to 0, a present but
// unreadable fumoid counts as enchanted, and gemstr has to be exactly the text of four zeros. Such
// pieces stay in the bag.
bool ZUVOPlainPiece(const json& piece)
{
    auto whole = [&](const char* key) { return tryRecordWhole(piece, key, Whole::Truncate); };
    const json& gems = ZUVORecordField(piece, "gemstr");
    // Records without an enchantment field carry none.
    const bool enchanted = ZUVORecordField(piece, "fumoid").is_null() ? false : whole("fumoid") != 0;
    return whole("euser") == 0 && whole("uplv") == 0 && !enchanted && gems.is_string() &&
           gems.get<std::string>() == "0,0,0,0" && ZUVORecordNumber(piece, "advp") <= 0;
}

Ptr<BackpackSell> BackpackSell::create()
{
    auto popup = std::make_shared<BackpackSell>();
    popup->setName("BackpackSell");
    popup->build();
    return popup;
}

void BackpackSell::build()
{
    layout_ = ui::loadLayout("BackpackUI_2.json");
    addChild(layout_);
    auto weak = weakSelf<BackpackSell>();
    for (int star = 0; star < 4; ++star) {
        auto button = ui::findByTag<ui::Button>(layout_, kColourTags[star]);
        // A stand-alone button fills the gap if the layout has none, so that the index in m_tabel
        // stays equal to the star.
        if (!button)
            button = ui::Button::create();
        m_tabel.push_back(button);
        if (auto mark = ui::findByName(button, "img_state")) {
            mark->setTag(star);
            mark->setVisible(false);
        }
        zuvo_ui::onRelease(button, [weak, star] {
            auto self = weak.lock();
            if (!self)
                return;
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            auto mark = ui::findByName(self->m_tabel[static_cast<size_t>(star)], "img_state");
            // Flips the mark by its present visibility; a button without img_state has nothing to
            // flip.
            self->setMark(star, !(mark && mark->isVisible()));
        }, {.feedback = false});
    }
    if (auto sell = ui::findByName<ui::Button>(layout_, "btn_sell")) {
        const auto size = sell->getContentSize();
        ZUVOButtonAddText(ZUVOGetLanguage("ID3230"), sell.get(), engine::Vec2{size.width / 2 - 24, size.height / 2},
                          engine::Vec2{size.width / 2 + 24, size.height / 2});
        zuvo_ui::onRelease(sell, [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            self->sell();
        });
    }
    if (auto close = ui::findByTag<ui::Button>(layout_, 4019))
        zuvo_ui::onRelease(close, [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            self->removeFromParent();
        });
    // Has to follow the loop above, as it indexes all four entries of m_tabel.
    initLabel();
}

// Counts all bag pieces of a colour, plain or not, so a colour can still show a number after its
// sale.
void BackpackSell::initLabel()
{
    int counts[4] = {0, 0, 0, 0};
    for (const auto& piece : ZUVO_Bag_Equipment) {
        const int star = starOf(piece);
        if (star >= 0 && star < 4)
            ++counts[star];
    }
    if (auto heading = ui::findByTag<ui::Text>(layout_, 4005))
        heading->setString(ZUVOGetLanguage("ID2022"));
    for (int star = 0; star < 4; ++star) {
        if (auto label = ui::findByTag<ui::Text>(layout_, kCountTags[star]))
            label->setString(ZUVOGetLanguage(kColourTexts[star]) + "X" + std::to_string(counts[star]));
        auto& button = m_tabel[static_cast<size_t>(star)];
        // A colour without pieces is dimmed and takes no touches, so it can't be marked by hand.
        button->setBright(counts[star] != 0);
        button->setTouchEnabled(counts[star] != 0);
    }
}

std::vector<int> BackpackSell::marked() const
{
    std::vector<int> out;
    for (int star = 0; star < 4; ++star) {
        auto mark = ui::findByName(m_tabel[static_cast<size_t>(star)], "img_state");
        if (mark && mark->isVisible())
            out.push_back(star);
    }
    return out;
}

// A star outside 0 to 3 makes at() throw; a button without the mark is passed over.
void BackpackSell::setMark(int star, bool shown)
{
    if (auto mark = ui::findByName(m_tabel.at(static_cast<size_t>(star)), "img_state"))
        mark->setVisible(shown);
}

void BackpackSell::sell()
{
    faceData = marked();
    if (faceData.empty()) {
        ZUVOPromptBox(ZUVOGetLanguage("ID3276"));
        return;
    }
    std::string colours;
    // Joins the stars with commas: white and blue marked give "0,2", sent as the single string in
    // a JSON array.
    for (int star : faceData)
        colours += (colours.empty() ? "" : ",") + std::to_string(star);
    // The callback gets its own copy, since it may run after the popup and its faceData are gone.
    const std::vector<int> sold = faceData;
    auto weak = weakSelf<BackpackSell>();
    // Without owner: a sale the server made is booked even if the popup closed.
    ZUVOCall("sellEquipByStars", json::array({colours}).dump()).send([weak, sold](const ServerResponse& reply) {
        // The same field is read twice, as a number for the booking and as text for the prompt.
        const int64_t coins = reply[2][2].asInt();
        const std::string shown = serverText(reply[2][2].json());
        ZUVOItemDeduct(ZUVOItemId::Coin, coins);
        auto self = weak.lock();
        if (self)
            for (int star = 0; star < 4; ++star)
                self->setMark(star, false);
        // Works without the popup, as the method is static. The recount follows it, so the labels
        // show what is left.
        for (int star : sold)
            deleteEquipmentByStar(star);
        if (self)
            self->initLabel();
        ZUVOPromptBox(ZUVOGetLanguage("ID2030") + "+" + shown);
        ZUVOCheckState();
    });
}

// Takes the pieces out of both global lists, but uses the eids from the bag's list to find the
// cells. Called once per sold colour, it also refreshes once per colour.
void BackpackSell::deleteEquipmentByStar(int star)
{
    dropPlain(ZUVO_Equipment, star);
    for (int64_t eid : dropPlain(ZUVO_Bag_Equipment, star)) {
        auto it = ZUVO_Bag_Sprite.find(eid);
        if (it == ZUVO_Bag_Sprite.end())
            continue;
        // The grid holds the cell as its child, so erasing the cache entry alone would leave it on
        // show.
        if (it->second)
            it->second->removeFromParent();
        ZUVO_Bag_Sprite.erase(it);
    }
    ZUVORefreshEquipment();
}
