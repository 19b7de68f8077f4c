/*
 * Plays the hero detail screen's growth tabs, its star celebration and the tavern on a controlled
 * clock, then feeds the screens extreme numbers and damaged replies. Server replies are awaited
 * with waitSent or pumpUntil, while holds and animations are moved by step, which advances the
 * engine by a stated time. The fixture keeps the open detail screen, and its helpers rewrite the
 * global roster, so a test that needs more generals adds them after openDetail. The tavern tests
 * build on the same fixture and read the fragments from ZUVO_Item.
 */
#include <cmath>
#include <cstdio>

#include "GeneralsTestEnv.h"
#include "Layer/DrawCardLayer/DrawCardCell.h"
#include "Layer/DrawCardLayer/DrawCardChange.h"
#include "Layer/DrawCardLayer/DrawCardLayer.h"
#include "Layer/Shared/DrawCardGeneralsCell.h"
#include "Layer/GeneralsLayer/GeneralDetailLayer.h"
#include "Layer/GeneralsLayer/GeneralDetailTabs.h"
#include "Layer/GeneralsLayer/GeneralsMixtureBook.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Sprite.h"
#include "tools/localserver/GameServer.h"
#include "ui/Find.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/check/ScreenCheck.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;


// Builds a bag list with ids and counts as text, the form the other bag samples use. A count of 0
// still makes an entry, which some tests need to show that an empty stack is handled.
json items(std::initializer_list<std::pair<int, int>> counts)
{
    json list = json::array();
    for (auto [id, n] : counts)
        list.push_back({{"uid", "0"}, {"itemid", std::to_string(id)}, {"count", std::to_string(n)}});
    return list;
}

// Role level 12 is part of the experience tests: it sets the cap their numbers are worked out
// from. Tests about other things raise it first.
class GeneralScreensTest : public GeneralsServerTest {
protected:
    void SetUp() override
    {
        GeneralsServerTest::SetUp();
        User::getInstance().ulv = 12;
        User::getInstance().ucoin = 100000;
    }
    void TearDown() override
    {
        // Drops the fixture's hold on the screen before the base takes the world down. Members
        // outlive TearDown, so the screen would otherwise be destroyed only after the toolkit had
        // gone.
        screen.reset();
        GeneralsServerTest::TearDown();
    }


    // The detail screen of general 57 (Lu Bu), built from its first read.
    void openDetail(const json& record)
    {
        // Replaces the whole roster with this one record, so further generals must be put in after
        // this call.
        ZUVO_Generals = json::array({record});
        server.setRule("getPartnerdetailbyid", ScriptedReply::withJson(ok(json::array({1, record}))));
        screen = GeneralDetailLayer::create();
        toolRoot->addChild(screen, 11);
        screen->setid(57);
        // A failed ASSERT leaves only this helper; the test that called it goes on with a screen
        // that isn't filled.
        ASSERT_TRUE(pumpUntil([&] { return !screen->_isInit; }));
    }
    // Gives "" when there has been no prompt, so a comparison fails cleanly and doesn't read from
    // an empty list.
    std::string lastPrompt() const { return toolRoot->prompts.empty() ? "" : toolRoot->prompts.back().lines.at(0); }
    static void step(double seconds) { engine::Director::instance().advance(seconds); }

    // The screen opened last. A new openDetail replaces this pointer but leaves the earlier screen
    // under the root, so tests that open screens in a loop remove the old one themselves.
    engine::Ptr<GeneralDetailLayer> screen;
};

// The top panel's name picture is the general's own, and quality 0 asks for
// no badge picture.
TEST_F(GeneralScreensTest, TheTopPanelShowsEachGeneralsOwnName)
{
    // Designs 1, 4 and 8 map to pictures numbered with three digits, so a picture left over from
    // another general would be noticed.
    const std::pair<int, const char*> generals[] = {{1, "text_wujiang001.png"}, {4, "text_wujiang004.png"}, {8, "text_wujiang008.png"}};
    for (const auto& [design, picture] : generals) {
        openDetail(sampleGeneral(57, design));
        auto name = std::dynamic_pointer_cast<ui::ImageView>(screen->panel(4)->getChildByTag(1));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->getFile(), picture) << design;
        // The badge node exists at quality 0 but stays hidden. Its file is checked too, because a
        // hidden image could still have asked for a picture numbered 0.
        auto badge = ui::findByName<ui::ImageView>(screen, "img_quality");
        ASSERT_TRUE(badge);
        EXPECT_FALSE(badge->isVisible());
        EXPECT_EQ(badge->getFile().find("text_quality0"), std::string::npos) << badge->getFile();
        screen->removeFromParent();
    }
}

// Each growth tab keeps its texts and buttons on the parchment between the
// tab bar and the top panel, and the screen rules hold on every tab; a
// general at its highest quality (rarity 1, quality 1) shows its long note
// on the quality tab alone.
class GeneralTabsInFrame : public GeneralScreensTest, public ::testing::WithParamInterface<int> {};

TEST_P(GeneralTabsInFrame, EveryTabStaysInsideItsFrame)
{
    User::getInstance().ulv = 40;
    ZUVO_Item = items({{501, 3}, {513, 5}, {514, 2}, {515, 1}});
    openDetail(sampleGeneral(57, 1, 100, {{"plv", 10}, {"quality", 1}, {"rare", GetParam()}, {"starlv", 1}}));
    // Converts two opposite corners and takes the smaller coordinate and the absolute distance, so
    // a mirrored node still gives a box with positive size.
    auto worldBox = [](const engine::Ptr<engine::Node>& n) {
        const auto a = n->convertToWorldSpace({0, 0});
        const auto b = n->convertToWorldSpace({n->getContentSize().width, n->getContentSize().height});
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    };
    auto background = ui::findByName(screen, "Image_bg");
    ASSERT_TRUE(background);
    const engine::Rect frame = worldBox(background), tabBar = worldBox(screen->panel(1)), top = worldBox(screen->panel(4));
    // The free area runs from the upper edge of the tab bar to the lower edge of the top panel,
    // over the width of the background; y grows upward.
    const engine::Rect inside(frame.minX(), tabBar.maxY(), frame.size.width, top.minY() - tabBar.maxY());
    // One unit of tolerance on each side absorbs rounding in the conversions.
    auto within = [&](const engine::Rect& box) {
        return box.minX() >= inside.minX() - 1 && box.maxX() <= inside.maxX() + 1 && box.minY() >= inside.minY() - 1 &&
               box.maxY() <= inside.maxY() + 1;
    };
    // Pairs of tab number and the tag of the panel it shows.
    const std::pair<int, int> tabs[] = {{2, 5}, {3, 6}, {4, 7}, {5, 8}};
    for (const auto& [tab, panelTag] : tabs) {
        SCOPED_TRACE(tab);
        screen->showIndex(tab);
        // Half a second passes after the switch, so the boxes are measured once the tab has had
        // time to settle.
        step(0.5);
        auto panel = screen->panel(panelTag);
        for (const auto& [label, box] : screen_check::visibleLabels(panel))
            EXPECT_TRUE(within(box)) << screen_check::pathOf(*label);
        // Walks the panel with a stack instead of recursion. An invisible node is dropped with its
        // whole subtree, so buttons hidden through a parent aren't measured.
        std::vector<engine::Ptr<engine::Node>> open{panel};
        while (!open.empty()) {
            auto n = open.back();
            open.pop_back();
            if (!n->isVisible())
                continue;
            if (std::dynamic_pointer_cast<ui::Button>(n)) {
                EXPECT_TRUE(within(worldBox(n))) << screen_check::pathOf(*n);
            }
            for (const auto& c : n->children())
                open.push_back(c);
        }
        // Reports every fault as a failure that doesn't end the test, so one run lists them for
        // all four tabs.
        for (const auto& fault : screen_check::checkLayout(screen, {0, 0, 640, 1136}))
            ADD_FAILURE() << screen_check::describe(fault);
        // The note is built with the quality panel whichever tab is open, so its presence depends
        // only on the rarity.
        auto note = screen->panel(7)->getChildByName("highestNote");
        EXPECT_EQ(note != nullptr, GetParam() == 1);
        if (note) {
            // Follows the parents up to the root: the note's own flag may be set while its panel
            // is hidden, and it counts as shown only if the whole chain is visible.
            bool shown = true;
            for (auto* n = note.get(); n; n = n->parent())
                shown = shown && n->isVisible();
            EXPECT_EQ(shown, tab == 4);
            EXPECT_TRUE(within(worldBox(note))) << worldBox(note).minX() << " " << worldBox(note).maxX();
        }
    }
}

// Rarity 4 can still rise from quality 1 and must have no note; rarity 1 is at its end and must
// have it.
INSTANTIATE_TEST_SUITE_P(Rarities, GeneralTabsInFrame, ::testing::Values(4, 1));

// Level 11 runs 9700-12200, level 12 12200-15400: with the role at 12 the
// cap experience is 15399 and a general may hold 15398 at most.
TEST_F(GeneralScreensTest, ExperienceBooksHeldOnTheClock)
{
    ZUVO_Item = items({{513, 3}, {514, 1}, {515, 1}});
    openDetail(sampleGeneral(57, 1, 100, {{"plv", 11}, {"pexp", 9700}}));
    auto& tab = screen->levelTab();
    server.setRule("upPartnerlvNew", ScriptedReply::withJson(ok(json::array({1, ""}))));

    // A tap: one book counted at touch-down, sent at release.
    tab.bookTouch(513, 0);
    EXPECT_EQ(tab.bookCounts.n513, 1);
    tab.bookTouch(513, 1);
    ASSERT_TRUE(waitSent("upPartnerlvNew", 1));
    // The parameters are the general's id, then the counts of books 513, 514 and 515.
    EXPECT_EQ(sent("upPartnerlvNew").back(), "[57,1,0,0]");
    // The granted reply carries no item list, so the client itself takes the book off: 3 becomes
    // 2.
    EXPECT_EQ(ZUVOItemCount(513), 2);

    // Held: one more book each 0.2 s while books and room remain.
    tab.bookTouch(513, 0);
    EXPECT_EQ(tab.bookCounts.n513, 1);
    step(0.2);
    EXPECT_EQ(tab.bookCounts.n513, 2);
    step(0.2);
    EXPECT_EQ(tab.bookCounts.n513, 2); // none left: the hold stops
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID11030") + ZUVOGetLanguage("ID11029"));
    EXPECT_EQ(screen->m_data["pexp"], 9700); // the preview never writes the record
    tab.bookTouch(513, 2);                    // slid off: nothing is sent
    // Waits a little so that a request sent by mistake would have arrived before the count is
    // compared.
    pumpFor(0.1);
    EXPECT_EQ(sent("upPartnerlvNew").size(), 1u);

    // The first 30000 book passes the cap: the player is asked first.
    tab.bookTouch(515, 0);
    // Releasing opens a dialog instead of sending: 9700 + 30000 = 39700 lies far above 15399. The
    // request count stays at one until the dialog is confirmed.
    tab.bookTouch(515, 1);
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    EXPECT_EQ(toolRoot->dialogs[0].params.describe, ZUVOFormatText(ZUVOGetLanguage("ID12024"), {ZUVOGetLanguage("ID11032")}));
    EXPECT_EQ(sent("upPartnerlvNew").size(), 1u);
    // Confirms the dialog at index 0, and only then does the request with a single 515 leave.
    toolRoot->confirm(0);
    ASSERT_TRUE(waitSent("upPartnerlvNew", 2));
    EXPECT_EQ(sent("upPartnerlvNew").back(), "[57,0,0,1]");
}

// 15398 is the most a general may hold at this role level, so there is no room for a single point.
// Both the book button and the one-key button, which has id 0, must answer with the prompt and
// send nothing.
TEST_F(GeneralScreensTest, AtTheCapOnlyThePromptComes)
{
    ZUVO_Item = items({{513, 3}});
    openDetail(sampleGeneral(57, 1, 100, {{"plv", 12}, {"pexp", 15398}}));
    auto& tab = screen->levelTab();
    tab.bookTouch(513, 0);
    tab.bookTouch(513, 1);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID11034"));
    tab.bookTouch(0, 0);
    tab.bookTouch(0, 1);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID11034"));
    pumpFor(0.1);
    EXPECT_TRUE(sent("upPartnerlvNew").empty());
}

// Books are taken by size until the gap is closed, even if the last one goes beyond it. Five 1000
// books leave 2500 of the 7500, so one 5000 book follows and the 30000 book stays in the bag.
TEST_F(GeneralScreensTest, OneKeyTakesSmallBooksFirst)
{
    // 15399 - 7899 = 7500 missing: five 1000 books and one 5000 book.
    ZUVO_Item = items({{513, 5}, {514, 1}, {515, 1}});
    openDetail(sampleGeneral(57, 1, 100, {{"plv", 11}, {"pexp", 7899}}));
    server.setRule("upPartnerlvNew", ScriptedReply::withJson(ok(json::array({1, ""}))));
    screen->levelTab().bookTouch(0, 0);
    screen->levelTab().bookTouch(0, 1);
    ASSERT_TRUE(waitSent("upPartnerlvNew", 1));
    EXPECT_EQ(sent("upPartnerlvNew").back(), "[57,5,1,0]");
}

TEST_F(GeneralScreensTest, StarBooksGoOutAtTheThirdTick)
{
    // Star 1 runs 0-1500: 1450 + 3 x 20 passes its end.
    ZUVO_Item = items({{501, 10}});
    openDetail(sampleGeneral(57, 1, 100, {{"starlv", 1}, {"starexp", 1450}}));
    auto& star = screen->starTab();
    star.slotTouch(0, 0);
    EXPECT_EQ(star._useItemCout, 1);
    step(0.1);
    EXPECT_EQ(star._useItemCout, 2);
    EXPECT_TRUE(star.holding);
    step(0.1);
    EXPECT_FALSE(star.holding); // sent without waiting for the release
    ASSERT_TRUE(waitSent("useadvanceBook", 1));
    // The order differs from the level books: item id first, then the count, then the general.
    EXPECT_EQ(sent("useadvanceBook").back(), "[501,3,57]");

    // A tap sends one book; the last copy goes at touch-down.
    star.slotTouch(0, 0);
    star.slotTouch(0, 1);
    ASSERT_TRUE(waitSent("useadvanceBook", 2));
    EXPECT_EQ(sent("useadvanceBook").back(), "[501,1,57]");
}

// The tab must follow the bag while it is open, without a new read of the general.
TEST_F(GeneralScreensTest, MixedBooksCountAtOnceOnTheStarTab)
{
    ZUVO_Item = items({{501, 0}});
    openDetail(sampleGeneral(57, 1, 100, {{"starlv", 1}}));
    EXPECT_EQ(screen->starTab()._itemCount[0], 0);
    // A positive amount adds to the stack here, in spite of the function's name: 0 becomes 4.
    ZUVOItemDeduct(501, 4); // the mixture or the bag gave books
    EXPECT_EQ(screen->starTab()._itemCount[0], 4);
}

// The star celebration on a clock of half frames (1/48 s), each check half a
// frame away from the moment anything changes.
struct CelebrationEffect {
    const char* picture; // the frame format's stem
    // The position also serves as the key: effectAt finds a sprite by it, so two effects must not
    // share a place.
    float x, y;
    int start; // in 48ths of a second
    // A frame lasts two ticks of 1/48 s, so an effect ends at start + 2 x frames: the first
    // firework runs from 20 to 20 + 70 = 90.
    int frames;
};

// Returns the first sprite within 0.01 of the place, or null once it has been removed. The tests
// use null to tell "taken away" from "still there but hidden".
engine::Ptr<engine::Sprite> effectAt(const engine::Ptr<engine::Node>& panel, float x, float y)
{
    for (const auto& node : panel->children())
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node);
            sprite && std::fabs(sprite->getPositionX() - x) < 0.01f && std::fabs(sprite->getPositionY() - y) < 0.01f)
            return sprite;
    return nullptr;
}

// Cuts the folder off, so the comparison doesn't depend on which search path the picture came
// from. A path without a slash is returned whole, because npos + 1 is 0.
std::string shownPicture(const engine::Ptr<engine::Sprite>& sprite)
{
    const std::string& path = sprite->getTexture()->path();
    return path.substr(path.find_last_of('/') + 1);
}

// Pads the number to four digits: frame 1 of "effect_shengji_" is "effect_shengji_0001.png". The
// stems used here fit well inside the 64 characters; a longer name would be cut off.
std::string frameName(const char* stem, int frame)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s%04d.png", stem, frame);
    return name;
}

TEST_F(GeneralScreensTest, StarCelebrationOnItsClock)
{
    openDetail(sampleGeneral(57, 1));
    // Sets the frame time to the tick that the step lengths below are multiples of.
    engine::Director::instance().setAnimationInterval(1.0 / 48);
    screen->playStarCelebration();
    auto overlay = screen->getChildByName("GeneralsAnimation");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->getLocalZOrder(), 100);
    auto panel = generals_ui::child(overlay, 1);
    ASSERT_TRUE(panel);
    auto shade = generals_ui::child(panel, 2);
    ASSERT_TRUE(shade);
    EXPECT_EQ(panel->children().size(), 9u); // the shade, the star, seven fireworks

    // Fireworks: the panel is 640 wide, its centre 320.
    const CelebrationEffect fireworks[] = {
        {"effect_yanhua01_", 250, 790, 20, 35}, {"effect_yanhua01_", 415, 812, 20, 35},
        {"effect_yanhua03_", 422, 818, 24, 16}, {"effect_yanhua03_", 357, 904, 60, 16},
        {"effect_yanhua02_", 211, 828, 30, 29}, {"effect_yanhua02_", 270, 925, 32, 29},
        {"effect_yanhua02_", 455, 897, 48, 29},
    };
    // The star: frames 1-6 from 5/24 s, a still 37/24 s, frames 43-51.
    auto starFrame = [](int t) { return t < 10 ? 0 : t < 22 ? (t - 10) / 2 + 1 : t < 96 ? 6 : t < 114 ? (t - 96) / 2 + 43 : -1; };
    // The shade: +10 each 1/24 s to 60, 1.875 s still, -15 each 1/24 s.
    auto shadeOpacity = [](int t) { return t < 12 ? t / 2 * 10 : t < 102 ? 60 : std::max(0, 60 - (t - 102) / 2 * 15); };

    // t is the time since the start in 48ths. The first step is one tick and the later ones are
    // two, so t stays odd, while the frames change at even ticks. The last round, 117, lies after
    // the end of the longest effect.
    for (int t = 1; t <= 117; t += 2) {
        step(t == 1 ? 1.0 / 48 : 2.0 / 48);
        SCOPED_TRACE("at " + std::to_string(t) + "/48 s");
        // The whole-number division makes the steps: at 11 it gives 11 / 2 x 10 = 50, at 13 the
        // plateau of 60, at 105 it gives 60 - 15 = 45, and from 110 on 0.
        EXPECT_EQ(shade->getOpacity(), shadeOpacity(t));
        auto star = effectAt(panel, 320, 810);
        // For example 11 gives frame 1, 23 the still frame 6, 97 frame 43 and 113 frame 51; 115
        // gives -1, which stands for a star already removed.
        const int frame = starFrame(t);
        if (frame < 0) {
            EXPECT_FALSE(star);
        } else {
            ASSERT_TRUE(star);
            // Before its first frame the star is already a child of the panel, but hidden.
            EXPECT_EQ(star->isVisible(), frame > 0);
            if (frame > 0) {
                EXPECT_EQ(shownPicture(star), frameName("effect_shengji_", frame));
            }
        }
        // The overlay hides when the star ends, yet it stays a child of the screen, so the next
        // play can use it again.
        EXPECT_EQ(overlay->isVisible(), t < 114);
        for (const auto& f : fireworks) {
            auto sprite = effectAt(panel, f.x, f.y);
            // A finished firework must be gone from the panel, not merely hidden; the loop then
            // moves on, as there is no picture left to compare.
            if (t > f.start + 2 * f.frames) {
                EXPECT_FALSE(sprite) << f.picture << f.x;
                continue;
            }
            ASSERT_TRUE(sprite) << f.picture << f.x;
            EXPECT_EQ(sprite->isVisible(), t > f.start) << f.picture << f.x;
            if (t > f.start) {
                // With start 20, t = 21 gives frame 1 and t = 89 gives 69 / 2 + 1 = 35, the last
                // one.
                EXPECT_EQ(shownPicture(sprite), frameName(f.picture, (t - f.start) / 2 + 1));
            }
        }
    }
    // Only the shade survives a play; a sprite left behind would pile up with every celebration.
    EXPECT_EQ(panel->children().size(), 1u);

    // Again: the same overlay shows and plays from the start; a call during
    // a play starts it over.
    screen->playStarCelebration();
    EXPECT_EQ(screen->getChildByName("GeneralsAnimation"), overlay);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(panel->children().size(), 9u);
    // Stops in the middle of a play, where the shade is at its full 60, so the restart below has
    // something to reset.
    step(31.0 / 48);
    EXPECT_EQ(shade->getOpacity(), 60);
    screen->playStarCelebration();
    EXPECT_EQ(shade->getOpacity(), 0);
    EXPECT_EQ(panel->children().size(), 9u);
    // Eleven ticks after the restart the star shows frame 1 and the first firework is still
    // hidden. Had the old clock run on, it would stand at 42, with star frame 6 and that firework
    // visible.
    step(11.0 / 48);
    EXPECT_EQ(shownPicture(effectAt(panel, 320, 810)), "effect_shengji_0001.png");
    EXPECT_FALSE(effectAt(panel, 250, 790)->isVisible());
    // Counts the overlays by name: three plays on one screen must not leave more than one.
    size_t overlays = 0;
    for (const auto& node : screen->children())
        overlays += node->getName() == "GeneralsAnimation";
    EXPECT_EQ(overlays, 1u);

    // The close button takes it away.
    tap(generals_ui::child(screen->panel(2), 1));
    EXPECT_FALSE(screen->parent());
    EXPECT_FALSE(screen->getChildByName("GeneralsAnimation"));
}

// Holding for 0.2 s counts two books, so the preview shows 9700 + 2 x 1000 = 11700 while the
// server refuses them. Locking then writes the record back to the roster, and that entry must keep
// 9700 and change only its lock.
TEST_F(GeneralScreensTest, LockStoresTheRecordAsReadNotThePreview)
{
    ZUVO_Item = items({{513, 3}});
    const json record = sampleGeneral(57, 1, 100, {{"plv", 11}, {"pexp", 9700}});
    openDetail(record);
    server.setRule("setPartnerLock", ScriptedReply::withJson(ok(json::array({1, ""}))));
    server.setRule("upPartnerlvNew", ScriptedReply::withJson(ok(json::array({0, "失败"}))));
    screen->levelTab().bookTouch(513, 0);
    step(0.2);
    screen->levelTab().bookTouch(513, 1);
    ASSERT_TRUE(waitSent("upPartnerlvNew", 1));
    EXPECT_EQ(screen->levelTab().previewExp, 11700); // the preview stays on screen
    auto lock = generals_ui::child(screen->panel(4), 4);
    ASSERT_TRUE(lock);
    tap(lock);
    ASSERT_TRUE(waitSent("setPartnerLock", 1));
    // The second parameter is the new state: the record came with islock 0, so 1 is sent.
    EXPECT_EQ(sent("setPartnerLock").back(), "[57,1]");
    EXPECT_EQ(ZUVO_Generals[0]["pexp"], 9700);
    EXPECT_EQ(ZUVO_Generals[0]["plv"], 11);
    EXPECT_EQ(ZUVO_Generals[0]["islock"], 1);
}

// ---------------------------------------------------------------- tavern

class TavernTest : public GeneralScreensTest {
protected:
    // setLayer sends the draw request, so its rule is set before, with an empty object as the
    // answer. The wait makes sure the layer has taken that reply before a test works with the
    // list.
    engine::Ptr<DrawCardLayer> openTavern()
    {
        server.setRule("getPartnerDraw", ScriptedReply::withJson(ok(json::array({1, json::object()}))));
        auto tavern = DrawCardLayer::create();
        toolRoot->addChild(tavern);
        tavern->setLayer();
        EXPECT_TRUE(waitSent("getPartnerDraw", 1));
        return tavern;
    }
    // Reads the ids from top to bottom. A list item without a cell under tag 101 is skipped, so
    // comparing the size with the item count also shows whether the rows were filled.
    static std::vector<int64_t> rowIds(const engine::Ptr<ui::ListView>& list)
    {
        std::vector<int64_t> ids;
        for (size_t i = 0; i < list->getItemCount(); ++i)
            if (auto cell = std::dynamic_pointer_cast<DrawCardCell>(list->getItem(i)->getChildByTag(101)))
                ids.push_back(cell->gid);
        return ids;
    }
};

// Thirteen stacks are put in and 90004 is empty, which leaves twelve rows: five are built by the
// call itself and seven follow, one per frame.
TEST_F(TavernTest, TwelveFragmentsComeFiveAtOnceThenOnePerFrame)
{
    auto tavern = openTavern();
    ASSERT_TRUE(tavern->listView);
    EXPECT_EQ(tavern->listView->getItemCount(), 0u);
    // Frames of 1/24 s, the rows' pace.
    engine::Director::instance().setAnimationInterval(1.0 / 24);
    // Counts 30 and 31 of amount 30 compose; an empty entry gets no row.
    ZUVO_Item = items({{90001, 3}, {90002, 30}, {90003, 5}, {90004, 0}, {90005, 7}, {90007, 9}, {90008, 31}, {90009, 1},
                       {90010, 2}, {90011, 4}, {90012, 6}, {90013, 8}, {90014, 10}});
    tavern->initListView();
    EXPECT_EQ(tavern->listView->getItemCount(), 5u);
    // The flag stays set while rows are still to come.
    EXPECT_TRUE(tavern->listViewSchedulerTime);
    for (size_t n = 6; n <= 12; ++n) {
        step(1.0 / 24);
        EXPECT_EQ(tavern->listView->getItemCount(), n);
    }
    // One frame more than there are rows: the pass that finds nothing left to add is the one that
    // stops the schedule.
    step(1.0 / 24);
    EXPECT_FALSE(tavern->listViewSchedulerTime);
    const auto ids = rowIds(tavern->listView);
    ASSERT_EQ(ids.size(), 12u);
    // A set of the same size shows that no fragment was given two rows while the list was filled
    // in parts.
    EXPECT_EQ(std::set<int64_t>(ids.begin(), ids.end()).size(), 12u);
    // The composable ones first (higher quality, then the larger count).
    EXPECT_EQ(ids[0], 90008);
    EXPECT_EQ(ids[1], 90002);
    // Two stacks have reached their amount, so both the shared flag and the mark on the button are
    // on. The rebuild below, with five pieces of 90003, has to clear the flag again.
    EXPECT_TRUE(User::getInstance().isWuHunHecheng);
    EXPECT_TRUE(tavern->jingpo_btn_image->isVisible());
    // Each row lies on its list item, its head and name inside the list.
    const float listLeft = tavern->listView->convertToWorldSpace({0, 0}).x;
    for (size_t i = 0; i < tavern->listView->getItemCount(); ++i) {
        auto item = tavern->listView->getItem(i);
        auto cell = item->getChildByTag(101);
        ASSERT_TRUE(cell);
        // Compares the positions on screen, so a shift in any parent between the item and the cell
        // would show.
        EXPECT_FLOAT_EQ(cell->convertToWorldSpace({0, 0}).x, item->convertToWorldSpace({0, 0}).x) << i;
        for (int tag : {201, 302})
            if (auto part = ui::findByTag(cell, tag)) {
                EXPECT_GE(part->convertToWorldSpace({0, 0}).x, listLeft) << i << " " << tag;
            }
    }

    // A rebuild with fewer fragments drops the rows beyond them.
    ZUVO_Item = items({{90003, 5}});
    tavern->initListView();
    EXPECT_EQ(rowIds(tavern->listView), (std::vector<int64_t>{90003}));
    EXPECT_FALSE(User::getInstance().isWuHunHecheng);
    // With no fragments at all the list is hidden, and the background picture and the button take
    // its place.
    ZUVO_Item = json::array();
    tavern->initListView();
    EXPECT_FALSE(tavern->listView->isVisible());
    EXPECT_TRUE(tavern->hero_image_bg->isVisible());
    EXPECT_TRUE(tavern->jyfb_btn->isVisible());
}

// number is one more than the elite copies found for 90001: the shop and three copies make 4, in
// that order, so the copies stand at list positions 1 to 3.
TEST_F(TavernTest, WhereFragmentsComeFrom)
{
    // 90001: the shop and three elite copies; 90002: no source but the
    // text, even with the shop; 90006: the text and the shop button.
    auto shop = DrawCardChange::create(90001);
    EXPECT_EQ(shop->number, 4);
    auto list = std::dynamic_pointer_cast<ui::ListView>(generals_ui::child(shop, 555));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getItemCount(), 4u);
    EXPECT_EQ(generals_ui::child(list->getItem(1), 3000)->getName(), "");
    EXPECT_EQ(list->getItem(1)->getName(), "copy80");
    EXPECT_EQ(list->getItem(3)->getName(), "copy133");

    auto none = DrawCardChange::create(90002);
    EXPECT_EQ(none->number, 2);
    // The list may be absent or only detached from the tree; both count as not shown.
    EXPECT_FALSE(generals_ui::child(none, 555) && generals_ui::child(none, 555)->parent());
    EXPECT_TRUE(generals_ui::child(none, 2304)->getChildByName("trace2"));

    auto marker = DrawCardChange::create(90006);
    EXPECT_TRUE(generals_ui::child(marker, 2304)->getChildByName("shopButton"));
}

// At 200 places the player gets just the prompt. At 190 a purchase is still possible, so a dialog
// opens, and its text must name 4200.
TEST_F(TavernTest, RosterPlacesStopAtTwoHundred)
{
    auto tavern = openTavern();
    User::getInstance().PartnerBagNum = 200;
    tavern->buyPlaces();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID8178"));
    EXPECT_TRUE(toolRoot->dialogs.empty());
    User::getInstance().PartnerBagNum = 190;
    tavern->buyPlaces();
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    EXPECT_NE(toolRoot->dialogs[0].params.describe.find("4200"), std::string::npos);
}

// ---------------------------------------------------------------- damaged replies

// A record whose levels, experience, quality, stars and power are at the
// ends of the range or beyond shows on every tab.
TEST_F(GeneralScreensTest, NumbersAtAndBeyondTheRangesEndsShowOnEveryTab)
{
    // Puts one number into six fields of the record and into two of its first attribute block, so
    // the texts, pictures and table lookups meet it together. The trace names the value when
    // something fails.
    for (const auto& v : kRangeNumbers) {
        SCOPED_TRACE(v.dump());
        json record = sampleGeneral(57, 1, 100, {{"plv", v}, {"pexp", v}, {"quality", v}, {"rare", v}, {"starlv", v}, {"starexp", v}});
        record["ppppp"][0]["zhanli"] = v;
        record["ppppp"][0]["hp"] = v;
        openDetail(record);
        for (int tab : {GeneralDetailLayer::kTabEquipment, GeneralDetailLayer::kTabStar, GeneralDetailLayer::kTabQuality,
                        GeneralDetailLayer::kTabLevel, GeneralDetailLayer::kTabDetail}) {
            screen->showIndex(tab);
            pumpFor(0.1);
            EXPECT_EQ(screen->shownTab(), tab);
        }
        // Runs the quality check and the book counting on these values as well. The book touch
        // ends with phase 2, sliding off, so it sends nothing.
        screen->qualityTab().press();
        screen->levelTab().bookTouch(513, 0);
        screen->levelTab().bookTouch(513, 2);
        pumpFor(0.1);
        // Takes the screen away before the next value, as openDetail would put another one on top
        // of it.
        screen->removeFromParent();
    }
}

// Every call of these screens meets a refusal, an inner refusal, a payload
// of no form and, where the screen reads the payload, one lacking what it
// reads: the player gets a prompt, the client's lists stay as they were,
// nothing crashes. A granted reply naming ids the tables lack is taken in.
TEST_F(GeneralScreensTest, DamagedRepliesChangeNothing)
{
    const json record = sampleGeneral(57, 1, 100, {{"plv", 11}, {"pexp", 9700}, {"quality", 0}});
    struct Call {
        const char* func;
        // Adds a fifth reply, a bare grant without data. For calls that don't read the payload
        // this is a valid success, which would rightly change the lists, so they leave it out.
        bool readsPayload;
        // The actions hold references to the screen, the tavern and the record, so they may run
        // only inside this test.
        std::function<void()> start;
    };
    // Stocks what the actions need: without books, stones or fragments a button would stop at its
    // own check, no request would leave, and the damaged reply would never be met.
    ZUVO_Item = items({{513, 3}, {501, 5}, {18004, 40}, {502, 2}, {606, 9}, {90001, 30}});
    openDetail(record);
    // Set after openDetail, which had cut the roster down to one. General 58 is the duplicate that
    // the quality step uses up.
    ZUVO_Generals = json::array({record, sampleGeneral(58, 1)});
    // The record is on stage, so the setPartner action below is a withdrawal.
    putOnStage({record});
    auto tavern = DrawCardLayer::create();
    const Call calls[] = {
        {"getPartnerdetailbyid", true, [&] { screen->setid(57); }},
        {"setPartnerLock", false, [&] { tap(generals_ui::child(screen->panel(4), 4)); }},
        {"upPartnerlvNew", false, [&] { screen->levelTab().bookTouch(513, 0), screen->levelTab().bookTouch(513, 1); }},
        {"useadvanceBook", true, [&] { screen->starTab().slotTouch(0, 0), screen->starTab().slotTouch(0, 1); }},
        {"useadvanceBookAuto", true, [&] { screen->starTab().oneKey(); }},
        {"upqualitypartner", true, [&] { screen->qualityTab().press(); }},
        {"setPartnerEquip", false, [&] { screen->equipmentTab().wear(true); }},
        {"compositionadvanceBook", true, [&] {
             auto popup = GeneralsMixtureBook::create();
             toolRoot->addChild(popup);
             popup->compose(1);
         }},
        {"useItem", true, [&] { DrawCardCell::create(90001, 1)->press(); }},
        {"setPartner", true, [&] { DrawCardGeneralsCell::create(record, 1, false, false, nullptr, nullptr)->stageControl(); }},
        {"getDrawPartnerInfo", true, [&] {
             tavern->isJifenActivityShow = true;
             tavern->getJifenInfo();
         }},
    };
    for (const auto& call : calls) {
        // An outer refusal, an inner one, a text in place of the array, and an array that begins
        // with a text instead of a number.
        std::vector<json> replies = {json::array({0, "服务器维护"}), ok(json::array({0, "条件不足"})), ok("文本"),
                                     ok(json::array({"一"}))};
        if (call.readsPayload)
            replies.push_back(ok(json::array({1})));
        for (const auto& reply : replies) {
            // Copies taken anew for each reply, so a change is reported for the reply that caused
            // it and not for those after it.
            const json generalsBefore = ZUVO_Generals, stageBefore = ZUVO_CardArray, itemsBefore = ZUVO_Item;
            const std::string stageText = User::getInstance().stagepartner;
            server.clearScripts();
            server.setRule(call.func, ScriptedReply::withJson(reply));
            // Keeps the detail read working while another call is under test, so a prompt can't
            // come from that read. When the read itself is tested, this rule would replace the
            // damaged one.
            if (std::string(call.func) != "getPartnerdetailbyid")
                server.setRule("getPartnerdetailbyid", ScriptedReply::withJson(ok(json::array({1, record}))));
            // Requests and prompts add up over the whole test, so the checks compare with the
            // counts before this action.
            const size_t before = sent(call.func).size();
            const size_t prompts = toolRoot->prompts.size();
            call.start();
            ASSERT_TRUE(waitSent(call.func, before + 1)) << call.func;
            // Waits at most 2 s and ignores the result; the comparison below reports a missing
            // prompt with the call and the reply in its message.
            pumpUntil([&] { return toolRoot->prompts.size() > prompts; }, 2);
            const std::string what = std::string(call.func) + " " + reply.dump();
            EXPECT_GT(toolRoot->prompts.size(), prompts) << what;
            EXPECT_EQ(ZUVO_Generals, generalsBefore) << what;
            EXPECT_EQ(ZUVO_CardArray, stageBefore) << what;
            EXPECT_EQ(User::getInstance().stagepartner, stageText) << what;
            EXPECT_EQ(ZUVO_Item, itemsBefore) << what;
            EXPECT_FALSE(screen->isJinjie) << what;
        }
    }

    // Granted, naming a general and items the tables do not know.
    const json stranger = {{"partnerid", "999"}, {"picindex", 10999}, {"ppppp", json::array({json::object()})}};
    server.setRule("useItem", ScriptedReply::withJson(ok(json::array({1, json::array({stranger})}))));
    DrawCardCell::create(90001, 1)->press();
    // The sixth request: the loop has sent five, one per damaged reply. The same count holds for
    // compositionadvanceBook below.
    ASSERT_TRUE(waitSent("useItem", 6));
    // The unknown general is added at the end of the roster rather than dropped.
    EXPECT_EQ(ZUVO_Generals.back()["partnerid"], "999");
    server.setRule("compositionadvanceBook", ScriptedReply::withJson(ok(json::array({1, items({{88888, 2}})}))));
    auto popup = GeneralsMixtureBook::create();
    toolRoot->addChild(popup);
    popup->compose(10);
    ASSERT_TRUE(waitSent("compositionadvanceBook", 6));
    // A new popup makes book 502 until another one is selected.
    EXPECT_EQ(sent("compositionadvanceBook").back(), "[502,10]");
    EXPECT_EQ(ZUVOItemCount(88888), 2);

    // Granted without a list: the counts come from the bag asked for again.
    server.setRule("getBag", ScriptedReply::withJson(ok(json::array({1, json::array(), items({{501, 7}})}))));
    server.setRule("compositionadvanceBook", ScriptedReply::withJson(ok(json::array({1}))));
    popup->compose(1);
    ASSERT_TRUE(waitSent("getBag", 1));
    ASSERT_TRUE(pumpUntil([&] { return ZUVOItemCount(501) == 7; }));
    // The new bag replaces the old list instead of being merged into it, so the item from the
    // earlier reply is gone.
    EXPECT_EQ(ZUVOItemCount(88888), 0);
}

} // namespace
