// The stage panel's boss part of the chapter map: attempts, challenge,
// sweeps, the sweep result, buying attempts, the food-shortage offers and
// the food purchase, and the entry points other screens call.
#include "Layer/CampaignLayer/MapCopy.h"

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Layer/Shared/CampaignRules.h"
#include "Layer/Shared/CampaignScreens.h"
#include "Singleton/Services/BattlePanelService.h"
#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/Services/ManorService.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using namespace CampaignRules;

namespace {

// The stage id itself is the key here, for the food cost and the level needed, while setMapCopyId
// finds the boss it displays through the map row's bid.
const configures::DesignRow* bossRow(int64_t stage) { return configures::designRow("cfg_boss", stage); }

// Gives 0 when the stage has no row or the row has no needfood.
int64_t needFood(int64_t stage)
{
    const auto* row = bossRow(stage);
    return row ? row->number("needfood").value_or(0) : 0;
}

const configures::DesignRow* vipRow() { return configures::designRow("cfg_vip", int64_t{User::getInstance().vip}); }

// Reads one number of the camp record. The record may not have arrived yet or may lack the field,
// and both count as 0, as does a value that is not a number. buyFood writes its counts back as
// strings, and they are read again through here.
int64_t campNumber(const char* field)
{
    const auto& camp = User::getInstance().tuntianData;
    if (!camp.is_object() || !camp.contains(field))
        return 0;
    return tryServerWhole(camp[field], Whole::Truncate).value_or(0);
}

std::string attemptsText(int64_t left) { return std::to_string(left) + "/10"; }

// A list of a reply that may be left out; one of another kind is damage.
const json& optionalList(const json& parent, size_t index, const char* what)
{
    // Static because the function returns a reference, which has to stay valid after the call.
    static const json empty = json::array();
    // The index counts from 0 here, while Reply's operator counts from 1. In readSweep, d[3] is
    // thus the third field and index 3 the fourth.
    if (!parent.is_array() || parent.size() <= index || parent[index].is_null())
        return empty;
    if (!parent[index].is_array())
        throw engine::GameError(std::string(what) + " is not a list");
    return parent[index];
}

// Number, coins and exp stay text because they go straight into labels. Items are pairs of id and
// count; equipment holds the ceid of each piece.
struct SweepRow {
    std::string number, coins, exp;
    std::vector<std::pair<int64_t, int64_t>> items;
    std::vector<int64_t> equipment;
};

// The rows feed the popup. The totals, pieces and items come from the reply's log and are what
// challengeBossResult books, so the two parts are read separately and not summed from each other.
struct SweepResult {
    std::vector<SweepRow> rows;
    int64_t exp = 0, coins = 0;
    std::vector<json> pieces;
    std::vector<std::pair<json, json>> items;
};

// Everything a sweep's result shows and books, read before anything changes.
SweepResult readSweep(const json& result)
{
    // Reads the whole reply into a value and touches no game state, so an exception from a damaged
    // field leaves nothing half booked.
    Reply r(result, "sweep");
    SweepResult out;
    Reply drops = r["droplist"].list();
    for (size_t i = 1; i <= drops.size(); ++i) {
        Reply d = drops[static_cast<int>(i)];
        SweepRow row;
        row.number = d[1].asText();
        row.coins = d[2].asText();
        row.exp = d[3].asText();
        const json& items = optionalList(d.json(), 3, "sweep items");
        for (const auto& it : items) {
            Reply item(it, "sweep item");
            row.items.emplace_back(item["itemid"].asInt(), item["count"].asInt());
        }
        const json& equipment = optionalList(d.json(), 4, "sweep equipment");
        for (const auto& e : equipment)
            row.equipment.push_back(Reply(e, "sweep piece")["ceid"].asInt());
        out.rows.push_back(std::move(row));
    }
    Reply log = r["log"];
    out.exp = log[4].asInt();
    out.coins = log[5].asInt();
    const json& block = optionalList(log.json(), 5, "sweep equipment block");
    // Starts at 1: the block's first element is passed over and not read as an equipment record.
    for (size_t i = 1; i < block.size(); ++i) {
        if (!block[i].is_object())
            throw engine::GameError("sweep equipment record is not a record");
        out.pieces.push_back(block[i]);
    }
    for (const auto& it : optionalList(log.json(), 8, "sweep items")) {
        Reply item(it, "sweep item");
        // Called for the check alone, with the results dropped; the ids and counts are kept below
        // as the reply's own json, the form in which they are later booked.
        serverWhole(item["itemid"].json(), Whole::Truncate, "item id");
        serverWhole(item["count"].json(), Whole::Truncate, "item count");
        out.items.emplace_back(item["itemid"].json(), item["count"].json());
    }
    return out;
}

void fillCell(const engine::Ptr<ui::Widget>& cell, const std::string& picture, const std::string& frame,
              const std::string& count)
{
    cell->setVisible(true);
    if (auto image = ui::findByName<ui::ImageView>(cell, "Image"))
        image->loadTexture(picture);
    // The cell widget is itself the frame, with the picture and the count as its children.
    if (auto frameImage = std::dynamic_pointer_cast<ui::ImageView>(cell))
        frameImage->loadTexture(frame);
    if (auto num = ui::findByName<ui::Text>(cell, "num"))
        num->setString(count);
}

} // namespace

// ---- the boss part of the stage panel -------------------------------------------

int64_t MapCopy::getBuyPrice(int64_t stage) const
{
    // The price follows from the number of purchases already made, so it changes as soon as
    // addPurchase has run.
    return attemptPrice(const_cast<BossAttempts&>(fightAndBuyTimes).bought(stage));
}

void MapCopy::showChallengeState(int64_t stage, int64_t attempts, bool withFood)
{
    // Reached through setBossTimes and the purchase reply as well, which can come while the panel
    // does not exist.
    if (!built_ || !ChallegeBoss)
        return;
    auto cost = ui::findByName<ui::Text>(m_CopyFace, "liangcao_Label");
    auto icon = ui::findByName<ui::ImageView>(m_CopyFace, "Image_43");
    // With no attempt left the button turns into the purchase button and the price is shown
    // whatever withFood says. With attempts left and withFood false, the cost label and icon keep
    // what they had.
    if (attempts <= 0) {
        ChallegeBoss->setTitleText(ZUVOGetLanguage("ID11011"));
        if (cost)
            cost->setString(std::to_string(getBuyPrice(stage)));
        if (icon)
            icon->loadTexture("icon_yuanbao100.png");
    } else {
        ChallegeBoss->setTitleText(ZUVOGetLanguage("ID3267"));
        if (withFood && cost)
            cost->setString(std::to_string(needFood(stage)));
        if (withFood && icon)
            icon->loadTexture("icon_liangcao.png");
    }
    if (auto num = ui::findByName<ui::Text>(m_CopyFace, "Num"))
        num->setString(attemptsText(attempts));
}

void MapCopy::setBossPart(int64_t stage)
{
    const auto& user = User::getInstance();
    const int64_t attempts = fightAndBuyTimes.left(stage);
    const int starCount = starsOf(stage);

    // The handlers take their stage from the button's tag, so all three buttons must be tagged
    // again each time the panel opens on another stage.
    ChallegeBoss->setTag(stage);
    if (campaignGuideOpen(5) || campaignGuideOpen(7)) {
        campaignGuideTarget(ChallegeBoss.get());
        campaignGuideNext();
    }
    if (ZUVOTastGuideData.isTastGuide && ZUVOTastGuideData.tastitem == stage)
        ZUVOTastGuideControlFinger(ChallegeBoss.get());
    showChallengeState(stage, attempts, true);

    auto sweepButton = ui::requireByName<ui::Button>(m_CopyFace, "btn_saodang");
    sweepButton->setTag(stage);
    sweepButton->setTitleText(ZUVOGetLanguage("ID11008"));
    // The panel is reused, so a guide hand put here for an earlier stage has to go before the end
    // of this method decides anew.
    sweepButton->removeChildByTag(kTaskFingerTag);
    const bool sweep = sweepUsable(starCount, user.vip, user.ulv);
    sweepButton->setBright(sweep);
    // setBright changes the look, while this flag decides what a press does: onSweep reads it and
    // answers with a prompt when it is false. It must be stored as a bool, since any_cast to
    // another type would find nothing and the button would count as unusable.
    sweepButton->setUserData(sweep);

    auto oneKey = ui::requireByName<ui::Button>(m_CopyFace, "btn_yijian");
    oneKey->setTag(stage);
    oneKey->setTitleText(ZUVOGetLanguage("ID11039"));
    const bool oneKeyOk = oneKeySweepUsable(starCount, user.vip);
    oneKey->setBright(oneKeyOk);
    oneKey->setUserData(oneKeyOk);

    // The equipment guide points at the sweep if it can be used for this stage, else at the
    // challenge.
    if (stage == _equipGuideMapId)
        ZUVOTastGuideControlFinger(sweep ? static_cast<engine::Node*>(sweepButton.get()) : ChallegeBoss.get());
}

bool MapCopy::bossFunctionOpen() const
{
    // Without a main screen the function counts as closed.
    auto main = ZUVOMainScreen();
    return main && main->isOpenfunction(ZUVO_OpenIndex::TzBoss);
}

bool MapCopy::guideHoldsSweeps() const { return campaignGuideOpen(5) || campaignGuideOpen(7); }

void MapCopy::noAttemptsLeft(int64_t stage)
{
    // buyingOffer takes its stage from bossId and not from an argument, so bossId must already be
    // this stage; spendAttempt sets it before coming here.
    if (bossAffords(User::getInstance().ug, getBuyPrice(stage)))
        buyingOffer(true, false);
    else
        ZUVOYuanbaoBuzu();
}

int MapCopy::starsOf(int64_t stage) const
{
    const ChapterStars* stars = summary(chapterOf(stage));
    // slotOf counts from 1 and mapstar from 0. A chapter without a summary counts as no stars.
    return stars ? starCount(stars->mapstar[static_cast<size_t>(slotOf(stage) - 1)]) : 0;
}

// The common gate of challenge, sweep and one-key sweep. Attempts are tested before food, so a
// player short of both is sent to the attempt purchase first. It lowers neither number itself. go
// runs before this method returns and is not stored, which is why the sweep handlers can capture
// this.
void MapCopy::spendAttempt(int64_t stage, const std::function<void(int64_t attempts, int64_t food, int64_t cost)>& go)
{
    bossId = stage;
    const int64_t attempts = fightAndBuyTimes.left(stage);
    if (attempts <= 0) {
        noAttemptsLeft(stage);
        return;
    }
    const int64_t food = campaignFood(), cost = needFood(stage);
    if (bossAffords(food, cost))
        go(attempts, food, cost);
    else
        check_LC_LD_XDL();
}

void MapCopy::onChallenge(ui::Widget* button)
{
    const int64_t stage = button->getTag();
    if (!bossFunctionOpen())
        return;
    bossId = stage;
    const auto* row = bossRow(stage);
    // Without a boss row the level needed is 0 and the check below passes.
    const int lvneed = row ? row->number("lvneed").value_or(0) : 0;
    if (User::getInstance().ulv < lvneed) {
        ZUVOPromptBox(ZUVOFormatText(ZUVOGetLanguage("ID3274"), {lvneed}), 2);
        return;
    }
    spendAttempt(stage, [stage](int64_t, int64_t, int64_t) {
        campaignQueueFight(2, stage);
        campaignShowBattle();
    });
}

void MapCopy::onSweep(ui::Widget* button)
{
    const int64_t stage = button->getTag();
    const auto* usable = std::any_cast<bool>(&button->userData());
    if (!usable || !*usable) {
        // With fewer than three stars the prompt is ID11012; with three, something other than
        // stars holds the sweep back and it is ID11013.
        ZUVOPromptBox(ZUVOGetLanguage(starsOf(stage) < 3 ? "ID11012" : "ID11013"), 2);
        return;
    }
    // Both tests come after the usable check, so a button that is not usable still explains
    // itself, while a closed function or a running guide step swallows the press without a
    // message.
    if (!bossFunctionOpen() || guideHoldsSweeps())
        return;
    spendAttempt(stage, [this, stage](int64_t, int64_t, int64_t) { sweep(stage, 1); });
}

void MapCopy::onOneKeySweep(ui::Widget* button)
{
    const int64_t stage = button->getTag();
    const auto* usable = std::any_cast<bool>(&button->userData());
    if (!usable || !*usable) {
        ZUVOPromptBox(ZUVOGetLanguage("ID11047"), 2);
        return;
    }
    if (!bossFunctionOpen() || guideHoldsSweeps())
        return;
    spendAttempt(stage, [this, stage](int64_t attempts, int64_t food, int64_t cost) {
        // The number of sweeps is worked out from the attempts and food that spendAttempt has just
        // read, and goes to the server in a single call.
        sweep(stage, oneKeySweepCount(attempts, food, cost));
    });
}

void MapCopy::onIdle(ui::Widget* button)
{
    const int64_t stage = button->getTag();
    // Changes the idle stage on the client. The chapter map is not redrawn here; its marker moves
    // to this stage with the next setMap.
    User::getInstance().nowmid = stage;
    campaignShowBattle();
    if (const auto* row = configures::designRow("cfg_map", stage))
        ZUVOService<BattlePanelService>().setTitle(row->text("mname").value_or(""));
}

// ---- sweeps -------------------------------------------------------------------

void MapCopy::sweep(int64_t stage, int64_t times)
{
    auto weak = weakSelf<MapCopy>();
    ZUVOCall("pvbQuick", json::array({stage, times}).dump()).send([weak](const ServerResponse& reply) {
        const json& result = reply[2][2].json();
        // A first reading for its checks alone: if the result is damaged it throws here, before
        // anything is shown or booked and before the food event goes out.
        readSweep(result);
        // A missing costfood leaves null here, which yields no number below, so no food is taken
        // off.
        const json cost = result.is_object() && result.contains("costfood") ? result["costfood"] : json();
        if (auto self = weak.lock())
            self->challengeBossResult(result);
        // Outside the test for the layer, so the food spent is reported even if the map is gone
        // when the reply arrives.
        auto spent = tryServerNumber(cost);
        if (spent && *spent > 0)
            engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::subFood,
                                                                              json{{"_food", *spent}});
    });
}

void MapCopy::challengeBossResult(const json& result)
{
    const SweepResult sweep = readSweep(result);
    // The stage comes from bossId, which spendAttempt set before the sweep was sent.
    RequestMapStar(bossId, false);

    engine::Ptr<ui::Widget> popup;
    // The template is null while the layer is unbuilt. The result is then booked all the same,
    // just without a popup.
    if (resultTemplate_) {
        popup = resultTemplate_->clone();
        popup->setVisible(true);
        // The popup owns the button and its callback, so a strong pointer in the callback would
        // keep the popup alive after it is removed.
        engine::WeakPtr<ui::Widget> weakPopup = popup;
        zuvo_ui::onRelease(ui::findByName<ui::Widget>(popup, "Button_close"), [weakPopup] {
            if (auto p = weakPopup.lock())
                p->removeFromParent();
        }, {.sound = ZUVO_Sound::faceclose});
        auto list = ui::findByName<ui::ListView>(popup, "ListView");
        auto rowTemplate = ui::findByName<ui::Widget>(popup, "Panel");
        if (rowTemplate)
            rowTemplate->setVisible(false);
        if (list && rowTemplate) {
            list->removeAllItems();
            for (const auto& entry : sweep.rows) {
                auto row = rowTemplate->clone();
                row->setVisible(true);
                if (auto t = ui::findByName<ui::Text>(row, "Label_num_1"))
                    t->setString(entry.exp);
                if (auto t = ui::findByName<ui::Text>(row, "Label_num_2"))
                    t->setString(entry.coins);
                if (auto t = ui::findByName<ui::Text>(row, "Label_tips"))
                    t->setString(ZUVOFormatText(ZUVOGetLanguage("ID11040"), {entry.number}));
                // The row's four cells are shared, items first and equipment after them: three
                // items and two pieces fill the cells with the items and one piece. What finds no
                // cell is left out of the display but is still booked below.
                size_t cell = 1;
                auto next = [&]() -> engine::Ptr<ui::Widget> {
                    return cell <= 4 ? ui::findByName<ui::Widget>(row, "prop_" + std::to_string(cell++)) : nullptr;
                };
                for (const auto& [item, count] : entry.items) {
                    auto c = next();
                    if (!c)
                        break;
                    const auto* itemRow = configures::designRow("cfg_item", item);
                    fillCell(c, (itemRow ? itemRow->text("picindex").value_or("") : "") + ".png",
                             ZUVOFormatFrameName("table_equip_0%d.png", (itemRow ? itemRow->number("quality").value_or(0) : 0) + 1),
                             std::to_string(count));
                }
                for (int64_t ceid : entry.equipment) {
                    auto c = next();
                    if (!c)
                        break;
                    const auto* equipRow = configures::designRow("cfg_equip", ceid);
                    fillCell(c, (equipRow ? equipRow->text("picindex").value_or("") : "") + ".png",
                             ZUVOFormatFrameName("table_equip_0%d.png", (equipRow ? equipRow->number("star").value_or(0) : 0) + 2),
                             "1");
                }
                // Carries on from the first unused cell and hides the rest, so that empty template
                // cells do not show. It ends when the counter passes 4 or a cell is not found.
                while (auto c = next())
                    c->setVisible(false);
                list->pushBackCustomItem(row);
            }
            list->refreshView();
        }
    }

    // These are the totals from the log, not a sum over the rows shown.
    ZUVOItemDeduct(ZUVOItemId::Experience, sweep.exp);
    ZUVOItemDeduct(ZUVOItemId::Coin, sweep.coins);
    for (const auto& piece : sweep.pieces) {
        ZUVO_Equipment.push_back(piece);
        ZUVOClassify(ZUVO_Equipment);
        ZUVORefreshEquipment();
    }
    for (const auto& [id, count] : sweep.items)
        ZUVOItemDeduct(id, count);
    // The popup hangs on the root layer and not on this one, so it stays open when the map is torn
    // down behind it.
    if (popup)
        if (auto root = ZUVORootLayer())
            root->addChild(popup, 10);
}

// ---- buying attempts ----------------------------------------------------------

void MapCopy::buyingOffer(bool fromPanel, bool silent)
{
    // Copied here and carried through both callbacks, so choosing another stage while the alert is
    // open or the call is running does not redirect the purchase.
    const int64_t stage = bossId;
    const int64_t made = fightAndBuyTimes.bought(stage);
    const auto* vip = vipRow();
    const int64_t limit = vip ? vip->number("buypvb").value_or(0) : 0;
    // Without a VIP row the limit is 0 and the purchase is refused. With a limit of 5 and 2 made,
    // the offer goes on with the price for 2 purchases and says 3 are left.
    if (made >= limit) {
        campaignAlert("提示", ZUVOGetLanguage("ID13004"), nullptr);
        return;
    }
    const int64_t price = attemptPrice(made);
    auto weak = weakSelf<MapCopy>();
    campaignAlert("提示", ZUVOFormatText(ZUVOGetLanguage("ID11010"), {price, limit - made}), [weak, stage, fromPanel, silent] {
        ZUVOCall("buyPvb", json::array({stage}).dump()).promptFor(2).send([weak, stage, fromPanel, silent](const ServerResponse&) {
            auto self = weak.lock();
            ZUVOPromptBox(ZUVOGetLanguage("ID3072"), 2);
            // Worked out before addPurchase below; after it, getBuyPrice would give the price of
            // the next purchase.
            const int64_t paid = self ? self->getBuyPrice(stage) : 0;
            ZUVOItemSpend(ZUVOItemId::Diamond, paid);
            if (!self)
                return;
            self->fightAndBuyTimes.addPurchase(stage);
            const int64_t left = self->fightAndBuyTimes.left(stage);
            // From the panel, the star records are requested again and the whole challenge state
            // is shown anew, since the button may change from buying back to fighting. From
            // another screen just the counter and the map are refreshed, and with silent nothing
            // is drawn.
            if (fromPanel) {
                self->RequestMapStar();
                self->showChallengeState(stage, left, true);
            } else if (!silent && self->built_) {
                if (auto num = ui::findByName<ui::Text>(self->m_CopyFace, "Num"))
                    num->setString(attemptsText(left));
                self->refreshText();
            }
        });
    });
}

// ---- food ---------------------------------------------------------------------

void MapCopy::check_LC_LD_XDL()
{
    const int64_t granary = ZUVOService<ManorService>().foodReady();
    // The choice depends on the camp's action count, on whether plundering is open and on the food
    // ready in the granary. The first two offers lead to another screen after a confirmation; the
    // third goes straight to buyFood, which asks for its own.
    switch (foodShortageOffer(campNumber("actioncnt"), ZUVOPlunderOpen(), granary)) {
    case FoodOffer::Robbery:
        campaignAlert("提示", ZUVOGetLanguage("ID13002"), [] {
            if (auto main = ZUVOMainScreen()) {
                ZUVOOpenPopup("showLueDuoListLayer");
                main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
            }
        });
        break;
    case FoodOffer::Granary:
        campaignAlert("提示", ZUVOGetLanguage("ID13001"), [] {
            if (auto main = ZUVOMainScreen())
                main->setLayer(ZUVO_MAINLAYER::Manor_Layer);
        });
        break;
    case FoodOffer::Purchase: buyFood(); break;
    }
}

void MapCopy::buyFood()
{
    const int64_t bought = campNumber("buyfoodtimes");
    const auto* vip = vipRow();
    const int64_t limit = vip ? vip->number("buyfood").value_or(0) : 0;
    const int64_t price = ZUVOGetFoodPirce();
    const std::string title = ZUVOGetLanguage("ID8069");
    // Without a VIP row the limit is 0, so this notice appears even before a first purchase.
    if (limit <= bought) {
        campaignAlert(title, ZUVOFormatText(ZUVOGetLanguage("ID8163"), {bought}), nullptr, false);
        return;
    }
    const std::string normal = campaignColourText(ZUVO_FontColoer), red = campaignColourText(ZUVO_FontRed);
    // With a limit of 3 and 1 bought, the last two values are 2, the purchases left, and 3, the
    // limit.
    const std::string text =
        ZUVOFormatText(ZUVOGetLanguage("ID8164"), {normal, price, red, normal, limit - bought, limit});
    campaignAlert(title, text, [price] {
        // Tested when the player confirms, not when the offer opens, because the balance can
        // change while the alert is up. The price is the one that was displayed.
        if (User::getInstance().ug < price) {
            ZUVOYuanbaoBuzu();
            return;
        }
        ZUVOCall("buysoucai").send([price](const ServerResponse&) {
            auto& camp = User::getInstance().tuntianData;
            // Writing a field by name into json that holds another kind of value, such as a list,
            // would throw, so the record is made an object first.
            if (!camp.is_object())
                camp = json::object();
            // The reply's content is not used: the new counts are the local ones plus this
            // purchase. Both are worked out before the diamonds are spent and then stored as
            // strings, and the event follows once the record is complete, so listeners read the
            // new numbers.
            const int64_t food = campNumber("foodcnt") + kFoodPerPurchase;
            const int64_t times = campNumber("buyfoodtimes") + 1;
            ZUVOItemSpend(ZUVOItemId::Diamond, price);
            camp["foodcnt"] = std::to_string(food);
            camp["buyfoodtimes"] = std::to_string(times);
            ZUVODispatchEvent(ZUVOEvent::refreshTuntianData);
            ZUVOPromptBox(ZUVOGetLanguage("ID2054") + ZUVOGetLanguage("ID8126") + "*" + std::to_string(kFoodPerPurchase), 1.5f);
        });
    });
}

// ---- entry points for other screens -------------------------------------------

int64_t MapCopy::getBossTimesByMapId(int64_t stage) { return fightAndBuyTimes.left(stage); }

void MapCopy::resetBossTimesByMapId(int64_t stage, bool silent)
{
    // Nothing is reset here: the method opens the purchase offer for a stage chosen on another
    // screen. bossId has to be set first because buyingOffer reads it.
    bossId = stage;
    zhangjie = chapterOf(stage);
    guanka = slotOf(stage);
    fightAndBuyTimes.chapter(zhangjie);
    buyingOffer(false, silent);
}

void MapCopy::setBossTimes(std::optional<int64_t> stage, bool silent)
{
    // Without a stage, the chapter and slot of the last one chosen are kept, and that is the stage
    // shown again below.
    if (stage) {
        zhangjie = chapterOf(*stage);
        guanka = slotOf(*stage);
    }
    // The table is thrown away and built anew from the user's star records, so those must be up to
    // date before this is called.
    fightAndBuyTimes.drop();
    fightAndBuyTimes.build(User::getInstance().mapStarData);
    if (zhangjie > 0)
        fightAndBuyTimes.chapter(zhangjie);
    // zhangjie is 0 until a stage has been chosen, and then there is no stage to show.
    if (!silent && built_ && zhangjie > 0) {
        // Turns chapter and slot back into a stage id: slot 3 is the chapter's first stage plus 2.
        const int64_t shown = firstStageOf(zhangjie) + guanka - 1;
        showChallengeState(shown, fightAndBuyTimes.left(shown), false);
    }
}

void MapCopy::equipGuide(int64_t stage)
{
    // Set before setMap, which centres the view on this stage and puts the hand on its node. It
    // stays in force for later drawings until unInit sets it to 0.
    _equipGuideMapId = stage;
    map_id = chapterOf(stage);
    setMap();
    if (m_CopyFace)
        m_CopyFace->setVisible(false);
}

std::optional<std::pair<int64_t, int>> MapCopy::getMindex() const
{
    // Slots are tried from 8 down and the first hit returns: if a chapter has 0, 2, 0, 1 attempts
    // in slots 1 to 4 and none after, the answer is slot 4. Later chapters are looked at just when
    // all eight slots are used up.
    for (const auto& [chapter, entry] : fightAndBuyTimes.chapters())
        for (int slot = 8; slot >= 1; --slot)
            if (entry.left[static_cast<size_t>(slot - 1)] > 0)
                return std::make_pair(chapter, slot);
    return std::nullopt;
}
