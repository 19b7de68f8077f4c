/*
 * Implements two popups: a donation panel where one of three kinds is ticked and given, and a
 * ranking of members by donation. In the panel the check boxes themselves hold the choice:
 * choose() sets them, chosen() reads them, and donate() sends the result and books the reply in
 * the shared club records. The "donate" count there decides, when the panel is next created,
 * whether it opens closed. The ranking stays empty until its server reply arrives, and build()
 * then creates its whole content.
 */
#include "Layer/Sociaty/SociatyDonationLayer.h"

#include "Layer/Sociaty/SociatyDonationRank.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/Shared/SociatyRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using engine::Ptr;
using nlohmann::json;
using sociaty::field;
using sociaty::lang;

namespace {
// One row per kind, one entry per text line. A null entry means the kind has no such line, and
// create() removes that label from the cell.
const char* const kCellTexts[3][4] = {{"ID2119", "ID2120", "ID2121", nullptr},
                                      {"ID2122", "ID2123", "ID2124", "ID2125"},
                                      {"ID2126", "ID2127", "ID2128", "ID2129"}};
} // namespace

// Builds the panel and settles once, from the member's record, whether it is open or already used.
// c counts cells from 0, while the kinds sent to the server count from 1.
Ptr<SociatyDonationLayer> SociatyDonationLayer::create()
{
    auto popup = std::make_shared<SociatyDonationLayer>();
    popup->setName("SociatyDonationLayer");
    auto layout = ui::loadLayout("SociatyDonationUI_10.json");
    popup->addChild(layout);
    popup->panel_ = ui::requireByTag<engine::Node>(layout, kPanelTag);
    auto& p = popup->panel_;
    std::weak_ptr<SociatyDonationLayer> weak = popup;
    for (int c = 0; c < 3; ++c) {
        auto cell = ui::findByTag(p, kCells[c]);
        // The test on cell skips the texts of a missing cell, while its button and box are still
        // looked up.
        for (int line = 0; line < 4 && cell; ++line) {
            if (kCellTexts[c][line])
                sociaty::setChildLabel(cell, line + 1, lang(kCellTexts[c][line]));
            else
                cell->removeChildByTag(line + 1);
        }
        // Only plays the sound; the choice is made with the check boxes.
        zuvo_ui::onRelease(ui::findByTag<ui::Widget>(p, kCellButtons[c]), [] {}, {.sound = ZUVO_Sound::faceclose});
        if (auto box = ui::findByTag<ui::CheckBox>(p, kFirstBoxTag + c)) {
            // Makes the boxes act as one group. Ticking the second calls choose(2), which unticks
            // the other two; unticking it calls choose(0), which leaves none ticked.
            box->addEventListener([weak, c](ui::CheckBox* sender, ui::CheckBoxEventType) {
                if (auto s = weak.lock())
                    s->choose(sender->isSelected() ? c + 1 : 0);
            });
        }
    }
    popup->choose(1);
    zuvo_ui::onRelease(ui::findByTag<ui::Widget>(p, kCloseTag), [weak] {
        if (auto s = weak.lock())
            s->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    auto donate = ui::findByTag<ui::Button>(p, kDonateTag);
    zuvo_ui::onRelease(donate, [weak] {
        if (auto s = weak.lock())
            s->donate();
    }, {.sound = ZUVO_Sound::faceclose});
    auto mark = ui::findByTag(p, kMarkTag);
    // A count above zero means the member has donated, so the cell buttons and the donate button
    // are turned off and the mark is shown.
    if (field(ZUVO_Club_Person, "donate") > 0) {
        popup->closeCells();
        if (donate) {
            donate->setTitleText(" ");
            donate->setBright(false);
            donate->setTouchEnabled(false);
        }
        if (mark)
            mark->setVisible(true);
    } else {
        if (donate)
            donate->setTitleText("捐献");
        sociaty::setLabel(p, kTopLabelTag, lang("ID2118"));
        if (mark)
            mark->setVisible(false);
    }
    return popup;
}

// Returns the first ticked box as a kind from 1 to 3, or 0 when none is ticked, a case donate()
// has to handle.
int SociatyDonationLayer::chosen() const
{
    for (int c = 0; c < 3; ++c)
        if (auto box = ui::findByTag<ui::CheckBox>(panel_, kFirstBoxTag + c); box && box->isSelected())
            return c + 1;
    return 0;
}

// Ticks the box of this kind and clears the others. 0 matches no box, since c + 1 starts at 1, so
// it clears them all.
void SociatyDonationLayer::choose(int kind)
{
    for (int c = 0; c < 3; ++c)
        if (auto box = ui::findByTag<ui::CheckBox>(panel_, kFirstBoxTag + c))
            box->setSelected(c + 1 == kind);
}

// Greys out the three cell buttons and stops their touches. Nothing here opens them again; that
// takes a new panel.
void SociatyDonationLayer::closeCells()
{
    for (int id : kCellButtons)
        if (auto b = ui::findByTag<ui::Button>(panel_, id)) {
            b->loadTextureNormal("btn_bghui_01.png");
            b->setBright(false);
            b->setTouchEnabled(false);
            b->setTitleText(lang("ID8134"));
        }
}

// Sends the ticked kind, or shows a message and sends nothing if there is none. The records change
// only once the reply is in.
void SociatyDonationLayer::donate()
{
    const int kind = chosen();
    if (!kind) {
        ZUVOPromptBox(lang("ID9016"));
        return;
    }
    // kind is copied into the callback, because the boxes may be ticked differently by the time
    // the reply comes and it must book what was sent.
    ZUVOCall("donateclub", json::array({kind}).dump()).send(this, [this, kind](const ServerResponse& r) {
        const Reply change = r[2][3];
        const int64_t item = change["itemid"].asInt();
        const json count = change["count"].json();
        (void)change["count"].asNumber();
        const auto& k = sociaty::kDonateKinds[kind - 1];
        ZUVOItemDeduct(item, count);
        // The top bar may be absent, and its totals are then skipped. Type 1 is paid in coins, the
        // others in diamonds, and the amount goes in negative: a cost of 500 is passed as -500.
        if (auto top = ZUVOTopLayer()) {
            if (k.type == 1)
                top->setUserCoin(-k.consume);
            else
                top->setDiamondNum(-k.consume);
        }
        // Skips a record that is not an object, and stores the sum as text, which field() reads
        // back as a number.
        auto add = [](json& record, const char* key, int64_t n) {
            if (record.is_object())
                record[key] = ZUVOAddCounts(field(record, key), n);
        };
        add(ZUVO_Club_Total, "cmoney", k.fund);
        add(ZUVO_Club_Person, "score", k.donate);
        add(ZUVO_Club_Person, "totalscore", k.donate);
        // This count is what create() tests, so a panel opened later starts out closed.
        if (ZUVO_Club_Person.is_object())
            ZUVO_Club_Person["donate"] = std::to_string(ZUVOAddCounts(field(ZUVO_Club_Person, "donate"), 1));
        closeCells();
        ZUVOPromptBox(lang("ID2215"));
    });
}

// Returns the popup at once, still without a layout; build() adds it when the rows arrive. The
// callbacks hold it weakly in case it is closed first.
Ptr<SociatyDonationRank> SociatyDonationRank::create()
{
    auto popup = std::make_shared<SociatyDonationRank>();
    popup->setName("SociatyDonationRank");
    std::weak_ptr<SociatyDonationRank> weak = popup;
    // On failure the popup must remove itself: its close button is only made in build(), so the
    // player would be left with an empty layer.
    ZUVOCall("donateRank").onFailure([weak](const ServerResponse&, const std::string& text) {
        ZUVOPromptBox(text);
        if (auto s = weak.lock())
            s->removeFromParent();
    }).anyPayload().send(popup.get(), [weak](const ServerResponse& r) {
        const Reply rows = r[2].list();
        if (auto s = weak.lock())
            s->build(rows.json());
    });
    return popup;
}

// Meant to run once per popup, since each call adds another layout. Rows are shown in the order
// received, with no sorting here, so the rank is simply the position.
void SociatyDonationRank::build(const json& rows)
{
    auto layout = ui::loadLayout("SociatyDonationRankUI_11.json");
    addChild(layout);
    panel_ = ui::requireByTag<engine::Node>(layout, kPanelTag);
    sociaty::setLabel(panel_, 7009, lang("ID2013"));
    sociaty::setLabel(panel_, 7010, lang("ID2104"));
    sociaty::setLabel(panel_, 7011, lang("ID2103"));
    sociaty::setLabel(panel_, 7012, lang("ID2132"));
    auto weak = weakSelf<SociatyDonationRank>();
    zuvo_ui::onRelease(ui::findByTag<ui::Widget>(panel_, kCloseTag), [weak] {
        if (auto s = weak.lock())
            s->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    auto list = ui::findByTag<ui::ListView>(panel_, kListTag);
    const int64_t me = User::getInstance().uid;
    // Both stay "-1" when the player is not among the rows, and the labels at the bottom then show
    // that.
    std::string ownRank = "-1", ownMoney = "-1";
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& m = rows[i];
        const bool own = field(m, "uid") == me;
        const int64_t state = field(m, "state");
        auto row = ui::ImageView::create(own ? "table_gonghui_02_1.png" : "table_gonghui_03_1.png");
        row->setContentSize({575, 80});
        row->setScale(0.9f);
        const engine::Color4B colour = own ? engine::Color4B{237, 28, 36, 255} : engine::Color4B{61, 27, 4, 255};
        // Adds one centred text to the current row; only the x position, size and colour differ
        // between columns.
        auto text = [&](const std::string& t, float x, float size, engine::Color4B c) {
            auto label = ui::Text::create(t, "STXINWEI.TTF", size);
            label->setPosition({x, 40});
            label->setTextColor(c);
            row->addChild(label);
        };
        text(std::to_string(i + 1), 50, 26, colour);
        text(ZUVORecordText(m, "uname"), 190, 20, {0, 0, 0, 255});
        text(ZUVORecordText(m, "clbmoney", "0"), 350, 20, colour);
        // A state that is neither leader nor vice leader gets the ordinary member's title, and no
        // badge below.
        text(state == sociaty::kLeader ? lang("ID2083") : state == sociaty::kViceLeader ? lang("ID2084") : lang("ID2082"), 480,
             20, colour);
        if (state == sociaty::kLeader || state == sociaty::kViceLeader) {
            auto badge = ui::ImageView::create(state == sociaty::kLeader ? "icon_huizhang.png" : "icon_fhuizhang.png");
            badge->setPosition({430, 40});
            row->addChild(badge);
        }
        // Noted for the two labels below: a player found at index 2 gets rank "3".
        if (own) {
            ownRank = std::to_string(i + 1);
            ownMoney = ZUVORecordText(m, "clbmoney", "0");
        }
        // Tested only here, so that without a list the loop still finds the player's own rank and
        // money.
        if (list)
            list->pushBackCustomItem(row);
    }
    // Has to follow the loop, which finds both values.
    sociaty::setLabel(panel_, kOwnRankTag, lang("ID2130") + "：" + ownRank);
    sociaty::setLabel(panel_, kOwnMoneyTag, lang("ID2131") + "：" + ownMoney);
}
