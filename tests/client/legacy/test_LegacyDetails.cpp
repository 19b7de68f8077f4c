// The earlier detail popup: which rows show and what they say, the column
// closed up, the buttons per kind of piece, take-off and sale with their
// toasts and prompts, damaged replies, and the shell's kind 1 still
// opening the live popup.
#include "LegacyTestEnv.h"

#include "Layer/EquipmentLayer/EquipmentDetails_1.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOLanguage.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// Builds the popup over a real icon and reads back which rows and buttons show. In samplePiece the
// third argument is the wearer (euser): 0 for the bag, 1 for the role, and 57 stands here for a
// general.
class LegacyDetailsTest : public LegacyServerTest {
protected:
    // An isOther of 1 goes with the player's own pieces and 0 with another player's, the reverse
    // of what the name suggests. An owner is passed only for a general's piece. Popups made here
    // stay under the root, so tests that loop remove each one before building the next.
    engine::Ptr<EquipmentDetails_1> details(const json& piece, int isOther = 1,
                                            std::optional<EquipmentSprite::Owner> owner = std::nullopt)
    {
        auto icon = EquipmentSprite::create(1, isOther, ZUVORecordWhole<int>(piece, "etype", Whole::Truncate), piece, owner);
        toolRoot->addChild(icon);
        auto popup = EquipmentDetails_1::create(icon);
        toolRoot->addChild(popup, 12);
        return popup;
    }
    // A missing widget and a hidden one both give false, so a mistyped tag looks the same as a
    // hidden button.
    bool shown(const engine::Ptr<EquipmentDetails_1>& popup, int64_t tag) const
    {
        auto w = zuvo_ui::child(popup->panel(), tag);
        return w && w->isVisible();
    }
    // Both ends of the range are included and the rows come out in ascending order.
    std::vector<int> shownRows(const engine::Ptr<EquipmentDetails_1>& popup, int from, int to) const
    {
        std::vector<int> out;
        for (int k = from; k <= to; ++k)
            if (popup->rowShown(k))
                out.push_back(k);
        return out;
    }
    // Ten pieces worn by the role, all at that strengthening level.
    static json tenWorn(int64_t uplv)
    {
        json pieces = json::array();
        // One ceid per kind of piece. Index 2 is 3002, in the same slot as the helmet 3010; the
        // bonus test turns that entry into the artifact, so its place in the list matters.
        const int64_t ceids[] = {1102, 2102, 3002, 5002, 6002, 7002, 8002, 10002, 12002, 13002};
        for (int64_t i = 0; i < 10; ++i)
            pieces.push_back(samplePiece(i + 1, ceids[i], 1, {{"uplv", uplv}}));
        return pieces;
    }
};

TEST_F(LegacyDetailsTest, RowsPerPiece)
{
    // A weapon is used because the job row 33 shows on weapons only. Its two pstr entries need
    // three rows, 5 to 7: a heading and one row for each entry.
    const json weapon = samplePiece(1, 1102, 1, {{"ejob", 2}, {"pstr", "7|35,12|20"}});
    auto popup = details(weapon);
    EXPECT_EQ(popup->rowText(33), ZUVOGetLanguage("ID100201") + " " + ZUVOGetLanguage("ID100102") + " " +
                                      ZUVOGetLanguage("ID100202"));
    // The expected range is computed by the shared function, so this check pins the row's wording
    // and the low-high order, not the numbers.
    const auto [low, high] = ZUVOGetEquipStrength(weapon);
    EXPECT_EQ(popup->rowText(4), ZUVOGetLanguage("ID10033") + " " + serverText(json(low)) + "-" + serverText(json(high)));
    EXPECT_EQ(popup->rowText(3), ZUVOGetLanguage("ID100203") + " " + std::to_string(ZUVOGetScore(weapon)));
    EXPECT_EQ(shownRows(popup, 5, 9), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(shownRows(popup, 10, 24), std::vector<int>{}) << "no artifact, no sockets";

    struct {
        const char* what;
        json extra;
        // Row 5 shows for any pstr that is not empty, and each entry adds one row: four entries
        // fill 5 to 9. The entry with id 0 adds none, so "0|5" leaves the heading alone.
        std::vector<int> rows5to9;
    } extras[] = {
        {"empty pstr", {{"pstr", ""}}, {}},
        {"the single entry 0", {{"pstr", "0|5"}}, {5}},
        {"four entries", {{"pstr", "1|1,2|2,3|3,4|4"}}, {5, 6, 7, 8, 9}},
    };
    for (const auto& c : extras) {
        SCOPED_TRACE(c.what);
        auto helmet = details(samplePiece(2, 3010, 0, c.extra));
        EXPECT_FALSE(helmet->rowShown(33)) << "no job row but on weapons";
        EXPECT_EQ(shownRows(helmet, 5, 9), c.rows5to9);
        helmet->removeFromParent();
    }
}

TEST_F(LegacyDetailsTest, ArtifactRowsAndFullSetBonus)
{
    // 46013 splits into 46 and 13. The remainder 13 fills row 12 with +21% at level 3, and 46
    // fills row 13 with the flat +24.
    const json artifact = samplePiece(1, 3002, 0, {{"advp", 46013}, {"advlv", 3}});
    auto bag = details(artifact);
    EXPECT_EQ(bag->rowText(11), "3" + ZUVOGetLanguage("ID100204"));
    EXPECT_EQ(bag->rowText(12), "暴击伤害+21%");
    EXPECT_EQ(bag->rowText(13), "物穿+24");
    EXPECT_EQ(shownRows(bag, 14, 24), std::vector<int>{}) << "a bag artifact has no bonus and no note";

    const std::string head = "[" + ZUVOGetLanguage("ID100454") + "+";
    struct {
        const char* what;
        // The bonus level is the smaller of the set's lowest strengthening and the artifact's
        // level. Lowest 5 with artifact level 3 gives 3, which is the artifact's limit, so no next
        // level shows. Lowest 2 gives 2, with level 3 announced as the next. With nine pieces
        // there is no bonus, only rows 23 and 24.
        int64_t lowest;
        size_t worn;
        std::vector<int> rows;
        std::string current, next;
    } cases[] = {
        {"lowest 5, artifact level 3", 5, 10, {14, 15, 16, 17, 23, 24}, head + "3" + ZUVOGetLanguage("ID100455") + "]", ""},
        {"lowest 2", 2, 10, {14, 15, 16, 17, 19, 20, 21}, head + "2" + ZUVOGetLanguage("ID100455") + "]",
         head + "3" + ZUVOGetLanguage("ID100456") + "]"},
        {"nine worn", 5, 9, {23, 24}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json pieces = tenWorn(c.lowest);
        // Only the last piece goes, so index 2 still points at the artifact.
        if (c.worn < 10)
            pieces.erase(pieces.begin() + 9);
        pieces[2]["advp"] = 46013;
        pieces[2]["advlv"] = 3;
        // The artifact itself stands at 9, so the lowest level has to come from the other pieces.
        // A popup that read only its own piece would fail the first two cases.
        pieces[2]["uplv"] = 9;
        // The bonus is counted from the classified lists, so the pieces must be stored and
        // classified before the popup is built.
        ZUVO_Equipment = pieces;
        ZUVOClassify(ZUVO_Equipment);
        auto popup = details(pieces[2]);
        EXPECT_EQ(shownRows(popup, 14, 24), c.rows);
        if (!c.current.empty()) {
            // The bonus is 7% for each level: 3 x 7 = 21 and 2 x 7 = 14. Strengthening 5 would
            // give 35, but the artifact's level 3 limits it.
            EXPECT_EQ(popup->rowText(15), "暴击伤害+" + std::string(c.lowest >= 3 ? "21" : "14") + "%");
            EXPECT_EQ(popup->rowText(17), c.current);
        }
        if (!c.next.empty()) {
            EXPECT_EQ(popup->rowText(19), "暴击伤害+21%");
            EXPECT_EQ(popup->rowText(21), c.next);
        }
        // Row 24 stands where no next level is listed: in the first case, at the limit, and in the
        // last, without a bonus.
        if (popup->rowShown(24)) {
            EXPECT_EQ(popup->rowText(24), ZUVOGetLanguage("ID100457"));
        }
        popup->removeFromParent();
    }

    // Worn by a general: the role's list holds none of its set.
    own({samplePiece(1, 3002, 57, {{"advp", 46013}, {"advlv", 3}})});
    // The owner's second number matches the piece's euser, 57. The artifact is worn, so the note
    // shows, but the role's own list is empty and no bonus can be counted.
    auto general = details(ZUVO_Equipment[0], 1, EquipmentSprite::Owner{1, 57});
    EXPECT_EQ(shownRows(general, 14, 24), (std::vector<int>{23, 24})) << "the note under the gem heading";
}

TEST_F(LegacyDetailsTest, AnArtifactWithoutFirstIdLeavesNoBlankRow)
{
    // The remainder of 46000 is 0, so the flat line moves up into row 12 instead of leaving a
    // blank row above it.
    auto popup = details(samplePiece(1, 3002, 0, {{"advp", 46000}, {"advlv", 3}}));
    EXPECT_EQ(popup->rowText(12), "物穿+24");
    EXPECT_FALSE(popup->rowShown(13));
}

TEST_F(LegacyDetailsTest, GemsSocketsAndTheClosedHeight)
{
    // Rows 25 to 28 name gems and 29 to 32 stand for sockets. Two sockets show 29 and 30, but only
    // 103 is a gem, as 0 marks an empty socket, so a single name row shows.
    auto popup = details(samplePiece(1, 3010, 0, {{"sock", 2}, {"gemstr", "103,0"}, {"pstr", "7|35"}}));
    EXPECT_EQ(popup->rowText(25), "三级红宝石 力量 +5");
    EXPECT_EQ(shownRows(popup, 25, 32), (std::vector<int>{25, 29, 30}));
    EXPECT_TRUE(popup->rowShown(23));
    // Closed: job row, rows 7-9, 11-13, 15-22, 24, 26-28.
    EXPECT_EQ(popup->removedHeight(), 25 * (1 + 3 + 3 + 8 + 1 + 3));

    auto unknown = details(samplePiece(3, 3010, 0, {{"sock", 1}, {"gemstr", "99999"}, {"pstr", "7|35"}}));
    EXPECT_EQ(shownRows(unknown, 25, 32), std::vector<int>{29}) << "a gem the table lacks takes no row";

    // Without sockets the gem heading in row 23 goes too, and the socket band adds its 60: 21 x 25
    // + 60 = 585.
    auto bare = details(samplePiece(2, 3010, 0, {{"sock", 0}, {"gemstr", "0"}, {"pstr", ""}}));
    EXPECT_FALSE(bare->rowShown(23));
    // Also rows 6-9 and 25-28, and the socket band.
    EXPECT_EQ(bare->removedHeight(), 25 * (1 + 4 + 3 + 8 + 1 + 4) + 60);
    EXPECT_GT(bare->removedHeight(), 300) << "the frame shrinks by 300 at most";
}

TEST_F(LegacyDetailsTest, ButtonsPerKindOfPiece)
{
    // The second piece differs from the first in wearer, star and advp at once, so the table fixes
    // the combined result, not which field brings which button. For another player's piece only
    // 1012 is left, even though it is worn and has star 4.
    struct {
        const char* what;
        json piece;
        int isOther;
        std::vector<int64_t> shown;
    } cases[] = {
        {"bag piece, green", samplePiece(1, 3010, 0, {{"star", 1}}), 1, {1004, 1007, 1009, 1012}},
        {"worn artifact, blue", samplePiece(1, 3010, 1, {{"star", 2}, {"advp", 13}}), 1,
         {1004, 1005, 1006, 1007, 1008, 1009, 1010, 1012}},
        {"another player's", samplePiece(1, 3010, 1, {{"star", 4}}), 0, {1012}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto popup = details(c.piece, c.isOther);
        std::vector<int64_t> visible;
        // Tag 1011 is left out of the comparison, so its state is not pinned by the table.
        for (int64_t tag = 1004; tag <= 1012; ++tag)
            if (tag != 1011 && shown(popup, tag))
                visible.push_back(tag);
        EXPECT_EQ(visible, c.shown);
        EXPECT_FALSE(popup->column() && zuvo_ui::named(popup->panel(), "Button_FuMo")->isVisible());
        EXPECT_FALSE(shown(popup, 2002));
        popup->removeFromParent();
    }
}

TEST_F(LegacyDetailsTest, SaleAddsCoinsAndCharms)
{
    // User, item counts and the request log carry over from the first pass to the second, so coins
    // and requests are compared with values taken at the start of each pass.
    for (int64_t charms : {3, 0}) {
        SCOPED_TRACE(charms);
        own({samplePiece(9, 3010, 0)});
        const int64_t coins = User::getInstance().ucoin;
        // Inside the granted part, 800 is the coins and the last number the charms.
        server.setRule("sellEquip", ScriptedReply::withJson(json::array({1, json::array({1, 800, charms})})));
        // The log still holds the earlier sale, so the wait below is for one request more than
        // this count.
        const size_t before = sent("sellEquip").size();
        auto popup = details(ZUVO_Equipment[0]);
        popup->sell();
        ASSERT_TRUE(waitSent("sellEquip", before + 1));
        EXPECT_EQ(sent("sellEquip").back(), "[9]");
        // With 0 charms the second line is dropped, not shown as zero.
        std::vector<std::string> lines{ZUVOGetLanguage("ID100353") + "800"};
        if (charms > 0)
            lines.push_back(ZUVOGetLanguage("ID100354") + "3");
        EXPECT_EQ(toolRoot->prompts.back().lines, lines);
        EXPECT_EQ(User::getInstance().ucoin, coins + 800);
        // The argument 3 is the item's id, not an amount. The first sale raises the count from 0
        // to 3 and the second adds 0, so 3 is right both times.
        EXPECT_EQ(ZUVOItemCount(3), charms == 3 ? 3 : 3) << "the earlier sale's charms stay";
        EXPECT_TRUE(ZUVO_Equipment.empty());
        EXPECT_EQ(popup->parent(), nullptr);
    }
}

TEST_F(LegacyDetailsTest, TakeOffFromTheRoleShowsTheChangeAndArtifactLines)
{
    // This is the record the reply is compared with, so it must be set before the take-off. Power
    // goes from 100 to 99.5, and -0.5 floors to -1; hp goes from 50 to 50.5, and +0.5 floors to 0
    // and gives no line.
    Role = roleReply({{"zhanli", 100}, {"hp", 50}});
    own({samplePiece(1, 3002, 1, {{"advp", 46013}, {"advlv", 3}})});
    // Listening starts before the take-off because the order of the two events is checked too.
    listen({ZUVOEvent::refreshRole, ZUVOEvent::tipEquipment});
    server.setRule("setEquip", ScriptedReply::withJson(roleReply({{"zhanli", 99.5}, {"hp", 50.5}})));
    auto popup = details(ZUVO_Equipment[0]);
    popup->wearOff();
    ASSERT_TRUE(waitSent("setEquip", 1));
    // The text is piece id, dash, slot; id 0 empties slot 3.
    EXPECT_EQ(sent("setEquip").front(), R"(["0-3"])");
    ASSERT_EQ(legacyRoot->toasts.size(), 1u);
    // The attribute change comes first, then the artifact's two lines as losses, remainder id
    // first, with the same 21% and 24 that the popup lists at level 3.
    EXPECT_EQ(legacyRoot->toasts[0],
              (std::vector<std::string>{"<font fontSize=30 color=234,18,18>" + ZUVOGetLanguage("ID1003") + " -1</font>",
                                        "<font fontSize=30 color=234,18,18>暴击伤害 -21%</font>",
                                        "<font fontSize=30 color=234,18,18>物穿 -24</font>"}));
    // The reply carries attributes only, so the handler itself has to put the piece back in the
    // bag and empty the icon.
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Equipment[0], "euser", Whole::Truncate), 0);
    EXPECT_TRUE(popup->sprite->isEmptySlot());
    EXPECT_EQ(events, (std::vector<std::string>{ZUVOEvent::refreshRole, ZUVOEvent::tipEquipment}));
    EXPECT_EQ(User::getInstance().zhanli, 99.5);
    EXPECT_EQ(popup->parent(), nullptr);
}

TEST_F(LegacyDetailsTest, DamagedRepliesChangeNothing)
{
    const json role = roleReply({{"zhanli", 100}});
    for (const char* func : {"setEquip", "setPartnerEquip", "sellEquip"})
        for (const auto& reply : damagedReplies()) {
            const std::string f = func;
            SCOPED_TRACE(f + " " + reply.dump());
            // Each call needs a piece it applies to: worn by the role for setEquip, in the bag for
            // a sale, worn by general 57 for setPartnerEquip.
            const json piece = samplePiece(1, 3010, f == "setEquip" ? 1 : f == "sellEquip" ? 0 : 57);
            own({piece});
            Role = role;
            server.setRule(func, ScriptedReply::withJson(reply));
            auto popup = f == "setPartnerEquip" ? details(piece, 1, EquipmentSprite::Owner{1, 57}) : details(piece);
            // Prompts and requests pile up over the 18 rounds, so the counts are taken just before
            // the call and the error list is emptied.
            const size_t prompts = toolRoot->prompts.size();
            const size_t calls = sent(func).size();
            errors.clear();
            if (f == "setEquip")
                popup->wearOff();
            else if (f == "setPartnerEquip")
                popup->generalWearOff();
            else
                popup->sell();
            ASSERT_TRUE(waitSent(func, calls + 1));
            // Two of the damaged replies still carry the inner status 1. For a general's take-off
            // that is a full success, so the checks for an unchanged state do not apply.
            if (f == "setPartnerEquip" && granted(reply))
                continue; // its success reads nothing more
            EXPECT_EQ(Role, role);
            EXPECT_EQ(ZUVO_Equipment.size(), 1u);
            EXPECT_EQ(ZUVORecordText(ZUVO_Equipment[0], "euser"), ZUVORecordText(piece, "euser"));
            EXPECT_TRUE(popup->parent()) << "the popup stays open";
            // A refusal shows up as a prompt, a granted reply that cannot be read as a trapped
            // error. Either will do, but silence fails.
            EXPECT_TRUE(toolRoot->prompts.size() > prompts || !errors.empty()) << "a message";
            popup->removeFromParent();
        }
}

TEST_F(LegacyDetailsTest, ShellKindOneStillOpensTheLivePopup)
{
    const json piece = samplePiece(1, 3010, 1);
    own({piece});
    auto icon = EquipmentSprite::create(1, 1, 3, piece);
    toolRoot->addChild(icon);
    // The fixture's recording openers cover kAnyKind, 13 and 14, so kind 1 still reaches a real
    // popup, which can be inspected here.
    auto popup = ZUVOOpenPopup("showLayerWithTag", {.kind = 1, .cell = icon});
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->describe(), "EquipmentDetails");
    EXPECT_FALSE(std::dynamic_pointer_cast<EquipmentDetails_1>(popup));
    // The legacy popup has its own name in the registry and is opened by that name, not by a kind.
    // It takes the same slot, so the live popup has to leave.
    auto legacy = ZUVOOpenPopup("EquipmentDetails_1", {.cell = icon});
    ASSERT_TRUE(legacy);
    EXPECT_EQ(legacy->describe(), "EquipmentDetails_1");
    EXPECT_EQ(popup->parent(), nullptr) << "one detail popup in the shell's slot";
}

} // namespace
