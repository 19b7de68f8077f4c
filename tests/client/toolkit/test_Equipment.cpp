/*
 * Checks the equipment model through its shared lists: ZUVO_Equipment holds every record, and
 * ZUVOClassify derives the bag and role lists from it. The tests fill the master list with Piece
 * records, classify, then wear, swap, update or delete pieces and compare the ids left in each
 * list. Moves must also keep the cached bag cells, the refresh events and the fake bag in step, so
 * these are checked beside the lists. The last two tests need no such state and check figures
 * computed from one record and the slot names.
 */
#include "Singleton/ZUVOEquipment.h"

#include "EquipmentFixtures.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/Reply.h"
#include "ToolkitTestEnv.h"
#include "engine/scene/Node.h"

namespace {

using nlohmann::json;
using E = std::vector<int64_t>;

// Gives each test a fake bag that counts as built, and records refreshEquipment_1 in events. A
// test that needs an unbuilt bag clears the flag itself.
class EquipmentModelTest : public ToolkitTestEnv {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since listen and installFake build on the environment it
        // prepares.
        ToolkitTestEnv::SetUp();
        listen({"refreshEquipment_1"});
        bag = &installFake<FakeBag>();
        bag->built = true;
    }
    // Looks the piece up in the master list, not in the derived ones, so it also sees pieces worn
    // by generals. It gives 0 for a piece in the bag, 1 for the role, another number for a
    // general, and -1 when no record has this id. Ids are compared as text, so a record whose eid
    // is a JSON number would not match.
    static int64_t wearer(int64_t eid)
    {
        for (const auto& r : ZUVO_Equipment)
            if (r["eid"] == std::to_string(eid))
                return ZUVORecordWhole(r, "euser", Whole::Truncate);
        return -1;
    }

    FakeBag* bag = nullptr;
};

TEST_F(EquipmentModelTest, RebuildSplitsByWearerAndSortsTheBag)
{
    // The fourth value is the wearer. Piece 2 (wearer 1) goes to the role list, and piece 3
    // (wearer 1234) to neither list, though it stays among the 8 master records. In the bag, 8
    // leads with star 4; 7, 5 and 6 share star 3, where the artifact puts 7 first and stage 5
    // beats stage 3; then come 4 with star 2 and 1 with star 0.
    ZUVO_Equipment = json::array({Piece{1, 1101, 1, 0}, Piece{2, 1102, 1, 1}, Piece{3, 1103, 1, 1234},
                                  Piece{4, 3001, 3, 0, 2}, Piece{5, 3005, 3, 0, 3}, Piece{6, 3003, 3, 0, 3},
                                  Piece{7, 3001, 3, 0, 3, 13014}, Piece{8, 6001, 6, 0, 4}});
    ZUVOClassify(ZUVO_Equipment);
    // star first, then advp, then stage.
    EXPECT_EQ(eidsOf(ZUVO_Bag_Equipment), (E{8, 7, 5, 6, 4, 1}));
    EXPECT_EQ(eidsOf(ZUVO_Role_Equipment), (E{2}));
    // Comparing addresses proves that both names are one list, so a change through either name
    // shows in the other.
    EXPECT_EQ(&ZUVO_Generals_Equipment_2, &ZUVO_Bag_Equipment);
    EXPECT_EQ(ZUVO_Equipment.size(), 8u);

    // The same bag piece twice: one entry, the later record.
    json twice = json::array({Piece{9, 1101, 1, 0, 0}, Piece{9, 1101, 1, 0, 2}});
    ZUVOClassify(twice);
    ASSERT_EQ(ZUVO_Bag_Equipment.size(), 1u);
    EXPECT_EQ(ZUVO_Bag_Equipment[0]["star"], "2");
    EXPECT_TRUE(ZUVO_Role_Equipment.empty());

    // The same id once as text and once as a number is still one piece.
    json mixed = json::array({Piece{7001, 1101, 1, 0, 0}, Piece{7001, 1101, 1, 0, 3}});
    mixed[1]["eid"] = 7001;
    // Guards the test itself: Piece must write ids as text, or the two records would not differ in
    // type and the case would prove nothing.
    ASSERT_TRUE(mixed[0]["eid"].is_string());
    ZUVOClassify(mixed);
    ASSERT_EQ(ZUVO_Bag_Equipment.size(), 1u);
    EXPECT_EQ(ZUVO_Bag_Equipment[0]["star"], "3");
}

TEST_F(EquipmentModelTest, MovesFollowTheConfirmedWearers)
{
    ZUVO_Equipment = json::array({Piece{1, 1101, 1, 0, 0, 0, 1}, Piece{2, 1102, 1, 1, 0, 0, 1},
                                  Piece{3, 3001, 3, 0}, Piece{4, 3002, 3, 77}});
    ZUVOClassify(ZUVO_Equipment);
    for (const auto& r : ZUVO_Bag_Equipment)
        ZUVOAlertEquipment(r);
    // Keeping a handle on the cell, and giving it a parent, lets the test see after the move that
    // it left both the cache and the scene.
    auto cell1 = ZUVO_Bag_Sprite.at(1);
    auto grid = engine::Node::create();
    grid->addChild(cell1);

    // Wear piece 1 on the role: out of the bag, cell dropped, bag asked once.
    events.clear();
    bag->asked = 0;
    ZUVOChange(json("1"), 1);
    EXPECT_EQ(wearer(1), 1);
    EXPECT_EQ(eidsOf(ZUVO_Bag_Equipment), (E{3}));
    EXPECT_EQ(eidsOf(ZUVO_Role_Equipment), (E{1, 2}));
    EXPECT_EQ(ZUVO_Bag_Sprite.count(1), 0u);
    EXPECT_EQ(cell1->parent(), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"refreshEquipment_1"});
    EXPECT_EQ(bag->asked, 1);

    // Swap: the worn piece goes to the bag, the new one to its wearer.
    ZUVOChange(json(4), 0, json("3"), 77);
    EXPECT_EQ(wearer(4), 0);
    EXPECT_EQ(wearer(3), 77);
    EXPECT_EQ(eidsOf(ZUVO_Bag_Equipment), (E{4}));

    // Wear exactly the list: 1 stays, 2 goes to the bag, 4 comes on.
    ZUVOOneChangeAllEquipment(1, json::array({Piece{1, 1101, 1, 1}, Piece{4, 3002, 3, 0}}));
    // The list is the full outfit, not an addition. Piece 4 comes from the bag although its record
    // in the list still says wearer 0: the wearer argument decides.
    EXPECT_EQ(wearer(1), 1);
    EXPECT_EQ(wearer(2), 0);
    EXPECT_EQ(wearer(4), 1);

    ZUVOOneUnloadAllEquipment(1);
    EXPECT_EQ(eidsOf(ZUVO_Role_Equipment), E{});
    // Pieces 1, 2 and 4 are back in the bag. Piece 3 stays with general 77, because unloading
    // touches one wearer only.
    EXPECT_EQ(ZUVO_Bag_Equipment.size(), 3u);
    EXPECT_EQ(wearer(3), 77);
}

TEST_F(EquipmentModelTest, UnbuiltBagKeepsItsCells)
{
    // With the bag not built, wearing a piece leaves its cached cell in ZUVO_Bag_Sprite, unlike
    // the built case above.
    bag->built = false;
    ZUVO_Equipment = json::array({Piece{1, 1101, 1, 0}});
    ZUVOClassify(ZUVO_Equipment);
    ZUVOAlertEquipment(ZUVO_Bag_Equipment[0]);
    ZUVOChange(json(1), 1);
    EXPECT_EQ(ZUVO_Bag_Sprite.count(1), 1u);
}

TEST_F(EquipmentModelTest, UpdateReplacesAKnownPieceOnly)
{
    ZUVO_Equipment = json::array({Piece{1, 1101, 1, 0, 0}});
    ZUVOClassify(ZUVO_Equipment);
    auto cell = ZUVOAlertEquipment(ZUVO_Bag_Equipment[0]);
    // A second request for an unchanged piece returns the cached cell. The check at the end of the
    // test relies on this, as a new cell there then means the cache was renewed.
    EXPECT_EQ(ZUVOAlertEquipment(ZUVO_Bag_Equipment[0]), cell);

    // The flag is set by hand as a tracer. Piece 99 is unknown, so nothing is added and the flag
    // survives; updating piece 1 rebuilds the lists and clears it.
    User::getInstance().isMaxBag = true; // would be recomputed by a rebuild
    ZUVOUpdateEquip(Piece{99, 1101, 1, 0, 4});
    EXPECT_EQ(ZUVO_Equipment.size(), 1u);
    EXPECT_TRUE(User::getInstance().isMaxBag);

    ZUVOUpdateEquip(Piece{1, 1101, 1, 0, 4, 0, 0, 5});
    EXPECT_EQ(ZUVO_Equipment[0]["uplv"], "5");
    EXPECT_EQ(ZUVO_Bag_Equipment[0]["uplv"], "5");
    EXPECT_FALSE(User::getInstance().isMaxBag);
    // The strengthened piece gets a new cell showing its new level.
    EXPECT_NE(ZUVOAlertEquipment(ZUVO_Bag_Equipment[0]), cell);
}

TEST_F(EquipmentModelTest, DeleteRemovesEverywhereAndRecomputesMarks)
{
    // With a bag size of 2, the two unworn pieces fill the bag exactly and set isMaxBag. Deleting
    // one must clear it again.
    User::getInstance().bag = 2;
    ZUVO_Equipment = json::array({Piece{1, 1101, 1, 0}, Piece{2, 3001, 3, 0}, Piece{3, 3002, 3, 1}});
    ZUVOClassify(ZUVO_Equipment);
    EXPECT_TRUE(User::getInstance().isMaxBag);
    ZUVOAlertEquipment(ZUVO_Bag_Equipment[0]);
    events.clear();

    ZUVODeleteEquipment("2");
    EXPECT_EQ(eidsOf(ZUVO_Equipment), (E{1, 3}));
    EXPECT_EQ(eidsOf(ZUVO_Bag_Equipment), (E{1}));
    EXPECT_FALSE(User::getInstance().isMaxBag);
    EXPECT_EQ(events, std::vector<std::string>{"refreshEquipment_1"});

    ZUVODeleteEquipment(3);
    EXPECT_TRUE(ZUVO_Role_Equipment.empty());
    // Deleting an unknown id removes nothing but still raises the event, hence 3 events for three
    // calls. Ids may be text or numbers.
    ZUVODeleteEquipment(12345);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(ZUVO_Equipment.size(), 1u);
}

TEST_F(EquipmentModelTest, SlotListsPutTheWearersJobFirst)
{
    User::getInstance().ujob = 1;
    ZUVO_Equipment = json::array({Piece{1, 1201, 1, 0, 0, 0, 2}, Piece{2, 1102, 1, 0, 0, 0, 1},
                                  Piece{3, 1105, 1, 0, 0, 0, 1}, Piece{4, 3003, 3, 0}, Piece{5, 1203, 1, 0, 0, 0, 2},
                                  Piece{6, 3005, 3, 0, 1}});
    ZUVOClassify(ZUVO_Equipment);
    // The tail keeps bag order, which is by stage too.
    EXPECT_EQ(eidsOf(ZUVOSortEquipmentByType(1)), (E{3, 2, 5, 1}));
    // The second argument is the general's job. For job 2 the pieces 5 and 1 lead, while the
    // role's list above leads with 3 and 2 because ujob is 1.
    EXPECT_EQ(eidsOf(ZUVOSortGeneralEquipmentByType(1, 2)), (E{5, 1, 3, 2}));
    EXPECT_EQ(eidsOf(ZUVOSortEquipmentByType(3)), (E{6, 4}));
    EXPECT_EQ(eidsOf(ZUVOSortEquipmentByType(3, 1)), (E{4}));
    EXPECT_EQ(eidsOf(ZUVOSortEquipmentByType(14)), E{});
}

// Each row feeds one record to the four figure functions. An unknown design gives zeros, not an
// error, and keeps the plain height of 200.
TEST(EquipmentFigureTest, StageStrengthScoreAndHeight)
{
    struct Case {
        const char* what;
        Piece piece;
        int stage;
        double s1, s2;
        int64_t score;
        int height;
    } cases[] = {
        // ring 13006: p1min 20, enhance1 2, uplv 5 -> 30; 2 x (5 + 3 + 2) + 30 / 2
        {"ring", {1, 13006, 14, 0, 0, 0, 0, 5, "1|5,2|3", "101,0"}, 6, 30, 0, 35, 200},
        // belt 6005: 17 + 9 x 2 = 35; 35 / 10 rounded down
        {"belt", {2, 6005, 6, 0, 0, 0, 0, 9}, 5, 35, 0, 3, 200},
        // main weapon 1101: (3 + 3, 4 + 3) both count
        {"main weapon", {3, 1101, 1, 0, 0, 13014, 1, 1, "1|1,2|1,3|1,4|1"}, 1, 6, 7, 21, 335},
        {"helmet", {4, 3001, 3, 0}, 1, 5, 0, 5, 200},
        {"unknown design", {5, 999999, 3, 0, 0, 0, 0, 3}, 0, 0, 0, 0, 200},
        {"artifact thousands only", {6, 3001, 3, 0, 0, 13000, 0, 0, "1|1,2|1,3|1,4|1,5|1"}, 1, 5, 0, 15, 310},
    };
    for (const auto& c : cases) {
        json r = c.piece;
        EXPECT_EQ(ZUVOGetEquipmentStage(r), c.stage) << c.what;
        auto [s1, s2] = ZUVOGetEquipStrength(r);
        EXPECT_EQ(s1, c.s1) << c.what;
        EXPECT_EQ(s2, c.s2) << c.what;
        EXPECT_EQ(ZUVOGetScore(r), c.score) << c.what;
        EXPECT_EQ(ZUVOCellHeight(r), c.height) << c.what;
    }
    // The second argument asks for the strength one level up: 20 + 2 x 6 = 32, against 30 at level
    // 5.
    auto next = ZUVOGetEquipStrength(Piece{1, 13006, 14, 0, 0, 0, 0, 5}, true);
    EXPECT_EQ(next.first, 32);
}

// A slot number without a name, such as 4, gives an empty string.
TEST(EquipmentFigureTest, SlotNames)
{
    EXPECT_EQ(ZUVOEquipmentName(12), "项链");
    EXPECT_EQ(ZUVOEquipmentName(7), "护腿");
    EXPECT_EQ(ZUVOEquipmentName(1), "主武器");
    EXPECT_EQ(ZUVOEquipmentName(4), "");
}

} // namespace
