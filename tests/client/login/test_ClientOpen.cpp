// The script step that opens a screen or popup by name, for what no tap
// reaches: a popup by its opener's name and kind, with its example.
#include "ClientTestEnv.h"

#include "Layer/LoginLayer/ClientCommandLine.h"
#include "Layer/RootLayer.h"
#include "Layer/MainLayer/ContentLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/ZUVOData.h"

namespace {

TEST(ClientOpenStepTest, TheKindFollowsTheName)
{
    std::string error;
    auto steps = parseClientScript("open changeSkillAlertView 2\nopen GeneralsHalo\n", error);
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ((*steps)[0].argument, "changeSkillAlertView");
    EXPECT_EQ((*steps)[0].popupKind, 2);
    EXPECT_EQ((*steps)[1].argument, "GeneralsHalo");
    EXPECT_EQ((*steps)[1].popupKind, PopupEntry::kAnyKind);
    for (const char* bad : {"open a b\n", "open a -1\n", "open a 2 3\n"}) {
        EXPECT_FALSE(parseClientScript(bad, error)) << bad;
        EXPECT_NE(error.find("line 1: open takes"), std::string::npos) << error;
    }
}

class ClientOpenTest : public ClientTestEnv {};

TEST_F(ClientOpenTest, APopupOpensByItsNameAndKindWithItsExample)
{
    std::vector<PopupArgs> opened;
    auto opener = [&](RootLayer& on, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        opened.push_back(args);
        auto popup = engine::Node::create();
        on.addChild(popup);
        return popup;
    };
    ZUVOScreens().popup("kinded", 1, opener, {.id = 11});
    ZUVOScreens().popup("kinded", 2, opener, {.id = 22});
    ZUVOScreens().popup("plain", PopupEntry::kAnyKind, opener, {.id = 33});
    struct Case {
        const char* name;
        int kind;
        int64_t id;      // the example's id the opener got; 0: nothing opened
        int kindGot;     // the kind the opener was asked for
        const char* why; // a piece of the error when nothing opened
    };
    const Case cases[] = {
        {"kinded", 2, 22, 2, ""},
        {"kinded", 1, 11, 1, ""},
        {"plain", PopupEntry::kAnyKind, 33, 0, ""},
        {"kinded", PopupEntry::kAnyKind, 0, 0, "its kinds: 1 2"},
        {"kinded", 3, 0, 0, "of kind 3; its kinds: 1 2"},
        {"nothing", PopupEntry::kAnyKind, 0, 0, "no popup \"nothing\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.kind));
        opened.clear();
        std::string error;
        const bool opens = clientOpen(c.name, c.kind, error);
        EXPECT_EQ(opens, c.id != 0) << error;
        if (c.id) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].id, c.id);
            EXPECT_EQ(opened[0].kind, c.kindGot);
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        }
    }
}

TEST_F(ClientOpenTest, AContentScreenIsNamedByItsClassWithoutAKind)
{
    ZUVOScreens().screen({.id = ZUVO_MAINLAYER::TOWER_LAYER, .className = "SomeScreen", .screen = "some",
                          .create = [] { return engine::Ptr<ContentLayer>(); }});
    std::string error;
    EXPECT_TRUE(clientOpen("SomeScreen", PopupEntry::kAnyKind, error)) << error;
    // A kind names a popup's variant, which a content screen has none of.
    EXPECT_FALSE(clientOpen("SomeScreen", 1, error));
    EXPECT_NE(error.find("no popup \"SomeScreen\" of kind 1"), std::string::npos) << error;
}

} // namespace
