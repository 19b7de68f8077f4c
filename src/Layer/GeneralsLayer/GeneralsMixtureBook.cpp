/*
 * Lets the player pick one of four mixtures and asks the server to carry it out. The chosen
 * button's tag, held in btnTag, is the state everything follows from: showSelection derives the
 * ingredients, the result and the cost from it, and compose derives the id it sends. A successful
 * reply replaces the shared item list, after which showSelection runs again, so the labels are
 * rebuilt from the bag rather than adjusted by hand.
 */
#include "Layer/GeneralsLayer/GeneralsMixtureBook.h"

#include "Configures/DesignTables.h"
#include "Layer/GeneralsLayer/GeneralDetailLayer.h"
#include "Network/ZUVOCall.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOData.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

using nlohmann::json;
using namespace generals_ui;

int64_t ZUVOMixtureCost(int k)
{
    // Indexed by k - 1, so selection 3 costs 10. A k outside 1 to 4 gives 0, which keeps the read
    // inside the table.
    static const int64_t costs[] = {1, 5, 10, 20};
    return k >= 1 && k <= 4 ? costs[k - 1] : 0;
}

namespace {

void showItem(const engine::Ptr<engine::Node>& frame, int64_t iconTag, const engine::Ptr<engine::Node>& name, int64_t item)
{
    const auto* row = configures::designRow("cfg_item", item);
    // The frame number is the quality plus one: quality 3 loads table_equip_04.png, and an item
    // without a table row or a quality gets table_equip_01.png.
    loadImage(frame, ZUVOFormatFrameName("table_equip_%02d.png", (row ? row->number("quality").value_or(0) : 0) + 1));
    if (frame)
        if (auto icon = child(frame, iconTag)) {
            loadImage(icon, ZUVOFormatFrameName("icon_item_%d.png", item));
            icon->setVisible(true);
        }
    setText(name, row ? row->text("name").value_or("") : "");
}

void countColour(const engine::Ptr<engine::Node>& label, bool short_)
{
    if (short_)
        setTextColour(label, 255, 0, 0);
    else
        setTextColour(label, 79, 49, 9);
}

} // namespace

engine::Ptr<GeneralsMixtureBook> GeneralsMixtureBook::create()
{
    auto popup = std::make_shared<GeneralsMixtureBook>();
    // init calls weakSelf, so it runs only once make_shared has given the popup an owner.
    popup->init();
    return popup;
}

void GeneralsMixtureBook::init()
{
    setName("GeneralsMixtureBook");
    auto layout = ui::loadLayout("GeneralUI_10.json");
    addChild(layout);
    panel_ = layout->getChildByTag(1000);
    // The popup holds the panel and through it the buttons; a strong pointer in their handlers
    // would form a cycle and keep the popup alive after its removal.
    auto weak = weakSelf<GeneralsMixtureBook>();
    onRelease(child(panel_, 7005), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    for (int tag = 802; tag <= 805; ++tag)
        onRelease(child(panel_, tag), [weak, tag] {
            if (auto self = weak.lock())
                self->select(tag);
        });
    setText(child(panel_, 7022), ZUVOGetLanguage("ID8061"));
    setText(child(panel_, 7023), ZUVOGetLanguage("ID8060"));
    onRelease(child(panel_, 7022), [weak] {
        if (auto self = weak.lock())
            self->compose(1);
    });
    onRelease(child(panel_, 7023), [weak] {
        if (auto self = weak.lock())
            self->compose(10);
    });
    setText(named(panel_, "Label_tips"), ZUVOGetLanguage("ID3298"));
    if (auto note = child(panel_, 7021))
        setText(named(note, "text"), ZUVOGetLanguage("ID2299"));
    // Called directly, since btnTag is already 802 and select(802) would return without drawing.
    showSelection();
}

void GeneralsMixtureBook::select(int buttonTag)
{
    if (buttonTag == btnTag)
        return;
    btnTag = buttonTag;
    showSelection();
}

void GeneralsMixtureBook::showSelection()
{
    const int k = btnTag - 801;
    // Tag 804 gives k = 3: two of item 503 and 10 of item 606 make one item 504.
    const int64_t source = 500 + k, result = source + 1;
    // The tags of these labels equal the ids of the books they count.
    for (int64_t book = 502; book <= 505; ++book)
        setText(child(panel_, book), std::to_string(tryWholeNumber(ZUVOItemCount(book), Whole::Truncate).value_or(0)));
    if (auto frame = child(panel_, 1112365))
        if (auto button = child(panel_, btnTag))
            frame->setPositionX(button->getPositionX());
    showItem(child(panel_, 1112354), 1112350, child(panel_, 7011), result);
    showItem(child(panel_, 1112358), 1112357, child(panel_, 7012), 606);
    const int64_t held606 = tryWholeNumber(ZUVOItemCount(606), Whole::Truncate).value_or(0);
    setText(child(panel_, 7014), std::to_string(held606));
    // Red marks too few for one book; the request for ten has no colour of its own.
    countColour(child(panel_, 7014), held606 < ZUVOMixtureCost(k));
    setText(named(panel_, "label_num"), ZUVOFormatText("/%d", {static_cast<double>(ZUVOMixtureCost(k))}));
    showItem(child(panel_, 1112362), 1112361, child(panel_, 7013), source);
    const int64_t heldBooks = tryWholeNumber(ZUVOItemCount(source), Whole::Truncate).value_or(0);
    setText(child(panel_, 7015), std::to_string(heldBooks));
    countColour(child(panel_, 7015), heldBooks < 2);
    setText(child(panel_, 7025), "/2");
    for (int64_t tag : {1112354, 1112358, 1112362, 7011, 7012, 7013, 7014, 7015, 7025, 1112363, 7022, 7023})
        if (auto w = child(panel_, tag))
            w->setVisible(true);
    if (auto note = child(panel_, 7021))
        note->setVisible(false);
}

void GeneralsMixtureBook::compose(int times)
{
    // The id sent is that of the book to be made, not of the ingredient: tag 802 sends 502.
    m_id = 500 + (btnTag - 801) + 1;
    m_num = times;
    auto weak = weakSelf<GeneralsMixtureBook>();
    ZUVOCall("compositionadvanceBook", json::array({m_id, m_num}).dump()).promptFor(2).send(this, [weak](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const json items = payload.has(2) ? payload[2].json() : json();
        if (!items.is_array()) {
            // Granted without a list read here: the bag is asked for again so
            // that the counts follow the server's.
            ZUVOReloadBag([weak] {
                if (auto self = weak.lock())
                    self->showSelection();
            });
            // Throwing here ends the handler before the item list is replaced and before the
            // success stamp is shown.
            throw engine::GameError("compositionadvanceBook: no item list in " + payload.path());
        }
        auto self = weak.lock();
        if (!self)
            return;
        // The list must be replaced before showSelection, which reads the counts again.
        ZUVO_Item = items;
        ZUVORefreshItem();
        self->showSelection();
        ZUVORefreshXingHunNum();
        auto stamp = ZUVOCommonSuccessAction(self.get(), "text_hecheng_chenggong.png", {320, 640});
        // Held weakly, so that the timer does not keep the stamp alive and does nothing if it has
        // already gone.
        engine::WeakPtr<engine::Node> shown = std::static_pointer_cast<engine::Node>(stamp);
        self->scheduleOnce(
            [shown](float) {
                if (auto s = shown.lock())
                    s->removeFromParent();
            },
            1.f, "GeneralsMixtureBook.stamp");
    });
}
