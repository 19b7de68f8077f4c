// Who speaks which line of the idle chatter.
#include <gtest/gtest.h>

#include "../FakeServices.h"
#include "Singleton/ZUVORoleSayControl.h"
#include "engine/base/Random.h"

namespace {

using RS = ZUVORoleSayControl;

// One call to a say callback, with the arguments as received. The defaulted comparison lets a test
// check a whole conversation, order included, in one EXPECT_EQ.
struct Said {
    char talker; // 'T' top, 'B' bottom
    // Flips with each line of the same talker and starts at true in every record: b1 true, b2
    // false, b3 true.
    bool first;
    std::string text;
    float delay;
    bool operator==(const Said&) const = default;
};

class RoleSayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The talker's state is static and outlives a test, so each one starts from a fixed seed,
        // a reset and its own table.
        engine::seedRandom(7);
        RS::resetInfo();
        // One record per type1, so the random pick has a single candidate and the expected lines
        // are exact. A dialogue value of 0 ends the record: type 2 says b1, b2, b3 and stops.
        RS::initSayText(nlohmann::json::array({
            {{"id", 1}, {"type1", 1}, {"dialogue1", "t1"}, {"dialogue2", "t2"}, {"dialogue3", 0}},
            {{"id", 2}, {"type1", 2}, {"dialogue1", "b1"}, {"dialogue2", "b2"}, {"dialogue3", "b3"}, {"dialogue4", 0}},
            {{"id", 3}, {"type1", 3}, {"dialogue1", "x1"}, {"dialogue2", "x2"}, {"dialogue3", "x3"}, {"dialogue4", "x4"},
             {"dialogue5", "x5"}, {"dialogue6", 0}},
            {{"id", 19}, {"type1", 4}, {"dialogue1", "s1"}, {"dialogue2", "s2"}, {"dialogue3", "s3"}, {"dialogue4", "0"}},
        }));
    }
    void TearDown() override
    {
        // The callbacks capture this fixture, so they must be dropped before it is destroyed.
        RS::resetInfo();
    }
    void openTop()
    {
        // Set before opening, because opening says a record's first line at once and that line has
        // to be caught.
        RS::setTopSayFunc([this](bool f, const std::string& t, float d) { said.push_back({'T', f, t, d}); });
        RS::setTopStopFunc([this] { ++stops; });
        RS::setTopOpen(true);
    }
    void openBottom()
    {
        RS::setBottomSayFunc([this](bool f, const std::string& t, float d) { said.push_back({'B', f, t, d}); });
        RS::setBottomStopFunc([this] { ++stops; });
        RS::setBottomOpen(true);
    }
    std::vector<Said> said;
    // Shared by both talkers, so a test can only tell how many stops came, not whose.
    int stops = 0;
};

TEST_F(RoleSayTest, BottomAloneAlternatesSpeakersAndWaitsBeforeEachRecord)
{
    openBottom();
    EXPECT_EQ(RS::curType(), RS::BottomAlone);
    RS::doSay();
    RS::doSay();
    RS::doSay(); // the record ended: a new one, its first line after 3 s
    EXPECT_EQ(said, (std::vector<Said>{{'B', true, "b1", 3}, {'B', false, "b2", 0}, {'B', true, "b3", 0}, {'B', true, "b1", 3}}));
}

TEST_F(RoleSayTest, BothTalkersTakeTurnsInFours)
{
    openBottom();
    said.clear();
    openTop(); // restarts with a record of both
    EXPECT_EQ(RS::curType(), RS::Both);
    for (int i = 0; i < 4; ++i)
        RS::doSay();
    // The speaker changes on every line and the flag on every second one: B true, T true, B false,
    // T false, then B true again at x5.
    EXPECT_EQ(said, (std::vector<Said>{{'B', true, "x1", 3}, {'T', true, "x2", 0}, {'B', false, "x3", 0}, {'T', false, "x4", 0},
                                       {'B', true, "x5", 0}}));
    const size_t n = said.size();
    RS::setTopOpen(true); // already open: nothing restarts
    EXPECT_EQ(said.size(), n);
}

TEST_F(RoleSayTest, EarlyGuideStepsKeepTheTopTalkerQuiet)
{
    // Has to be in place before openTop, since opening chooses the type.
    installFake<FakeGuide>().openMainGuides = {1};
    openTop();
    EXPECT_EQ(RS::curType(), RS::Silent);
    openBottom();
    EXPECT_EQ(RS::curType(), RS::BottomAlone);
}

TEST_F(RoleSayTest, SpecialRecordInterruptsTheBottomTalkerThenChatterResumes)
{
    openTop();
    said.clear();
    RS::specialSay(19); // bottom closed: nothing
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(RS::curType(), RS::TopAlone);

    // A talker closes itself first, then drops its callbacks.
    RS::setTopOpen(false);
    RS::setTopSayFunc(nullptr);
    RS::setTopStopFunc(nullptr);
    openBottom();
    said.clear();
    // Counted as a difference, as the opening and closing above may already have stopped a talker.
    const int stopsBefore = stops;
    RS::specialSay(19);
    EXPECT_EQ(stops, stopsBefore + 1); // only the open talker has a stop
    RS::doSay();
    RS::doSay();
    RS::doSay(); // the special record ended ("0" as text ends it too)
    EXPECT_EQ(RS::curType(), RS::BottomAlone);
    EXPECT_EQ(said, (std::vector<Said>{{'B', true, "s1", 3}, {'B', false, "s2", 0}, {'B', true, "s3", 0}, {'B', true, "b1", 3}}));

    // An unknown special id falls back to the ordinary chatter at once.
    said.clear();
    // No record has id 24, so b1 comes without a doSay.
    RS::specialSay(24);
    EXPECT_EQ(RS::curType(), RS::BottomAlone);
    EXPECT_EQ(said, (std::vector<Said>{{'B', true, "b1", 3}}));
}

TEST_F(RoleSayTest, NoRecordsOfTheTypeIsQuietAndResetForgetsEverything)
{
    // Replaces the table from SetUp; were the old records kept, opening would say b1.
    RS::initSayText(nlohmann::json::array());
    openBottom();
    RS::doSay();
    EXPECT_TRUE(said.empty());
    RS::resetInfo();
    EXPECT_EQ(RS::curType(), RS::Silent);
    // Called directly, past the choice of records, to show that the reset dropped the callback
    // too.
    RS::bottomRoleSay(true, "gone", 0);
    EXPECT_TRUE(said.empty());
}

} // namespace
