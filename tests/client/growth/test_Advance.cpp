// The advance screen: the next-stage preview and its search, the local
// refusals (last stage, stones short with the dialog to the tower), a
// success booking the old stage's price, and damaged replies.
#include "GrowthTestEnv.h"

#include <filesystem>
#include <fstream>

#include "Layer/EquipmentLayer/EquipmentAdvanced.h"
#include "engine/base/SourceRoot.h"
#include "Singleton/ZUVOEquipmentGrowth.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/ImageView.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

class AdvanceTest : public GrowthServerTest {
protected:
    // The screen takes an icon rather than a bare record, so iconFor first puts one on the root
    // layer. The caller removes the screen itself when it opens several in one test.
    engine::Ptr<EquipmentAdvanced> open(const json& piece)
    {
        auto screen = EquipmentAdvanced::create(iconFor(piece));
        toolRoot->addChild(screen, 13);
        return screen;
    }
    // Replaces the whole item list with this one row, so nothing from an earlier step is left. The
    // numbers are written as strings, which the code under test has to read as counts.
    static void stones(int64_t item, int64_t count)
    {
        ZUVO_Item = json::array({json{{"uid", "0"}, {"itemid", std::to_string(item)}, {"count", std::to_string(count)}}});
    }
};

TEST_F(AdvanceTest, NextStagePreview)
{
    struct Case {
        const char* what;
        int64_t ceid;
        json extra;
        int64_t nextCeid;
    } cases[] = {
        {"the next row", 3003, {}, 3004},
        // 3008 ends the white helmets: the next row is green, so none follows.
        {"the last white stage", 3008, {}, 3008},
        {"a gold piece at its last stage", 3040, {}, 3040},
        {"a record without its stage", 3010, {{"stage", nullptr}}, 3011},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // uplv 4 is there to show that the preview keeps the piece's own values and changes only
        // what belongs to the design. The stage is erased in each case, so it has to be found
        // through the ceid. Where no stage follows, the result carries the piece's own ceid, as
        // with 3008.
        json piece = samplePiece(1, c.ceid, 1, {{"uplv", 4}});
        piece.erase("stage");
        const json next = ZUVOAdvanceNext(piece);
        EXPECT_EQ(ZUVORecordWhole(next, "ceid", Whole::Floor), c.nextCeid);
        EXPECT_EQ(next["uplv"], piece["uplv"]);
    }
}

TEST_F(AdvanceTest, ARowOfAnotherJobAfterThePieceLeadsToTheSearch)
{
    // Works on a copy in the temporary folder so that the real tables stay untouched. A leftover
    // copy is removed first, because the plain copy fails on files that already exist.
    const auto folder = std::filesystem::path(::testing::TempDir()) / "advance_tables";
    std::filesystem::remove_all(folder);
    std::filesystem::copy(std::string(engine::sourceRoot()) + "/res/config", folder);
    json equip = json::parse(std::ifstream(folder / "cfg_equip.json"));
    // 3004 is the row right after 3003. With another job it no longer fits, and as the search
    // finds no other row the piece itself comes back.
    equip["3004"]["ejob"] = 2;
    std::ofstream(folder / "cfg_equip.json") << equip.dump();
    configures::setDesignDataRoot(folder);
    const json piece = samplePiece(1, 3003, 1);
    EXPECT_EQ(ZUVORecordWhole(ZUVOAdvanceNext(piece), "ceid", Whole::Floor), 3003);
    // Two rows follow: the lower design id is taken, whatever the file order.
    json second = equip["3004"];
    // Both added rows fit any wearer of 3003 and follow the same stage, so 3903 and 3904 compete
    // and 3903 must win. The key and the eid field are changed together to keep each row
    // consistent.
    second["ejob"] = 0;
    second["eid"] = 3904;
    equip["3904"] = second;
    second["eid"] = 3903;
    equip["3903"] = second;
    std::ofstream(folder / "cfg_equip.json") << equip.dump();
    // Set again after the file was rewritten, so that the lookup below works on the new rows.
    configures::setDesignDataRoot(folder);
    EXPECT_EQ(ZUVORecordWhole(ZUVOAdvanceNext(piece), "ceid", Whole::Floor), 3903);
    // The root is a global setting that outlives this test, so it goes back to the default.
    // Otherwise later tests would read the altered tables.
    configures::setDesignDataRoot({});
}

TEST_F(AdvanceTest, LocalRefusalsSendNothing)
{
    // The last white stage answers ID3313.
    own({samplePiece(1, 3008, 1)});
    auto last = open(*pieceOf(1));
    last->advance();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID3313"));
    // Stage 3 needs 15 white stones: 14 bring the dialog to the tower.
    own({samplePiece(2, 3003, 1)});
    stones(506, 14);
    auto screen = open(*pieceOf(2));
    screen->advance();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID8197"));
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    EXPECT_EQ(toolRoot->dialogs[0].params.describe, "白色进阶石" + ZUVOGetLanguage("ID8223"));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(AdvanceTest, SuccessTakesTheOldStagesPriceAndShowsTheNextOne)
{
    // A success on a worn piece is followed by a setEquip request for the role, so that function
    // needs an answer too.
    server.setRule("setEquip", ScriptedReply::withJson(json::array(
                                   {1, json::array({1, json::object(), json::object(),
                                                    json::array({json{{"zhanli", 77}}, json::object()})})})));
    own({samplePiece(1, 3003, 1)});
    stones(506, 20);
    User::getInstance().ucoin = 10000;
    auto icon = iconFor(*pieceOf(1));
    auto screen = EquipmentAdvanced::create(icon);
    toolRoot->addChild(screen, 13);
    json advanced = *pieceOf(1);
    advanced["ceid"] = 3004;
    server.setRule("advanceEquip", ScriptedReply::withJson(json::array({1, json::array({1, advanced})})));
    screen->advance();
    ASSERT_TRUE(waitSent("advanceEquip", 1));
    EXPECT_EQ(sent("advanceEquip").front(), "[1,3004]");
    ASSERT_TRUE(waitSent("setEquip", 1));
    // Stage 3 costs 6000 coins and 15 stones: 10000 becomes 4000 and 20 becomes 5. The price must
    // be taken from the piece before its record is replaced, or stage 4 would be charged.
    EXPECT_EQ(User::getInstance().ucoin, 4000);
    EXPECT_EQ(ZUVOItemCount(506), 5);
    EXPECT_EQ(ZUVORecordWhole(*pieceOf(1), "ceid", Whole::Floor), 3004);
    EXPECT_EQ(ZUVORecordWhole(screen->piece(), "stage", Whole::Floor), 4);
    EXPECT_EQ(ZUVORecordWhole(screen->next(), "ceid", Whole::Floor), 3005);
    EXPECT_EQ(ZUVORecordWhole(icon->Equipment, "ceid", Whole::Floor), 3004);

    // A design the tables lack is taken in; with no row after it the preview repeats it.
    json unknown = *pieceOf(1);
    unknown["ceid"] = 999999;
    unknown.erase("stage");
    // Five stones are left from the first advance, so the stock is filled up again. The request
    // log is cleared so that the wait below counts from one.
    stones(506, 20);
    server.clearRequests();
    server.setRule("advanceEquip", ScriptedReply::withJson(json::array({1, json::array({1, unknown})})));
    screen->advance();
    ASSERT_TRUE(waitSent("advanceEquip", 1));
    // The wait before this proves only that the request went out. The record changes when the
    // reply has been handled, so the test pumps until it sees the new ceid.
    ASSERT_TRUE(pumpUntil([&] { return ZUVORecordWhole(*pieceOf(1), "ceid", Whole::Floor) == 999999; }));
    EXPECT_EQ(ZUVORecordWhole(screen->next(), "ceid", Whole::Floor), 999999);
    screen->advance();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID3313"));
}

// Both stone pictures, the one beside the count and the large one, show the
// stone in its own colours, whatever tints the labels around them; the one
// beside the count stays left of the count.
TEST_F(AdvanceTest, TheStonePicturesShowTheirOwnColours)
{
    own({samplePiece(1, 3003, 1)});
    // With 15 stones needed, 20 are enough and 2 are not, so both states of the count label are
    // covered.
    for (int64_t held : {20, 2}) {
        SCOPED_TRACE(held);
        stones(506, held);
        auto screen = open(*pieceOf(1));
        std::vector<engine::Ptr<ui::ImageView>> shown;
        // The lambda calls itself for the children and therefore has to be a std::function
        // captured by reference. It searches the whole screen, so an additional picture of the
        // stone would break the count of two below.
        std::function<void(const engine::Ptr<engine::Node>&)> walk = [&](const engine::Ptr<engine::Node>& n) {
            if (auto image = std::dynamic_pointer_cast<ui::ImageView>(n); image && image->getFile() == "icon_item_506.png")
                shown.push_back(image);
            for (const auto& c : n->children())
                walk(c);
        };
        walk(screen);
        ASSERT_EQ(shown.size(), 2u);
        for (const auto& image : shown)
            EXPECT_EQ(image->getDisplayedColor(), (engine::Color3B{255, 255, 255}));
        auto count = screen->panel()->getChildByTag(EquipmentAdvanced::NeedStoneTag);
        ASSERT_NE(count, nullptr);
        const engine::Rect box = count->boundingBox();
        const auto beside = std::find_if(shown.begin(), shown.end(), [&](const auto& image) {
            // The picture and the count may have different parents, so both points are turned into
            // world space before they are compared. The picture must lie less than 60 units left
            // of the count's edge and less than 20 above or below its middle.
            const engine::Vec2 at = image->parent()->convertToWorldSpace(image->getPosition());
            const engine::Vec2 from = count->parent()->convertToWorldSpace({box.minX(), box.midY()});
            return at.x < from.x && at.x > from.x - 60 && std::abs(at.y - from.y) < 20;
        });
        EXPECT_NE(beside, shown.end());
        screen->removeFromParent();
    }
}

TEST_F(AdvanceTest, DamagedRepliesChangeNothing)
{
    // In order: refused by the outer status, refused by the inner status, no piece, a text in
    // place of the piece, and a piece without its eid. The loop below adds eids outside the valid
    // range.
    std::vector<json> cases = {json::array({0, "服务器忙"}), json::array({1, json::array({0, "铜钱不足"})}),
                               json::array({1, json::array({1})}), json::array({1, json::array({1, "装备"})}),
                               json::array({1, json::array({1, json{{"ceid", 3004}}})})};
    for (const json& beyond : kBeyondRange)
        cases.push_back(json::array({1, json::array({1, json{{"eid", beyond}, {"ceid", 3004}}})}));
    for (const auto& reply : cases) {
        SCOPED_TRACE(reply.dump());
        own({samplePiece(1, 3003, 1)});
        stones(506, 20);
        User::getInstance().ucoin = 10000;
        const json before = ZUVO_Equipment;
        auto screen = open(*pieceOf(1));
        toolRoot->prompts.clear();
        server.clearRequests();
        server.setRule("advanceEquip", ScriptedReply::withJson(reply));
        screen->advance();
        ASSERT_TRUE(waitSent("advanceEquip", 1));
        // The prompts were cleared before the request, so the first one to appear marks that this
        // reply has been handled. Checking earlier would pass simply because nothing had happened
        // yet.
        ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
        EXPECT_EQ(ZUVO_Equipment, before);
        EXPECT_EQ(ZUVOItemCount(506), 20);
        EXPECT_EQ(User::getInstance().ucoin, 10000);
        EXPECT_FALSE(toolRoot->loading);
        screen->removeFromParent();
    }
}

} // namespace
