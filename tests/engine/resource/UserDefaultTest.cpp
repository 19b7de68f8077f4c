#include "ResourceFixture.h"

#include "engine/resource/UserDefault.h"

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
    ud.setDoubleForKey("ratio", 1.0 / 3);
    ASSERT_TRUE(ud.flush());

    ud.setIntegerForKey("serverId", 7); // not flushed: lost on reload
    ud.reload();
    EXPECT_EQ(ud.getStringForKey("serverName"), "双线一区");
    EXPECT_EQ(ud.getIntegerForKey("serverId"), 1024);
    EXPECT_FALSE(ud.getBoolForKey("music", true));
    EXPECT_FLOAT_EQ(ud.getFloatForKey("volume"), 0.25f);
    EXPECT_DOUBLE_EQ(ud.getDoubleForKey("ratio"), 1.0 / 3);

    // Defaults for missing keys and for values of another kind.
    EXPECT_TRUE(ud.getBoolForKey("sound", true));
    EXPECT_EQ(ud.getStringForKey("uid", "1"), "1");
    EXPECT_EQ(ud.getStringForKey("serverId", "none"), "none");
    EXPECT_EQ(ud.getIntegerForKey("serverName", -1), -1);
    ud.deleteValueForKey("serverName");
    EXPECT_FALSE(ud.hasKey("serverName"));

    // A name cut inside a character (bad bytes from elsewhere) must not stop the flush.
    ud.setStringForKey("serverName", std::string("双线\xE4\xB8"));
    EXPECT_TRUE(ud.flush());
    ud.reload();
    EXPECT_EQ(ud.getStringForKey("serverName").rfind("双线", 0), 0u);
}

TEST_F(UserDefaultTest, CrashBetweenWriteAndRenameLosesNothing)
{
    auto& ud = UserDefault::instance();
    ud.setStringForKey("uid", "10086");
    ASSERT_TRUE(ud.flush());
    std::string committed = readAll(file);

    // What a crash leaves: a half-written or a complete temporary file, never renamed.
    for (const std::string& leftover : {std::string("{\"uid\": \"99"), std::string("{\"uid\": \"99999\"}")}) {
        writeFile(file.string() + ".tmp", leftover);
        ud.reload();
        EXPECT_EQ(ud.getStringForKey("uid"), "10086") << leftover;
        EXPECT_EQ(readAll(file), committed);
    }

    // The next flush replaces the leftover and the file.
    ud.setStringForKey("uid", "10087");
    ASSERT_TRUE(ud.flush());
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    ud.reload();
    EXPECT_EQ(ud.getStringForKey("uid"), "10087");
}

TEST_F(UserDefaultTest, DamagedFileIsReportedAndReadAsEmpty)
{
    auto& ud = UserDefault::instance();
    for (const std::string& damaged : {std::string("{\"uid\": \"1"), std::string("[1,2]"), std::string("\x00\x01garbage", 9)}) {
        writeFile(file, damaged);
        ::testing::internal::CaptureStderr();
        ud.reload();
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("damaged"), std::string::npos) << damaged;
        EXPECT_FALSE(ud.hasKey("uid"));
        ud.setStringForKey("uid", "5");
        EXPECT_TRUE(ud.flush()) << "a damaged store can be written again";
        ud.reload();
        EXPECT_EQ(ud.getStringForKey("uid"), "5");
    }
}

TEST_F(UserDefaultTest, UnwritableFolderFailsTheFlushAndKeepsTheOldFile)
{
    auto& ud = UserDefault::instance();
    ud.setBoolForKey("chat", true);
    ASSERT_TRUE(ud.flush());
    // A folder where the temporary file would go makes the write fail.
    fs::create_directories(file.string() + ".tmp");
    ud.setBoolForKey("chat", false);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ud.flush());
    ::testing::internal::GetCapturedStderr();
    fs::remove_all(file.string() + ".tmp");
    ud.reload();
    EXPECT_TRUE(ud.getBoolForKey("chat"));
}
