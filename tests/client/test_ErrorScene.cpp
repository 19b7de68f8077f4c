/*
 * Builds error scenes and checks the text they show and, at three frame widths, that the text and
 * the plea below it stay inside the visible area. The labels are found by the names the scene
 * gives them.
 */
#include "Scene/ErrorScene.h"

#include "ClientTestEnv.h"
#include "engine/scene/Label.h"

namespace {

class ErrorSceneTest : public ClientTestEnv {};

TEST_F(ErrorSceneTest, ShowsMessageAndTraceAboveThePlea)
{
    for (float width : {640.f, 900.f, 560.f}) {
        SCOPED_TRACE(width);
        // Set before create(), so that the scene is built for the width under test.
        engine::Director::instance().setFrameSize(width, 1136);
        // The percent sign must come through unchanged, and the scene itself puts the line break
        // between message and trace.
        auto error = ErrorScene::create("bad value 100%", "#0 first\n#1 second\n");
        auto text = std::dynamic_pointer_cast<engine::Label>(error->getChildByName(ErrorScene::kTextName));
        auto plea = std::dynamic_pointer_cast<engine::Label>(error->getChildByName(ErrorScene::kPleaName));
        // The cast gives null for a missing child or one that is no Label, so the test stops here
        // before either is used.
        ASSERT_TRUE(text && plea);
        EXPECT_EQ(text->getString(), "bad value 100%\n#0 first\n#1 second\n");
        EXPECT_EQ(plea->getString(), "出错啦，大爷请将手机给程序猿");

        auto textBox = text->boundingBox();
        auto pleaBox = plea->boundingBox();
        EXPECT_GE(textBox.origin.y, pleaBox.origin.y + pleaBox.size.height) << "the text lies above the plea";
        engine::Size visible = engine::Director::instance().visibleSize();
        engine::Vec2 origin = engine::Director::instance().visibleOrigin();
        for (const auto& box : {textBox, pleaBox}) {
            EXPECT_GE(box.origin.x, origin.x);
            EXPECT_LE(box.origin.x + box.size.width, origin.x + visible.width);
            EXPECT_GE(box.origin.y, origin.y);
            EXPECT_LE(box.origin.y + box.size.height, origin.y + visible.height);
        }
    }
}

TEST_F(ErrorSceneTest, TraceDefaultsToTheCallersStack)
{
    auto error = ErrorScene::create("boom");
    auto text = std::dynamic_pointer_cast<engine::Label>(error->getChildByName(ErrorScene::kTextName));
    ASSERT_TRUE(text);
    const std::string& shown = text->getString();
    // rfind with position 0 can only match at the start, which makes this a prefix test.
    EXPECT_EQ(shown.rfind("boom\n", 0), 0u) << shown;
    EXPECT_GT(shown.size(), std::string("boom\n").size()) << "a trace follows the message";
    // The scene holds no root layer: the error trap's toast does not cover it.
    EXPECT_EQ(error->getChildByTag(RootLayer::kTag), nullptr);
}

} // namespace
