/*
 * Checks the key-value store that UserDefault holds in memory and writes to a JSON file on flush.
 * The cases use the one instance, pointed by SetUp at a file in the test's own directory, and
 * mostly run set, flush, reload, get: reload drops what memory holds, so the getters after it show
 * what the file really contains. Beyond plain round trips they cover an interrupted write, damaged
 * content, a write that fails midway and two processes flushing the same file.
 */
#include "ResourceFixture.h"

#include "engine/resource/UserDefault.h"

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace restest;
using engine::UserDefault;

class UserDefaultTest : public ResourceTest {
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        file = dir / "writable/UserDefault.json";
        UserDefault::instance().setFilePath(file.string());
    }
    fs::path file;
};

TEST_F(UserDefaultTest, ValuesSurviveFlushAndReload)
{
    auto& ud = UserDefault::instance();
    ud.setStringForKey("serverName", "双线一区");
    ud.setIntegerForKey("serverId", 1024);
    ud.setBoolForKey("music", false);
    ud.setFloatForKey("volume", 0.25f);
    // One third has no finite decimal form, so the file must keep enough digits to give the same
    // double back.
    ud.setDoubleForKey("ratio", 1.0 / 3);
    ASSERT_TRUE(ud.flush());

    ud.setIntegerForKey("serverId", 7); // not flushed: lost on reload
    ud.reload();
    EXPECT_EQ(ud.getStringForKey("serverName"), "双线一区");
    EXPECT_EQ(ud.getIntegerForKey("serverId"), 1024);
    // The default is the opposite of the stored value, so a lost key cannot pass for a stored
    // false.
    EXPECT_FALSE(ud.getBoolForKey("music", true));
    EXPECT_FLOAT_EQ(ud.getFloatForKey("volume"), 0.25f);
    EXPECT_DOUBLE_EQ(ud.getDoubleForKey("ratio"), 1.0 / 3);

    // Defaults for missing keys and for values of another kind.
    EXPECT_TRUE(ud.getBoolForKey("sound", true));
    EXPECT_EQ(ud.getStringForKey("uid", "1"), "1");
    // The key exists but holds the number 1024: it is not converted to text, the default is
    // returned.
    EXPECT_EQ(ud.getStringForKey("serverId", "none"), "none");
    EXPECT_EQ(ud.getIntegerForKey("serverName", -1), -1);
    ud.deleteValueForKey("serverName");
    EXPECT_FALSE(ud.hasKey("serverName"));

    // A name cut inside a character (bad bytes from elsewhere) must not stop the flush.
    ud.setStringForKey("serverName", std::string("双线\xE4\xB8"));
    EXPECT_TRUE(ud.flush());
    ud.reload();
    // Just the intact start is compared; what becomes of the two stray bytes is left open.
    EXPECT_EQ(ud.getStringForKey("serverName").rfind("双线", 0), 0u);
}

TEST_F(UserDefaultTest, CrashBetweenWriteAndRenameLosesNothing)
{
    auto& ud = UserDefault::instance();
    ud.setStringForKey("uid", "10086");
    ASSERT_TRUE(ud.flush());
    std::string committed = readAll(file);

    // What a crash leaves: a half-written or a complete temporary file, never renamed.
    const std::string temp = file.string() + ".q7Xz2a";
    // The second leftover is valid JSON with another uid, so a reload that picked up the temporary
    // file would show 99999.
    for (const std::string& leftover : {std::string("{\"uid\": \"99"), std::string("{\"uid\": \"99999\"}")}) {
        writeFile(temp, leftover);
        ud.reload();
        EXPECT_EQ(ud.getStringForKey("uid"), "10086") << leftover;
        EXPECT_EQ(readAll(file), committed);
    }

    // The next flush replaces the leftover and the file.
    ud.setStringForKey("uid", "10087");
    ASSERT_TRUE(ud.flush());
    EXPECT_FALSE(fs::exists(temp));
    ud.reload();
    EXPECT_EQ(ud.getStringForKey("uid"), "10087");
}

TEST_F(UserDefaultTest, DamagedFileIsReportedAndReadAsEmpty)
{
    auto& ud = UserDefault::instance();
    // A cut-off object, valid JSON that is no object, and binary bytes. The length 9 is given
    // because the leading zero byte would otherwise end the string at once.
    for (const std::string& damaged : {std::string("{\"uid\": \"1"), std::string("[1,2]"), std::string("\x00\x01garbage", 9)}) {
        writeFile(file, damaged);
        ::testing::internal::CaptureStderr();
        ud.reload();
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("damaged"), std::string::npos) << damaged;
        // From the second round on, memory still held the "5" of the round before, so this also
        // shows that a failed read clears old values.
        EXPECT_FALSE(ud.hasKey("uid"));
        ud.setStringForKey("uid", "5");
        EXPECT_TRUE(ud.flush()) << "a damaged store can be written again";
        ud.reload();
        EXPECT_EQ(ud.getStringForKey("uid"), "5");
    }
}

TEST_F(UserDefaultTest, FailedWriteFailsTheFlushAndKeepsTheOldFile)
{
    auto& ud = UserDefault::instance();
    ud.setBoolForKey("chat", true);
    ASSERT_TRUE(ud.flush());
    const std::string committed = readAll(file);
    // A file size limit below the new file's size makes the write fail,
    // whoever runs the test.
    ud.setStringForKey("notice", std::string(4096, 'x'));
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // The default action of SIGXFSZ ends the process. Ignored, the oversized write returns an
    // error that flush can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowers the soft limit alone, so the process may raise it again afterwards without
    // privileges. 64 bytes cannot hold the 4096-character notice.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ::testing::internal::CaptureStderr();
    // The result is stored and checked later, because the limit holds for any file this process
    // writes until it is restored.
    const bool flushed = ud.flush();
    ::testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(flushed);
    EXPECT_EQ(readAll(file), committed);
    // Nothing but the store and its lock file may remain, so a failed flush has to remove its
    // temporary file.
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_TRUE(entry.path() == file || entry.path().extension() == ".lock") << entry.path();
    // Memory still holds the notice; reloading shows what the file kept.
    ud.reload();
    EXPECT_TRUE(ud.getBoolForKey("chat"));
    EXPECT_FALSE(ud.hasKey("notice"));
}

TEST_F(UserDefaultTest, TwoWritersOfOneFileLoseNothing)
{
    // Two clients side by side: each sets and flushes keys of its own and
    // one key both write; every flush lands and every key is kept.
    auto& ud = UserDefault::instance();
    ud.setStringForKey("serverName", "双线一区");
    ASSERT_TRUE(ud.flush());
    constexpr int kFlushes = 60;
    // Returns the number of failed flushes instead of using EXPECT, since a failure recorded in
    // the child process would not reach the parent's test result.
    auto writeAll = [&ud](const std::string& who) {
        int failed = 0;
        for (int i = 0; i < kFlushes; ++i) {
            ud.setIntegerForKey(who + std::to_string(i), i);
            ud.setStringForKey("last", who);
            failed += ud.flush() ? 0 : 1;
        }
        return failed;
    };
    // After the fork each process has its own copy of the values in memory and they share just the
    // file. A flush that wrote its own copy alone would erase the other's keys.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit ends the child here, without exit handlers and without running the rest of the test a
    // second time; its status carries the result.
    if (child == 0)
        ::_exit(writeAll("child") == 0 ? 0 : 1);
    const int parentFailed = writeAll("parent");
    int status = 0;
    // The child must have ended before the reload below, or its last flushes could be missing.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a flush of the second writer failed";
    EXPECT_EQ(parentFailed, 0);

    ud.reload();
    EXPECT_EQ(ud.getStringForKey("serverName"), "双线一区");
    for (int i = 0; i < kFlushes; ++i) {
        // The default -1 is never stored, so a missing key cannot pass as the value 0 of the first
        // round.
        EXPECT_EQ(ud.getIntegerForKey("child" + std::to_string(i), -1), i);
        EXPECT_EQ(ud.getIntegerForKey("parent" + std::to_string(i), -1), i);
    }
    const std::string last = ud.getStringForKey("last");
    EXPECT_TRUE(last == "child" || last == "parent") << last;
}
