// Platform tests run on a fresh headless director, a scratch writable folder
// and settings given as a document.
#pragma once

#include "engine/base/Director.h"
#include "engine/resource/FileUtils.h"
#include "platform/Settings.h"

#include "../engine/resource/ResourceFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace platformtest {

namespace fs = std::filesystem;
using restest::readAll;
using restest::writeFile;

// Returns a new document on each call, so a test can change its copy and pass it to setDocument.
// The two accounts differ on purpose: the first has a text id and a token, the second a numeric id
// and no token.
inline nlohmann::json sampleSettings()
{
    return nlohmann::json::parse(R"({
        "client": {"version": "2.3.4", "editionNo": "7", "appId": "100001", "checkIos": "1"},
        "sdk": {"appKey": "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", "appSecret": "0123456789abcdef0123456789abcdef",
                "privateKey": "FEDCBA9876543210FEDCBA9876543210", "verifyUrl": "http://127.0.0.1:1/verify",
                "channelId": "110000", "loginAccount": 1},
        "developerAccounts": [
            {"name": "甲", "accountId": "20001", "password": "p1", "token": "key-20001"},
            {"name": "乙", "accountId": 20002, "password": "p2"}],
        "push": {"clientId": "push-abc"}
    })");
}

// Derived fixtures that override SetUp or TearDown must call these, since the director, settings
// and writable path are shared by the whole process.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::reset();
        auto& fu = engine::FileUtils::instance();
        savedWritable_ = fu.writablePath();
        // The process id and test name keep test processes that run side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("platformtest-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fu.setWritablePath((dir / "writable").string());
        platform::Settings::instance().setDocument(sampleSettings());
    }

    void TearDown() override
    {
        engine::Director::reset();
        engine::FileUtils::instance().setWritablePath(savedWritable_);
        // Drops the test's document and loads the settings anew for whatever runs next.
        platform::Settings::instance().reload();
        std::error_code ec;
        // With an error code, a failed removal does not throw out of the teardown.
        fs::remove_all(dir, ec);
    }

    // One frame: results posted to the main loop arrive.
    void frame() { engine::Director::instance().stepFrame(0.025); }

    fs::path dir;

private:
    std::string savedWritable_;
};

} // namespace platformtest
