/*
 * Checks the functions that stand between the game and its device: digests, values from the
 * settings, line splitting, sharing and opening a browser. Shares and browser requests are also
 * written to a list of calls, which the tests clear first and then read. The share result comes
 * back as an event on the next frame, while the browser is a separate process whose effect has to
 * be waited for.
 */
#include "PlatformFixture.h"

#include "engine/base/EventDispatcher.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"
#include "platform/NativeBridge.h"

using namespace platformtest;

using NativeBridgeTest = PlatformTest;

TEST(NativeMD5Test, KnownVectors)
{
    // The last text holds a zero byte and gives its length, so the digest must go by length and
    // not stop at the zero.
    const std::pair<std::string, std::string> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890", "57edf4a22be3c955ac49da2e2107b67a"},
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& [text, digest] : vectors)
        EXPECT_EQ(platform::nativeMD5(text), digest) << text;
}

TEST_F(NativeBridgeTest, ValuesComeFromTheSettings)
{
    EXPECT_EQ(platform::nativeGetClientVersion(), "2.3.4");
    EXPECT_EQ(platform::nativeGetAppId(), "100001");
    EXPECT_EQ(platform::nativeGetCheckIos(), "1");
    EXPECT_EQ(platform::nativeGetPushClientId(), "push-abc");
    EXPECT_EQ(platform::nativeGetEditionNo(), "7");
    EXPECT_EQ(platform::nativePlatform(), 0) << "never the id pages treat as special";
    EXPECT_FALSE(platform::isPhone());
}

TEST_F(NativeBridgeTest, SplitByWidthFollowsFontMetrics)
{
    if (!fs::exists(engine::FontLibrary::kDefaultFallback))
        GTEST_SKIP() << "fonts-wqy-microhei is not installed";
    const std::string text = "系统公告：今晚八点开启全服双倍经验活动，请各位主公准时参加。";
    // One unit wider than the first eight characters, so the first line must hold exactly eight.
    // The 30 characters of the text then need at least three lines.
    float width = engine::FontLibrary::instance().measureWidth("STXINWEI.TTF", 22, "系统公告：今晚八") + 1;
    auto lines = platform::nativeSplitByWidth(text, "STXINWEI.TTF", 22, width);
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(engine::FontLibrary::instance().measureWidth("STXINWEI.TTF", 22, line), width) << line;
        joined += line;
    }
    // Splitting neither drops nor adds a character, so the lines join back to the text.
    EXPECT_EQ(joined, text);
    EXPECT_EQ(engine::utf8::count(lines[0]), 8u);
    // A width of zero turns splitting off and gives the text as one line.
    EXPECT_EQ(platform::nativeSplitByWidth(text, "STXINWEI.TTF", 22, 0), std::vector<std::string>{text});
}

TEST_F(NativeBridgeTest, ShareReportsSuccessAtTheNextFrame)
{
    int successes = 0;
    engine::Director::instance().eventDispatcher().addCustomListener(
        "SHARE_SDK_SUCCESS_CALLBACK", [&](engine::EventCustom&) { ++successes; }, 1);
    platform::clearNativeBridgeCalls();
    platform::nativeShare("三国", "来玩", "http://127.0.0.1/i.png", "http://127.0.0.1/s");
    EXPECT_EQ(successes, 0);
    frame();
    EXPECT_EQ(successes, 1);
    ASSERT_EQ(platform::nativeBridgeCalls().size(), 1u);
    // rfind from position 0 tests for a prefix; the rest of the record is left open.
    EXPECT_EQ(platform::nativeBridgeCalls()[0].rfind("share 三国", 0), 0u);
}

TEST_F(NativeBridgeTest, BrowserRunsOnlyWhenConfiguredAndGetsTheAddressAsOneArgument)
{
    platform::clearNativeBridgeCalls();
    // The sample settings name no browser, so nothing is opened, yet the request is still
    // recorded.
    EXPECT_FALSE(platform::nativeOpenBrowser("http://127.0.0.1/advice"));
    EXPECT_EQ(platform::nativeBridgeCalls().back(), "openBrowser http://127.0.0.1/advice");

    // A recording "browser": a script that writes its arguments to a file.
    fs::path script = dir / "browser.sh";
    fs::path out = dir / "args.txt";
    // Writes the number of arguments, then the first one, each on its own line.
    writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out.string() + "'\n");
    fs::permissions(script, fs::perms::owner_all);
    auto settings = sampleSettings();
    settings["browser"] = script.string();
    platform::Settings::instance().setDocument(settings);
    // A shell would split this at "&" and ";" and run the touch command, creating the file
    // "injected".
    const std::string tricky = "http://127.0.0.1/a?x=1&y=2; touch '" + (dir / "injected").string() + "'";
    ASSERT_TRUE(platform::nativeOpenBrowser(tricky));
    // The script runs on its own, so its output is awaited for about a second at most: 500 rounds
    // of 2 ms.
    for (int i = 0; i < 500 && readAll(out).empty(); ++i)
        usleep(2000);
    EXPECT_EQ(readAll(out), "1\n" + tricky + "\n");
    EXPECT_FALSE(fs::exists(dir / "injected"));
}
