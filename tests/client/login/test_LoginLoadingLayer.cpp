// The waiting panel: its tip from the first eight tips and the crow's
// ellipsis on its 8-second cycle.
#include "LoginFixture.h"

#include "Configures/DesignTables.h"
#include "engine/scene/ProgressTimer.h"

namespace login_test {
namespace {

// Checks the waiting panel on its own, without a login: the tip it picks when created, and the
// positions and opacity of its animation at chosen moments of the director's clock.
class LoginLoadingLayerTest : public LoginFixture {};

TEST_F(LoginLoadingLayerTest, TipComesFromTheFirstEightRowsAtOnce)
{
    std::vector<std::string> allowed;
    for (int id = 1; id <= 8; ++id)
        allowed.push_back(configures::needDesignRow("cfg_tips", int64_t{id}).text("content").value_or(""));
    // The panel is not added to a scene here, so the tip has to be set by create itself.
    auto panel = LoginLoadingLayer::create();
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), panel->tipText()), allowed.end()) << panel->tipText();
}

TEST_F(LoginLoadingLayerTest, EllipsisFillsBehindTheCrowAndFadesBeforeTheNextCycle)
{
    auto panel = LoginLoadingLayer::create();
    scene->addChild(panel);
    auto ellipsis = std::dynamic_pointer_cast<engine::ProgressTimer>(ui::findByName(panel, "Ellipsis"));
    auto crow = ui::findByName(panel, "Crow");
    ASSERT_TRUE(ellipsis && crow);
    auto& director = engine::Director::instance();
    double now = 0;
    // Takes a time since the start and advances by the difference, so calls must come in rising
    // order: at(3.25) after at(1.7) advances 1.55 s.
    auto at = [&](double seconds) {
        director.advance(seconds - now);
        now = seconds;
    };
    at(1.7);
    EXPECT_FLOAT_EQ(ellipsis->getPercentage(), 0);
    at(3.25);
    EXPECT_FLOAT_EQ(ellipsis->getPercentage(), 100);
    EXPECT_EQ(ellipsis->getOpacity(), 255);
    // The crow moves left at 152 units a second from 700, which puts it near 206 at 3.25 s.
    EXPECT_NEAR(crow->getPositionX(), 700 - 152 * 3.25, 4);
    at(5.3);
    EXPECT_EQ(ellipsis->getOpacity(), 0);
    at(8.1);
    EXPECT_NEAR(crow->getPositionX(), 700 - 152 * 0.1, 8) << "the next cycle starts at 8 s";
    EXPECT_EQ(ellipsis->getOpacity(), 255);
}

} // namespace
} // namespace login_test
