/*
 * Checks that guardedCall turns an exception into a false result plus one report to the installed
 * error handler, so the caller can carry on. The fixture installs a handler that keeps the last
 * message and trace and counts the reports.
 */
#include "engine/base/Guard.h"

#include <gtest/gtest.h>

namespace {

struct CapturedError {
    std::string message;
    std::string trace;
    int count = 0;
};

class GuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setErrorHandler([this](const std::string& m, const std::string& t) {
            captured.message = m;
            captured.trace = t;
            ++captured.count;
        });
    }
    // The handler captures the fixture, so it must be uninstalled before the fixture is destroyed.
    void TearDown() override { engine::setErrorHandler(nullptr); }
    CapturedError captured;
};

TEST_F(GuardTest, FailureIsReportedAndLoopGoesOn)
{
    int after = 0;
    EXPECT_FALSE(engine::guardedCall([] { throw engine::GameError("missing field %d"); }));
    EXPECT_TRUE(engine::guardedCall([&] { ++after; }));
    EXPECT_EQ(captured.count, 1);
    // The percent sign arrives unchanged, so the message is passed on as text and not used as a
    // format string.
    EXPECT_EQ(captured.message, "missing field %d");
    EXPECT_FALSE(captured.trace.empty());
    EXPECT_EQ(after, 1);
}

TEST_F(GuardTest, ForeignExceptionsAreCaughtToo)
{
    EXPECT_FALSE(engine::guardedCall([] { throw std::out_of_range("index 3"); }));
    // An int carries no message, so a fixed text stands in for it.
    EXPECT_FALSE(engine::guardedCall([] { throw 42; }));
    EXPECT_EQ(captured.count, 2);
    EXPECT_EQ(captured.message, "unknown error");
}

TEST_F(GuardTest, HandlerThatFailsDoesNotRecurse)
{
    engine::setErrorHandler([this](const std::string&, const std::string&) {
        ++captured.count;
        // The handler's own exception must be swallowed without another report, otherwise it would
        // be called for its own failure.
        throw std::runtime_error("handler broke");
    });
    EXPECT_FALSE(engine::guardedCall([] { throw std::runtime_error("first"); }));
    EXPECT_EQ(captured.count, 1);
}

} // namespace
