// The reset around every test (tests/support/ServiceReset.cpp): a fake
// service and a registry entry installed by a test that then fails are gone
// when the next test starts. The two tests in a row run in a child run of
// this program, so that the first may fail. A program that looks up a
// screen or a service before the families are registered, or registers
// them twice, stops with a message instead of running without them.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "FakeServices.h"
#include "Layer/ScreenFamilies.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOGuideControl.h"

namespace {

// What the failing test leaves behind refers to its own stack frame.
struct DanglingGuide : Fake<GuideService> {
    int* step = nullptr;
    int guideStep() override { return *step; }
};

TEST(ServiceReset, DISABLED_LeavesAFakeAndAnEntryBehindAndFails)
{
    int step = 3;
    installFake<DanglingGuide>().step = &step;
    ZUVOScreens().popup("leftBehind", PopupEntry::kAnyKind, [&step](RootLayer&, const PopupArgs&) {
        ++step;
        return engine::Ptr<engine::Node>();
    });
    ASSERT_EQ(ZUVOService<GuideService>().guideStep(), 3);
    FAIL() << "fails on purpose, leaving them installed";
}

TEST(ServiceReset, DISABLED_NextTestSeesOnlyTheDefaults)
{
    EXPECT_EQ(dynamic_cast<DanglingGuide*>(&ZUVOService<GuideService>()), nullptr);
    // The guide family's own service is back in place of the fake.
    EXPECT_EQ(ZUVOService<GuideService>().guideStep(), ZUVOGuideControl::getInstance().guideStep);
    EXPECT_EQ(ZUVOScreens().findPopup("leftBehind", 0), nullptr);
    // The families' own entries are back.
    EXPECT_NE(ZUVOScreens().find(ZUVO_MAINLAYER::FIGHT_LAYER), nullptr);
}

TEST(ServiceReset, NoServiceOrEntrySurvivesAFailedTest)
{
    const auto report = std::filesystem::path(::testing::TempDir()) / "service_reset.json";
    std::filesystem::remove(report);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX '" + self +
                                "' --gtest_also_run_disabled_tests --gtest_filter='ServiceReset.DISABLED_*'" +
                                " --gtest_output=json:'" + report.string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0) << "the first test fails";
    std::ifstream in(report);
    ASSERT_TRUE(in) << "no report from the child run";
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(doc.is_object());
    std::map<std::string, bool> failed;
    for (const auto& suite : doc.value("testsuites", nlohmann::json::array()))
        for (const auto& test : suite.value("testsuite", nlohmann::json::array()))
            failed[test.value("name", "")] = test.contains("failures");
    EXPECT_EQ(failed, (std::map<std::string, bool>{{"DISABLED_LeavesAFakeAndAnEntryBehindAndFails", true},
                                                   {"DISABLED_NextTestSeesOnlyTheDefaults", false}}));
}

TEST(ServiceReset, LookupsBeforeTheFamiliesAreRegisteredStopTheProgram)
{
    // The child of a death test is a fork of this run, the families registered.
    GTEST_FLAG_SET(death_test_style, "fast");
    const char* message = "the screen families are not registered";
    EXPECT_DEATH((ZUVOResetServices(), ZUVOScreens()), message);
    EXPECT_DEATH((ZUVOResetServices(), ZUVOService<GuideService>()), message);
    EXPECT_DEATH((ZUVOResetServices(), ZUVOInstallService<GuideService>(std::make_shared<DanglingGuide>())), message);
    EXPECT_DEATH(ZUVORegisterScreenFamilies(), "registered twice");
}

} // namespace
