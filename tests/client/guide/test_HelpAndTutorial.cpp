// The help hints' flags per help, server and account in the preferences
// store, their ring effects, and the tutorial text overlay.
#include "GuideTestEnv.h"

#include <unistd.h>

#include <filesystem>

#include "Layer/AlterView/GuideLayer.h"
#include "Singleton/Services/HelpService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOServices.h"
#include "engine/base/EventDispatcher.h"
#include "engine/resource/UserDefault.h"
#include "engine/scene/Label.h"
#include "ui/Button.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// Runs the help hints against a real preferences file and the tutorial overlay against dispatched
// touches and a scripted server reply. The hints' flags sit in one static list that init() fills
// from the store, under keys built from the help's name, the server id and the account id. A
// change of server or account therefore shows only after another init(). Opening a help takes its
// rings off the button and writes its flag, which later calls consult before adding rings again.
class HelpTest : public GuideTestEnv {
protected:
    void SetUp() override
    {
        GuideTestEnv::SetUp();
        dir_ = std::filesystem::path(::testing::TempDir()) / ("help-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // A file left in this directory would bring old flags into the test, so each test starts
        // with none stored.
        std::filesystem::remove(dir_ / "prefs.json");
        auto& prefs = engine::UserDefault::instance();
        // The store is a singleton: the path has to be set before reload(), or it would read the
        // earlier file.
        prefs.setFilePath((dir_ / "prefs.json").string());
        prefs.reload();
        User& user = User::getInstance();
        user.serverId = 3;
        user.uid = 1001;
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir_);
        GuideTestEnv::TearDown();
    }
    // Gives 2 for a complete effect and 0 for none; 1 would mean that only half of it was added or
    // removed.
    static int rings(const engine::Ptr<engine::Node>& button)
    {
        return (button->getChildByName("effect1") ? 1 : 0) + (button->getChildByName("effect2") ? 1 : 0);
    }
    std::filesystem::path dir_;
};

TEST_F(HelpTest, FlagsAreKeptPerHelpServerAndAccount)
{
    EXPECT_EQ(ZUVOHelpControl::getHelpStatusString(13), "lingdi_3_1001");
    EXPECT_EQ(ZUVOHelpControl::getHelpStatusString(1), "ActivityUI_3_1001");
    EXPECT_EQ(ZUVOHelpControl::getHelpStatusString(15), "TeamFight_3_1001");
    ZUVOHelpControl::init();
    ASSERT_EQ(ZUVOHelpControl::helpStatus().size(), 15u);
    // True means not yet opened, which is also what a key absent from the store gives.
    for (bool unopened : ZUVOHelpControl::helpStatus())
        EXPECT_TRUE(unopened);
    auto button = ui::Button::create("btn_help.png");
    ZUVOHelpControl::addHelpButtonEffect(13, button.get());
    ZUVOHelpControl::addHelpButtonEffect(13, button.get());
    EXPECT_EQ(rings(button), 2);
    // getChildByName() cannot reveal a second ring of the same name, so the child count is what
    // proves that the repeated call added nothing.
    EXPECT_EQ(button->childrenCount(), 2u + 1u); // the rings once, beside the button's own picture
    ZUVOHelpControl::setHelpStatus(13, button.get());
    EXPECT_EQ(rings(button), 0);
    // Helps are numbered from 1 and the list from 0, so help 13 is entry 12.
    EXPECT_FALSE(ZUVOHelpControl::helpStatus()[12]);
    ZUVOHelpControl::addHelpButtonEffect(13, button.get());
    EXPECT_EQ(rings(button), 0);
    // Stored at once: a new login of the same account reads it back, the
    // same account on another server still sees the help blink.
    engine::UserDefault::instance().reload();
    ZUVOHelpControl::init();
    EXPECT_FALSE(ZUVOHelpControl::helpStatus()[12]);
    // The key becomes lingdi_4_1001, which was never written, so the flag is back at its default.
    User::getInstance().serverId = 4;
    ZUVOHelpControl::init();
    EXPECT_TRUE(ZUVOHelpControl::helpStatus()[12]);
    // Back to server 3 first, so that the account is the only difference from the stored key.
    User::getInstance().serverId = 3;
    User::getInstance().uid = 1002;
    ZUVOHelpControl::init();
    EXPECT_TRUE(ZUVOHelpControl::helpStatus()[12]);
}

TEST_F(HelpTest, BeforeInitAndOutsideTheKeysNothingHappens)
{
    auto button = ui::Button::create("btn_help.png");
    ZUVOHelpControl::addHelpButtonEffect(1, button.get());
    ZUVOHelpControl::setHelpStatus(1, button.get());
    EXPECT_EQ(rings(button), 0);
    // Without init() the call must not write a flag either, or the help would count as opened at
    // the next login.
    EXPECT_FALSE(engine::UserDefault::instance().hasKey("ActivityUI_3_1001"));
    ZUVOHelpControl::init();
    // 0 and 16 lie just outside the valid range of 1 to 15.
    for (int index : {0, 16, -1}) {
        ZUVOHelpControl::addHelpButtonEffect(index, button.get());
        ZUVOHelpControl::setHelpStatus(index, button.get());
    }
    EXPECT_EQ(rings(button), 0);
    for (bool unopened : ZUVOHelpControl::helpStatus())
        EXPECT_TRUE(unopened);
}

// Screens reach the hints through the service; with no fake installed it
// must keep them as the control does.
TEST_F(HelpTest, TheInstalledServiceKeepsTheHints)
{
    auto& help = ZUVOService<HelpService>();
    help.init();
    ASSERT_EQ(ZUVOHelpControl::helpStatus().size(), 15u);
    auto button = ui::Button::create("btn_help.png");
    help.addHelpButtonEffect(11, button.get());
    EXPECT_EQ(rings(button), 2);
    help.setHelpStatus(11, button.get());
    EXPECT_EQ(rings(button), 0);
    EXPECT_TRUE(engine::UserDefault::instance().hasKey("TowerUI_1_3_1001"));
    // The default passed here is true, so a false result can only come from the stored value.
    EXPECT_FALSE(engine::UserDefault::instance().getBoolForKey("TowerUI_1_3_1001", true));
    help.addHelpButtonEffect(11, button.get());
    EXPECT_EQ(rings(button), 0);
}

class TutorialTest : public GuideTestEnv {};

TEST_F(TutorialTest, ShowsItsSentenceAndATapAnywhereClosesIt)
{
    auto below = ui::Button::create("btn_ok.png");
    int presses = 0;
    // Covers the whole 640 by 1136 area, so a touch at (20, 20) that got past the overlay would be
    // counted as a press.
    below->setContentSize({640, 1136});
    below->setPosition(320, 568);
    below->addTouchEventListener([&](ui::Widget*, ui::TouchEventType type) { presses += type == ui::TouchEventType::Ended; });
    root->addChild(below);
    auto layer = GuideLayer::create(3);
    scene->addChild(layer, 100);
    EXPECT_EQ(layer->text()->getString(), "点击装备按钮");
    auto& events = engine::Director::instance().eventDispatcher();
    events.dispatchTouch(engine::TouchPhase::Began, {20, 20});
    // The overlay must stay until the touch ends; closing on Began would leave the rest of the
    // touch to the button below.
    EXPECT_TRUE(layer->parent());
    events.dispatchTouch(engine::TouchPhase::Ended, {20, 20});
    EXPECT_FALSE(layer->parent());
    EXPECT_EQ(presses, 0);
    // A number without a sentence gives an overlay with empty text.
    EXPECT_EQ(GuideLayer::create(99)->text()->getString(), "");
}

TEST_F(TutorialTest, SaveShowsAFailureOnTheRootAndCloses)
{
    // The leading 0 marks the reply as a failure, and the second element is the text to show.
    server.script("setGuide", ScriptedReply::withJson({0, "保存失败"}));
    auto layer = GuideLayer::create(1);
    scene->addChild(layer, 100);
    layer->setGuide(4);
    ASSERT_TRUE(waitFor([&] { return !layer->parent(); }));
    // The number sent is the argument of setGuide(), not the 1 the layer was created with.
    EXPECT_EQ(calls("setGuide")[0].field("param"), "[4]");
    // The local progress holds the new number even though the server refused it.
    EXPECT_EQ(User::getInstance().guideInfo, 4);
    ASSERT_EQ(guideRoot->prompts.size(), 1u);
    EXPECT_EQ(guideRoot->prompts[0].lines, (std::vector<std::string>{"保存失败"}));
}

} // namespace
