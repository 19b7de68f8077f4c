// The special guide of the first barrack, played with the real guide and
// its overlay: from the camp panel's barrack through the garrison editor
// (two generals put in, one moved, the editor closed and saved) to the
// robbery button, each step reached by a touch through the overlay's hole.
#include "../camp/CampTestEnv.h"

#include "Layer/PlunderLayer/PlunderChooseLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Services/CampService.h"
#include "Singleton/ZUVOGuideControl.h"

void registerGuideFamily(ScreenRegistry& registry);
void registerCampFamily(ScreenRegistry& registry);

namespace {

using nlohmann::json;
using E = PlunderChooseLayer;

class GarrisonGuideTest : public CampTestEnv {
protected:
    void SetUp() override
    {
        CampTestEnv::SetUp();
        showRoot(true);
        ZUVOGuideControl::resetInstance();
        registerGuideFamily(ZUVOScreens());
        registerCampFamily(ZUVOScreens());
        guide().initCfg();
        guide().guideStep = GuideService::kLastMainGuide;
        ZUVO_CardArray = json::array();
        ZUVO_Generals.push_back({{"partnerid", "104"}, {"rare", "4"}, {"ppppp", {{{"zhanli", 100}}}}});
        ZUVO_Generals.push_back({{"partnerid", "105"}, {"rare", "2"}, {"ppppp", {{{"zhanli", 900}}}}});
        json c = sampleCamp();
        c["building1parnter"] = "";
        User::getInstance().tuntianData = c;
        answerCamp(c);
        server.setRule("partnergrain", localserver::ScriptedReply::withJson(okReply({1, ""})));
    }
    void TearDown() override
    {
        ZUVOGuideControl::resetInstance();
        CampTestEnv::TearDown();
    }
    static ZUVOGuideControl& guide() { return ZUVOGuideControl::getInstance(); }
    int sub() const { return guide().subGuide; }
    // A touch where the player is led: through the hole onto the target.
    void touch(const engine::Ptr<engine::Node>& target)
    {
        ASSERT_TRUE(target);
        tap(target);
        advance(0.1);
    }
    // A dialog step goes on with a touch anywhere on the overlay.
    void dialog()
    {
        ASSERT_TRUE(guide().guideLayer());
        auto& events = engine::Director::instance().eventDispatcher();
        events.dispatchTouch(engine::TouchPhase::Began, {320, 900});
        events.dispatchTouch(engine::TouchPhase::Ended, {320, 900});
        advance(0.1);
    }
    engine::Ptr<E> editor() const
    {
        if (panel)
            for (const auto& child : panel->children())
                if (auto e = std::dynamic_pointer_cast<E>(child))
                    return e;
        return nullptr;
    }
};

TEST_F(GarrisonGuideTest, FromTheBarrackThroughTheEditorToTheRobberyButton)
{
    // The panel the camp service made, as the battle screen asks for it.
    panel = std::dynamic_pointer_cast<PlunderMainLayer>(ZUVOService<CampService>().createPanel());
    ASSERT_TRUE(panel);
    root->addChild(panel, 1);
    ASSERT_TRUE(until([&] { return server.requestCount("getshoucai") >= 1 && idle(); }));
    guide().specialOpen[1006] = 1;
    guide().setTouchTarget(panel->getBtn(1));
    guide().showGuideLayer(1006, 4);
    for (int step = 4; step <= 6; ++step) {
        EXPECT_EQ(sub(), step);
        dialog();
    }
    ASSERT_EQ(sub(), 7) << "two generals are free, so the guide goes on";
    touch(panel->getBtn(1));
    auto e = editor();
    ASSERT_TRUE(e) << "the barrack opened the editor";
    EXPECT_EQ(sub(), 8);
    EXPECT_EQ(guide().touchNode(), e->slot(1));

    touch(e->slot(1)); // the empty slot opens the free generals
    EXPECT_EQ(e->view(), E::FreeView);
    EXPECT_EQ(sub(), 9);
    touch(e->slot(1)); // the first free general goes in
    EXPECT_EQ(e->garrison().size(), 1u);
    EXPECT_EQ(sub(), 10);
    EXPECT_EQ(guide().touchNode(), e->slot(2));
    dialog();
    dialog();
    ASSERT_EQ(sub(), 12);
    touch(e->slot(2));
    EXPECT_EQ(sub(), 13);
    touch(e->slot(1));
    EXPECT_EQ(e->garrison().size(), 2u);
    ASSERT_EQ(sub(), 14);
    dialog();
    dialog();
    dialog();
    ASSERT_EQ(sub(), 17);
    {
        // The drag the overlay leaves open: a general picked up and let go where it was.
        auto& events = engine::Director::instance().eventDispatcher();
        const engine::Vec2 at = test_support::Harness::worldCentre(*e->slot(1));
        events.dispatchTouch(engine::TouchPhase::Began, at);
        events.dispatchTouch(engine::TouchPhase::Moved, at + engine::Vec2{12, 0});
        events.dispatchTouch(engine::TouchPhase::Ended, at);
        advance(0.1);
    }
    ASSERT_EQ(sub(), 18);
    EXPECT_EQ(guide().touchNode(), e->button(E::CloseTag));

    touch(e->button(E::CloseTag));
    settle();
    EXPECT_EQ(server.requestCount("partnergrain"), 1u);
    EXPECT_NE(camp()["building1parnter"], "") << "the garrison is stored";
    ASSERT_EQ(sub(), 19) << "the save leads to the robbery button";

    touch(panel->getBtn(2));
    EXPECT_EQ(sub(), 20);
    dialog();
    EXPECT_FALSE(guide().isSpecialOpen(1006)) << "the last step ends the special guide";
}

} // namespace
