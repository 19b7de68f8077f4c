// The client's command line and its step scripts.
#include <gtest/gtest.h>

#include "Layer/LoginLayer/ClientCommandLine.h"
#include "engine/scene/Scene.h"

namespace {

TEST(ClientCommandLineTest, GoodArgumentsAreRead)
{
    std::string error;
    auto options = parseClientOptions({"--server-list", "http://127.0.0.1:9/s/serverlist.php", "--account", "2", "--headless",
                                       "--seconds", "4.5", "--screenshot", "a.png", "--dump", "-", "--script", "s.txt"},
                                      error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->serverListUrl, "http://127.0.0.1:9/s/serverlist.php");
    EXPECT_EQ(options->account, 2);
    EXPECT_EQ(options->display, ClientOptions::Display::Headless);
    // 4.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(options->seconds, 4.5);
    EXPECT_EQ(options->screenshot, "a.png");
    EXPECT_EQ(options->dump, "-");
    EXPECT_EQ(options->script, "s.txt");

    // An empty argument list is valid and not an error. The seconds then test as false, which is
    // how an absent limit is told from a given one.
    auto defaults = parseClientOptions({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(defaults->serverListUrl.empty()) << "the bundled servers by default";
    EXPECT_FALSE(defaults->seconds);
}

TEST(ClientCommandLineTest, BadArgumentsNameWhatIsWrong)
{
    // Each text is only a piece of the message, looked for anywhere in it. Two kinds of mistake
    // are told apart: an option without its value and a value that is refused. "--seconds=" counts
    // as the first, while an empty argument after "--seconds" counts as the second. "5s" shows
    // that the whole text must be a number, and "--headless later" that a flag takes no value, so
    // the next word is left over as unknown.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--seconds"}, "--seconds: 1 required N missing"},
        {{"--seconds", "-1"}, "--seconds: needs a number of seconds"},
        {{"--seconds", "5s"}, "--seconds: needs a number of seconds, not \"5s\""},
        {{"--seconds="}, "--seconds: 1 required N missing"},
        {{"--seconds", ""}, "--seconds: needs a number of seconds"},
        {{"--account", "0"}, "--account: needs an account number"},
        {{"--account", "x"}, "--account: needs an account number"},
        {{"--account", "1.5"}, "--account: needs an account number"},
        {{"--server-list", "ftp://x"}, "--server-list: needs an http"},
        {{"--fast"}, "unknown argument \"--fast\""},
        {{"--headless", "later"}, "unknown argument \"later\""},
        {{"--script"}, "--script: 1 required FILE missing"},
        {{"--dump", ""}, "--dump: needs a value"},
    };
    for (const auto& [args, message] : cases) {
        // A new string for each case keeps a message left by the case before from satisfying the
        // search.
        std::string error;
        EXPECT_FALSE(parseClientOptions(args, error)) << args.front();
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(ClientCommandLineTest, HelpWindowAndRepeatedOptions)
{
    std::string error;
    // Asking for help is a successful parse with the help flag set, not an error, in both the long
    // and the short spelling.
    for (const char* help : {"--help", "-h"}) {
        auto options = parseClientOptions({help}, error);
        ASSERT_TRUE(options) << error;
        EXPECT_TRUE(options->help) << help;
    }
    // The joined and the separate spelling count as the same option, so the last one wins across
    // both: "--seconds=1" then "--seconds 2" gives 2, and "--account 3" then "--account=4" gives
    // 4.
    auto options = parseClientOptions({"--window", "--seconds=1", "--seconds", "2", "--account", "3", "--account=4"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->display, ClientOptions::Display::Window);
    EXPECT_EQ(options->seconds, 2) << "the last of a repeated option holds";
    EXPECT_EQ(options->account, 4);
    // The usage text is checked by pieces, so its wording may change, but each option listed here
    // must stay in it together with the name of its argument.
    const std::string usage = clientUsage();
    for (const char* option : {"--server-list URL", "--account N", "--headless", "--window", "--seconds N", "--screenshot FILE",
                               "--dump FILE", "--script FILE", "--check-screenshots", "-h,--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option << "\n" << usage;
    // Every step the script reader takes, with its arguments, and how a path is written.
    for (const char* step : {"wait S", "waitfor PATH [S]", "tap PATH", "tapif PATH", "drag PATH DX DY", "type TEXT", "return",
                             "screenshot FILE", "dump [FILE]", "open NAME", "guide [M,S|done] [S]", "check [report]",
                             "9999/LoginPanel/10005"})
        EXPECT_NE(usage.find(step), std::string::npos) << step << "\n" << usage;
}

TEST(ClientScriptTest, StepsAreReadAndBadLinesNamed)
{
    std::string error;
    // The text has 16 lines. The comment and the blank line make no step, which leaves the 14
    // counted below: wait is step 0, dump step 6, the four guide steps 9 to 12 and tapif step 13.
    // A line added in the middle shifts the indexes after it.
    auto steps = parseClientScript("# log in\n\nwait 1.5\nwaitfor 9999/LoginPanel 4\ntap 9999/LoginPanel/10005\n"
                                   "type 张三 abc\nreturn\nscreenshot out.png\ndump\nopen GeneralsHalo\ndrag 17/ScrollView -600 0\n"
                                   "guide\nguide 30\nguide 3,6\nguide done 90\ntapif LevelUpLayer/Button_ok\n",
                                   error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 14u);
    EXPECT_EQ((*steps)[13].kind, ScriptStep::Kind::TapIfShown);
    EXPECT_EQ((*steps)[13].argument, "LevelUpLayer/Button_ok");
    EXPECT_EQ((*steps)[0].kind, ScriptStep::Kind::Wait);
    EXPECT_EQ((*steps)[0].seconds, 1.5);
    EXPECT_EQ((*steps)[1].kind, ScriptStep::Kind::WaitFor);
    EXPECT_EQ((*steps)[1].seconds, 4);
    EXPECT_EQ((*steps)[2].argument, "9999/LoginPanel/10005");
    // The argument of type is the rest of the line, so the space inside it is kept.
    EXPECT_EQ((*steps)[3].argument, "张三 abc");
    // A dump without a file gets "-" as its argument, the same value the --dump option is given in
    // the test of good arguments.
    EXPECT_EQ((*steps)[6].argument, "-");
    EXPECT_EQ((*steps)[6].line, 9);
    EXPECT_EQ((*steps)[7].kind, ScriptStep::Kind::Open);
    EXPECT_EQ((*steps)[7].argument, "GeneralsHalo");
    EXPECT_EQ((*steps)[8].kind, ScriptStep::Kind::Drag);
    EXPECT_EQ((*steps)[8].argument, "17/ScrollView");
    // The two distances may be negative; they are kept apart from the path, which is the step's
    // argument.
    EXPECT_EQ((*steps)[8].dx, -600);
    EXPECT_EQ((*steps)[8].dy, 0);
    // One tap; one tap within 30 s; until step (3, 6); until the guides are done.
    const std::tuple<std::string, double> guides[] = {{"", 60}, {"", 30}, {"3,6", 60}, {"done", 90}};
    // A lone number after guide is its time limit and not a step, so "guide 30" gives an empty
    // argument and 30 seconds. Without a number the limit is 60, as for "guide" and "guide 3,6".
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*steps)[9 + i].kind, ScriptStep::Kind::Guide);
        EXPECT_EQ((*steps)[9 + i].argument, std::get<0>(guides[i]));
        EXPECT_EQ((*steps)[9 + i].seconds, std::get<1>(guides[i]));
    }

    const std::pair<const char*, const char*> bad[] = {
        {"wait\n", "line 1: wait needs"}, {"wait soon\n", "line 1: wait needs"}, {"\ntap\n", "line 2: tap needs"}, {"tapif\n", "line 1: tapif needs"},
        {"jump 3\n", "line 1: unknown step \"jump\""}, {"waitfor a b\n", "line 1: waitfor takes"}, {"screenshot\n", "line 1: screenshot needs"},
        {"open\n", "line 1: open needs"}, {"drag a 5\n", "line 1: drag takes"}, {"drag a 5 x\n", "line 1: drag takes"},
        {"guide soon\n", "line 1: guide takes"}, {"guide 3 6\n", "line 1: guide takes"}, {"guide 3,6 x\n", "line 1: guide takes"},
        {"guide 0,1\n", "line 1: guide takes"}, {"guide done 5 6\n", "line 1: guide takes"},
        {"check now\n", "line 1: check takes"}};
    for (const auto& [text, message] : bad) {
        EXPECT_FALSE(parseClientScript(text, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

// A check step fails the run on a fault nothing excuses, a report never; a
// screenshot fails on one only when asked, and every screenshot is checked.
TEST(ClientScriptTest, ChecksFailTheRunOnFaultsNothingExcuses)
{
    struct Case {
        const char* script;
        size_t faults;
        bool checkScreenshots, withCheck, fails;
    };
    // The last two cases run without a check function. A check step then fails even as a report
    // and with no faults, since it could not do its work, while a screenshot still passes although
    // checkScreenshots is set.
    const Case cases[] = {
        {"check\n", 0, false, true, false},          {"check\n", 2, false, true, true},
        {"check report\n", 2, false, true, false},   {"screenshot a.png\n", 2, false, true, false},
        {"screenshot a.png\n", 2, true, true, true}, {"screenshot a.png\n", 0, true, true, false},
        {"check report\n", 0, false, false, true},   {"screenshot a.png\n", 0, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " faults " + std::to_string(c.faults));
        std::string error;
        // The added wait of 0 seconds ends at once, so one update() is enough to reach the end of
        // the script. The cases that fail are expected to be finished as well.
        auto steps = parseClientScript(std::string(c.script) + "wait 0\n", error);
        ASSERT_TRUE(steps) << error;
        std::vector<std::pair<std::string, bool>> checked;
        // Left unset unless the case asks for it, which is how a runner without a check is made.
        ClientScriptRunner::Check check;
        if (c.withCheck)
            check = [&](const std::string& what, bool report) {
                checked.emplace_back(what, report);
                return c.faults;
            };
        // The second argument reports success for any name and writes no file, so a failure in
        // these cases can come only from the check.
        ClientScriptRunner runner(*steps, [](const std::string&) { return true; }, check, c.checkScreenshots);
        runner.update(0.1);
        EXPECT_EQ(runner.failed(), c.fails);
        EXPECT_TRUE(runner.finished());
        if (c.withCheck) {
            // One call is expected in each case that has a check function, also for a screenshot
            // with checkScreenshots off: its faults are looked for but do not fail the run. The
            // wait step causes no call.
            ASSERT_EQ(checked.size(), 1u);
            const bool shot = std::string(c.script).rfind("screenshot", 0) == 0;
            // A screenshot is named together with its file, while both forms of check go by
            // "check" and differ only in the second value.
            EXPECT_EQ(checked[0].first, shot ? "screenshot a.png" : "check");
            EXPECT_EQ(checked[0].second, std::string(c.script) == "check report\n");
        }
    }
}

TEST(ClientScriptTest, PathsFindChildrenByTagThenName)
{
    auto root = engine::Node::create();
    auto panel = engine::Node::create();
    root->addChild(panel, 0, std::string("Panel"));
    auto byTag = engine::Node::create();
    panel->addChild(byTag, 0, int64_t{10005});
    auto numericName = engine::Node::create();
    // No child carries the tag 77, so a path part made of digits can still be matched by name.
    numericName->setName("77");
    panel->addChild(numericName);
    EXPECT_EQ(clientNodeAtPath(root, "Panel/10005"), byTag);
    EXPECT_EQ(clientNodeAtPath(root, "Panel/77"), numericName);
    EXPECT_EQ(clientNodeAtPath(root, "Panel"), panel);
    EXPECT_EQ(clientNodeAtPath(root, "Panel/10006"), nullptr);
    // The path breaks off at its first part. That 10005 exists under Panel does not help, as each
    // part is looked for only under the node found before it.
    EXPECT_EQ(clientNodeAtPath(root, "Missing/10005"), nullptr);
    const std::string tree = clientDumpTree(*root);
    // The dump indents by two spaces for each level below the root, so Panel has two and its
    // children four. A node without a tag of its own is written with tag -1.
    EXPECT_NE(tree.find("  Node tag=-1 name=\"Panel\""), std::string::npos) << tree;
    EXPECT_NE(tree.find("    Node tag=10005"), std::string::npos) << tree;
}

} // namespace
