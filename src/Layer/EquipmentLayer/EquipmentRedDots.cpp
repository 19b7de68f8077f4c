/*
 * Decides which marks the equipment and the beasts deserve. ZUVOEquipmentMarks() compares the
 * stage of the unworn bag pieces with what the role and the generals wear and hands its three
 * results to ZUVOChargeNew(), which stores them in User before it redraws. ZUVOisHunJi() stands
 * apart: it only reads levels, pieces and coins and stores nothing.
 */
#include "Layer/EquipmentLayer/EquipmentRedDots.h"

#include <algorithm>
#include <map>
#include <string>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/HeroService.h"

namespace {

// Slots above 2 fit any job; the lower ones need the piece's ejob to match. A missing etype reads
// as 0 and so needs the match too.
bool fitsJob(const nlohmann::json& piece, int job)
{
    int slot = tryRecordWhole<int>(piece, "etype", Whole::Truncate).value_or(0);
    return slot > 2 || tryRecordWhole<int>(piece, "ejob", Whole::Truncate).value_or(0) == job;
}

// Worn pieces per slot of one wearer, the last in list order winning.
std::map<int, const nlohmann::json*> wornBy(int64_t wearer)
{
    // The pointers lead into ZUVO_Equipment, so the map is good only while that list stays
    // unchanged.
    std::map<int, const nlohmann::json*> worn;
    for (const auto& piece : ZUVO_Equipment)
        if (tryRecordWhole(piece, "euser", Whole::Truncate).value_or(0) == wearer)
            worn[tryRecordWhole<int>(piece, "etype", Whole::Truncate).value_or(0)] = &piece;
    return worn;
}

} // namespace

void ZUVOEquipmentMarks()
{
    User& user = User::getInstance();
    // Exactly full counts as full: 50 places with 50 pieces set the mark.
    bool maxBag = user.bag <= static_cast<int>(ZUVO_Bag_Equipment.size());
    auto role = wornBy(1);
    struct Stage {
        int64_t id;
        int job;
        std::map<int, const nlohmann::json*> worn;
    };
    // The worn maps are built once per general here, so the piece loop below need not search the
    // worn list again.
    std::vector<Stage> stage;
    for (const auto& g : ZUVO_CardArray) {
        int64_t id = tryRecordWhole(g, "partnerid", Whole::Truncate).value_or(0);
        stage.push_back({id, tryRecordWhole<int>(g, "mainp", Whole::Truncate).value_or(0), wornBy(id)});
    }

    bool newRole = false;
    std::vector<int64_t> newGenerals;
    for (const auto& piece : ZUVO_Bag_Equipment) {
        if (ZUVORecordNumber(piece, "euser") != 0)
            continue;
        int slot = tryRecordWhole<int>(piece, "etype", Whole::Truncate).value_or(0);
        int stageOfPiece = ZUVOGetEquipmentStage(piece);
        if (fitsJob(piece, user.ujob)) {
            auto w = role.find(slot);
            // A piece of equal stage is no improvement and sets no mark.
            if (w == role.end() || ZUVOGetEquipmentStage(*w->second) < stageOfPiece)
                newRole = true;
        }
        for (const auto& g : stage) {
            auto w = g.worn.find(slot);
            bool better = false;
            if (w == g.worn.end())
                better = fitsJob(piece, g.job);
            else
                better = ZUVOGetEquipmentStage(*w->second) < stageOfPiece &&
                         (slot > 2 || ZUVORecordNumber(piece, "ejob") == ZUVORecordNumber(*w->second, "ejob"));
            // Several pieces may suit one general; the id is still listed once.
            if (better && std::find(newGenerals.begin(), newGenerals.end(), g.id) == newGenerals.end())
                newGenerals.push_back(g.id);
        }
    }
    ZUVOChargeNew(newRole, newGenerals, maxBag);
}

// The flags are stored even before the game is entered; only the redraw is held back.
void ZUVOChargeNew(bool newRole, const std::vector<int64_t>& newGenerals, bool maxBag)
{
    User& user = User::getInstance();
    user.isNewRole = newRole;
    user.isNewGenerals = newGenerals;
    user.isMaxBag = maxBag;
    if (!user.isEnterGame)
        return;
    ZUVORedrawBottomBarMarks();
    auto& hero = ZUVOService<HeroService>();
    if (hero.isInit())
        hero.setImgNew();
}

bool ZUVOisHunJi()
{
    const User& user = User::getInstance();
    for (int beast = 1; beast <= 4; ++beast) {
        std::string n = std::to_string(beast);
        int64_t level = tryRecordWhole(user.usoul, ("soul" + n + "lv").c_str(), Whole::Truncate).value_or(0);
        if (level >= 20)
            continue;
        // Each beast has 20 rows in a line, so beast 2 at level 5 asks for row 26. Level 20 has to
        // be skipped above, as beast 1 would otherwise read row 21, the first of beast 2.
        const auto* row = configures::designRow("cfg_soul", (beast - 1) * 20 + level + 1);
        if (!row)
            continue;
        // Pieces and coins must both suffice, an exact amount being enough; a price missing from
        // the row counts as 0.
        if (ZUVORecordNumber(user.usoul, ("soul" + n + "pcnt").c_str()) >= row->number("soulcnt").value_or(0) &&
            user.ucoin >= row->number("coin").value_or(0))
            return true;
    }
    return false;
}
