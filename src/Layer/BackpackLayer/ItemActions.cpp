/*
 * Carries an item from its detail popup to the booked reply. ZUVOShowItemDetail asks
 * ZUVOItemChoice for the buttons and puts copies of them into the popup's callbacks. A press goes
 * to ZUVORunItemAction, which opens a popup, jumps to another screen or sends a request through
 * send. The granted reply then reaches ZUVOApplyItemReply, which changes the shared User record,
 * ZUVO_Equipment and the item counts. The choice and the booking each sort items by type and id in
 * their own if chain, so a new kind of item that sends a request needs a branch in both.
 */
#include "Layer/BackpackLayer/ItemActions.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/BackpackLayer/StoneLevelUp.h"
#include "Layer/MainScreen.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVORewards.h"

using nlohmann::json;

namespace {

// An item without a cfg_item row gets type 0, which matches none of the type tests below, so its
// id alone decides.
int itemType(int64_t id)
{
    const auto* row = configures::designRow("cfg_item", id);
    return row ? row->number("type").value_or(0) : 0;
}

int64_t held(int64_t id) { return wholeNumber(ZUVOItemCount(id), Whole::Floor); }

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

std::string param(int64_t id) { return json::array({id}).dump(); }
std::string param(int64_t id, int64_t n) { return json::array({id, n}).dump(); }

} // namespace

void ZUVOBagFullDialog()
{
    // Without a root layer there is nowhere to show the warning, and the call ends silently.
    auto root = ZUVORootLayer();
    if (!root)
        return;
    AlertParams params;
    params.titleString = lang("ID8069");
    params.describe = lang("ID13009");
    // The main screen is looked up when the button is pressed, not when the dialog is built, so
    // the callback holds no screen that may be gone by then.
    params.rightButtonCallBack = [] {
        if (auto main = ZUVOMainScreen())
            main->gotoIndex(ZUVO_OpenIndex::RongLu);
    };
    root->addAlterView(params, false);
}

namespace {

void send(const std::string& func, const std::string& p, int64_t id, int64_t n)
{
    // Without owner: the button may be rebuilt before the reply comes.
    ZUVOCall(func, p).send([id, n](const ServerResponse& reply) { ZUVOApplyItemReply(id, n, reply); });
}

std::string itemName(int64_t id)
{
    const auto* row = configures::designRow("cfg_item", id);
    return row ? row->text("name").value_or("") : "";
}

// A list of reward entries {itemid, count}, read strictly.
std::vector<std::pair<int64_t, int64_t>> rewardsOf(const Reply& rewards)
{
    rewards.list();
    std::vector<std::pair<int64_t, int64_t>> gains;
    // Reply lists count from 1, so the loop runs up to and including size().
    for (size_t i = 1; i <= rewards.size(); ++i) {
        const Reply entry = rewards[static_cast<int>(i)];
        gains.emplace_back(entry["itemid"].asInt(), entry["count"].asInt());
    }
    return gains;
}

// Fetches the skills anew with a getEquip request. The whole record is read into locals before the
// user is touched, so a reply that raises halfway leaves the old skills in place.
void skillRefresh()
{
    ZUVOCall("getEquip").send([](const ServerResponse& reply) {
        const Reply record = reply[2][2];
        const std::string skill = record["skill"].asText();
        const std::string pvpskill = record["pvpskill"].asText();
        const int64_t partner = record["partnerid"].asInt();
        const json skills = reply[2][3].json();
        User& user = User::getInstance();
        // A text under three characters, such as an empty list written [], keeps the skill the
        // user already has; pvpskill is treated alike.
        if (skill.size() >= 3)
            user.uskill = skill;
        if (pvpskill.size() >= 3)
            user.pvpskill = pvpskill;
        user.partnerid = partner;
        ZUVO_Skill_Data = skills;
        ZUVOPromptBox(lang("ID3095") + lang("ID2039"));
        ZUVORefreshSkillListView();
    });
}

// The colour of a won piece's line by its design's star; none for others.
std::optional<std::string> starColour(int star)
{
    // Indexed by star, 0 to 4. A design without a star comes in as -1 and so gets no colour.
    static const char* colours[] = {"255,255,255", "0,144,14", "3,111,187", "195,0,237", "255,242,0"};
    if (star < 0 || star > 4)
        return std::nullopt;
    return colours[star];
}

} // namespace

int64_t ZUVOBoxKey(int64_t boxId) { return boxId >= 31 && boxId <= 33 ? boxId - 10 : 0; }

// The first match wins, so the order of the tests is part of the rule: the types 70, 6 and 10 are
// tested before any id, and an item of type 70 gets the sell buttons whatever its id. An item that
// fails its extra condition falls through: item 11 with ZUVOPlunderOpen false, or a gem without a
// next level, ends in row 16 with a button that only closes.
ItemChoice ZUVOItemChoice(int64_t id)
{
    const int type = itemType(id);
    const int64_t count = held(id);
    ItemChoice c;
    auto two = [&](int row, ItemButton left, ItemButton right) {
        c.row = row;
        c.buttonCount = 2;
        c.left = std::move(left);
        c.right = std::move(right);
    };
    // Leaves buttonCount at its default of 1 and left untouched; the single button is the right
    // one.
    auto one = [&](int row, std::string label, ItemAct act) {
        c.row = row;
        c.right = {std::move(label), act, 1};
    };
    // The right button opens what is held, ten at most: 7 held gives n 7 with label ID8188, 25
    // held gives n 10 with ID8187.
    const int64_t upTo10 = std::min<int64_t>(count, 10);
    if (type == 70)
        two(1, {"卖出一个", ItemAct::Sell, 1}, {"卖出全部", ItemAct::Sell, count});
    else if (type == 6)
        two(2, {lang("ID8186"), ItemAct::OpenPackage, 1}, {lang(count < 10 ? "ID8188" : "ID8187"), ItemAct::OpenPackage, upTo10});
    else if (type == 10)
        one(3, "使用", ItemAct::ChooseBox);
    else if (id == 4)
        one(4, "合成", ItemAct::Use);
    else if (id == 14)
        one(5, "使用", ItemAct::OpenTenBox);
    else if (id == 11 && ZUVOPlunderOpen())
        one(6, "使用", ItemAct::Use);
    else if (id == 12 || id == 13)
        two(7, {"打开一个", ItemAct::OpenGem, 1}, {count < 10 ? "打开全部" : "打开十个", ItemAct::OpenGem, upTo10});
    else if (id == 18004 || id == 18006)
        one(8, "关闭", ItemAct::None);
    else if (id == 605)
        one(9, "使用", ItemAct::Tavern);
    else if (id >= 18001 && id <= 18004)
        one(10, "合成", ItemAct::SoulCompose);
    else if (id >= 501 && id <= 504)
        one(11, "合成", ItemAct::StarBookCompose);
    else if (id >= 506 && id <= 509)
        one(12, "合成", ItemAct::QualityStone);
    // Only a gem with a next level has a level-up to offer.
    else if (id >= 101 && id <= 21010 && !(id >= 500 && id <= 999) && ZUVOGemHasNextLevel(id))
        one(13, "宝石合成", ItemAct::GemLevelUp);
    else if ((id >= 21011 && id < 29999) || id > 100000)
        one(14, "使用", ItemAct::Use);
    else if (id >= 31 && id <= 33) {
        const int64_t keys = held(ZUVOBoxKey(id));
        // A keyed box also needs a key each: 12 boxes and 3 keys make 3. With no key this is 0,
        // which ZUVORunItemAction takes as the sign to offer keys for sale.
        const int64_t many = std::min({count, keys, int64_t{10}});
        two(15, {lang("ID8186"), ItemAct::OpenKeyed, 1},
            {lang(count < 10 || keys < 10 ? "ID8188" : "ID8187"), ItemAct::OpenKeyed, many});
    } else
        one(16, "关闭", ItemAct::None);
    return c;
}

void ZUVORunItemAction(int64_t id, const ItemButton& button, bool left)
{
    const int64_t n = button.n;
    switch (button.act) {
    case ItemAct::None: return;
    case ItemAct::Use:
        if (id == 4) {
            // Item 4 is held back only when a main screen exists and reports the function as
            // closed; without a main screen the request still goes out.
            auto main = ZUVOMainScreen();
            if (main && !main->isOpenfunction(ZUVO_OpenIndex::ShenEquip))
                return;
        }
        send("useItem", param(id), id, 1);
        return;
    case ItemAct::Sell: send("useItem", param(id, n), id, n); return;
    case ItemAct::OpenPackage: send("openPackage", param(id, n), id, n); return;
    case ItemAct::OpenGem: send("openGem", param(id, n), id, n); return;
    case ItemAct::OpenTenBox: send("openTenLvAward", param(id), id, 1); return;
    case ItemAct::OpenKeyed:
        // The full bag is tested before the keys, so a player with neither room nor keys sees the
        // bag warning and not the shop.
        if (User::getInstance().isMaxBag) {
            ZUVOBagFullDialog();
            return;
        }
        // The left button's n is fixed at 1 and says nothing about keys, so the key count is read
        // again at the press. The right button relies on n, the minimum worked out when the popup
        // was built.
        if ((left && held(ZUVOBoxKey(id)) == 0) || (!left && n == 0)) {
            ZUVOBuyGoods(ZUVOBoxKey(id));
            return;
        }
        send("useItem", param(id, n), id, n);
        return;
    case ItemAct::ChooseBox: ZUVOOpenPopup("ItemChooseBox", {.id = id}); return;
    case ItemAct::Tavern:
        if (auto main = ZUVOMainScreen())
            main->gotoIndex(ZUVO_OpenIndex::JiuGuan);
        return;
    case ItemAct::SoulCompose: ZUVOOpenPopup("showJinPoId", {.id = id}); return;
    case ItemAct::StarBookCompose: ZUVOOpenPopup("StarBookCompose", {.id = id}); return;
    case ItemAct::QualityStone: ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 6, .id = id}); return;
    case ItemAct::GemLevelUp: ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 3, .id = id}); return;
    }
}

// Each branch reads what it needs from the reply before its first change, and new code should keep
// that order, since an error raised between two changes would leave the item half booked.
// ZUVOItemDeduct and ZUVOItemDeductTable are given signed changes here, in spite of their names:
// negative for what was used up, positive for what was won. ZUVOItemSpend is given the plain
// amount.
void ZUVOApplyItemReply(int64_t id, int64_t n, const ServerResponse& reply)
{
    const Reply payload = reply[2];
    const int type = itemType(id);
    User& user = User::getInstance();
    if (type == 70) {
        ZUVOItemSpend(id, n);
        // Each item sold brings 1000 coins: n 3 books 3000.
        ZUVOItemDeduct(ZUVOItemId::Coin, ZUVOAddCounts(0, n) * 1000);
        ZUVORefreshItem();
    } else if (id == 4) {
        // The eid is read and its value dropped just to check the piece: a damaged one raises
        // here, before it can join ZUVO_Equipment.
        const json piece = payload[2].json();
        (void)payload[2]["eid"].asInt();
        ZUVO_Equipment.push_back(piece);
        ZUVOClassify(ZUVO_Equipment);
        // One use takes ten of item 4, although the request was sent with n 1.
        ZUVOItemDeduct(4, -10);
        ZUVORefreshEquipment();
        ZUVOGodAnimation(1, piece);
    } else if (id == 11) {
        // Indexing a json value such as a number or a list by a text key throws, so anything but
        // an object is replaced by an empty one first.
        if (!user.tuntianData.is_object())
            user.tuntianData = json::object();
        user.tuntianData["actioncnt"] = ZUVOAddCounts(ZUVORecordWhole(user.tuntianData, "actioncnt", Whole::Floor), 5);
        ZUVOItemDeduct(11, -1);
        ZUVODispatchEvent("refreshTuntianData");
    } else if (id == 12 || id == 13) {
        const Reply gems = payload[2].list();
        std::vector<int64_t> won;
        // All gems are read before the boxes are spent, so a bad entry late in the list costs the
        // player nothing on the client.
        for (size_t i = 1; i <= gems.size(); ++i)
            won.push_back(gems[static_cast<int>(i)].asInt());
        ZUVOItemSpend(id, n);
        json table = json::array();
        std::vector<std::string> lines;
        // A gem won twice makes two entries of count 1 and two prompt lines; nothing is merged.
        for (int64_t gem : won) {
            table.push_back({{"itemid", gem}, {"count", 1}});
            lines.push_back(lang("ID2033") + itemName(gem));
        }
        ZUVOItemDeductTable(table);
        if (auto root = ZUVORootLayer())
            root->addPromptBox(lines);
    } else if (id >= 100000) {
        // This test has to stand before the one for 21011 and up, which would catch these ids too.
        const int vip = payload[2].asInt32();
        const int64_t vippay = payload[3].asInt();
        user.vip = vip;
        user.vippay = vippay;
        if (auto top = ZUVOTopLayer())
            top->setUserVIP(vip);
        ZUVOItemDeduct(id, -1);
    } else if (id >= 21011) {
        ZUVOItemDeduct(id, -1);
        // The payload of this reply is not read; the new skills come with a second request.
        skillRefresh();
    } else if (id == 14) {
        const Reply won = payload[2].list();
        std::vector<json> pieces;
        for (size_t i = 1; i <= won.size(); ++i) {
            // Each entry is itself a list, with the piece in its second slot.
            const Reply piece = won[static_cast<int>(i)][2];
            (void)piece["picindex"].asInt();
            pieces.push_back(piece.json());
        }
        // Lowers the flag that ZUVOTenPrize raises while item 14 is held.
        user.isTenPrize = false;
        if (auto bottom = ZUVOBottomLayer())
            bottom->showNewTitle();
        ZUVOItemDeduct(14, -1);
        std::vector<std::string> lines;
        for (const auto& piece : pieces) {
            // A piece without a design row, or with a star outside 0 to 4, gets no line but is
            // still added to the equipment. The name is escaped so that markup characters in it
            // cannot break the font tag around it.
            if (const auto* design = configures::designRow("cfg_equip", ZUVORecordWhole(piece, "picindex", Whole::Truncate)))
                if (auto colour = starColour(design->number("star").value_or(-1)))
                    lines.push_back("<font color=" + *colour + ">" + lang("ID2054") +
                                    KQRichText::escape(design->text("ename").value_or("")) + "</font>");
            ZUVO_Equipment.push_back(piece);
        }
        if (auto main = ZUVOMainScreen())
            main->addOthePromptBox(lines);
        // Classified once, after the last piece is in.
        ZUVOClassify(ZUVO_Equipment);
        ZUVOPostInfo();
    } else if (id >= 31 && id <= 33) {
        const Reply list = payload[2].list();
        std::vector<json> pieces;
        // Pieces start at the second slot, so a list with one entry brings no equipment.
        for (size_t i = 2; i <= list.size(); ++i) {
            const Reply piece = list[static_cast<int>(i)];
            (void)piece["eid"].asInt();
            (void)piece["ceid"].asInt();
            pieces.push_back(piece.json());
        }
        // Read before the first piece is stored, so a damaged reward list cannot leave the pieces
        // booked without the rest.
        const auto gains = rewardsOf(payload[3]);
        // The two arrays run in step, an id and its count at the same index; a piece goes in by
        // its ceid with count 1.
        json ids = json::array(), counts = json::array();
        for (const auto& piece : pieces) {
            ZUVO_Equipment.push_back(piece);
            ids.push_back(ZUVORecordWhole(piece, "ceid", Whole::Truncate));
            counts.push_back(1);
        }
        if (!pieces.empty()) {
            ZUVOClassify(ZUVO_Equipment);
            ZUVORefreshEquipment();
        }
        for (const auto& [item, count] : gains) {
            ZUVOItemDeduct(item, count);
            ids.push_back(item);
            counts.push_back(count);
        }
        ZUVOFlyProp(0, ids, counts);
        // Box and key leave together in one table: opening 3 of box 32 books -3 for 32 and -3 for
        // 22.
        ZUVOItemDeductTable(json::array({{{"itemid", id}, {"count", -n}}, {{"itemid", ZUVOBoxKey(id)}, {"count", -n}}}));
    } else if (type == 6) {
        const auto gains = rewardsOf(payload[2]);
        json ids = json::array(), counts = json::array();
        for (const auto& [item, count] : gains) {
            // Entries without a positive id and count are neither booked nor shown.
            if (item <= 0 || count <= 0)
                continue;
            ZUVOItemDeduct(item, count);
            ids.push_back(item);
            counts.push_back(count);
        }
        ZUVOFlyProp(0, ids, counts);
        ZUVOItemDeductTable(json::array({{{"itemid", id}, {"count", -n}}}));
    }
}

void ZUVOShowItemDetail(int64_t id, const std::string& image, float scale)
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    const ItemChoice choice = ZUVOItemChoice(id);
    const auto* row = configures::designRow("cfg_item", id);
    AlertParams params;
    params.titleImage = "物品详情";
    std::string describe = row ? row->text("desc").value_or("") : "";
    if (row) {
        // The trace text goes on a line of its own below the description; a trace of 0 means there
        // is none.
        const auto* trace = row->field("trace");
        if (auto text = row->text("trace"); trace && text && *text != "0")
            describe += "</br>" + *text;
    }
    params.describe = describe;
    params.image = image;
    params.scale = scale;
    params.name = row ? row->text("name").value_or("") : "";
    params.count = wholeNumber(ZUVOItemCount(id), Whole::Floor);
    params.m_id = id;
    params.buttonCount = choice.buttonCount;
    params.rightButton = choice.right.label;
    const ItemButton right = choice.right;
    // The button is captured by value because choice ends with this function. The press therefore
    // uses the n fixed when the popup was built, even if the count has changed since.
    params.rightButtonCallBack = [id, right] { ZUVORunItemAction(id, right, false); };
    if (choice.buttonCount == 2) {
        const ItemButton left = choice.left;
        params.leftButton = left.label;
        params.leftButtonCallBack = [id, left] { ZUVORunItemAction(id, left, true); };
    }
    root->addAlterView(params, true);
}
