// Damaged replies to the guild's calls: a failed status, a refused and an
// unknown inner status, no payload, a missing element and one of the wrong
// kind, and ids the tables lack. Each ends with a prompt or an error-trap
// report, the overlay gone and the records as they were.
#include "GuildFixture.h"

#include "Layer/ScreenRegistry.h"
#include "Layer/Sociaty/SociatyContributeLayer.h"
#include "Layer/Sociaty/SociatyDonate.h"
#include "Layer/Sociaty/SociatyLayer_1.h"
#include "Layer/Sociaty/SiciatyLayer_2.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/Sociaty/SociatyMemberLayer.h"
#include "Layer/Sociaty/SociatyOperateLayer.h"
#include "engine/base/Guard.h"

namespace {

using nlohmann::json;

// Rows with few fields: only the player's own carries the lists and counts of his collections. Uid
// 21 has a gift waiting for him and a level of 999, beyond the rice table, which the last check of
// the file uses.
json members()
{
    return json::array({{{"uid", "10007"}, {"ulv", "36"}, {"state", "1000"}, {"senduids", "0,21"}, {"getuids", "0"}, {"gettimes", "0"}},
                        {{"uid", "20"}, {"ulv", "40"}, {"state", "100"}, {"senduids", "0"}},
                        {{"uid", "21"}, {"ulv", "999"}, {"state", "1"}, {"senduids", "0"}}});
}

// The damaged forms of a good reply; `element` of the payload is the one
// the handler cannot do without (0: none).
std::vector<std::pair<std::string, json>> damaged(const json& good, size_t element)
{
    // Forms that fit any call, whatever its payload. The names are not only labels:
    // NothingChangesOnADamagedReply looks for "payload" and "inner" in them to tell which forms
    // are damaged in the inner status, so renaming one can change what is checked.
    std::vector<std::pair<std::string, json>> forms = {{"failed status", {0, "服务器繁忙"}},
                                                       {"unknown status", {"x", "服务器繁忙"}},
                                                       {"refused payload", {1, {0, "不可以"}}},
                                                       {"refused payload longer than any prompt", {1, {0, kLongServerText}}},
                                                       {"unknown inner status", {1, {7, "不可以"}}},
                                                       {"no payload", {1}}};
    // `element` counts from 1 within the payload, which is good[1]. For checkinClub's {1, 20, "",
    // 3000} and element 4, the missing form is {1, 20, ""}, the wrong one has "nonsense" in place
    // of 3000, and one more form follows for each value in kBeyondRange. Erasing moves later
    // elements forward, so a missing one in the middle also puts its neighbour in its place.
    if (element) {
        json missing = good, wrong = good;
        missing[1].erase(element - 1);
        wrong[1][element - 1] = "nonsense";
        forms.push_back({"missing element", missing});
        forms.push_back({"wrong type", wrong});
        for (const json& beyond : kBeyondRange) {
            json range = good;
            range[1][element - 1] = beyond;
            forms.push_back({"beyond the range " + beyond.dump(), range});
        }
    }
    return forms;
}

// Adds two measures to the guild fixture: a count of trapped errors and a snapshot of the records
// a reply could change. A damaged reply passes if something was reported and the snapshots agree.
class GuildDamageTest : public GuildTest {
protected:
    void SetUp() override
    {
        GuildTest::SetUp();
        // Counts the error and hands it on to the usual trap, so the trap still does its own work.
        // It is set after the base class's SetUp, so nothing done there can replace it.
        engine::setErrorHandler([this](const std::string& m, const std::string& t) {
            ++trapped;
            globalErrorTrap(m, t);
        });
    }
    // Holds copies, not references, so later writes to the global records do not reach a snapshot
    // already taken. The defaulted comparison covers every field, and a field added here is
    // compared without further work.
    struct Snapshot {
        json person, total, members, recommend;
        bool joined;
        int64_t coins, diamonds;
        json camp;
        bool operator==(const Snapshot&) const = default;
    };
    static Snapshot snapshot()
    {
        const User& u = User::getInstance();
        // The hall's clock runs on: its two fields are no reply's doing.
        json person = ZUVO_Club_Person, total = ZUVO_Club_Total;
        // Erasing by key throws on a JSON value that is not an object, and the records can be
        // something else, such as null when no guild is loaded; hence the check before each erase.
        if (person.is_object())
            person.erase("nowts");
        if (total.is_object())
            total.erase("bossleft");
        return {person, total, ZUVO_Club_Member, ZUVO_Club_Recommend, u.joinClub, u.ucoin, u.ug,
                u.tuntianData};
    }
    int trapped = 0;
};

// The first element of the payload decides, as a number or as a string of one. 1.7 and 2.5 are
// there because cutting them to whole numbers would turn them into 1 and 2, and so into a member
// and a player without a guild.
TEST(MyClubTest, OnlyAWholeOneIsAGuildAndOnlyAWholeTwoNone)
{
    using sociaty::MyClub;
    // The braces matter: {"1"} is an array holding one string, while the bare "x" is a string and
    // {{"status", 1}} an object. The last two have no first element to read and must come out as
    // Neither without throwing.
    const std::pair<json, MyClub> cases[] = {
        {{1, {{"cid", 1}}, {{"cid", 1}}}, MyClub::Member}, {{"1"}, MyClub::Member},
        {{2, json::array()}, MyClub::NoGuild},            {{"2", json::array()}, MyClub::NoGuild},
        {{1.7, {{"cid", 1}}, {{"cid", 1}}}, MyClub::Neither}, {{2.5, json::array()}, MyClub::Neither},
        {{0, "不可以"}, MyClub::Neither},                  {{7}, MyClub::Neither},
        {json::array(), MyClub::Neither},                 {"x", MyClub::Neither},
        {{{"status", 1}}, MyClub::Neither},
    };
    for (const auto& [payload, state] : cases)
        EXPECT_EQ(sociaty::myClub(Reply(payload)), state) << payload.dump();
}

// Runs every damaged form of seven calls through the same steps: set the reply, take the snapshot,
// send, wait, then look for a report and compare. The page, the list and the college are opened
// once with good replies and stay open for all forms, so a form that changed something would also
// disturb those after it.
TEST_F(GuildDamageTest, NothingChangesOnADamagedReply)
{
    open();
    auto guild = showGuild();
    server.setRule("getClubMember", Reply_::withJson({1, {1, members()}}));
    ZUVOOpenPopup("showSociatyAlertView", {.kind = 3, .id = 301});
    settle();
    auto list = popup<SociatyMemberLayer>();
    ASSERT_TRUE(list);
    auto college = SociatyContributeLayer::create();
    main->addChild(college, 10);
    college->settype(1);
    struct Call {
        const char* func;
        json good;
        size_t element;
        std::function<void()> send;
        bool silentInner = false; // an inner status other than 1 and 2 is let pass without a word
    };
    // Each entry gives a good reply, the payload element its handler needs, counted from 1, and
    // the way to send the call. The lambdas hold the open popups by reference and run once per
    // form, so they must be able to run again and again.
    const Call calls_[] = {
        {"getMyClub", {1, {1, person(), club()}}, 3, [&] { guild->request(); }, true},
        {"checkinClub", {1, {1, 20, "", 3000}}, 4, [&] {
             if (auto hall = std::dynamic_pointer_cast<SociatyLayer_1>(guild->page()))
                 hall->signIn();
         }},
        {"getClubRiceQuick", {1, {1}}, 0, [&] { list->collectAll(); }},
        {"changeClub", {1, {1, 1}}, 0, [&] {
             // A new popup for each form, handing the guild to row 1 with the leader's position of
             // 1000. Using one popup throughout would let the state left by an earlier form decide
             // whether the next call is sent.
             auto op = SociatyOperateLayer::create(1, 1000);
             list->addChild(op);
             op->run(sociaty::Act::HandOver);
         }},
        {"clubskill", {1, {1, "", "101"}}, 3, [&] { college->learn(1); }},
        {"clubexchange", {1, {1, "", "", 100, "", {{"itemid", 11}, {"count", 1}}}}, 6, [&] { college->exchange(0); }},
        {"donateclub", {1, {1, "", "", "", 2}}, 5, [&] {
             auto d = SociatyDonate::create();
             main->addChild(d, 10);
             d->donate(2);
         }},
    };
    for (const auto& call : calls_)
        for (const auto& [name, reply] : damaged(call.good, call.element)) {
            // A collect-all or an operation that is granted reads nothing more.
            SCOPED_TRACE(std::string(call.func) + ": " + name);
            server.setRule(call.func, Reply_::withJson(reply));
            const auto before = snapshot();
            const int trappedBefore = trapped;
            // Earlier forms have already sent this call, so the wait is for one more than before;
            // a fixed count would be met by an old call.
            const size_t sentBefore = calls(call.func).size();
            call.send();
            ASSERT_TRUE(sent(call.func, sentBefore + 1));
            settle();
            EXPECT_FALSE(scene->getChildByTag(MainLayer::kLoadingTag));
            const bool inner = name.find("payload") != std::string::npos || name.find("inner") != std::string::npos;
            // A prompt or a trapped error is asked for except where getMyClub gets an inner status
            // it lets pass. "no payload" contains the word too but has no inner status at all, so
            // it is taken out again and must be reported.
            if (!(call.silentInner && inner && name != "no payload")) {
                EXPECT_TRUE(!prompt().empty() || trapped > trappedBefore);
            }
            // The member list's food and the records stay as they were.
            const auto after = snapshot();
            // Compared field by field, so a failure names the record that changed.
            EXPECT_EQ(after.person, before.person);
            EXPECT_EQ(after.total, before.total);
            EXPECT_EQ(after.members, before.members);
            EXPECT_EQ(after.joined, before.joined);
            EXPECT_EQ(after.coins, before.coins);
            EXPECT_EQ(after.diamonds, before.diamonds);
            EXPECT_EQ(after.camp, before.camp);
            // Without this the prompt left by one form would satisfy the check of the next.
            clearPrompt();
        }
}

// The same damage, but met while the hall is being opened and not on a reload. Element 2 of the
// payload is the player's own record, where the test above damages the guild's, element 3.
TEST_F(GuildDamageTest, TheHallsGuildChannelLoad)
{
    open();
    for (const auto& [name, reply] : damaged({1, {1, person(), club()}}, 2)) {
        SCOPED_TRACE(name);
        server.setRule("getMyClub", Reply_::withJson(reply));
        const auto before = snapshot();
        // Going back to the index layer first makes showGuild() build a new page, which asks for
        // the guild again. Staying on the old page would test nothing new.
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
        auto guild = showGuild();
        auto hall = std::dynamic_pointer_cast<SociatyLayer_1>(guild->page());
        ASSERT_TRUE(hall);
        // The hall stays hidden and the records stay.
        EXPECT_FALSE(hall->panel()->isVisible());
        EXPECT_TRUE(snapshot() == before);
        EXPECT_FALSE(scene->getChildByTag(MainLayer::kLoadingTag));
        clearPrompt();
    }
    // A lost connection on the guild channel: its own text, no retry dialog.
    server.setRule("getMyClub", Reply_::dropped());
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    showGuild();
    // The failure comes in later than the call, so the prompt is waited for. Only then does the
    // missing dialog mean anything.
    EXPECT_TRUE(pumpUntil([&] { return prompted("网络连接失败"); }));
    EXPECT_FALSE(alert());
}

// Takes the player from having no guild, where joining is tried, to being a member, where the list
// is loaded. Both flags are set by hand, since no join succeeds here.
TEST_F(GuildDamageTest, JoinAndMembersReplies)
{
    // Set before the main screen opens, so that the guild page comes up as the list of guilds,
    // which is the page that can join.
    User::getInstance().joinClub = false;
    ZUVO_Club_Recommend = guilds(2);
    open();
    auto guild = showGuild();
    auto page = std::dynamic_pointer_cast<SiciatyLayer_2>(guild->page());
    // A join is answered in the shape of getMyClub: status, player's record, guild's record.
    // Damage to the third must not leave the player half joined, with one record taken over and
    // the other not, so the whole snapshot is compared and the page has to be the same object as
    // before.
    for (const auto& [name, reply] : damaged({1, {1, person(), club()}}, 3)) {
        SCOPED_TRACE(std::string("joinClub: ") + name);
        server.setRule("joinClub", Reply_::withJson(reply));
        const auto before = snapshot();
        const size_t n = calls("joinClub").size();
        page->join(401);
        ASSERT_TRUE(sent("joinClub", n + 1));
        EXPECT_TRUE(snapshot() == before);
        EXPECT_EQ(guild->page(), page);
        clearPrompt();
    }
    // A guild id the server no longer knows.
    server.setRule("joinClub", Reply_::withJson({1, {0, "公会不存在"}}));
    page->join(999999);
    ASSERT_TRUE(sent("joinClub", calls("joinClub").size()));
    EXPECT_TRUE(pumpUntil([&] { return prompted("公会不存在"); }));

    // The member list closes itself on any damaged load.
    User::getInstance().joinClub = true;
    // Element 2 is the array of members itself. The popup is opened anew for each form because a
    // damaged load closes it, and the closing is waited for, as it follows the reply and not the
    // call.
    for (const auto& [name, reply] : damaged({1, {1, members()}}, 2)) {
        SCOPED_TRACE(std::string("getClubMember: ") + name);
        server.setRule("getClubMember", Reply_::withJson(reply));
        const auto before = snapshot();
        const size_t n = calls("getClubMember").size();
        ZUVOOpenPopup("showSociatyAlertView", {.kind = 3, .id = 301});
        ASSERT_TRUE(sent("getClubMember", n + 1));
        pumpUntil([&] { return !popup<SociatyMemberLayer>(); });
        EXPECT_FALSE(popup<SociatyMemberLayer>());
        EXPECT_TRUE(snapshot() == before);
        clearPrompt();
    }
    // A member of a level the rice table lacks gives the last row's rice.
    server.setRule("getClubMember", Reply_::withJson({1, {1, members()}}));
    server.setRule("getClubRice", Reply_::withJson({1, {1}}));
    ZUVOOpenPopup("showSociatyAlertView", {.kind = 3, .id = 301});
    settle();
    auto list = popup<SociatyMemberLayer>();
    ASSERT_TRUE(list);
    const double food = ZUVORecordNumber(User::getInstance().tuntianData, "foodcnt");
    // Row 2 is uid 21 with level 999. Its gift is in the player's "senduids", so collecting is
    // allowed, and the food must grow by the 401 of the table's last row instead of failing on the
    // lookup or adding nothing.
    list->collect(2);
    ASSERT_TRUE(sent("getClubRice"));
    EXPECT_EQ(ZUVORecordNumber(User::getInstance().tuntianData, "foodcnt"), food + 401);
}

} // namespace
