// The leaderboards: the overview's rows by board number, the board rows'
// badges, sign lines and VIP pictures, the arena header from both openers,
// the empty board, and replies the popups cannot take.
#include "ArenaFixture.h"

#include "Layer/RankLayer/RankLayer.h"
#include "Layer/RankLayer/SecondaryRankLayer.h"
#include "ui/ImageView.h"

namespace {

using nlohmann::json;

// One player's row. vip is passed as json so that a test can send a number, text or something
// unreadable. A null cname leaves the key out, which differs from an empty one.
json entry(int64_t uid, json vip, json cname = json())
{
    json e = {{"uid", uid}, {"uname", "玩家" + std::to_string(uid)}, {"ujob", 3}, {"ulv", 40}, {"vip", std::move(vip)},
              {"zhanli", "5000"}};
    if (!cname.is_null())
        e["cname"] = std::move(cname);
    return e;
}

// The picture's file name, or "" when the node is absent or not an image, so a failed lookup shows
// up as a mismatch instead of a crash.
std::string file(const engine::Ptr<engine::Node>& node)
{
    auto image = std::dynamic_pointer_cast<ui::ImageView>(node);
    return image ? image->getFile() : "";
}

class LeaderboardTest : public ArenaTest {
protected:
    // The last child of the main scene with this type and name, or null if there is none. Later
    // children win, so with two such popups open the newer one is returned. The main scene must
    // already be open.
    template <class T>
    engine::Ptr<T> popup(const char* name) const
    {
        engine::Ptr<T> last;
        for (const auto& c : main->children())
            if (auto p = std::dynamic_pointer_cast<T>(c); p && c->getName() == name)
                last = p;
        return last;
    }
};

TEST_F(LeaderboardTest, TheOverviewSkipsEmptyBoardsAndKeepsBoardNumbers)
{
    json boards = json::array();
    // Seven boards numbered from 1, each led by the player with uid 100 + number. Board 3 is
    // empty, and only board 2's leader has a VIP level.
    for (int i = 1; i <= 7; ++i)
        boards.push_back(i == 3 ? json::array() : json::array({entry(100 + i, i == 2 ? 12 : 0)}));
    // Index 5 is board 6, the guilds, whose row is named by cname and shows clv in place of the
    // player's power.
    boards[5][0]["cname"] = "江东";
    boards[5][0]["clv"] = "5";
    server.setRule("TopTop", Reply_::withJson({1, {1, boards}}));
    open();
    ZUVOOpenPopup("showMainRankLayer", {});
    ASSERT_TRUE(settle());
    auto overview = popup<RankLayer>("RankLayer");
    ASSERT_TRUE(overview);
    EXPECT_EQ(overview->getLocalZOrder(), 10);
    // Seven boards less the empty one. Rows 0 to 5 now stand for boards 1, 2, 4, 5, 6 and 7, so
    // from row 2 on the board number is the row index plus 2.
    ASSERT_EQ(overview->list()->getItemCount(), 6u);
    auto board4 = overview->list()->getItem(2);
    // The picture follows the board number: counting shown rows instead would give 03 for this
    // one.
    EXPECT_EQ(file(in(board4, "Image_rank")), "icon_rank_04.png");
    EXPECT_EQ(file(in(board4, "Image_bg")), "table_text_bg_01.png"); // even board number
    // The background covers its row, not a 60 x 60 square in the middle of it.
    EXPECT_EQ(in(board4, "Image_bg")->getContentSize(), board4->getContentSize());
    EXPECT_EQ(text(in(board4, "Label_figure")), "战力:5000");
    EXPECT_EQ(text(in(board4, "Label_lv_1")), "Lv. 40");
    // VIP level 0 hides the picture rather than showing a zero.
    EXPECT_FALSE(in(board4, "Image_vip")->isVisible());
    auto board2 = overview->list()->getItem(1);
    EXPECT_TRUE(in(board2, "Image_vip")->isVisible());
    EXPECT_EQ(file(in(board2, "Image_vip")), "text_vipLv_12.png");
    // Row 4 is board 6, because board 3 was skipped.
    auto guilds = overview->list()->getItem(4);
    EXPECT_EQ(text(in(guilds, "Label_name")), "江东");
    EXPECT_EQ(text(in(guilds, "Label_figure")), ZUVOGetLanguage("ID2110") + ":5");
    // Each row's show button stands beside the board picture, inside the row.
    for (size_t r = 0; r < overview->list()->getItemCount(); ++r) {
        auto row = overview->list()->getItem(r);
        const engine::Rect show = picture(in(row, "Button_show"));
        EXPECT_FALSE(show.intersects(drawn(*in(row, "Image_rank")))) << r;
        EXPECT_LE(show.maxX(), drawn(*row).maxX()) << r;
    }

    // The arena board's row opens the board with the arena's header.
    server.setRule("TopJueDouShi", Reply_::withJson({1, {1, json::array()}}));
    // Row 3 is board 5, the arena. Its reply is scripted before the tap, since the tap sends the
    // request.
    harness.tap(in(overview->list()->getItem(3), "Button_show"));
    // The call count is tested first, so settling is not asked about until the request has gone
    // out; before that the scene could look settled already.
    ASSERT_TRUE(pumpUntil([&] { return calls("TopJueDouShi").size() == 1 && settle(); }));
    auto board = popup<SecondaryRankLayer>("SecondaryRankLayer");
    ASSERT_TRUE(board);
    EXPECT_EQ(text(board->header()), ZUVOGetLanguage("ID3264"));
    // Empty: only the label.
    EXPECT_EQ(board->list()->getItemCount(), 0u);
    EXPECT_TRUE(zuvo_ui::named(board->layout(), "EmptyBoard"));

    // Heads open the player's details on the role page.
    harness.tap(zuvo_ui::child(board->layout(), SecondaryRankLayer::kCloseTag));
    // Closing detaches the popup from its parent, though the test still holds it.
    EXPECT_FALSE(board->parent());
    // Held by reference, so the tap made after this line appears in the list.
    auto& shown = recordDetails();
    harness.tap(in(board2, "Image_head"));
    ASSERT_EQ(shown.size(), 1u);
    // Board 2's leader has uid 100 + 2 = 102, and the 0 is the kind that opens the role's page.
    EXPECT_EQ(shown[0], std::make_pair(int64_t{102}, 0));
}

TEST_F(LeaderboardTest, BoardRowsShowBadgesSignLinesAndRanks)
{
    // Four rows for four cases: a guild name, an empty one and two with none, with VIP given as 0,
    // the text "12", 3 and 0.
    server.setRule("TopZhanLi", Reply_::withJson({1, {1, json::array({entry(1, 0, "江东"), entry(2, "12", ""), entry(3, 3),
                                                                      entry(4, 0)})}}));
    open();
    // The data names the server call to make, and type selects the header: 1 gives ID8146 here,
    // while the arena's board has ID3264.
    ZUVOOpenPopup("showRankLayerWithTag", {.kind = 1, .data = {{"type", 1}, {"func", "TopZhanLi"}}});
    ASSERT_TRUE(pumpUntil([&] { return calls("TopZhanLi").size() == 1 && settle(); }));
    auto board = popup<SecondaryRankLayer>("SecondaryRankLayer");
    ASSERT_TRUE(board);
    EXPECT_EQ(text(board->header()), ZUVOGetLanguage("ID8146"));
    ASSERT_EQ(board->list()->getItemCount(), 4u);
    // The first three ranks show a badge in place of the number's background; from the fourth on
    // it is the other way round.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(in(board->list()->getItem(i), "Image_badge")->isVisible()) << i;
        EXPECT_FALSE(in(board->list()->getItem(i), "Image_rankbg")->isVisible()) << i;
    }
    // Badge files count from 1, so row index 1 has badge 02.
    EXPECT_EQ(file(in(board->list()->getItem(1), "Image_badge")), "Thebadge_02.png");
    auto fourth = board->list()->getItem(3);
    EXPECT_EQ(in(fourth, "Image_bg")->getContentSize(), fourth->getContentSize());
    EXPECT_FALSE(in(fourth, "Image_badge")->isVisible());
    EXPECT_EQ(text(in(fourth, "Label_rank")), "4");
    EXPECT_EQ(text(in(board->list()->getItem(0), "Label_sign")), ZUVOGetLanguage("ID2063") + "：江东");
    EXPECT_TRUE(in(board->list()->getItem(0), "Label_sign")->isVisible());
    EXPECT_FALSE(in(board->list()->getItem(1), "Label_sign")->isVisible()); // cname ""
    EXPECT_FALSE(in(board->list()->getItem(2), "Label_sign")->isVisible()); // no cname
    // This popup writes a full-width colon and "LV.", where the overview has a plain colon and
    // "Lv.", so the expected strings of the two cannot be shared.
    EXPECT_EQ(text(in(fourth, "Label_figure")), ZUVOGetLanguage("ID1003") + "：5000");
    EXPECT_EQ(file(in(board->list()->getItem(1), "Image_vip")), "text_vipLv_12.png");
    EXPECT_EQ(text(in(fourth, "Label_lv_1")), "LV. 40");

    // From the arena's button: the arena board with the arena's header.
    server.setRule("TopJueDouShi", Reply_::withJson({1, {1, json::array({entry(7, 0)})}}));
    // Both replies are scripted before the layer is switched, so that whatever the arena asks for
    // on entry is answered.
    server.setRule("getPvpNew", Reply_::withJson({1, {1, "", arenaList()}}));
    harness.tap(zuvo_ui::child(board->layout(), SecondaryRankLayer::kCloseTag));
    EXPECT_FALSE(board->parent());
    main->setLayer(ZUVO_MAINLAYER::MATCH_LAYER);
    ASSERT_TRUE(settle());
    harness.tap(zuvo_ui::child(arena()->layout(), MatchLayer::kLeaderboardTag));
    ASSERT_TRUE(pumpUntil([&] { return calls("TopJueDouShi").size() == 1 && settle(); }));
    auto arenaBoard = popup<SecondaryRankLayer>("SecondaryRankLayer");
    // The first board is closed but still held by the test, so its address cannot be reused and a
    // different pointer really means a new popup.
    ASSERT_NE(arenaBoard, board);
    EXPECT_EQ(text(arenaBoard->header()), ZUVOGetLanguage("ID3264"));
    EXPECT_EQ(arenaBoard->list()->getItemCount(), 1u);
}

TEST_F(LeaderboardTest, DamagedRepliesLeaveThePopupsOpenWithoutRows)
{
    open();
    // In order: an outer refusal, an inner refusal, no payload, a payload without its list, and
    // text where the list belongs. Each is sent to both popups, ten rounds in all.
    for (const json& reply : {json{0, "服务器繁忙"}, json{1, {0, "榜单维护"}}, json{1}, json{1, {1}}, json{1, {1, "x"}}})
        for (bool overview : {true, false}) {
            SCOPED_TRACE(reply.dump() + (overview ? " overview" : " board"));
            server.setRule(overview ? "TopTop" : "TopCup", Reply_::withJson(reply));
            const int traps = trapped;
            auto opened = overview ? ZUVOOpenPopup("showMainRankLayer", {})
                                   : ZUVOOpenPopup("showRankLayerWithTag", {.kind = 1, .data = {{"type", 7}, {"func", "TopCup"}}});
            // Refusals raise a prompt and malformed replies a trap, so the wait accepts either.
            ASSERT_TRUE(pumpUntil([&] { return !prompt().empty() || trapped > traps; }));
            ASSERT_TRUE(settle());
            EXPECT_TRUE(opened->parent());
            // Only one of the two casts succeeds in a round, which picks the checks for the popup
            // that was opened.
            if (auto o = std::dynamic_pointer_cast<RankLayer>(opened)) {
                EXPECT_EQ(o->list()->getItemCount(), 0u);
            }
            if (auto b = std::dynamic_pointer_cast<SecondaryRankLayer>(opened)) {
                EXPECT_EQ(b->list()->getItemCount(), 0u);
                // The empty label is for a valid reply with no entries. After a failed one it must
                // stay away, or the player would be told that the board is empty.
                EXPECT_FALSE(zuvo_ui::named(b->layout(), "EmptyBoard"));
            }
            opened->removeFromParent();
            clearPrompt();
        }
    // Entries of wrong kinds are drawn with what they hold.
    server.setRule("TopCup", Reply_::withJson({1, {1, json::array({json::object(), {{"uid", "x"}, {"vip", "a"}}, 7})}}));
    auto board = std::dynamic_pointer_cast<SecondaryRankLayer>(
        ZUVOOpenPopup("showRankLayerWithTag", {.kind = 1, .data = {{"type", 7}, {"func", "TopCup"}}}));
    // An object without keys, one with an unreadable uid and vip, and a bare number: each still
    // gets a row, so later ranks do not shift.
    ASSERT_TRUE(pumpUntil([&] { return board->list()->getItemCount() == 3; }));
    auto& shown = recordDetails();
    harness.tap(in(board->list()->getItem(1), "Image_head"));
    // The uid "x" gives no player to ask about, so the tap on this head opens nothing.
    EXPECT_TRUE(shown.empty());
    board->removeFromParent();

    // Numbers no count holds are drawn at the ends of the range.
    json huge = entry(8, "9223372036854775808");
    huge["ulv"] = "1e300";
    huge["zhanli"] = -1e300;
    json negative = entry(9, -1e300);
    // One below the smallest signed 64-bit value. The parser keeps an integer of that size as a
    // floating-point number, so it tests another path than the text values do.
    negative["ulv"] = json::parse("-9223372036854775809");
    negative["zhanli"] = "nan";
    server.setRule("TopZhanLi", Reply_::withJson({1, {1, json::array({huge, negative})}}));
    board = std::dynamic_pointer_cast<SecondaryRankLayer>(
        ZUVOOpenPopup("showRankLayerWithTag", {.kind = 1, .data = {{"type", 1}, {"func", "TopZhanLi"}}}));
    ASSERT_TRUE(pumpUntil([&] { return board->list()->getItemCount() == 2; }));
    // 1e300 is held at the largest value, and the power of -1e300 below at the smallest. A plain
    // conversion of such numbers to an integer would be undefined.
    EXPECT_EQ(text(in(board->list()->getItem(0), "Label_lv_1")), "LV. 9223372036854775807");
    EXPECT_EQ(text(in(board->list()->getItem(0), "Label_figure")), ZUVOGetLanguage("ID1003") + "：-9223372036854775808");
    EXPECT_EQ(text(in(board->list()->getItem(1), "Label_lv_1")), "LV. -9223372036854775808");
    // "nan" has no nearest end of the range, so it is drawn as 0.
    EXPECT_EQ(text(in(board->list()->getItem(1), "Label_figure")), ZUVOGetLanguage("ID1003") + "：0");
}

} // namespace
