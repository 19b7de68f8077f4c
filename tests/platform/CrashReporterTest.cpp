/*
 * Checks the report files written for exceptions: their place, their contents, and an empty path
 * when the folder cannot be made. The fixture supplies the scratch folder and the version, and
 * stderr is captured around the calls.
 */
#include "PlatformFixture.h"

#include "platform/CrashReporter.h"

using namespace platformtest;

using CrashReporterTest = PlatformTest;

TEST_F(CrashReporterTest, ReportFileHoldsUserMessageAndTrace)
{
    platform::crashReporterSetUserId("10086");
    ::testing::internal::CaptureStderr();
    // The "%d" has no argument to go with it, so the message must never be used as a format
    // string.
    std::string first = platform::crashReporterReportException("bad field %d in reply", "frame one\nframe two\n");
    std::string second = platform::crashReporterReportException("second failure", "only frame");
    ::testing::internal::GetCapturedStderr();

    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second) << "reports in the same second keep their own files";
    // The folder's path ends in a slash, so parent_path() turns ".../crash/" into ".../crash".
    EXPECT_EQ(fs::path(first).parent_path(), fs::path(platform::crashReportFolder()).parent_path());
    EXPECT_EQ(fs::path(first).parent_path(), dir / "writable" / "crash");

    std::string text = readAll(first);
    EXPECT_NE(text.find("user: 10086\n"), std::string::npos);
    EXPECT_NE(text.find("message: bad field %d in reply\n"), std::string::npos) << "printed unchanged";
    EXPECT_NE(text.find("version: 2.3.4\n"), std::string::npos);
    EXPECT_NE(text.find("trace:\nframe one\nframe two\n"), std::string::npos);
    // This trace was passed without a final newline; the report adds one.
    EXPECT_NE(readAll(second).find("trace:\nonly frame\n"), std::string::npos);
}

TEST_F(CrashReporterTest, UnwritableFolderGivesNoPathAndNoCrash)
{
    writeFile(dir / "writable" / "crash", "a file where the folder should be");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(platform::crashReporterReportException("x", "y"), "");
    ::testing::internal::GetCapturedStderr();
}
