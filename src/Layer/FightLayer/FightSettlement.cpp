/*
 * Sorts a finished fight into won, lost or neither and collects the outcome in one
 * FightSettlement. The small helpers append text lines and credits to it, so the order of the
 * calls is the order in which lines are shown and credits booked. won() and lost() then add what
 * belongs to the fight type, such as popup records, boss counts or guide flags. settleFight()
 * catches whatever they throw and returns the result as far as it was filled.
 */
#include "Layer/FightLayer/FightSettlement.h"

#include "Configures/DesignTables.h"
#include "Layer/RichText/KQRichText.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"

using nlohmann::json;
using namespace FightType;
using namespace FightRewardLines;

namespace {

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

// "获得<name>*<count>" in green, and its booking.
void gain(FightSettlement& s, const char* nameId, const json& itemId, int64_t count, const char* times = "*")
{
    // A count of 120 ends the line in "*120"; the tower passes an empty separator and gets "120"
    // right after the name. A zero count is written and booked too, so callers that want no such
    // line test the count first.
    s.lines.push_back(greenRun(lang("ID3046") + lang(nameId) + times + std::to_string(count)));
    s.credits.push_back(itemCredit(itemId, count));
}

void take(FightSettlement& s, Booked booked)
{
    s.lines.insert(s.lines.end(), booked.lines.begin(), booked.lines.end());
    s.credits.insert(s.credits.end(), booked.credits.begin(), booked.credits.end());
}

// Element 9's items: one line each and one list booked as received.
void items(FightSettlement& s, const json& list)
{
    // Anything but an array gives neither line nor credit. An empty array gives no line but still
    // books an empty list.
    if (!list.is_array())
        return;
    // Collected here and booked as one credit after the loop, so an entry that throws leaves the
    // whole list unbooked.
    json changes = json::array();
    for (const auto& entry : list) {
        if (!entry.is_object())
            continue;
        int64_t id = tryRecordWhole(entry, "itemid", Whole::Floor).value_or(0);
        const auto* row = configures::designRow("cfg_item", id);
        // An id without a table row is shown as its number: id 501 with count 3 reads "501*3". The
        // count is escaped because it comes from the server and would otherwise be read as rich
        // text markup.
        s.lines.push_back(lang("ID3046") + " " +
                          greenRun((row ? row->text("name").value_or("") : std::to_string(id)) + "*" +
                                   KQRichText::escape(serverText(ZUVORecordField(entry, "count")))));
        changes.push_back({{"itemid", id}, {"count", ZUVORecordField(entry, "count")}});
    }
    s.credits.push_back(itemsCredit(std::move(changes)));
}

// The arena's reward card: the first record of element 12.
void rewardCard(FightSettlement& s, const json& cards)
{
    // The expected shape is [[{itemid, count}]]. Each test guards the next index, so a missing or
    // differently shaped card simply gives no reward.
    if (!cards.is_array() || cards.empty() || !cards[0].is_array() || cards[0].empty() || !cards[0][0].is_object())
        return;
    const json& card = cards[0][0];
    int64_t id = tryRecordWhole(card, "itemid", Whole::Floor).value_or(0);
    const json& count = ZUVORecordField(card, "count");
    // Only a numeric count is compared with zero, since for equipment the count holds the piece's
    // record and must get through.
    if (id == 0 || count.is_null() || (count.is_number() && count.get<double>() == 0))
        return;
    // Equipment carries its record; experience, honour, food and every
    // other item go through the one item account.
    s.credits.push_back(id == ZUVOItemId::Equipment ? pieceCredit(count) : itemCredit(id, count));
}

void won(FightSettlement& s, const battle::BattleLog& log, int fightType, const SettlementPlayer& player)
{
    FightWinData win;
    win.fightType = fightType;
    win.fightId = player.fightId;
    win.exp = log.exp;
    win.coin = log.coin;
    win.star = tryRecordWhole(player.fightData, "star", Whole::Floor).value_or(0);
    win.fightNum = static_cast<int64_t>(log.rounds.size());
    // Set by the cases that open a result popup. The record is handed to s.win only at the end, so
    // an exception on the way leaves no popup.
    bool popup = false;

    s.lines.push_back(lang("ID3045"));
    switch (fightType) {
    // Both types book the same rewards, but only FightTopPvb opens the popup.
    case FightTopPve:
    case FightTopPvb:
        gain(s, "ID100307", ZUVOItemId::Experience, log.exp);
        gain(s, "ID3047", ZUVOItemId::Coin, log.coin);
        if (log.charms > 0)
            gain(s, "ID3048", 3, log.charms);
        if (log.diamonds > 0)
            gain(s, "ID2016", ZUVOItemId::Diamond, log.diamonds);
        if (log.hasEquipment())
            take(s, bagPieces(log.equips));
        // contains() is also false when the payload is not an object, so a null reply passes
        // without a chest.
        if (player.fightData.contains("box"))
            take(s, chest(player.fightData));
        items(s, log.items);
        win.boxs = log.items;
        win.equips = log.equips;
        popup = fightType == FightTopPvb;
        break;
    case FightTopPvt:
        // The tower's coins are shown by its popup, not booked.
        gain(s, "ID100307", ZUVOItemId::Experience, log.exp, "");
        items(s, log.items);
        win.boxs = log.items;
        popup = true;
        break;
    case FightJingYing:
    case FightTrial:
        gain(s, "ID100307", ZUVOItemId::Experience, log.exp);
        gain(s, "ID3047", ZUVOItemId::Coin, log.coin);
        if (log.hasEquipment())
            take(s, bagPieces(log.equips));
        items(s, log.items);
        win.boxs = log.items;
        win.equips = log.equips;
        popup = true;
        break;
    case FightWorldBoss:
        // element10 depends on the fight type: here it is the damage done, in the arena below the
        // old rank.
        s.bossCount = json{{"damage", log.element10}, {"coin", log.coin}};
        s.credits.push_back(itemCredit(ZUVOItemId::Coin, log.coin));
        break;
    case FightGuide:
        s.guideNext = player.guideFightStepOpen;
        break;
    case FightTopPvp: {
        s.arenaSay = true;
        gain(s, "ID100307", ZUVOItemId::Experience, log.exp);
        gain(s, "ID2017", 7, log.honour);
        gain(s, "ID3047", ZUVOItemId::Coin, log.coin);
        rewardCard(s, log.rewardCards);
        win.equips = log.equips;
        // Replaces the star read from the payload above.
        win.star = 0;
        win.rankNum = log.rankNum;
        win.honorNum = log.honour;
        win.ug = log.diamonds;
        win.oldRankNum = log.element10;
        win.newRankNum = log.newRank;
        win.randomReward = log.rewardCards;
        // Booked without a text line, and also when it is zero; the rank-up popup needs more than
        // zero.
        s.credits.push_back(itemCredit(ZUVOItemId::Diamond, log.diamonds));
        popup = true;
        s.rankUp = win.ug > 0;
        break;
    }
    default: break;
    }
    // The special step 1006 leads the player on from a won fight itself.
    if (player.battleTabStepOpen)
        s.rankUp = false;
    else if (popup)
        s.win = win;
    // Holds for every won fight type. An arena win with 20 diamonds would set rankUp, but with the
    // step open it is cleared and s.win stays empty.
    s.leadToBattleTab = player.battleTabStepOpen && !player.guideLayerShown;
}

void lost(FightSettlement& s, const battle::BattleLog& log, int fightType, const SettlementPlayer& player)
{
    if (fightType == FightWorldBoss) {
        // The revive countdown ends 60 s after the fight's reply.
        s.bossCount = json{{"damage", log.element10}, {"coin", log.coin}, {"endTime", player.fightTime + 60}, {"boss", player.fightId}};
        s.credits.push_back(itemCredit(ZUVOItemId::Coin, log.coin));
    } else if (fightType == FightTopPve) {
        // The array and emptiness tests must precede the index. Without statistics the score stays
        // unset; an unreadable first entry gives 0.
        if (player.fightCountData.is_array() && !player.fightCountData.empty())
            s.score = tryServerWhole(player.fightCountData[0], Whole::Floor).value_or(0);
    } else {
        // Nothing is credited, the arena's experience and coins included.
        FightLostData record;
        // Outside the arena the record carries the fight type alone, and the defeat popup still
        // opens.
        record.fightType = fightType;
        if (fightType == FightTopPvp) {
            record.exp = log.exp;
            record.coin = log.coin;
            record.fightNum = static_cast<int64_t>(log.rounds.size());
            record.rankNum = log.rankNum;
            record.honorNum = log.honour;
            record.ug = log.diamonds;
            record.oldRankNum = log.element10;
            record.newRankNum = log.newRank;
        }
        s.lost = record;
    }
}

} // namespace

FightSettlement settleFight(const battle::BattleLog& log, int fightType, const SettlementPlayer& player)
{
    FightSettlement s;
    // Set before the try block, so the outcome is right even when the settlement breaks off.
    s.won = log.won();
    try {
        if (log.won())
            won(s, log, fightType, player);
        else if (log.lost())
            lost(s, log, fightType, player);
        else
            s.lines.push_back(lang("ID3093"));
    } catch (...) {
        s.failure = std::current_exception();
    }
    return s;
}
