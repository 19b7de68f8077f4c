// The harness registers the screen families when the program starts, and
// every client test starts and ends with the families' own entries and
// services only, whatever its fixture: a fake or an entry that a test
// installs, even one holding references into a test body left by a failed
// assertion, is gone before the next test. A widget lookup by tag or name
// that matches more than one node under the node searched fails the test,
// unless it is listed as not mended yet. Linked as an object library, so
// the listener below is registered in every client test program.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Layer/ScreenFamilies.h"
#include "Singleton/ZUVOServices.h"
#include "engine/base/SourceRoot.h"
#include "ui/Find.h"
#include "ui/check/ScreenCheck.h"

namespace {

// The ambiguous lookups not mended yet (ambiguous_lookups.txt beside this file).
const std::vector<std::pair<std::string, std::string>>& knownAmbiguous()
{
    static const auto list = [] {
        std::vector<std::pair<std::string, std::string>> out;
        std::ifstream in(std::string(engine::sourceRoot()) + "/tests/support/ambiguous_lookups.txt");
        for (std::string line; std::getline(in, line);) {
            const size_t a = line.find(" | "), b = a == std::string::npos ? a : line.find(" | ", a + 3);
            if (line.empty() || line[0] == '#' || b == std::string::npos)
                continue;
            out.emplace_back(line.substr(0, a), line.substr(a + 3, b - a - 3));
        }
        return out;
    }();
    return list;
}

void registerAfresh()
{
    ZUVOResetServices();
    ZUVORegisterScreenFamilies();
}

// Registered between tests too: a suite's set-up and what is torn down at
// exit find the families' own services.
class ServiceReset : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override { ZUVORegisterScreenFamilies(); }
    void OnTestStart(const ::testing::TestInfo&) override { registerAfresh(); }
    void OnTestEnd(const ::testing::TestInfo&) override { registerAfresh(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ServiceReset);
    ui::setAmbiguousLookupHook([](const engine::Node& root, const std::string& what, const engine::Node& first,
                                  const engine::Node& second) {
        const std::string under = screen_check::pathOf(root);
        for (const auto& [listed, piece] : knownAmbiguous())
            if (listed == what && under.find(piece) != std::string::npos)
                return;
        ADD_FAILURE() << "the lookup of " << what << " under " << under << " matches "
                      << screen_check::pathOf(first) << " and " << screen_check::pathOf(second);
    });
    return true;
}();

} // namespace
