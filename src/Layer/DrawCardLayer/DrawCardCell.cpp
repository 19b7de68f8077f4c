/*
 * Fills the list row of a general's fragments, composes the general when enough are held, and
 * otherwise shows where more can be obtained. The needed amount comes from cfg_fragment and the
 * held count from the item store, and both are read again at a press. A successful compose goes to
 * the server, and its reply updates items and generals before the reveal opens. The source popup
 * builds its rows from the trace columns of the same table, and it closes itself on the event
 * "closeChange", which the elite source row at the end sends.
 */
#include "Layer/DrawCardLayer/DrawCardCell.h"
#include "Layer/DrawCardLayer/DrawCardAction.h"
#include "Layer/DrawCardLayer/DrawCardChange.h"
#include "Layer/DrawCardLayer/DrawCardChangeCell.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/DrawCardLayer/DrawCardLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Layer/Shared/GeneralsRules.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Services/EliteCopyService.h"
#include "Singleton/ZUVOServices.h"
#include "Layer/Shared/CampaignRedDots.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/MainScreen.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "engine/scene/Label.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"

using nlohmann::json;
using namespace zuvo_ui;

namespace {

// May be null for an id without a row, so callers check before reading a column.
const configures::DesignRow* fragmentRow(int64_t gid) { return configures::designRow("cfg_fragment", gid); }

// A missing row or column gives 0, which fill and press both treat as "cannot be composed".
int64_t amountOf(int64_t gid)
{
    const auto* row = fragmentRow(gid);
    return row ? row->number("amount").value_or(0) : 0;
}

void tintRow(const engine::Ptr<engine::Node>& background, int index)
{
    // Index 1 takes the first background and the brown tint, index 2 the second background and the
    // golden one.
    const bool odd = index % 2 == 1;
    loadImage(background, odd ? "table_text_bg_01.png" : "table_text_bg_02.png");
    if (!background)
        return;
    for (int t : {1, 2})
        if (auto cloud = background->getChildByTag(t))
            cloud->setColor(odd ? engine::Color3B{139, 101, 63} : engine::Color3B{191, 128, 12});
}

// A row can be filled again, so a button that showed words earlier must lose them before the
// compose picture appears on it.
void clearButtonText(const engine::Ptr<engine::Node>& button)
{
    if (!button)
        return;
    button->removeChildByName("font1");
    button->removeChildByName("font2");
    setText(button, "");
}

} // namespace

// ---------------------------------------------------------------- fragment row

engine::Ptr<DrawCardCell> DrawCardCell::create(int64_t gid, int index)
{
    auto cell = std::make_shared<DrawCardCell>();
    // placed at its row's origin: a widget's own centre anchor would put half the row off the list
    cell->setAnchorPoint({0, 0});
    // The row size is fixed here, not taken from the layout as DrawCardChangeCell does.
    cell->setContentSize({574, 156});
    cell->cellpanel_ = ui::loadLayout("DrawCard_Cell.json");
    cell->addChild(cell->cellpanel_);
    // The handlers live on children of this cell, so they hold it weakly; a strong pointer would
    // keep the cell alive through its own button.
    auto weak = cell->weakSelf<DrawCardCell>();
    onRelease(child(cell->cellpanel_, 101), [weak] {
        if (auto self = weak.lock())
            self->press();
    });
    if (auto head = child(cell->cellpanel_, 302)) {
        head->setTouchEnabled(true);
        zuvo_ui::onRelease(head, [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            // The id is read at the tap, so after updateCell the popup shows the row's new
            // general.
            if (const auto* row = fragmentRow(self->gid))
                ZUVOOpenPopup("Cardface", {.data = ZUVOGetPartnerInfoByIdAndRare(row->number("Pid").value_or(0),
                                                                                 row->number("quality").value_or(0))});
        }, {.feedback = false});
    }
    cell->updateCell(gid, index);
    return cell;
}

// Reuses the row for another fragment. The handlers set in create look at gid when they fire and
// need no new registration.
void DrawCardCell::updateCell(int64_t id, int index)
{
    gid = id;
    fill(index);
}

void DrawCardCell::fill(int index)
{
    tintRow(child(cellpanel_, 301), index);
    // The name comes from cfg_item, while quality, portrait and needed amount come from
    // cfg_fragment; either row may be missing on its own.
    const auto* item = configures::designRow("cfg_item", gid);
    const auto* fragment = fragmentRow(gid);
    setText(child(cellpanel_, 201), ZUVOFragmentShortName(item ? item->text("name").value_or("") : ""));
    static const char* texts[] = {"IDL6007", "IDL6008", "IDL6009", "IDL6010"};
    static const char* frames[] = {"icon_youxiu_touxiang.png", "icon_jingliang_touxiang.png", "icon_shishi_touxiang.png",
                                   "icon_chuanshuo_touxiang.png"};
    const int64_t quality = fragment ? fragment->number("quality").value_or(0) : 0;
    // Quality counts from 1 and the arrays from 0: quality 3 gives IDL6009 and the third frame.
    // Any other value, such as the 0 of a missing row, leaves the label and frame as they are.
    if (quality >= 1 && quality <= 4) {
        setText(child(cellpanel_, 202), ZUVOGetLanguage(texts[quality - 1]));
        loadImage(child(cellpanel_, 303), frames[quality - 1]);
    }
    // A count that cannot be read as a whole number is taken as 0.
    const int64_t count = tryWholeNumber(ZUVOItemCount(gid), Whole::Truncate).value_or(0);
    const int64_t amount = amountOf(gid);
    setText(child(cellpanel_, 203), ZUVOFormatText(ZUVOGetLanguage("IDL6011"), {std::to_string(count), std::to_string(amount)}));
    if (fragment)
        if (auto head = ZUVOGetHeadPicStrByIndexOrId(fragment->number("Pid").value_or(0)))
            loadImage(child(cellpanel_, 302), *head);
    auto button = child(cellpanel_, 101);
    auto label = child(button, 1);
    // With 30 needed, 30 held is enough and 29 is not. The test for amount above 0 matters because
    // a missing row would otherwise pass as 0 >= 0. press repeats this condition, so the two must
    // change together or the button will promise something else than it does.
    const bool composable = amount > 0 && count >= amount;
    if (composable) {
        clearButtonText(button);
        if (label) {
            loadImage(label, "text_hecheng.png");
            label->setVisible(true);
        }
    } else {
        // The picture label and the added words share one button, so each state takes the other's
        // content away first.
        if (label)
            label->setVisible(false);
        ZUVOButtonAddText(ZUVOGetLanguage("ID8117"), button.get());
    }
    if (button)
        button->setScale(1);
}

void DrawCardCell::press()
{
    // Counted afresh, since the items may have changed after the row was last filled.
    const int64_t amount = amountOf(gid);
    const int64_t count = tryWholeNumber(ZUVOItemCount(gid), Whole::Truncate).value_or(0);
    auto root = ZUVORootLayer();
    if (amount > 0 && count >= amount) {
        // The reply handler captures plain numbers and never the cell, so it still works if the
        // list has been rebuilt by the time the answer comes.
        const int64_t id = gid;
        ZUVOCall("useItem", json::array({id}).dump()).promptFor(2).send([id, amount](const ServerResponse& reply) {
            const Reply payload = reply[2];
            // The composed generals are the list at index 2 of the payload, itself at index 2 of
            // the reply.
            const json generals = payload[2].list().json();
            // Spent before the event goes out, so a listener that counts the items again finds the
            // lower number.
            ZUVOItemSpend(id, amount);
            ZUVODispatchEvent("refreshlistData");
            for (const auto& g : generals)
                ZUVO_Generals.push_back(g);
            // Runs once, after the last general is appended, so that the new ones are classified
            // too.
            ZUVOClassifyGenerals();
            // The root layer is asked for again here because the one found at the press may be
            // gone. Depth 100 puts the reveal above the source popup, which sits at 30.
            if (auto r = ZUVORootLayer())
                r->addChild(DrawCardAction::create(generals, 4, 99999), 100);
            ZUVODispatchEvent("refreshWujiangListView");
        });
        return;
    }
    // Checked after the compose branch, which does not need this root.
    if (!root)
        return;
    // This one id leads to the gift activity layer and gets no source popup.
    if (gid == 90022) {
        if (auto main = ZUVOMainScreen())
            main->setLayer(ZUVO_MAINLAYER::Gift_Activity);
        return;
    }
    root->addChild(DrawCardChange::create(gid), 30);
}

// ---------------------------------------------------------------- where to obtain

engine::Ptr<DrawCardChange> DrawCardChange::create(int64_t gid)
{
    auto popup = std::make_shared<DrawCardChange>();
    popup->gid = gid;
    // Runs after the id is set, because init reads it, and outside the constructor, because init
    // calls weak_from_this, which needs a shared owner to exist already.
    popup->init();
    return popup;
}

// Sizes the box for the number of sources, wires the closing, then adds one row per source, or
// swaps the list for a plain text when trace1 names a special value.
void DrawCardChange::init()
{
    setName("DrawCardChange");
    const auto* fragment = fragmentRow(gid);
    // The fallback "0" leads to the plain text below, so a fragment without a row still gets a
    // popup.
    const std::string trace1 = fragment ? fragment->text("trace1").value_or("0") : "0";
    const std::string trace2 = fragment ? fragment->text("trace2").value_or("") : "";
    const bool shop = fragment && fragment->number("trace3").value_or(0) == 1;
    auto pieces = ZUVOSplit(trace1, ',').value_or(std::vector<std::string>{"0"});
    // One row for each comma-separated piece of trace1 and one more for the shop: "3,7" with
    // trace3 at 1 makes 3.
    number = static_cast<int>(pieces.size()) + (shop ? 1 : 0);

    auto layout = ui::loadLayout("DrawCard_change.json");
    addChild(layout);
    auto panel = child(layout, 2);
    // The box grows by 176 per row up to four rows; further ones stay inside the list at that
    // height.
    const float r = static_cast<float>(std::min(number, 4));
    auto resize = [&](int64_t tag, float height) {
        if (auto w = child(panel, tag))
            w->setContentSize({w->getContentSize().width, height});
    };
    resize(2301, 130 + 176 * r);
    resize(2302, 74 + 176 * r);
    resize(2303, 30 + 176 * r);
    resize(2304, 5 + 176 * r);
    auto list = std::dynamic_pointer_cast<ui::ListView>(child(panel, 555));
    if (list) {
        // Height and position always add up to 924: two rows give 348 at 576, four give 700 at
        // 224.
        list->setContentSize({list->getContentSize().width, 176 * r - 4});
        list->setPositionY(928 - 176 * r);
    }
    if (number >= 1 && number <= 3)
        panel->setPositionY(panel->getPositionY() - 88.f * static_cast<float>(4 - number));
    // Held weakly because the closures below sit on this popup's own children and in the event
    // dispatcher; once the popup is gone, closing does nothing.
    engine::WeakPtr<engine::Node> weak = weak_from_this();
    auto closeSelf = [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    };
    onRelease(child(panel, 2101), [closeSelf] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        closeSelf();
    });
    auto& events = engine::Director::instance().eventDispatcher();
    events.addCustomListener("closeChange", [closeSelf](engine::EventCustom&) { closeSelf(); }, this);

    // The close button and the event are already wired at this point, so a popup without its list
    // can still be closed.
    if (!list)
        return;
    list->removeAllItems();
    list->setBounceEnabled(false);
    // Rows are clones of this template, which itself stays out of the list.
    auto templ = child(panel, 2000);
    const int64_t amount = amountOf(gid);
    auto addRow = [&]() -> engine::Ptr<ui::Widget> {
        auto row = templ->clone();
        row->setVisible(true);
        list->pushBackCustomItem(row);
        return row;
    };
    // The look of a button that leads somewhere, shared by the shop row and the open copies.
    auto diamond = [](const engine::Ptr<ui::Widget>& button) {
        if (auto b = std::dynamic_pointer_cast<ui::Button>(button)) {
            b->loadTextures("btn_diamond_01.png", "btn_diamond_02.png", "btn_diamond_01.png");
            b->setEnabled(true);
        }
    };
    // Added before the loop, so the shop stands above the copies.
    if (shop) {
        auto row = addRow();
        setText(child(child(row, 3000), 4000), ZUVOGetLanguage("ID3319"));
        setText(child(row, 3003), ZUVOGetLanguage("ID3320"));
        auto go = child(row, 3002);
        ZUVOButtonAddText(ZUVOGetLanguage("ID8117"), go.get());
        diamond(go);
        onRelease(go, [closeSelf] {
            if (auto main = ZUVOMainScreen())
                main->gotoIndex(ZUVO_OpenIndex::GeneralsShop);
            closeSelf();
        });
    }
    // Takes out the whole list with whatever rows it holds, so both callers return straight after.
    // The text is centred in widget 2304, which has its final height by now, and `dy` raises it;
    // the widget is returned for further children.
    auto textOnly = [&](float dy) {
        list->removeFromParent();
        auto d2 = child(panel, 2304);
        auto text = engine::Label::createWithTTF(trace2, ZUVOLanguage::SimpleChineseTTF, 24);
        text->setColor({79, 49, 9});
        text->setPosition(d2->getContentSize().width / 2, d2->getContentSize().height / 2 + dy);
        d2->addChild(text, 1, std::string("trace2"));
        return d2;
    };
    for (const auto& piece : pieces) {
        // A piece that is not a number counts as 0 and so ends in the plain text.
        const int64_t p = tryServerWhole(json(piece), Whole::Truncate).value_or(0);
        if (p == 0) {
            textOnly(0);
            return;
        }
        if (p == 10014) {
            // Raised by 50 to leave room for the button, which goes 30 below the middle.
            auto d2 = textOnly(50);
            auto button = ui::Button::create("btn_diamond_01.png", "btn_diamond_02.png");
            button->setPosition({d2->getContentSize().width / 2, d2->getContentSize().height / 2 - 30});
            ZUVOButtonAddText(ZUVOGetLanguage("ID8067"), button.get());
            onRelease(button, [closeSelf] {
                if (auto main = ZUVOMainScreen())
                    main->gotoIndex(ZUVO_OpenIndex::GeneralsShop);
                closeSelf();
            });
            d2->addChild(button, 1, std::string("shopButton"));
            return;
        }
        const auto* copy = configures::designRow("cfg_jingying", p);
        // The row's own id column wins; without a row or column the number from trace1 serves as
        // the id.
        const int64_t copyId = copy ? copy->number("id").value_or(p) : p;
        auto row = addRow();
        // Copy 12 gets the name "copy12", so a row can be found by its copy.
        row->setName("copy" + std::to_string(copyId));
        setText(child(child(row, 3000), 4000), ZUVOGetLanguage("ID3290"));
        setText(child(row, 3003), ZUVOGetLanguage("ID3291") + (copy ? copy->text("name").value_or("") : "") + ZUVOGetLanguage("ID2054"));
        setText(child(row, 3004), ZUVOFormatText("%s：%d/%d", {ZUVOGetLanguage("ID100211"), ZUVOItemCount(gid), static_cast<double>(amount)}));
        auto go = child(row, 3002);
        ZUVOButtonAddText(ZUVOGetLanguage("ID8117"), go.get());
        if (ZUVOisElitec(copyId)) {
            diamond(go);
        } else if (auto b = std::dynamic_pointer_cast<ui::Button>(go)) {
            b->setEnabled(false);
            b->loadTextures("btn_diamond_an.png", "btn_diamond_an.png", "btn_diamond_an.png");
            // Read after the textures are loaded, since the two points are derived from the
            // button's size: 160 by 80 gives (16, 60) and (150, 25).
            const engine::Size s = b->getContentSize();
            ZUVOButtonAddText(ZUVOGetLanguage("ID100385"), b.get(), engine::Vec2{s.width / 10, s.height * 3 / 4},
                              engine::Vec2{s.width - 10, s.height / 4 + 5});
        }
        // Attached to closed copies as well; setEnabled(false) above is what stands between them
        // and this jump.
        onRelease(go, [closeSelf, copyId] {
            if (auto main = ZUVOMainScreen()) {
                // The elite screen is opened first and then moved to the copy; the popup closes
                // last.
                main->gotoIndex(ZUVO_OpenIndex::Elitec);
                ZUVOService<EliteCopyService>().gotoCopy(copyId);
            }
            closeSelf();
        });
    }
    // Lays the rows out once, after all are added. The text branches return earlier, as their list
    // is gone.
    list->refreshView();
}

// ---------------------------------------------------------------- elite source row

engine::Ptr<DrawCardChangeCell> DrawCardChangeCell::create(int64_t /*gid*/, int64_t gotoID, int type)
{
    auto cell = std::make_shared<DrawCardChangeCell>();
    auto layout = ui::loadLayout("DrawCard_changeCell.json");
    cell->setContentSize(layout->getContentSize());
    cell->addChild(layout);
    auto button = std::dynamic_pointer_cast<ui::Button>(child(layout, 101));
    setText(button, "前往挑战");
    // gotoID is a key of cfg_drop, and the mapID found there selects both the boss and the copy;
    // without a row the map is 0.
    const auto* drop = configures::designRow("cfg_drop", gotoID);
    const int64_t map = drop ? drop->number("mapID").value_or(0) : 0;
    // Other types keep the texts and pictures of the layout.
    if (type == 1) {
        if (const auto* boss = configures::designRow("cfg_jyboss", map)) {
            setText(child(layout, 202), boss->text("name").value_or(""));
            loadImage(child(layout, 302), boss->text("picindex").value_or("") + ".png");
        }
        if (const auto* copy = configures::designRow("cfg_jingying", map))
            setText(child(layout, 201), copy->text("name").value_or(""));
        if (button) {
            const bool open = ZUVOisElitec(gotoID);
            button->setEnabled(open);
            button->loadTextures(open ? "btn_diamond_01.png" : "btn_diamond_an.png",
                                 open ? "btn_diamond_02.png" : "btn_diamond_an.png", "btn_diamond_an.png");
            if (!open)
                setText(button, ZUVOGetLanguage("ID100385"));
        }
    }
    // Captures two numbers and no pointer to the cell, so the handler does not tie the cell to its
    // own button.
    onRelease(button, [type, map] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (type == 1) {
            // Below level 20 the press ends with a prompt and the popup stays open; level 20
            // itself passes.
            if (User::getInstance().ulv < 20)
                return prompt(ZUVOGetLanguage("ID8124"));
            if (auto main = ZUVOMainScreen()) {
                main->setLayer(ZUVO_MAINLAYER::ELITEC_LAYER);
                ZUVOService<EliteCopyService>().gotoCopy(map);
            }
        }
        // Reaches the DrawCardChange popup through its listener, so this row needs no pointer to
        // it. Types other than 1 come straight here.
        ZUVODispatchEvent("closeChange");
    });
    return cell;
}
