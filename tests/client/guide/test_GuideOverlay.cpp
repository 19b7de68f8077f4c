// The guide overlay on the sample script: what passes through a highlight
// and what it swallows, pass rectangles of nodes and rectangles, the
// refusal while a save is out, dialogs, captions and the curtain on the
// headless clock, voices, the skip button and the self-advancing steps.
#include "GuideTestEnv.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Layer/GuideLayer/GuideTemplateLayer.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/UtilLayer/PromptBoxLayer.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "engine/audio/Audio.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

class GuideOverlayTest : public GuideTestEnv {
protected:
    void SetUp() override
    {
        GuideTestEnv::SetUp();
        engine::Audio::instance().setBackend(nullptr);
        User::getInstance().ulv = 20;
        User::getInstance().uname = "样本玩家";
    }
    void TearDown() override
    {
        engine::Audio::instance().setBackend(nullptr);
        GuideTestEnv::TearDown();
    }
    engine::Ptr<GuideTemplateLayer> overlay() const
    {
        return std::dynamic_pointer_cast<GuideTemplateLayer>(guide().guideLayer());
    }
    std::pair<int, int> step() const
    {
        auto o = overlay();
        return o ? std::pair{o->mainGuide(), o->subGuide()} : std::pair{0, 0};
    }
    // Frames until the overlay shows another step (at most `limit` seconds).
    double secondsOnStep(double limit = 10)
    {
        const auto start = step();
        double t = 0;
        while (step() == start && t < limit) {
            frames(1);
            t += 0.025;
        }
        return t;
    }
    static void tapAt(engine::Vec2 at)
    {
        auto& events = engine::Director::instance().eventDispatcher();
        events.dispatchTouch(engine::TouchPhase::Began, at);
        events.dispatchTouch(engine::TouchPhase::Ended, at);
    }
    // A button on the root layer, anchored at its middle.
    engine::Ptr<ui::Button> button(engine::Vec2 at, engine::Size size)
    {
        auto b = ui::Button::create("btn_ok.png");
        b->setContentSize(size);
        b->setPosition(at);
        b->addTouchEventListener([this](ui::Widget*, ui::TouchEventType type) {
            if (type == ui::TouchEventType::Ended)
                ++presses;
        });
        root->addChild(b);
        return b;
    }
    int presses = 0;
};

TEST_F(GuideOverlayTest, HighlightPassesTouchesInsideItsTargetAndSwallowsTheRest)
{
    auto target = button({300, 500}, {100, 60});
    guide().guideStep = 2;
    guide().setTouchTarget(target);
    guide().showGuideLayer(3, 3); // the tavern tab's highlight
    ASSERT_TRUE(overlay());
    EXPECT_EQ(overlay()->passRect(), (engine::Rect{250, 470, 100, 60}));
    tapAt({300, 500});
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(overlay()->tipNode()->isVisible());
    // Outside: swallowed, and on a type 1 step the mask closes in once.
    tapAt({100, 900});
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(overlay()->tipNode()->isVisible());
    EXPECT_EQ(overlay()->tipNode()->getScale(), 3);
    frames(20);
    EXPECT_FLOAT_EQ(overlay()->tipNode()->getScale(), 1);
    tapAt({100, 900});
    EXPECT_FLOAT_EQ(overlay()->tipNode()->getScale(), 1);
    EXPECT_EQ(step(), std::pair(3, 3)); // a highlight does not move on by a tap
    // The hand sits right of the middle and below it.
    EXPECT_EQ(overlay()->hand()->getPosition(), (engine::Vec2{320, 450}));
    // Beside the bottom bar's last tab it keeps inside the game area, whole
    // above the window's bottom edge (90 points tall).
    auto corner = button({588, 55}, {104, 110});
    guide().setTouchTarget(corner);
    guide().showGuideLayer(3, 4);
    const engine::Size hand = overlay()->hand()->getContentSize();
    EXPECT_EQ(hand.height, 90);
    EXPECT_EQ(overlay()->hand()->getPosition(), (engine::Vec2{640 - hand.width / 2, 45}));
}

TEST_F(GuideOverlayTest, ALitCircleAtTheWindowsEdgeMovesInAsFarAsItStaysOnItsTarget)
{
    // Steps whose circle is the 160-point picture, round controls at the
    // window's bottom and left edges and a control too small to hold the move.
    struct Case {
        int main, sub;
        engine::Vec2 at;
        engine::Size size;
        engine::Vec2 circle;
    };
    const Case cases[] = {
        {4, 2, {267, 55}, {104, 110}, {267, 80}},  // a bottom-bar tab
        {8, 2, {64, 168}, {90, 90}, {80, 168}},    // the camp's idle switch
        {9, 3, {20, 600}, {20, 20}, {30, 600}},    // no further than its edge
        {4, 5, {320, 600}, {100, 46}, {320, 600}}, // in the middle it stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.main) + "," + std::to_string(c.sub));
        auto target = button(c.at, c.size);
        guide().guideStep = c.main - 1;
        guide().setTouchTarget(target);
        guide().showGuideLayer(c.main, c.sub);
        ASSERT_EQ(step(), std::pair(c.main, c.sub));
        ASSERT_TRUE(overlay()->tipPicture()->isVisible());
        EXPECT_EQ(overlay()->tipPicture()->getContentSize(), (engine::Size{160, 160}));
        EXPECT_EQ(overlay()->tipNode()->getPosition(), c.circle);
        target->removeFromParent();
    }
}

TEST_F(GuideOverlayTest, TheHandRisesOffAButtonBelowItsTargetWhileItsFingerStaysOnTheTarget)
{
    // A slot with a button just below it, as the hero screen's last slot
    // stands over its line-up button.
    auto slot = button({100, 310}, {100, 100});
    auto below = button({73, 216}, {132, 46});
    guide().guideStep = 8;
    guide().setTouchTarget(slot);
    guide().showGuideLayer(9, 3);
    ASSERT_EQ(step(), std::pair(9, 3));
    const engine::Vec2 hand = overlay()->hand()->getPosition();
    EXPECT_EQ(hand, (engine::Vec2{120, 239 + 45}));
    const engine::Rect slotBox{50, 260, 100, 100};
    EXPECT_TRUE(slotBox.contains(overlay()->ripple()->getPosition()));
    // A button reaching up near the slot's middle would lift the finger off
    // it: the hand keeps its place below the slot.
    below->setContentSize({100, 40});
    below->setPosition(100, 280);
    guide().showGuideLayer(9, 3);
    EXPECT_EQ(overlay()->hand()->getPosition(), (engine::Vec2{120, 260}));
}

TEST_F(GuideOverlayTest, PassRectangleOfANodeIgnoresItsScale)
{
    auto holder = engine::Node::create();
    holder->setPosition(40, 100);
    root->addChild(holder);
    auto node = engine::Node::create();
    node->setContentSize({80, 40});
    node->setAnchorPoint({0.25f, 1});
    node->setPosition(60, 300);
    node->setScale(2);
    holder->addChild(node);
    EXPECT_EQ(GuideTemplateLayer::passRectOf(*node), (engine::Rect{80, 360, 80, 40}));
}

TEST_F(GuideOverlayTest, RectangleTargetsAreShiftedByTheGameAreaOffsetOncePerShow)
{
    // A window 100 wider than the game area: the area starts at x 50.
    engine::Director::instance().setFrameSize(740, 1136);
    ZUVOGuideControl::resetInstance();
    guide().initCfg();
    guide().guideStep = 3;
    guide().setTouchTarget(engine::Rect{490, 718, 105, 110});
    guide().showGuideLayer(4, 4);
    EXPECT_EQ(overlay()->passRect(), (engine::Rect{540, 718, 105, 110}));
    guide().showGuideLayer(4, 4);
    EXPECT_EQ(overlay()->passRect(), (engine::Rect{540, 718, 105, 110}));
    EXPECT_EQ(guide().touchRect(), (engine::Rect{490, 718, 105, 110}));
}

TEST_F(GuideOverlayTest, DialogShowsTheRoleNameAndMovesOnByATap)
{
    guide().guideStep = 0;
    guide().showGuideLayer(1, 5); // the player speaks
    auto o = overlay();
    EXPECT_EQ(o->nameLabel()->getString(), "样本玩家");
    EXPECT_TRUE(o->dialogBox()->isVisible());
    EXPECT_EQ(o->leftPortrait()->getScale(), 1);
    EXPECT_EQ(o->rightPortrait()->getScale(), 0.8f);
    EXPECT_EQ(o->rightPortrait()->getColor(), (engine::Color3B{127, 127, 127}));
    EXPECT_EQ(o->leftPortrait()->fileName(), "role_yindao_01_1.png");
    EXPECT_TRUE(o->skipButton()->isVisible());
    tapAt({320, 900});
    EXPECT_EQ(step(), std::pair(1, 6));
    EXPECT_EQ(o->nameLabel()->getString(), "宋宪");
    EXPECT_EQ(o->rightPortrait()->fileName(), "role_yindao_00.png");
    EXPECT_EQ(o->rightPortrait()->getScale(), 1);
    EXPECT_EQ(o->leftPortrait()->getScale(), 0.8f);
    // The dialog text is the row's markup.
    EXPECT_NE(o->dialogText()->describe().find("好大的口气"), std::string::npos);
}

TEST_F(GuideOverlayTest, TouchesDuringASaveAreRefusedWithOnePrompt)
{
    guide().guideStep = 0;
    guide().showGuideLayer(1, 7);
    server.setRule("setGuide", ScriptedReply::withJson({1, json::array({1})}).after(0.3));
    tapAt({320, 900}); // the saved step: the save goes out
    ASSERT_TRUE(guide().isNetWork);
    tapAt({320, 900});
    tapAt({320, 900});
    int prompts = 0;
    for (const auto& child : overlay()->children())
        if (child->getName() == "Promp") {
            ++prompts;
            auto box = std::dynamic_pointer_cast<PromptBoxLayer>(child);
            ASSERT_TRUE(box);
        }
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(step(), std::pair(1, 7));
    ASSERT_TRUE(waitFor([&] { return step() == std::pair(2, 1); }));
    EXPECT_EQ(calls("setGuide").size(), 1u);
}

TEST_F(GuideOverlayTest, CaptionsPlayOnTheClockAndMoveOn)
{
    guide().guideStep = 0;
    guide().showGuideLayer(1, 1);
    auto o = overlay();
    EXPECT_TRUE(o->caption()->isVisible());
    EXPECT_EQ(o->caption()->getString(), "东汉末年，群雄并起");
    EXPECT_EQ(o->dim()->getOpacity(), 255);
    // (1, 1): 1/12 + 3/12 + 0.5 + 1/12 + 3/12 + 0.6 s.
    EXPECT_NEAR(secondsOnStep(), 1.0 / 12 + 0.25 + 0.5 + 1.0 / 12 + 0.25 + 0.6, 0.03);
    EXPECT_EQ(step(), std::pair(1, 2));
    // (1, 2): five turns of 1/12, 1/12 and 1.5 s.
    EXPECT_NEAR(secondsOnStep(), 6.0 / 12 + 1.5, 0.03);
    EXPECT_EQ(step(), std::pair(1, 3));
    EXPECT_EQ(o->caption()->getPositionY(), 650);
    // (1, 3): 0.125 + 0.0625 + 3 s; then the dialogs wait for taps.
    EXPECT_NEAR(secondsOnStep(), 3.1875, 0.03);
    EXPECT_EQ(step(), std::pair(1, 4));
    EXPECT_FALSE(o->caption()->isVisible());
    EXPECT_GT(secondsOnStep(10), 9.9);
}

TEST_F(GuideOverlayTest, CurtainEndsTheSecondCaptionOfGuideTwo)
{
    guide().guideStep = 1;
    server.setRule("setGuide", ScriptedReply::withJson({1, json::array({1})}));
    guide().showGuideLayer(2, 2);
    auto o = overlay();
    auto curtain = [&] {
        int n = 0;
        for (const auto& child : o->children().front()->children())
            n += child->getName() == "GuideCurtain";
        return n;
    };
    double turned = 0;
    while (curtain() == 0 && turned < 5) {
        frames(1);
        turned += 0.025;
    }
    EXPECT_NEAR(turned, 2.0, 0.03);
    EXPECT_FALSE(o->caption()->isVisible());
    EXPECT_FALSE(o->dim()->isVisible());
    // 0.5 + 0.25 + 0.25 + 0.25 + 2/3 s; then the save of guide 2 goes out.
    double drawn = 0;
    while (curtain() == 2 && drawn < 5) {
        EXPECT_TRUE(calls("setGuide").empty());
        frames(1);
        drawn += 0.025;
    }
    EXPECT_NEAR(drawn, 1.25 + 2.0 / 3, 0.03);
    ASSERT_TRUE(waitFor([&] { return calls("setGuide").size() == 1; }));
    EXPECT_EQ(calls("setGuide")[0].field("param"), "[2]");
}

TEST_F(GuideOverlayTest, VoicesPlayWhateverTheSoundSettingAndStopAtTheNextStep)
{
    // The voices of the sample script, as files on the search path.
    const auto folder = std::filesystem::temp_directory_path() / ("guide-voices-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name : {"else01.mp3", "gs01.mp3"})
        std::ofstream(folder / name) << "voice";
    engine::FileUtils::instance().addSearchPath(folder.string(), true);
    User::getInstance().isPlaySound = false;
    User::getInstance().ujob = 2;
    guide().guideStep = 0;
    guide().showGuideLayer(1, 1);
    auto* audio = engine::Audio::instance().silentBackend();
    ASSERT_TRUE(audio);
    auto calls = [&](const std::string& op) {
        std::vector<std::string> out;
        for (const auto& call : audio->calls)
            if (call.op == op)
                out.push_back(op == "playEffect" ? call.path.substr(call.path.find_last_of('/') + 1) : std::to_string(call.id));
        return out;
    };
    const int first = overlay()->playId();
    EXPECT_GT(first, 0);
    EXPECT_EQ(calls("playEffect"), (std::vector<std::string>{"else01.mp3"}));
    guide().moveNextStep(); // (1, 2) lets the voice of (1, 1) run on
    EXPECT_TRUE(calls("stopEffect").empty());
    guide().moveNextStep(); // (1, 3): the job's own voice
    EXPECT_EQ(calls("stopEffect"), (std::vector<std::string>{std::to_string(first)}));
    EXPECT_EQ(calls("playEffect"), (std::vector<std::string>{"else01.mp3", "gs01.mp3"}));
    std::filesystem::remove_all(folder);
}

TEST_F(GuideOverlayTest, SkipButtonShowsDuringTheOpeningStoryOnly)
{
    guide().guideStep = 0;
    guide().showGuideLayer(1, 4);
    EXPECT_TRUE(overlay()->skipButton()->isVisible());
    guide().setGuieLayerVisible(false);
    EXPECT_FALSE(overlay()->skipButton()->isVisible());
    EXPECT_FALSE(overlay()->isShown());
    // Hidden, it still answers the dialog's tap.
    tapAt({320, 900});
    EXPECT_EQ(step(), std::pair(1, 5));
    guide().setGuieLayerVisible(true);
    guide().guideStep = 2;
    guide().showGuideLayer(3, 2);
    EXPECT_FALSE(overlay()->skipButton()->isVisible());
}

TEST_F(GuideOverlayTest, SkipSavesTheStoryAndPointsAtTheTavernTab)
{
    guide().guideStep = 0;
    guide().showGuideLayer(1, 4);
    server.setRule("setGuide", ScriptedReply::withJson({1, json::array({1})}));
    tapAt(overlay()->skipButton()->getPosition());
    EXPECT_EQ(guideRoot->shownLayer, ZUVO_MAINLAYER::INDEX_LAYER);
    ASSERT_TRUE(waitFor([&] { return step() == std::pair(3, 3); }));
    EXPECT_EQ(calls("setGuide")[0].field("param"), "[2]");
    EXPECT_EQ(guide().guideStep, 2);
}

TEST_F(GuideOverlayTest, SelfAdvancingStepSwallowsEvenItsTarget)
{
    auto target = button({300, 500}, {100, 60});
    guide().guideStep = 9;
    guide().specialOpen[1005] = 1;
    guide().setTouchTarget(target);
    guide().showGuideLayer(1005, 3);
    EXPECT_FALSE(overlay()->hand()->isVisible());
    tapAt({300, 500});
    EXPECT_EQ(presses, 0);
    engine::Director::instance().advance(0.95);
    EXPECT_EQ(step(), std::pair(1005, 3));
    engine::Director::instance().advance(0.1);
    EXPECT_EQ(step(), std::pair(1005, 4));
}

TEST_F(GuideOverlayTest, GarrisonGuideNeedsTwoGeneralsOffStage)
{
    guide().guideStep = 9;
    guide().specialOpen[1006] = 1;
    ZUVO_Generals = json::array({{{"partnerid", "1"}}, {{"partnerid", "2"}}, {{"partnerid", "3"}}});
    ZUVO_CardArray = json::array({{{"partnerid", "1"}}});
    guide().showGuideLayer(1006, 6);
    tapAt({320, 900});
    EXPECT_EQ(step(), std::pair(1006, 7));
    ZUVO_CardArray = json::array({{{"partnerid", "1"}}, {{"partnerid", "2"}}});
    guide().showGuideLayer(1006, 6);
    tapAt({320, 900});
    EXPECT_FALSE(guide().isSpecialOpen(1006));
    EXPECT_FALSE(guide().guideLayer());
}

TEST_F(GuideOverlayTest, GarrisonGuideSecondDialogSkipsTheBattleTabOnTheBattlePanel)
{
    guide().guideStep = 9;
    guide().specialOpen[1006] = 1;
    guide().showGuideLayer(1006, 2);
    guideRoot->shownLayer = ZUVO_MAINLAYER::INDEX_LAYER;
    tapAt({320, 900});
    EXPECT_EQ(step(), std::pair(1006, 3));
    guide().showGuideLayer(1006, 2);
    guideRoot->shownLayer = ZUVO_MAINLAYER::FIGHT_LAYER;
    tapAt({320, 900});
    EXPECT_EQ(step(), std::pair(1006, 4));
}

} // namespace
