/*
 * Runs one popup with two faces, college and shop, over the shared records ZUVO_Club_Total and
 * ZUVO_Club_Person. type_ picks the face: settype() stores it and refill() redraws the header and
 * then the list of that face from the records. The actions (levelUp, learn, exchange) go to the
 * server first; levelUp and exchange then write the result into the records, and each ends in
 * refill(). fillHeader() also leaves the price of the next level in nextFunds_, which levelUp()
 * spends, so a fill has to come before a level-up.
 */
#include "Layer/Sociaty/SociatyContributeLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/RootLayer.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/Shared/SociatyRules.h"
#include "Layer/Sociaty/SociatySkills.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVORewards.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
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

// Red marks a requirement the guild falls short of; the other is the same brown as the row texts,
// for one that is met.
constexpr engine::Color3B kShort{255, 0, 0};
constexpr engine::Color3B kMet{79, 49, 9};

// Recolours the named label under root and does nothing if there is no such label. The constants
// have no alpha, so full opacity is added here.
void colour(const Ptr<engine::Node>& root, const std::string& name, bool shortOf)
{
    if (auto t = ui::findByName<ui::Text>(root, name)) {
        const auto c = shortOf ? kShort : kMet;
        t->setTextColor({c.r, c.g, c.b, 255});
    }
}

// Descriptions start at x 130, so they end at 130 + 285 = 415 in a skill row and at 130 + 205 =
// 335 in a goods row, where the coin is centred at 360.
constexpr float kInfoWidth = 285, kGoodsInfoWidth = 205;

// Builds what skill and goods rows share: background, framed picture, title and description. The
// caller adds the button and puts the row in the list. The label names matter, as fillGoods()
// finds "info" again to narrow it.
Ptr<ui::Widget> makeRow(int n, const std::string& picture, const std::string& frame, const std::string& title,
                        const std::string& info, bool odd)
{
    auto row = ui::ImageView::create();
    row->loadTexture(odd ? "table_text_bg_02.png" : "table_text_bg_01.png");
    row->setContentSize({560, 120});
    row->setTag(n);
    auto box = ui::ImageView::create();
    box->loadTexture(frame);
    box->setPosition({70, 60});
    row->addChild(box);
    auto icon = ui::ImageView::create();
    icon->loadTexture(picture);
    icon->setPosition({70, 60});
    row->addChild(icon);
    auto name = ui::Text::create(title, "STXINWEI.TTF", 24);
    name->setName("name");
    name->setAnchorPoint({0, 0.5f});
    name->setPosition({130, 85});
    name->setTextColor({79, 49, 9, 255});
    row->addChild(name);
    auto desc = ui::Text::create(info, "STXINWEI.TTF", 18);
    desc->setName("info");
    desc->setAnchorPoint({0, 0.5f});
    desc->setPosition({130, 45});
    desc->setTextColor({79, 49, 9, 255});
    // A long description wraps short of the row's button.
    desc->setTextAreaSize({kInfoWidth, 0});
    row->addChild(desc);
    return row;
}

// Adds the button to the row and returns it, so that the caller can attach its own handler.
Ptr<ui::Button> rowButton(const Ptr<ui::Widget>& row, const std::string& normal, const std::string& pressed,
                          const std::string& text, engine::Color3B titleColour)
{
    auto b = ui::Button::create(normal, pressed);
    b->setName("button");
    // At the row's right end, clear of the longest description.
    b->setScale(0.8f);
    b->setPosition({490, 60});
    b->setTitleText(text);
    b->setTitleFontSize(22);
    b->setTitleColor(titleColour);
    row->addChild(b);
    return b;
}

} // namespace

// Loads the layout and wires the buttons but fills in no figures or rows; settype() has to follow,
// which also makes one face visible and the other hidden.
Ptr<SociatyContributeLayer> SociatyContributeLayer::create()
{
    auto popup = std::make_shared<SociatyContributeLayer>();
    popup->setName("SociatyContributeLayer");
    auto layout = ui::loadLayout("HonorUI_1.json");
    popup->addChild(layout);
    popup->panel_ = ui::requireByTag<engine::Node>(layout, kPanelTag);
    // The popup's own widgets store these handlers, so they hold it weakly; a strong pointer would
    // form a cycle and the popup would never be freed.
    std::weak_ptr<SociatyContributeLayer> weak = popup;
    zuvo_ui::onRelease(ui::findByTag<ui::Widget>(popup->panel_, kCloseTag), [weak] {
        if (auto s = weak.lock())
            s->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    // The header serves both faces, so its one button calls levelUp(), which looks at type_ when
    // it is pressed.
    auto head = ui::findByName(popup->panel_, "Image_lay");
    if (auto up = ui::findByName<ui::Widget>(head, "Button_up")) {
        ZUVOButtonAddText(lang("ID3246"), up.get());
        zuvo_ui::onRelease(up, [weak] {
            if (auto s = weak.lock())
                s->levelUp();
        }, {.sound = ZUVO_Sound::faceclose});
    }
    return popup;
}

// Both faces name their list "List_View", so the search starts inside the current face and not at
// the panel. Returns null if the face or its list is missing, and the fill methods then stop.
Ptr<ui::ListView> SociatyContributeLayer::list() const
{
    auto face = ui::findByName(panel_, type_ == 2 ? "lay_shop" : "lay_skill");
    return face ? ui::findByName<ui::ListView>(face, "List_View") : nullptr;
}

void SociatyContributeLayer::settype(int type)
{
    // Values other than 2 fall back to the college: 0 or 7 both give 1.
    type_ = type == 2 ? 2 : 1;
    refill();
}

// Redraws from the club records, so a caller must update those before calling it.
void SociatyContributeLayer::refill()
{
    fillHeader();
    if (type_ == 2)
        fillGoods();
    else
        fillSkills();
}

void SociatyContributeLayer::fillHeader()
{
    auto head = ui::findByName(panel_, "Image_lay");
    auto shopFace = ui::findByName(panel_, "lay_shop");
    auto skillFace = ui::findByName(panel_, "lay_skill");
    const int64_t shoplv = field(ZUVO_Club_Total, "shoplv");
    const int64_t schoollv = field(ZUVO_Club_Total, "schoollv");
    const int64_t clv = field(ZUVO_Club_Total, "clv");
    const int64_t cmoney = field(ZUVO_Club_Total, "cmoney");
    // Written first for both faces, because the branches below may replace it with a more specific
    // text. At shop level 3 the number is 5 * (3 + 1) = 20, while the shop face's own label shows
    // the current 5 * 3 = 15.
    sociaty::setLabel(head, "Label_next", lang("ID3273") + sociaty::format(lang("ID3260"), {std::to_string(5 * (shoplv + 1))}));
    sociaty::setLabel(head, "Label_lv", "LV" + std::to_string(type_ == 2 ? shoplv : schoollv));
    sociaty::setLabel(head, "text1", lang("ID3272"));
    sociaty::setLabel(head, "text2", lang("ID2110") + ":");
    sociaty::setLabel(head, "text3", lang("ID2109") + ":");
    if (shopFace)
        shopFace->setVisible(type_ == 2);
    if (skillFace)
        skillFace->setVisible(type_ != 2);
    auto picture = ui::findByName<ui::ImageView>(head, "img_type");
    int64_t needLevel = 0;
    bool top = false;
    if (type_ == 2) {
        if (picture)
            picture->loadTexture("icon_fangzi_01_1.png");
        // At the top level this points one level too high, but the two requirement numbers are
        // hidden below and levelUp() returns before it would use nextFunds_.
        const int64_t next = shoplv + 1;
        top = shoplv >= sociaty::kTopShopLevel;
        needLevel = sociaty::shopGuildLevel(next);
        nextFunds_ = sociaty::shopFunds(next);
        sociaty::setLabel(shopFace, "name_1", lang("ID2109"));
        sociaty::setLabel(shopFace, "num_1", std::to_string(cmoney));
        sociaty::setLabel(shopFace, "name_2", lang("ID2078"));
        sociaty::setLabel(shopFace, "num_2", ZUVORecordText(ZUVO_Club_Person, "score", "0"));
        // Level 0 gets a text of its own instead of a 0 put into the format.
        if (shopFace)
            sociaty::setLabel(shopFace, kDiscountTag,
                              shoplv == 0 ? lang("ID3284") : sociaty::format(lang("ID3260"), {std::to_string(5 * shoplv)}));
        if (top)
            sociaty::setLabel(head, "Label_next", lang("ID2134"));
    } else {
        if (picture)
            picture->loadTexture("icon_fangzi_01_2.png");
        const int64_t next = schoollv + 1;
        top = schoollv >= sociaty::kTopCollegeLevel;
        needLevel = sociaty::collegeGuildLevel(next);
        nextFunds_ = sociaty::collegeFunds(next);
        // The first skill row the next college level opens.
        std::string opens;
        // With the college at level 3 this looks for needcslv 4 and keeps the first non-empty
        // name; later matches are passed over. A row without the number reads as -1 and does not
        // match.
        for (const auto& row : configures::designTable("cfg_club_skill").rows())
            if (opens.empty() && row.number("needcslv").value_or(-1) == next)
                opens = row.text("sname").value_or("");
        if (!opens.empty())
            sociaty::setLabel(head, "Label_next", lang("ID2113") + opens);
        // Comes after the skill name so that the top-level text wins.
        if (top)
            sociaty::setLabel(head, "Label_next", lang("ID2133"));
        sociaty::setLabel(skillFace, "name", lang("ID2109"));
        sociaty::setLabel(skillFace, "num", std::to_string(cmoney));
    }
    sociaty::setLabel(head, "num_1", std::to_string(needLevel));
    sociaty::setLabel(head, "num_2", std::to_string(nextFunds_));
    for (const char* name : {"num_1", "num_2"})
        if (auto n = ui::findByName(head, name))
            n->setVisible(!top);
    // Equal counts as met: guild level 5 against a need of 5 stays brown, level 4 turns red.
    colour(head, "num_1", clv < needLevel);
    colour(head, "num_2", cmoney < nextFunds_);
}

// Lists the next level of each of the eight skills. The skill number n is also the row's tag, part
// of its icon's file name and the argument to askToLearn.
void SociatyContributeLayer::fillSkills()
{
    auto view = list();
    if (!view)
        return;
    view->removeAllItems();
    auto weak = weakSelf<SociatyContributeLayer>();
    for (int n = 1; n <= 8; ++n) {
        const auto* row = sociaty::nextSkillRow(n);
        auto item = makeRow(n, "icon_club_skill_" + std::to_string(n) + ".jpg", "table_jnkuang.png",
                            row ? row->text("sname").value_or("") : "", row ? row->text("sinfo").value_or("") : "",
                            n % 2 == 1);
        view->pushBackCustomItem(item);
        // The last level learned: nothing left to learn.
        if (!row)
            continue;
        auto b = rowButton(item, "btn_diamond_01.png", "btn_diamond_02.png", lang("ID3235"), {255, 255, 255});
        zuvo_ui::onRelease(b, [weak, n] {
            // The callback runs refill() and not just fillSkills(), so the header and the funds
            // are read again too.
            if (auto s = weak.lock())
                sociaty::askToLearn(s, n, [weak] {
                    if (auto self = weak.lock())
                        self->refill();
                });
        }, {.sound = ZUVO_Sound::faceclose});
    }
    view->refreshView();
}

// Lists the six entries of kGuildGoods in table order. Row tags count from 1, but exchange() gets
// the index from 0, so the first row has tag 1 and sends 0.
void SociatyContributeLayer::fillGoods()
{
    auto view = list();
    if (!view)
        return;
    view->removeAllItems();
    auto weak = weakSelf<SociatyContributeLayer>();
    for (int i = 0; i < 6; ++i) {
        const auto& good = sociaty::kGuildGoods[i];
        // Null if the item table lacks this id; the title is then just the count, such as "*3",
        // and the description is blank.
        const auto* item = configures::designRow("cfg_item", good.item);
        auto row = makeRow(i + 1, "icon_item_" + std::to_string(good.item) + ".png", "table_equip_06.png",
                           (item ? item->text("name").value_or("") : "") + "*" + std::to_string(good.count),
                           item ? item->text("desc").value_or("") : "", i % 2 == 1);
        if (auto bg = std::dynamic_pointer_cast<ui::ImageView>(row))
            bg->loadTexture(i % 2 == 0 ? "table_text_bg_01.png" : "table_text_bg_02.png");
        // The goods' descriptions wrap short of their price.
        if (auto info = ui::findByName<ui::Text>(row, "info"))
            info->setTextAreaSize({kGoodsInfoWidth, 0});
        auto coin = ui::ImageView::create();
        coin->loadTexture("icon_gongxian.png");
        // Coin at 360 and price at 400 sit between the narrowed description, which ends at 335,
        // and the button centred at 490.
        coin->setPosition({360, 60});
        row->addChild(coin);
        auto price = ui::Text::create(std::to_string(good.price), "STXINWEI.TTF", 22);
        price->setName("price");
        price->setTextColor({79, 49, 9, 255});
        price->setPosition({400, 60});
        row->addChild(price);
        auto b = rowButton(row, "btn_yellow_01.png", "btn_yellow_02.png", lang("ID3228"), {40, 24, 4});
        zuvo_ui::onRelease(b, [weak, i] {
            if (auto s = weak.lock())
                s->exchange(i);
        }, {.sound = ZUVO_Sound::faceclose});
        view->pushBackCustomItem(row);
    }
    view->refreshView();
}

// Raises the building of the current face by one level. At the top level it shows a message and
// sends nothing.
void SociatyContributeLayer::levelUp()
{
    const bool shop = type_ == 2;
    const int64_t level = field(ZUVO_Club_Total, shop ? "shoplv" : "schoollv");
    if (level >= (shop ? sociaty::kTopShopLevel : sociaty::kTopCollegeLevel)) {
        ZUVOPromptBox(lang(shop ? "ID2134" : "ID2133"));
        return;
    }
    // The price and the face are copied before sending: settype() or a refill may change type_ and
    // nextFunds_ before the reply comes, and the reply must book the level that was asked for.
    const int64_t funds = nextFunds_;
    ZUVOCall(shop ? "shopclub" : "schoolclub").send(this, [this, shop, funds](const ServerResponse&) {
        // Indexing a JSON value by key throws if it is, say, an array or a string, so a record
        // that is not an object is left alone.
        if (ZUVO_Club_Total.is_object()) {
            const char* key = shop ? "shoplv" : "schoollv";
            // Both counts are stored as text; field() turns them back into numbers when refill()
            // reads them.
            ZUVO_Club_Total["cmoney"] = std::to_string(ZUVOSubCounts(field(ZUVO_Club_Total, "cmoney"), funds));
            ZUVO_Club_Total[key] = std::to_string(ZUVOAddCounts(field(ZUVO_Club_Total, key), 1));
        }
        refill();
    });
}

// Goes straight to learnSkill, whereas the row buttons go through askToLearn.
void SociatyContributeLayer::learn(int skill)
{
    auto weak = weakSelf<SociatyContributeLayer>();
    sociaty::learnSkill(this, skill, [weak] {
        if (auto s = weak.lock())
            s->refill();
    });
}

// Sends the zero-based index in a JSON array, so the third good goes out as "[2]".
void SociatyContributeLayer::exchange(int index)
{
    ZUVOCall("clubexchange", json::array({index}).dump()).send(this, [this](const ServerResponse& r) {
        const Reply p = r[2];
        // Kept as raw JSON, so the record gets the balance in the form the server sent it.
        const json balance = p[4].json();
        (void)p[4].asNumber();
        const Reply goods = p[6];
        const int64_t item = goods["itemid"].asInt();
        const int64_t count = goods["count"].asInt();
        // The score is replaced by the server's balance, not worked out from the price here. It
        // must be set before refill(), which shows it in "num_2".
        if (ZUVO_Club_Person.is_object())
            ZUVO_Club_Person["score"] = balance;
        refill();
        ZUVOItemDeduct(item, count);
        ZUVOFlyProp(1, std::to_string(item), count);
    });
}
