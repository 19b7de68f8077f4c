// The member list, the member popup and the management popups: rice given
// and collected, the officers' operations mirrored into the list, leaving
// the guild, the join power and the notice.
#include "GuildFixture.h"

#include <filesystem>
#include <fstream>

#include "Layer/Shared/AlertViewWithEdit.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/Sociaty/SiciatyLayer_2.h"
#include "Layer/Sociaty/SociatyEditLayer.h"
#include "Layer/Sociaty/SociatyManageLayer.h"
#include "Layer/Sociaty/SociatyMemberLayer.h"
#include "Layer/Sociaty/SociatyOperateLayer.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOItems.h"
#include "engine/audio/Audio.h"
#include "engine/resource/FileUtils.h"
#include "ui/EditBox.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;

// Builds one member record with every number as a string, so the list has to parse the ids, level
// and state itself. The braces hold pairs that each start with a string, which makes nlohmann
// build an object and not an array. `send` goes to "senduids", the ids whose rice was given to
// this member, `got` to "getuids" and `times` to "gettimes"; both id lists start with a "0" that
// is no member.
json row(int64_t uid, int64_t ulv, int64_t state, const char* send = "0", const char* got = "0", int64_t times = 0)
{
    return {{"uid", std::to_string(uid)}, {"uname", "成员" + std::to_string(uid)}, {"ulv", std::to_string(ulv)},
            {"ujob", "1"}, {"score", "10"}, {"zhanli", "1000"}, {"state", std::to_string(state)}, {"pos", "0"},
            {"senduids", send}, {"getuids", got}, {"gettimes", std::to_string(times)}};
}

// Shares one way of opening the member list, a stock guild whose rice can be counted by hand, and
// a reader for the player's food. Rows are addressed by index throughout, and row 0 is the
// player's own.
class GuildMembersTest : public GuildTest {
protected:
    // Sets the reply before the popup opens, because opening is what asks for the members. The
    // main screen is opened only if no test has done so yet, so a test that showed the guild page
    // first keeps it. settle() lets the reply fill the rows. The result is null if no list came
    // up, hence the ASSERT_TRUE(list) in the tests.
    engine::Ptr<SociatyMemberLayer> openMembers(const json& members)
    {
        server.setRule("getClubMember", Reply_::withJson({1, {1, members}}));
        if (!main)
            open();
        ZUVOOpenPopup("showSociatyAlertView", {.kind = 3, .id = 301});
        settle();
        return popup<SociatyMemberLayer>();
    }
    // The leader with gifts waiting from members of levels 1, 10 and 20.
    static json guildOfFive(int64_t collected = 0)
    {
        return json::array({row(kMe, 36, 1000, "0,21,22,23", "0", collected), row(20, 40, 100), row(21, 1, 1, "0,10007"),
                            row(22, 10, 1), row(23, 20, 1)});
    }
    // Reads the player's food afresh on every call, so a test can take it before and after a step
    // and compare the difference with the rice expected.
    double food() const { return ZUVORecordNumber(User::getInstance().tuntianData, "foodcnt"); }
};

// Follows the rice from the loaded rows to the food: which buttons are open, then one single
// collection and one for the rest, with the count going from 3 to 4 to 6.
TEST_F(GuildMembersTest, RowsAndRiceButtons)
{
    auto list = openMembers(guildOfFive(3));
    ASSERT_TRUE(list);
    EXPECT_EQ(lastParam("getClubMember"), "[301]");
    EXPECT_EQ(list->position(), 1000);
    EXPECT_EQ(list->collected(), 3);
    // The player's own row has no rice buttons; the member he gave to cannot get more.
    EXPECT_FALSE(list->giveButton(0)->isVisible());
    // Row 2 is uid 21, whose "senduids" holds the player's id. Row 1 has only the "0", so its give
    // button stays open, while its collect button is shut because 20 is not among the player's
    // givers.
    EXPECT_FALSE(list->giveButton(2)->isTouchEnabled());
    EXPECT_TRUE(list->giveButton(1)->isTouchEnabled());
    EXPECT_FALSE(list->collectButton(1)->isTouchEnabled());
    EXPECT_TRUE(list->collectButton(2)->isTouchEnabled());
    EXPECT_EQ(ZUVO_Club_Member[1]["str_state"], lang("ID2084"));
    auto left = ui::findByTag<ui::Text>(list, SociatyMemberLayer::kLeftTag);
    // 3 of the 20 collections are used, which leaves 17.
    EXPECT_EQ(left->getString(), "剩余收粮次数：17/20");

    // One gift, then all that still wait: 64, then 86 + 115.
    server.setRule("getClubRice", Reply_::withJson({1, {1}}));
    server.setRule("getClubRiceQuick", Reply_::withJson({1, {1}}));
    const double before = food();
    harness.tap(list->collectButton(2));
    // The button is shut by the tap itself, so the same gift cannot be asked for twice.
    EXPECT_FALSE(list->collectButton(2)->isTouchEnabled());
    ASSERT_TRUE(sent("getClubRice"));
    EXPECT_EQ(lastParam("getClubRice"), "[21]");
    EXPECT_EQ(food(), before + 64);
    list->collectAll();
    ASSERT_TRUE(sent("getClubRiceQuick"));
    // collectAll must leave out uid 21, collected just before: its 64 is in the sum once, and only
    // 86 for uid 22 and 115 for uid 23 are added.
    EXPECT_EQ(food(), before + 64 + 86 + 115);
    EXPECT_EQ(list->collected(), 6);
}

// The player's own row in red (237, 28, 36), every other in dark brown
// (61, 27, 4), as the glyphs show: their colour under the widget's tint.
TEST_F(GuildMembersTest, TheOwnRowIsRedAndTheOthersDarkBrownInBothViews)
{
    auto list = openMembers(guildOfFive());
    ASSERT_TRUE(list);
    // Multiplies text colour and widget tint channel by channel, as drawing does. Red 237 under a
    // white tint gives 237 * 255 / 255 = 237, and so does white text under a tint of 237. The
    // check therefore holds whichever of the two carries the colour.
    auto shown = [](const engine::Ptr<ui::Widget>& row, int tag) {
        auto t = row->getChildByTag<ui::Text>(tag);
        const engine::Color4B g = t->getTextColor();
        const engine::Color3B w = t->getColor();
        return std::vector<int>{g.r * w.r / 255, g.g * w.g / 255, g.b * w.b / 255};
    };
    const std::vector<int> red{237, 28, 36}, brown{61, 27, 4};
    for (bool war : {false, true}) {
        SCOPED_TRACE(war ? "war positions" : "members");
        if (war)
            list->toggleWarView();
        // The rows are fetched through rowAt() inside the loop, after the view was toggled, so the
        // texts of the current view are read and not those kept from the one before.
        for (int tag : {2, 3, 4}) {
            EXPECT_EQ(shown(list->rowAt(0), tag), red) << tag;
            EXPECT_EQ(shown(list->rowAt(3), tag), brown) << tag;
        }
    }
}

// With 18 of 20 collections used, three gifts wait but only two may count. They are taken in the
// order of "senduids": 64 + 86 = 150, and the 115 of uid 23 is left out.
TEST_F(GuildMembersTest, CollectAllStopsAtTheDaysLimit)
{
    auto list = openMembers(guildOfFive(18));
    server.setRule("getClubRiceQuick", Reply_::withJson({1, {1}}));
    const double before = food();
    list->collectAll();
    ASSERT_TRUE(sent("getClubRiceQuick"));
    // Two collections were left: the first two pending gifts count.
    EXPECT_EQ(food(), before + 64 + 86);
    EXPECT_EQ(list->collected(), 20);
}

// Guards against keeping the pending gifts as row numbers. After row 2 is removed, the old numbers
// 1, 2 and 3 would point at levels 40, 20 and 1 and give 172 + 115 + 64 = 351. The right sum is
// 172 + 86 + 115 = 373, with the removed member's gift still in it.
TEST_F(GuildMembersTest, CollectAllCreditsTheGiversAfterARemovalRenumbersTheRows)
{
    // Gifts from Lv40, Lv10 and Lv20; the Lv1 member gave none.
    auto list = openMembers(json::array({row(kMe, 36, 1000, "0,30,31,32"), row(30, 40, 1), row(31, 10, 1),
                                         row(32, 20, 1), row(33, 1, 1)}));
    ASSERT_TRUE(list);
    server.setRule("delMember", Reply_::withJson({1, {1, 1}}));
    // Goes through the row's own click area instead of creating the popup by hand, so the index
    // that the row passes on is tested too.
    harness.tap(list->rowAt(2)->getChildByName<ui::Widget>("bg_click"));
    engine::Ptr<SociatyOperateLayer> op;
    // The operation popup is a child of the list, not of the main screen, so it is searched for
    // among the list's children. If several matched, the last one added would be taken.
    for (const auto& child : list->children())
        if (auto o = std::dynamic_pointer_cast<SociatyOperateLayer>(child))
            op = o;
    ASSERT_TRUE(op);
    // For a leader looking at an ordinary member the left button is the removal: the tap sends
    // delMember with the member's id and the guild's id.
    harness.tap(op->widget(SociatyOperateLayer::kLeftTag));
    ASSERT_TRUE(sent("delMember"));
    EXPECT_EQ(lastParam("delMember"), "[31,301]");
    ASSERT_EQ(ZUVO_Club_Member.size(), 4u);

    server.setRule("getClubRiceQuick", Reply_::withJson({1, {1}}));
    const double before = food();
    harness.tap(list->bottomButton(SociatyMemberLayer::kCollectAllTag));
    ASSERT_TRUE(sent("getClubRiceQuick"));
    EXPECT_EQ(food(), before + 172 + 86 + 115);
    EXPECT_EQ(list->collected(), 3);
}

// A give button shuts on the tap and stays shut whatever the server answers. Here the gift is
// refused with inner status 0 and a text of its own, which is prompted, and the button is not
// opened again.
TEST_F(GuildMembersTest, GivingClosesTheButtonsAtTheTap)
{
    auto list = openMembers(guildOfFive());
    server.setRule("sendClubRice", Reply_::withJson({1, {0, "今天已经送过了"}}));
    harness.tap(list->giveButton(1));
    EXPECT_FALSE(list->giveButton(1)->isTouchEnabled());
    ASSERT_TRUE(sent("sendClubRice"));
    EXPECT_EQ(lastParam("sendClubRice"), "[20]");
    EXPECT_TRUE(prompted("今天已经送过了"));
    EXPECT_FALSE(list->giveButton(1)->isTouchEnabled());
    server.setRule("sendClubRiceQuick", Reply_::withJson({1, {1}}));
    list->giveAll();
    // Starts at 1 because the player's own row has no visible rice button.
    for (size_t i = 1; i < 5; ++i)
        EXPECT_FALSE(list->giveButton(i)->isTouchEnabled());
    ASSERT_TRUE(sent("sendClubRiceQuick"));
    EXPECT_TRUE(prompted(lang("ID14015")));
}

// A count of zero proves little by itself, as a broken recorder would give it too. The close
// button at the end runs through the same backend and the same sound file and must bring the count
// to one.
TEST_F(GuildMembersTest, TheRowsRiceButtonsPlayNoSoundAndTheOthersDo)
{
    auto list = openMembers(guildOfFive());
    // The main screen's search path is set: the sound's file goes in front of it.
    const auto folder = std::filesystem::path(::testing::TempDir()) / "guild_sounds";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "uiopen.mp3") << "x";
    auto& files = engine::FileUtils::instance();
    // The search paths belong to the whole process, so they are copied before the folder is added
    // and put back at the end.
    const auto paths = files.searchPaths();
    files.addSearchPath(folder.string(), true);
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // The pointer is taken before the backend is moved into Audio. The move hands over ownership
    // but leaves the object where it is, so the pointer stays good until setBackend(nullptr)
    // replaces the backend; effects() must not be called after that.
    auto* calls = &backend->calls;
    engine::Audio::instance().setBackend(std::move(backend));
    User::getInstance().isPlaySound = true;
    auto effects = [&] {
        size_t n = 0;
        for (const auto& c : *calls)
            n += c.op == "playEffect" ? 1 : 0;
        return n;
    };

    server.setRule("sendClubRice", Reply_::withJson({1, {1}}));
    server.setRule("getClubRice", Reply_::withJson({1, {1}}));
    harness.tap(list->giveButton(1));
    ASSERT_TRUE(sent("sendClubRice"));
    harness.tap(list->collectButton(2));
    ASSERT_TRUE(sent("getClubRice"));
    EXPECT_EQ(effects(), 0u);
    harness.advance(5); // the collected rice flies in, taking the taps until it has gone
    harness.tap(ui::findByTag<ui::Widget>(list, SociatyMemberLayer::kCloseTag));
    EXPECT_EQ(effects(), 1u) << "faceclose for the close button";

    engine::Audio::instance().setBackend(nullptr);
    files.setSearchPaths(paths);
}

// Runs each operation against a granting reply and checks what the client changes by itself, since
// no new member list is loaded between the steps. The steps build on each other: the promoted row
// 4 later becomes leader, and the removal is then done with the rights of a vice leader.
TEST_F(GuildMembersTest, OperationsAreMirroredIntoTheList)
{
    auto list = openMembers(guildOfFive());
    struct Case {
        size_t row;
        sociaty::Act act;
        const char* func;
        const char* param;
    };
    // Row 4 is uid 23, an ordinary member with state 1, and row 1 is uid 20, a vice leader with
    // state 100. Each call carries the member's id and then the guild's id 301.
    const Case cases[] = {
        {4, sociaty::Act::Promote, "upMember", "[23,301]"},
        {1, sociaty::Act::Demote, "downMember", "[20,301]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.func);
        // The payload's first 1 says the request was granted, the second that the operation was
        // really done. The last step below sends {1, 0} to tell the two apart.
        server.setRule(c.func, Reply_::withJson({1, {1, 1}}));
        auto op = SociatyOperateLayer::create(c.row, list->position());
        list->addChild(op);
        op->run(c.act);
        ASSERT_TRUE(sent(c.func));
        EXPECT_EQ(lastParam(c.func), c.param);
        EXPECT_FALSE(op->parent());
    }
    // The mirrored states are numbers, although the rows came with strings. The player's own
    // record further down keeps its state as a string, "100".
    EXPECT_EQ(ZUVO_Club_Member[4]["state"], 100);
    EXPECT_EQ(ZUVO_Club_Member[1]["state"], 1);
    // The rows were rebuilt from the records.
    EXPECT_EQ(ZUVO_Club_Member[4]["str_state"], lang("ID2084"));

    // Handing over: the old leader becomes vice leader, here and in the player's record.
    server.setRule("changeClub", Reply_::withJson({1, {1, 1}}));
    auto op = SociatyOperateLayer::create(4, 1000);
    list->addChild(op);
    op->run(sociaty::Act::HandOver);
    ASSERT_TRUE(sent("changeClub"));
    EXPECT_EQ(ZUVO_Club_Member[4]["state"], 1000);
    EXPECT_EQ(ZUVO_Club_Member[0]["state"], 100);
    EXPECT_EQ(ZUVO_Club_Person["state"], "100");
    // The list must follow the handover at once, because its position decides which operations the
    // next popup offers.
    EXPECT_EQ(list->position(), 100);

    // Removing takes out exactly that row.
    server.setRule("delMember", Reply_::withJson({1, {1, 1}}));
    op = SociatyOperateLayer::create(2, 100);
    list->addChild(op);
    op->run(sociaty::Act::Remove);
    ASSERT_TRUE(sent("delMember"));
    ASSERT_EQ(ZUVO_Club_Member.size(), 4u);
    // Row 2 was uid 21. Once it is gone the rows behind it move up, so index 2 now holds uid 22.
    EXPECT_EQ(ZUVO_Club_Member[2]["uid"], "22");

    // Granted without doing it: a message, nothing changed, the popup stays.
    server.setRule("delMember", Reply_::withJson({1, {1, 0}}));
    op = SociatyOperateLayer::create(2, 100);
    list->addChild(op);
    op->run(sociaty::Act::Remove);
    // Asks for the second delMember call, because the removal above has already sent one.
    ASSERT_TRUE(sent("delMember", 2));
    EXPECT_TRUE(prompted(lang("ID2105")));
    EXPECT_EQ(ZUVO_Club_Member.size(), 4u);
    EXPECT_TRUE(op->parent());
}

// Three ways to have no rights over a row: it is the player's own, no position is given, or a vice
// leader looks at another vice leader. The popups are never added to the list, so the child count
// at the end speaks for manage() alone.
TEST_F(GuildMembersTest, DetailsOnlyWithoutRights)
{
    auto list = openMembers(guildOfFive());
    auto own = SociatyOperateLayer::create(0, 1000);
    EXPECT_FALSE(own->buttons().grows());
    EXPECT_FALSE(own->widget(SociatyOperateLayer::kLeftTag)->isVisible());
    auto fromWarView = SociatyOperateLayer::create(2, std::nullopt);
    EXPECT_FALSE(fromWarView->buttons().grows());
    auto vice = SociatyOperateLayer::create(1, 100);
    // With nothing to operate, the left button becomes the close button and is moved to x 320, and
    // the frame keeps a height of 404.
    EXPECT_EQ(vice->buttons().left, sociaty::Act::Close);
    EXPECT_FLOAT_EQ(vice->widget(SociatyOperateLayer::kLeftTag)->getPositionX(), 320);
    EXPECT_FLOAT_EQ(vice->widget(SociatyOperateLayer::kFrameTag)->getContentSize().height, 404);

    // Changing the player's record is enough for manage() to turn him away with a prompt, even
    // though the list was loaded with him as leader.
    ZUVO_Club_Person["state"] = "1";
    list->manage();
    EXPECT_TRUE(prompted(lang("ID2101")));
    EXPECT_EQ(list->childrenCount(), 1u);
}

// Row 3 is uid 22 with "pos" 0. Toggling sends the new value 1 after the member's and the guild's
// id, and the record is changed to match.
TEST_F(GuildMembersTest, WarFlags)
{
    auto list = openMembers(guildOfFive());
    list->toggleWarView();
    EXPECT_TRUE(list->warView());
    server.setRule("setMemberPos", Reply_::withJson({1, {1}}));
    list->toggleFlag(3);
    ASSERT_TRUE(sent("setMemberPos"));
    EXPECT_EQ(lastParam("setMemberPos"), "[22,301,1]");
    EXPECT_EQ(ZUVO_Club_Member[3]["pos"], 1);
    // The row is fetched again after the reply, and a missing one stops the test here, before the
    // next line would reach through a null pointer.
    ASSERT_TRUE(list->rowAt(3)) << "no row";
    EXPECT_TRUE(list->rowAt(3)->getChildByTag(6)->getChildByTag(2)->isVisible());
    list->toggleWarView();
    EXPECT_FALSE(list->warView());
}

// The guild page is loaded while the player is still a member, and only then is getMyClub set to
// status 2, no guild. So only the reload after leaving sees the new answer, and it is what swaps
// the page for the list of guilds.
TEST_F(GuildMembersTest, LeavingEndsEverythingOfTheGuild)
{
    open();
    auto guild = showGuild();
    auto list = openMembers(guildOfFive());
    server.setRule("exitClub", Reply_::withJson({1, {1}}));
    server.setRule("getMyClub", Reply_::withJson({1, {2, guilds(3)}}));
    list->leave();
    confirmAlert();
    ASSERT_TRUE(sent("exitClub"));
    // The leave prompt takes the overlay away; the reload still answers.
    pumpUntil([&] { return std::dynamic_pointer_cast<SiciatyLayer_2>(guild->page()) != nullptr; });
    EXPECT_EQ(lastParam("exitClub"), "[301]");
    EXPECT_FALSE(User::getInstance().joinClub);
    EXPECT_FALSE(list->parent());
    EXPECT_TRUE(std::dynamic_pointer_cast<SiciatyLayer_2>(guild->page()));
    // No old discounts or guild channel: the records of the old guild are gone.
    EXPECT_EQ(ZUVOGuildId(), 0);
    EXPECT_TRUE(ZUVO_Club_Member.empty());
}

// Covers what the management popup sends and mirrors: first the power needed to join, then the
// notice through its editor.
TEST_F(GuildMembersTest, JoinPowerAndNotice)
{
    open();
    auto manage = SociatyManageLayer::create();
    main->addChild(manage, 10);
    // A second popup hears for itself and takes its listener when it goes.
    auto again = SociatyManageLayer::create();
    EXPECT_EQ(listeners(ZUVOEvent::updateInfo_1), 2u);
    // This popup was never given a parent, so dropping the pointer destroys it, and its destructor
    // has to take its listener away. The first popup's listener must survive.
    again.reset();
    EXPECT_EQ(listeners(ZUVOEvent::updateInfo_1), 1u);
    EXPECT_EQ(ui::findByTag<ui::Text>(manage->panel(), SociatyManageLayer::kNoticeTag)->getString(), lang("ID2096"));

    // Text that is not wholly a number is refused before anything is sent; it is not cut down to
    // 12.
    manage->setPower("12ab");
    EXPECT_TRUE(calls("setClubzhanli").empty());
    EXPECT_TRUE(prompted(lang("ID2068") + "！"));
    server.setRule("setClubzhanli", Reply_::withJson({1, {1}}));
    manage = SociatyManageLayer::create();
    main->addChild(manage, 10);
    manage->setPower("50000");
    ASSERT_TRUE(sent("setClubzhanli"));
    // The power goes out as a number but is kept in the guild's record as a string, like the other
    // values there.
    EXPECT_EQ(lastParam("setClubzhanli"), "[50000,301]");
    EXPECT_EQ(ZUVO_Club_Total["zhanli"], "50000");
    EXPECT_FALSE(manage->parent());

    // The notice: what the field holds at the confirm, quotes and line breaks as typed.
    manage = SociatyManageLayer::create();
    main->addChild(manage, 10);
    harness.tap(ui::findByTag(manage->panel(), SociatyManageLayer::kNoticeBtnTag));
    auto editor = std::dynamic_pointer_cast<SociatyEditLayer>(manage->children().back());
    ASSERT_TRUE(editor);
    server.setRule("setClubNote", Reply_::withJson({1, {1}}));
    // Double quotes, a line break and a final backslash all need escaping in JSON, so a parameter
    // pasted together by hand would break here.
    const std::string note = "今晚\"八点\"\n集合\\";
    editor->field()->setText(note);
    editor->confirm();
    ASSERT_TRUE(sent("setClubNote"));
    // The parameter is parsed before it is compared, so the check is on the value that arrives and
    // not on one particular way of escaping it.
    EXPECT_EQ(json::parse(lastParam("setClubNote")), json::array({note, 301}));
    EXPECT_EQ(ZUVO_Club_Total["note"], note);
    EXPECT_EQ(ui::findByTag<ui::Text>(manage->panel(), SociatyManageLayer::kNoticeTag)->getString(), note);
}

} // namespace
