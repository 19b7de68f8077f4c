// The retention popup: the claim by login day, the countdown to midnight,
// two claims in one visit, and damaged replies.
#include "FirstPayFixture.h"

#include "Layer/ActivityLayer/KeepTimeLayer.h"
#include "Layer/DrawCardLayer/DrawCardAction.h"

namespace {

using nlohmann::json;

constexpr int64_t kMidnight = 1799971200; // 2027-01-15 00:00:00 UTC

// The stage is the text at index 9 of the inner array, the last of its ten elements. The popup
// reads from it how many gifts have been taken, so "0" means none.
json giftRecord(const char* stage)
{
    return json::array({1, json::array({1, json::array(), 0, 0, 0, 0, 0, 0, 0, stage})});
}

// Eight pieces with the eids 5001 to 5008. They share a ceid but differ in eid, so each one counts
// as a piece of its own.
json pieces()
{
    json list = json::array();
    for (int i = 1; i <= 8; ++i)
        list.push_back({{"itemid", 6}, {"count", {{"eid", std::to_string(5000 + i)}, {"ceid", "3025"}, {"wearer", "0"}}}});
    return list;
}

// For item 9 the count is a list of general records, unlike item 6, whose count is a single
// record.
json general()
{
    return json::array({{{"itemid", 9}, {"count", json::array({{{"partnerid", "777"}, {"pid", "167"}, {"plv", "1"}}})}}});
}

// Opens the popup for a given login day and stage, and reads the stage back from the player's gift
// record, where a claim has to write it.
class KeepTimeTest : public FirstPayTest {
protected:
    // The login day, the record and the clock must be in place before the popup opens, since it
    // draws from them. The default time is 10:00, well away from midnight.
    engine::Ptr<KeepTimeLayer> openPopup(int loginDay, const char* stage, int64_t ts = kMidnight + 10 * 3600)
    {
        if (!main)
            open();
        User& user = User::getInstance();
        user.loginday = loginDay;
        user.giftData = giftRecord(stage);
        user.ts = ts;
        return std::dynamic_pointer_cast<KeepTimeLayer>(ZUVOOpenPopup("showKeepTimeLayer"));
    }
    // get<std::string>() throws if the stage is no longer a text, so a claim that stored a number
    // would fail here as well.
    static std::string stageText() { return User::getInstance().giftData[1][9].get<std::string>(); }
    static std::string clock(int h, int m, int s)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%02d小时%02d分钟%02d秒后可领取", h, m, s);
        return text;
    }
};

// On login day 1 the gift is not yet due. The countdown passes midnight without going negative:
// 00:00:00 at 23:59:59, then 24:00:00 for the new day, then 23:59:59. A claim shows a prompt and
// must send no request.
TEST_F(KeepTimeTest, LoginDayOneCountsDownToMidnightAndClaimsNothing)
{
    auto popup = openPopup(1, "0", kMidnight + 86399);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getLocalZOrder(), 10);
    EXPECT_EQ(textOf(popup->layout(), KeepTimeLayer::kCountdown), clock(0, 0, 0)) << "opened at 23:59:59";
    EXPECT_TRUE(shown(ui::findByTag(popup->layout(), KeepTimeLayer::kCountdown)));
    harness.advance(1.0);
    EXPECT_EQ(textOf(popup->layout(), KeepTimeLayer::kCountdown), clock(24, 0, 0));
    harness.advance(1.0);
    EXPECT_EQ(textOf(popup->layout(), KeepTimeLayer::kCountdown), clock(23, 59, 59));
    // Gift 1's cells show cfg_giftreturn row 1's pieces.
    auto cell = ui::findByTag(popup->layout(), KeepTimeLayer::kCell + 1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Text>(cell->getChildByTag(3))->getString(), "玄武之头盔");
    const size_t sent = calls("getCiLiuGift").size();
    popup->claim();
    harness.frames(2);
    EXPECT_EQ(calls("getCiLiuGift").size(), sent);
    EXPECT_TRUE(prompted(lang("ID14005")));
    EXPECT_EQ(stageText(), "0");
}

// By day 3 both gifts are due. Each claim sends the stage plus one: stage 0 sends [1] and stage 1
// sends [2]. The first reply turns the popup to gift 2; the second closes it and leaves the
// general's reveal on the root layer.
TEST_F(KeepTimeTest, DayThreeClaimsBothGiftsInOneVisit)
{
    auto popup = openPopup(3, "0");
    ASSERT_TRUE(popup);
    EXPECT_FALSE(shown(ui::findByTag(popup->layout(), KeepTimeLayer::kCountdown)));
    const size_t pieceCount = ZUVO_Equipment.size(), generalCount = ZUVO_Generals.size();
    server.script("getCiLiuGift", Scripted::withJson(granted({1, pieces()})));
    ASSERT_TRUE(send("getCiLiuGift", [&] { popup->claim(); }));
    EXPECT_EQ(calls("getCiLiuGift").back().field("param"), "[1]");
    EXPECT_EQ(ZUVO_Equipment.size(), pieceCount + 8);
    EXPECT_EQ(stageText(), "1");
    EXPECT_TRUE(shown(ui::findByTag(popup->layout(), KeepTimeLayer::kGift2)));
    EXPECT_FALSE(shown(ui::findByTag(popup->layout(), KeepTimeLayer::kGift1)));
    EXPECT_TRUE(popup->parent()) << "a gift remains";

    server.script("getCiLiuGift", Scripted::withJson(granted({1, general()})));
    ASSERT_TRUE(send("getCiLiuGift", [&] { popup->claim(); }));
    EXPECT_EQ(calls("getCiLiuGift").back().field("param"), "[2]");
    EXPECT_EQ(ZUVO_Generals.size(), generalCount + 1);
    EXPECT_EQ(stageText(), "2");
    EXPECT_FALSE(popup->parent()) << "closed after the last gift";
    engine::Ptr<DrawCardAction> reveal;
    // The popup is gone by now, so the reveal is looked for by type among the root layer's
    // children.
    for (const auto& child : ZUVORootLayer()->children())
        if (auto r = std::dynamic_pointer_cast<DrawCardAction>(child))
            reveal = r;
    ASSERT_TRUE(reveal);
    EXPECT_EQ(reveal->getLocalZOrder(), 100);
}

// No damaged reply may raise the stage, as a raised stage would use up a gift the player did not
// get. With the stage still at 0 and the popup still open, every round can claim gift 1 again.
TEST_F(KeepTimeTest, DamagedRepliesRaiseNoStage)
{
    auto popup = openPopup(3, "0");
    ASSERT_TRUE(popup);
    const json good = granted({1, pieces()});
    auto cases = damaged(good, 2);
    json badPiece = good, badId = good;
    // The bad piece is the fourth of eight. Adding pieces while reading the list would leave three
    // in the equipment, so this case shows that the list is checked first.
    badPiece[1][1][3]["count"] = "a piece";
    badId[1][1][0]["itemid"] = "six";
    cases.push_back({"a piece that is no record", badPiece});
    cases.push_back({"an item id that is no number", badId});
    const size_t pieceCount = ZUVO_Equipment.size();
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        server.script("getCiLiuGift", Scripted::withJson(reply));
        ASSERT_TRUE(send("getCiLiuGift", [&] { popup->claim(); }));
        EXPECT_EQ(stageText(), "0");
        EXPECT_EQ(ZUVO_Equipment.size(), pieceCount);
        EXPECT_TRUE(popup->parent());
        clearPrompt();
    }
    // Records the reply does not know are left out, and still raise the stage.
    server.script("getCiLiuGift", Scripted::withJson(granted({1, json::array({{{"itemid", 77}, {"count", 1}}})})));
    ASSERT_TRUE(send("getCiLiuGift", [&] { popup->claim(); }));
    EXPECT_EQ(stageText(), "1");
    EXPECT_EQ(ZUVO_Equipment.size(), pieceCount);
}

} // namespace
