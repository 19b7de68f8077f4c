/*
 * Lists the player's generals as a grid of cards and lets the player view them, dismiss several at
 * once or choose the line-up of up to two. load fetches the records into m_maindata, and setData
 * filters and sorts them into m_data and builds the cards. m_type decides what a tap does: 0 opens
 * a general, 1 picks for dismissal, 2 changes the line-up. Choices live in the visibility of
 * markers on the cards until confirm collects and sends them. setData adds cards without removing
 * old ones, so clearCards has to run before it.
 */
#include "Layer/GeneralsLayer/GeneralsDeploy.h"

#include <algorithm>
#include <cmath>

#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;
using zuvo_ui::named;

// One row for rare 1 to 4: the text after the number of generals, then the text after ten times
// that number.
constexpr const char* kRareTexts[4][2] = {{"ID3200", "ID3201"}, {"ID3202", "ID3203"}, {"ID3204", "ID3205"},
                                          {"ID3206", "ID3207"}};

int64_t idOf(const json& g)
{
    return ZUVORecordWhole(g, "partnerid", Whole::Truncate);
}

// Never below 1, as the result becomes part of text ids and picture names.
int rareOf(const json& g)
{
    return std::max(1, ZUVORecordWhole<int>(g, "rare", Whole::Truncate));
}

// Read from the first entry of the "ppppp" list; a general without that list counts as 0.
double power(const json& g)
{
    const json& block = ZUVORecordField(g, "ppppp");
    return block.is_array() && !block.empty() ? ZUVORecordNumber(block[0], "zhanli") : 0;
}

// Orders 3001 to 3004 sort by rare, star level, quality and power, and 3005 to 3008 repeat the
// same keys: 3006 gives 5 % 4 = 1, star level. The direction is decided in ZUVOLegacyDeployOrder.
double sortKey(const json& g, int order)
{
    switch ((order - 3001) % 4) {
    case 0: return ZUVORecordNumber(g, "rare");
    case 1: return ZUVORecordNumber(g, "starlv");
    case 2: return ZUVORecordNumber(g, "quality");
    default: return power(g);
    }
}

std::vector<std::string> lineUp()
{
    return ZUVOSplit(User::getInstance().stagepartner, ',').value_or(std::vector<std::string>{});
}

std::string textOf(const engine::Ptr<engine::Node>& node)
{
    auto t = std::dynamic_pointer_cast<ui::Text>(node);
    return t ? t->getString() : "";
}

// An entry that cannot be read as a number becomes -1, so it matches no ordinary id.
bool inLineUp(int64_t id)
{
    for (const auto& s : lineUp())
        if (ZUVOWholeOr<int64_t>(json(s), Whole::Truncate, -1) == id)
            return true;
    return false;
}

} // namespace

// Builds the list to show: generals of the job (0 for all) plus those on stage whatever their job,
// sorted, with the stage ones first.
json ZUVOLegacyDeployOrder(const json& loaded, const json& stage, int job, int order)
{
    std::vector<json> shown;
    auto staged = [&](const json& g) {
        if (stage.is_array())
            for (const auto& s : stage)
                if (idOf(s) == idOf(g))
                    return true;
        return false;
    };
    if (loaded.is_array())
        for (const auto& g : loaded)
            if (job == 0 || ZUVORecordWhole<int>(g, "mainp", Whole::Truncate) == job || staged(g))
                shown.push_back(g);
    std::stable_sort(shown.begin(), shown.end(),
                     [order](const json& a, const json& b) { return sortKey(a, order) > sortKey(b, order); });
    std::vector<json> front;
    if (stage.is_array())
        for (const auto& s : stage) {
            // Moves the stage generals out in stage order, taking the freshly loaded record and
            // not the one held in stage. A stage id that was not loaded is skipped.
            auto it = std::find_if(shown.begin(), shown.end(), [&](const json& g) { return idOf(g) == idOf(s); });
            if (it == shown.end())
                continue;
            front.push_back(*it);
            shown.erase(it);
        }
    // Sorting is always descending, so for 3001 to 3004 the whole list is turned round at the end.
    // The stage generals are put last beforehand so that they come out first: keys 5, 3, 1 with
    // stage A, B become 5, 3, 1, A, B and then B, A, 1, 3, 5. Under 3005 the result is A, B, 5, 3,
    // 1.
    const bool ascending = order >= 3001 && order <= 3004;
    if (ascending)
        shown.insert(shown.end(), front.begin(), front.end());
    else
        shown.insert(shown.begin(), front.begin(), front.end());
    if (ascending)
        std::reverse(shown.begin(), shown.end());
    return json(shown);
}

// Brings local data in line after the server has accepted a dismissal. Reward entries with fewer
// than two elements and ids that cannot be read are skipped.
void ZUVOLegacyApplyDismissal(const json& rewards, const json& ids)
{
    for (const auto& entry : rewards)
        if (entry.is_array() && entry.size() > 1)
            ZUVOItemDeduct(entry[0], entry[1]);
    // Other screens stop listing them, and what they wore is the bag's again.
    for (const auto& id : ids)
        if (auto n = tryServerWhole(id, Whole::Truncate)) {
            ZUVODeleteGeneralsInfo(*n);
            ZUVOOneUnloadAllEquipment(*n);
        }
}

// Counts are indexed by rare - 1. For 2, 0, 0, 1 the text has a line with 2 and 20 and a line with
// 1 and 10; a rarity with no generals gets no line.
std::string ZUVOLegacyDismissText(const int (&counts)[4])
{
    std::string text = ZUVOGetLanguage("ID3199") + "\n";
    for (int r = 0; r < 4; ++r)
        if (counts[r] > 0) {
            text += std::to_string(counts[r]) + ZUVOGetLanguage(kRareTexts[r][0]) + "   " +
                    std::to_string(counts[r] * 10) + ZUVOGetLanguage(kRareTexts[r][1]);
            if (r < 3)
                text += "\n";
        }
    return text;
}

// init runs after make_shared because it takes weak pointers to the object, which need a shared
// owner to exist.
engine::Ptr<GeneralsDeploy> GeneralsDeploy::create()
{
    auto list = std::make_shared<GeneralsDeploy>();
    list->init();
    return list;
}

void GeneralsDeploy::init()
{
    setName("GeneralsDeploy");
    layout_ = ui::loadLayout("GeneralsDeploy.json");
    addChild(layout_);
    // The layout is stretched to the visible height. The scroll area gives up 400 of it and starts
    // at 260, so at a height of 1136 it is 736 high.
    const float height = engine::Director::instance().visibleSize().height;
    if (auto bg = child(layout_, 100))
        bg->setContentSize({bg->getContentSize().width, height});
    m_lay = child(layout_, 1000);
    if (m_lay)
        m_lay->setContentSize({640, height});
    m_scroll = child(m_lay, 1002);
    if (m_scroll) {
        m_scroll->setContentSize({600, height - 400});
        m_scroll->setPosition({m_scroll->getPositionX(), 260});
    }
    // The template stays hidden in the scroll area; setData clones it for every general and takes
    // the cell size and first column from it.
    m_template = child(m_scroll, 3000);
    if (m_template)
        m_template->setVisible(false);

    // Callbacks hold a weak pointer, so a button or event listener does not keep the screen alive,
    // and each one checks that it still exists.
    auto weak = weakSelf<GeneralsDeploy>();
    auto bar = child(m_lay, 1001);
    auto toBar = child(m_lay, 1003);
    if (toBar)
        toBar->setVisible(false);
    // A null action means close the screen. Tag 2001 also exists on the other bar, where it leaves
    // the choosing mode instead.
    const std::pair<int, void (GeneralsDeploy::*)()> actions[] = {
        {2001, nullptr}, {2004, &GeneralsDeploy::openFilter}, {2006, &GeneralsDeploy::buySlots}};
    for (const auto& [tag, action] : actions)
        zuvo_ui::onClose(child(bar, tag), [weak, action = action] {
            auto self = weak.lock();
            if (!self)
                return;
            if (action)
                ((*self).*action)();
            else
                self->removeFromParent();
        });
    zuvo_ui::onClose(child(bar, 2002), [weak] {
        if (auto self = weak.lock())
            self->enterMode(1);
    });
    zuvo_ui::onClose(child(bar, 2003), [weak] {
        if (auto self = weak.lock())
            self->enterMode(2);
    });
    zuvo_ui::onClose(child(toBar, 2001), [weak] {
        if (auto self = weak.lock())
            self->back();
    });
    zuvo_ui::onClose(named(toBar, "Button_ok"), [weak] {
        if (auto self = weak.lock())
            self->confirm();
    });
    // This event fetches the generals again; the one below just filters and sorts the records
    // already loaded.
    listeners_.add(ZUVOEvent::GeneralsDeploy, [weak] {
        if (auto self = weak.lock())
            self->PartnerFunc();
    });
    listeners_.add(ZUVOEvent::GeneralsPaiXu, [weak] {
        if (auto self = weak.lock()) {
            self->clearCards();
            self->setData();
        }
    });
    load();
}

void GeneralsDeploy::PartnerFunc()
{
    clearCards();
    load();
}

void GeneralsDeploy::load()
{
    ZUVOCall("getPartner").refused(ZUVOGetLanguage("ID5005")).promptFor(2).send(this, [this](const ServerResponse& reply) {
        const json list = reply[2][2].list().json();
        // The full list is kept unfiltered, so a change of order or job needs no new request.
        m_maindata = list;
        setData();
    });
}

void GeneralsDeploy::clearCards()
{
    for (auto& card : m_lays)
        card->removeFromParent();
    m_lays.clear();
}

void GeneralsDeploy::setData()
{
    const int order = ZUVO_CardRare;
    m_data = ZUVOLegacyDeployOrder(m_maindata, ZUVO_CardArray, ZUVO_CardType, order);
    const int kind = (order - 3001) % 4;
    // Chooses what setlay writes on the card, matching the sort key: 1 rarity, 2 star level, 3 the
    // name when sorting by quality, 0 power.
    m_strType = kind == 0 ? 1 : kind == 1 ? 2 : kind == 2 ? 3 : 0;
    drawCount();
    if (auto bag = child(child(m_lay, 1001), 2006))
        bag->setVisible(User::getInstance().PartnerBagNum < 200);
    if (!m_template || !m_scroll)
        return;
    auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(m_scroll);
    const engine::Size cell = m_template->getContentSize();
    // Four cards a row, rounded up: 9 generals need 3 rows.
    const size_t rows = (m_data.size() + 3) / 4;
    const float viewH = m_scroll->getContentSize().height;
    // At least as high as the view, so that a short list still starts at the top.
    const float innerH = std::max(viewH, cell.height * static_cast<float>(rows));
    if (scroll)
        scroll->setInnerContainerSize({m_scroll->getContentSize().width, innerH});
    for (size_t i = 0; i < m_data.size(); ++i) {
        auto card = m_template->clone();
        card->setVisible(true);
        const float col = static_cast<float>(i % 4), row = static_cast<float>(i / 4);
        // Heights are measured from the bottom. With an inner height of 800, cells of 150 and an
        // anchor of 0.5, the first row lies at 800 - 150 + 75 = 725 and the second at 575.
        card->setPosition({m_template->getPositionX() + col * (cell.width + 50),
                           innerH - cell.height * (row + 1) + cell.height * card->getAnchorPoint().y});
        if (scroll)
            scroll->getInnerContainer()->addChild(card);
        else
            m_scroll->addChild(card);
        m_lays.push_back(card);
        setlay(card, m_data[i]);
    }
    if (scroll)
        scroll->jumpToTop();
    // Counted from the markers setlay has just set. Stage generals pass the job filter, so the
    // count stays right under any filter, and tapCard needs it for the limit of two.
    m_GeneralsNumber = 0;
    for (const auto& card : m_lays)
        if (auto marker = child(card, 3004); marker && marker->isVisible())
            ++m_GeneralsNumber;
}

// Fills a card and stores data in widget tags for later: the id on the card, the rarity on "xiyou"
// and the lock state on "islock". cardOf, tapCard and confirm read these back, so the tags must
// not be used for anything else.
void GeneralsDeploy::setlay(const engine::Ptr<ui::Widget>& card, const json& general)
{
    const int64_t id = idOf(general);
    card->setTag(id);
    auto weak = weakSelf<GeneralsDeploy>();
    zuvo_ui::onClose(card, [weak, id] {
        if (auto self = weak.lock())
            self->tapCard(id);
    });
    const int rare = rareOf(general);
    if (auto x = named(card, "xiyou"))
        x->setTag(rare);
    std::string label;
    switch (m_strType) {
    case 0: label = serverText(json(power(general))); break;
    case 1: label = ZUVOGetLanguage("ID318" + std::to_string(rare)); break;
    case 2: label = ZUVORecordText(general, "starlv") + ZUVOGetLanguage("ID2294"); break;
    default: label = ZUVORecordText(general, "name"); break;
    }
    zuvo_ui::setText(child(card, 3001), label);
    const bool locked = ZUVORecordWhole(general, "islock", Whole::Truncate) == 1;
    auto lock = named(card, "islock");
    if (lock)
        lock->setTag(locked ? 1 : 0);
    const bool onStage = inLineUp(id);
    if (auto marker = child(card, 3004))
        marker->setVisible(onStage);
    if (auto marker = child(card, 3003))
        marker->setVisible(false);
    // A stage general's lock picture is left as the template has it. tapCard goes by the tag, so
    // the lock counts whether or not it is seen.
    if (lock && !onStage)
        lock->setVisible(locked);
    const std::string pic = ZUVORecordText(general, "picindex");
    auto head = child(card, 3002);
    // The first two characters of a longer picture index are dropped: "ab123" gives
    // "role_head_123.png", while "12" is used whole.
    zuvo_ui::loadImage(head, "role_head_" + (pic.size() > 2 ? pic.substr(2) : pic) + ".png");
    if (auto frame = child(head, 3005)) {
        zuvo_ui::loadImage(frame, "table_quality" + std::to_string(rare) + ".png");
        frame->setLocalZOrder(ui::Widget::kRendererZ - 1); // behind the head picture
    }
    const int quality = ZUVORecordWhole<int>(general, "quality", Whole::Truncate);
    if (auto q = child(card, 3006)) {
        // Quality 0 has no picture, so its widget is hidden.
        q->setVisible(quality != 0);
        if (quality != 0) {
            zuvo_ui::loadImage(q, "text_quality" + std::to_string(quality) + ".png");
            q->setScale(0.7f);
        }
    }
}

// Null when the general has no card at present, for example because the job filter leaves it out.
engine::Ptr<ui::Widget> GeneralsDeploy::cardOf(int64_t id) const
{
    for (const auto& card : m_lays)
        if (card->getTag() == id)
            return card;
    return nullptr;
}

std::vector<GeneralsDeploy::Card> GeneralsDeploy::cards() const
{
    std::vector<Card> out;
    for (const auto& card : m_lays) {
        auto chosen = child(card, 3003), stage = child(card, 3004);
        auto lock = named(card, "islock");
        // The lock state comes from the tag, since the picture's visibility does not reflect it
        // for stage generals.
        out.push_back({card->getTag(), textOf(child(card, 3001)), chosen && chosen->isVisible(),
                       stage && stage->isVisible(), lock && lock->getTag() == 1});
    }
    return out;
}

void GeneralsDeploy::drawCount()
{
    // Shows the number of generals listed after filtering against the bag size. buySlots calls it
    // alone, as a bigger bag does not change the cards.
    zuvo_ui::setText(child(child(m_lay, 1001), 2005),
                     std::to_string(m_data.size()) + "/" + std::to_string(User::getInstance().PartnerBagNum));
}

void GeneralsDeploy::tapCard(int64_t id)
{
    auto card = cardOf(id);
    if (!card)
        return;
    auto chosen = child(card, 3003), stage = child(card, 3004);
    const bool onStage = stage && stage->isVisible();
    switch (m_type) {
    case 0:
        ZUVOOpenPopup("Cardface", {.id = id});
        break;
    case 1:
        // Unpicking is tested first, so it works without further checks. A general in the line-up
        // or a locked one is refused with a prompt.
        if (chosen && chosen->isVisible())
            chosen->setVisible(false);
        else if (onStage)
            zuvo_ui::prompt(ZUVOGetLanguage("ID3192"));
        else if (auto lock = named(card, "islock"); lock && lock->getTag() == 1)
            zuvo_ui::prompt(ZUVOGetLanguage("ID3190"));
        else if (chosen)
            chosen->setVisible(true);
        break;
    case 2:
        // Changes the marker and the running count together. The saved line-up is untouched until
        // confirm succeeds, which lets back undo all of it.
        if (onStage) {
            stage->setVisible(false);
            --m_GeneralsNumber;
        } else if (m_GeneralsNumber >= 2) {
            zuvo_ui::prompt(ZUVOGetLanguage("ID3191"));
        } else if (stage) {
            stage->setVisible(true);
            ++m_GeneralsNumber;
        }
        break;
    default: break;
    }
}

// Swaps the two bars and dresses the confirm button for dismissal (1) or line-up (2). The cards
// keep their markers, so line-up choosing starts from the current line-up.
void GeneralsDeploy::enterMode(int mode)
{
    auto bar = child(m_lay, 1001), toBar = child(m_lay, 1003);
    if (bar)
        bar->setVisible(false);
    if (toBar)
        toBar->setVisible(true);
    if (auto okButton = std::dynamic_pointer_cast<ui::Button>(named(toBar, "Button_ok"))) {
        if (mode == 1)
            okButton->loadTextures("btn_piliangfenjie_01.png", "btn_piliangfenjie_01.png", "btn_piliangfenjie_01.png");
        else
            okButton->loadTextures("btn_shangzhen_01.png", "btn_shangzhen_02.png", "btn_shangzhen_01.png");
        okButton->setTag(mode);
    }
    auto hint = child(toBar, 2005);
    zuvo_ui::setText(hint, ZUVOGetLanguage(mode == 1 ? "ID3185" : "ID3186"));
    if (mode == 1)
        zuvo_ui::setTextColour(hint, 255, 0, 0);
    else
        zuvo_ui::setTextColour(hint, 255, 255, 0);
    m_type = mode;
}

// Leaves the markers on the cards alone: confirm still reads them afterwards, and back resets them
// itself.
void GeneralsDeploy::endChoosing()
{
    m_type = 0;
    if (auto bar = child(m_lay, 1001))
        bar->setVisible(true);
    if (auto toBar = child(m_lay, 1003))
        toBar->setVisible(false);
}

void GeneralsDeploy::back()
{
    endChoosing();
    m_GeneralsNumber = 0;
    for (const auto& card : m_lays) {
        if (auto chosen = child(card, 3003))
            chosen->setVisible(false);
        // stagepartner changes only once the server has accepted a line-up, so it gives the state
        // to return to.
        const bool on = inLineUp(card->getTag());
        if (auto stage = child(card, 3004))
            stage->setVisible(on);
        m_GeneralsNumber += on ? 1 : 0;
    }
}

void GeneralsDeploy::confirm()
{
    if (m_type == 1) {
        json ids = json::array();
        int counts[4] = {0, 0, 0, 0};
        for (const auto& card : m_lays)
            if (auto chosen = child(card, 3003); chosen && chosen->isVisible()) {
                ids.push_back(card->getTag());
                const auto x = named(card, "xiyou");
                const int64_t r = x ? x->getTag() : 1;
                // A rarity outside 1 to 4 is missing from the summary, but its general is still in
                // ids and will be sent.
                if (r >= 1 && r <= 4)
                    ++counts[r - 1];
            }
        if (ids.empty()) {
            zuvo_ui::prompt(ZUVOGetLanguage("ID3198"));
            return;
        }
        AlertParams params;
        params.buttonCount = 2;
        params.titleImage = "分解统计";
        params.useRichText = false;
        params.describe = ZUVOLegacyDismissText(counts);
        auto weak = weakSelf<GeneralsDeploy>();
        // ids is copied, so the answer applies to the generals picked when the question was asked,
        // even if the markers change meanwhile.
        params.rightButtonCallBack = [weak, ids] {
            auto self = weak.lock();
            if (!self)
                return;
            // Holds the screen strongly so that it survives until the reply. The local data is
            // updated first, then the list is fetched anew.
            auto done = [self, ids](const ServerResponse& reply) {
                self->endChoosing();
                ZUVOLegacyApplyDismissal(reply[2][2].list().json(), ids);
                self->PartnerFunc();
            };
            ZUVOCall("resolvepartner", ids.dump())
                .onFailure([weak](const ServerResponse&, const std::string& text) {
                    if (auto s = weak.lock()) {
                        s->endChoosing();
                        zuvo_ui::prompt(text);
                    }
                })
                .send(self.get(), done);
        };
        if (auto root = ZUVORootLayer())
            root->addAlterView(params, false);
        return;
    }
    if (m_type != 2)
        return;
    // Choosing ends before the request goes out, so a tap made while waiting opens a general and
    // cannot alter the line-up being saved.
    endChoosing();
    json ids = json::array();
    // Collected in the order of the cards on screen, not in the order of tapping. An empty line-up
    // is also sent.
    for (const auto& card : m_lays)
        if (auto stage = child(card, 3004); stage && stage->isVisible())
            ids.push_back(card->getTag());
    ZUVOCall("setPartner", ids.dump()).send(this, [this, ids](const ServerResponse&) {
        std::string text;
        json stage = json::array();
        for (const auto& id : ids) {
            // Joined with commas in the form lineUp splits again: ids 12 and 7 give "12,7".
            text += (text.empty() ? "" : ",") + std::to_string(id.get<int64_t>());
            // In line-up order, so the stage records and the text agree.
            for (const auto& g : m_maindata)
                if (idOf(g) == id.get<int64_t>()) {
                    stage.push_back(g);
                    break;
                }
        }
        // Both must be set before setData: the sorting takes the stage from ZUVO_CardArray, while
        // the markers come from stagepartner. The event goes out last, when its listeners can read
        // the new values.
        User::getInstance().stagepartner = text;
        ZUVO_CardArray = stage;
        clearCards();
        setData();
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::newGeneralsData);
    });
}

void GeneralsDeploy::buySlots()
{
    AlertParams params;
    params.buttonCount = 2;
    params.titleImage = "购买背包";
    // The 100 and 10 are fixed text for the question; the new bag size is taken from the reply.
    params.describe = ZUVOGetLanguage("ID3187") + "100" + ZUVOGetLanguage("ID3188") + "10" + ZUVOGetLanguage("ID3189");
    auto weak = weakSelf<GeneralsDeploy>();
    params.rightButtonCallBack = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        ZUVOCall("buyPartnerBag").send(self.get(), [self](const ServerResponse& reply) {
            const int slots = reply[2][2]["partnerbag"].asInt32();
            User::getInstance().PartnerBagNum = slots;
            self->drawCount();
        });
    };
    if (auto root = ZUVORootLayer())
        root->addAlterView(params, false);
}

// Opening the popup redraws nothing. The cards follow ZUVO_CardRare and ZUVO_CardType when the
// GeneralsPaiXu event arrives.
void GeneralsDeploy::openFilter()
{
    ZUVOOpenPopup("initselect", {});
}
