/*
 * Checks how the shared settings lay a user file over the shipped defaults, and how dotted key
 * paths are looked up. The file tests write JSON into the fixture's folder, call reload() on the
 * one instance and read values back. A file written there counts only from the next reload.
 */
#include "PlatformFixture.h"

#include <cstdlib>

using namespace platformtest;
using platform::Settings;

class SettingsFileTest : public PlatformTest {
protected:
    void TearDown() override
    {
        // The environment belongs to the whole process, so a later test's reload would otherwise
        // still follow the variable.
        unsetenv("IDLE_SETTINGS");
        PlatformTest::TearDown();
    }
};

TEST_F(SettingsFileTest, UserFileOverridesDefaultsKeyByKey)
{
    auto& s = Settings::instance();
    s.reload(); // the shipped defaults, no user file yet
    EXPECT_FALSE(s.getString("sdk.appKey").empty());
    std::string defaultVersion = s.getString("client.version");
    EXPECT_FALSE(defaultVersion.empty());
    std::string defaultChannel = s.getString("sdk.channelId");

    writeFile(dir / "writable" / "settings.json", R"({"client": {"version": "9.9"}, "browser": "firefox"})");
    s.reload();
    EXPECT_EQ(s.getString("client.version"), "9.9");
    EXPECT_EQ(s.getString("browser"), "firefox");
    EXPECT_EQ(s.getString("sdk.channelId"), defaultChannel) << "keys the user file lacks keep their defaults";

    // IDLE_SETTINGS names another file.
    writeFile(dir / "other.json", R"({"client": {"version": "env"}})");
    setenv("IDLE_SETTINGS", (dir / "other.json").c_str(), 1);
    s.reload();
    EXPECT_EQ(s.getString("client.version"), "env");
    // The browser key was only in the first user file; an empty result shows that the named file
    // replaces that file and is not merged with it.
    EXPECT_EQ(s.getString("browser"), "");
}

TEST_F(SettingsFileTest, DamagedUserFileIsReportedAndIgnored)
{
    // The text stops in the middle of an object, so parsing it must fail.
    writeFile(dir / "writable" / "settings.json", R"({"client": {"version": )");
    ::testing::internal::CaptureStderr();
    Settings::instance().reload();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
    // Compared with the defaults file itself, so a new shipped version does not break the test.
    nlohmann::json defaults = nlohmann::json::parse(readAll(Settings::defaultFilePath()));
    EXPECT_EQ(Settings::instance().getString("client.version"), defaults["client"]["version"]);
}

TEST_F(SettingsFileTest, KeyPaths)
{
    auto& s = Settings::instance();
    EXPECT_EQ(s.get("sdk.channelId"), "110000");
    EXPECT_TRUE(s.get("sdk.nothing").is_null());
    // client.version is a text, not an object, so a path that goes on below it gives null.
    EXPECT_TRUE(s.get("client.version.deeper").is_null());
    EXPECT_TRUE(s.get("").is_null());
    EXPECT_EQ(s.getInt("sdk.loginAccount"), 1);
    EXPECT_EQ(s.getInt("client.editionNo"), 7) << "numbers written as text";
    EXPECT_EQ(s.getString("developerAccounts.0", "none"), "none") << "no indexing into lists";
}
