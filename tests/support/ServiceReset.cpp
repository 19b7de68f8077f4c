// Every client test starts and ends with no installed service and an empty
// screen registry, whatever its fixture: a fake that a test installs, even
// one holding references into a test body left by a failed assertion, is
// gone before the next test. Linked as an object library, so the listener
// below is registered in every client test program.
#include <gtest/gtest.h>

#include "Singleton/ZUVOServices.h"

namespace {

class ServiceReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ZUVOResetServices(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ZUVOResetServices(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ServiceReset);
    return true;
}();

} // namespace
