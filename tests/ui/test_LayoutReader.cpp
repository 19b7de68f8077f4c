// Layout files: the gallery of every widget class read back property by
// property, faulty and missing files, and timelines stored in a layout.
#include "engine/resource/FileUtils.h"
#include "engine/scene/Scale9Sprite.h"
#include "tests/support/Harness.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/EditBox.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/JsonFields.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/PageView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"
#include "ui/TextBMFont.h"
#include "ui/TextField.h"
#include "ui/TimelineLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using engine::FileUtils;
using engine::Size;
using engine::Vec2;
using nlohmann::json;
using test_support::Harness;

// Search paths, cached lookups and the timeline library are shared by the whole process. Each test
// puts them back when it ends and works with a temporary folder of its own, beside the real
// layouts.
class LayoutFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = FileUtils::instance().searchPaths();
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("ui_layouts_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        FileUtils::instance().setSearchPaths({dir_.string(), "res/ui", "res/ui/image"});
        FileUtils::instance().purgeCachedEntries();
    }
    void TearDown() override
    {
        // Timelines stay in the library after a layout is read, so they are released here and none
        // reaches the next test.
        ui::TimelineLibrary::instance().releaseAll();
        FileUtils::instance().setSearchPaths(saved_);
        FileUtils::instance().purgeCachedEntries();
        std::filesystem::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before anything looks for the file.
        std::ofstream(dir_ / name) << text;
        // A name looked up earlier, even without success, is then searched for anew.
        FileUtils::instance().purgeCachedEntries();
    }

    // The gallery, on screen so that its timelines run.
    engine::Ptr<ui::Widget> showGallery()
    {
        // Has to come first: without a running scene there is nothing to add the gallery to.
        harness_.runScene();
        auto root = ui::loadLayout("gallery.json");
        harness_.scene()->addChild(root);
        return root;
    }

    Harness harness_;
    std::vector<std::string> saved_;
    std::filesystem::path dir_;
};

// What the file says of one widget, checked on the built widget.
void expectMatches(const json& entry, const engine::Ptr<ui::Widget>& w, bool isPage)
{
    // Keys read with [] must be present in the gallery's entry, because a const JSON object cannot
    // supply a missing one. Keys read with value() may be left out, and the second argument is
    // then the expected default.
    const std::string name = entry["name"];
    SCOPED_TRACE(name);
    const std::string cls = entry["class"];
    EXPECT_EQ(w->describe().rfind(cls, 0), 0u) << w->describe();
    // These defaults are part of what is tested: a widget without the keys must have tag -1,
    // opacity 255 and z order 0.
    EXPECT_EQ(w->getTag(), entry.value("tag", -1LL));
    auto vec = [](const json& v) { return Vec2{v[0].get<float>(), v[1].get<float>()}; };
    if (entry.contains("position")) {
        EXPECT_EQ(w->getPosition(), vec(entry["position"]));
    }
    if (entry.contains("anchor")) {
        EXPECT_EQ(w->getAnchorPoint(), vec(entry["anchor"]));
    }
    // The size of a Text is left out here and checked further down against its area.
    if (entry.contains("size") && cls != "Text") {
        EXPECT_EQ(w->getContentSize(), (Size{entry["size"][0].get<float>(), entry["size"][1].get<float>()}));
    }
    if (!isPage) { // a page view shows one page at a time
        EXPECT_EQ(w->isVisible(), entry.value("visible", true));
    }
    EXPECT_EQ(w->getOpacity(), entry.value("opacity", 255));
    EXPECT_EQ(w->getLocalZOrder(), entry.value("z", 0));
    EXPECT_EQ(w->isEnabled(), entry.value("enabled", true));
    // Without a key of its own, bright follows enabled: "enabled": false alone gives a dark
    // widget, while adding "bright": true keeps it bright.
    EXPECT_EQ(w->isBright(), entry.value("bright", entry.value("enabled", true)));
    if (entry.contains("rotation")) {
        EXPECT_EQ(w->getRotation(), entry["rotation"].get<float>());
    }
    if (entry.contains("scale")) {
        EXPECT_EQ((Vec2{w->getScaleX(), w->getScaleY()}), vec(entry["scale"]));
    }
    if (entry.contains("margin")) {
        // Of the margin only the top is compared; the other sides are not checked here.
        EXPECT_EQ(w->getMargin()->top, entry["margin"].value("top", 0.f));
    }

    if (cls == "Button") {
        auto b = std::dynamic_pointer_cast<ui::Button>(w);
        EXPECT_EQ(b->getTitleText(), entry.value("title", ""));
        EXPECT_EQ(b->getNormalFile(), entry["normal"]);
        EXPECT_EQ(b->getPressedFile(), entry.value("pressed", ""));
        EXPECT_EQ(b->isScale9Enabled(), entry.value("scale9", false));
        if (b->isScale9Enabled()) { // a nine-slice stretched to the button, its own size kept apart
            auto nine = std::dynamic_pointer_cast<engine::Scale9Sprite>(b->getPicture(0));
            ASSERT_TRUE(nine);
            EXPECT_EQ(nine->getPreferredSize(), b->getContentSize());
            EXPECT_EQ(nine->getOriginalSize(), (Size{120, 50}));
            // The insets leave a border of 10 on each side of the 120 by 50 picture: 10 + 100 + 10
            // across and 10 + 30 + 10 down.
            EXPECT_EQ(nine->getCapInsets(), (engine::Rect{10, 10, 100, 30}));
        }
        if (!entry.contains("size")) {
            EXPECT_EQ(b->getContentSize(), (Size{120, 50})); // the picture's own size: the file was found
        }
        if (entry.contains("titleFontSize")) {
            EXPECT_EQ(b->getTitleFontSize(), entry["titleFontSize"].get<float>());
        }
    } else if (cls == "ImageView") {
        auto v = std::dynamic_pointer_cast<ui::ImageView>(w);
        EXPECT_EQ(v->getFile(), entry["image"]);
        EXPECT_EQ(v->isFlippedX(), entry.value("flipX", false));
        // A fixed size, whatever the entry says, so an image of another size in the gallery needs
        // this line changed with it.
        EXPECT_EQ(v->getContentSize(), (Size{80, 80}));
    } else if (cls == "Text") {
        auto t = std::dynamic_pointer_cast<ui::Text>(w);
        EXPECT_EQ(t->getString(), entry["text"]);
        EXPECT_EQ(t->getFontSize(), entry.value("fontSize", 20.f));
        // An area with height 0 does not fix the text's height, so the size is compared only when
        // a height is given.
        if (entry.contains("area") && entry["area"][1] != 0) {
            EXPECT_EQ(t->getContentSize(), (Size{entry["area"][0].get<float>(), entry["area"][1].get<float>()}));
        }
        if (entry.contains("outline")) {
            EXPECT_EQ(t->getRenderer()->outlineWidth(), entry["outline"]["size"]);
        }
        if (entry.contains("shadow")) {
            EXPECT_TRUE(t->getRenderer()->shadowEnabled());
        }
    } else if (cls == "TextBMFont") {
        auto t = std::dynamic_pointer_cast<ui::TextBMFont>(w);
        EXPECT_EQ(t->getString(), entry["text"]);
        EXPECT_EQ(t->getFntFile(), entry["fnt"]);
        EXPECT_EQ(t->getContentSize().width, 64); // four glyphs of 16 from the font file
    } else if (cls == "TextAtlas") {
        auto t = std::dynamic_pointer_cast<ui::TextAtlas>(w);
        EXPECT_EQ(t->getString(), entry["text"]);
        EXPECT_EQ(t->getCharMapFile(), entry["charMap"]);
        EXPECT_EQ(t->getContentSize(), (Size{64, 20}));
    } else if (cls == "LoadingBar") {
        auto b = std::dynamic_pointer_cast<ui::LoadingBar>(w);
        EXPECT_EQ(b->getPercent(), entry["percent"].get<float>());
        // Any direction other than "right" is expected to mean left.
        EXPECT_EQ(b->getDirection(),
                  entry["direction"] == "right" ? ui::LoadingBarDirection::Right : ui::LoadingBarDirection::Left);
    } else if (cls == "CheckBox") {
        EXPECT_EQ(std::dynamic_pointer_cast<ui::CheckBox>(w)->isSelected(), entry.value("selected", false));
    } else if (cls == "ScrollView") {
        auto s = std::dynamic_pointer_cast<ui::ScrollView>(w);
        EXPECT_EQ(s->getInnerContainerSize(), (Size{entry["innerSize"][0], entry["innerSize"][1]}));
        // A new scroll view shows the top of its content. As y grows upwards, a view 200 high with
        // content 500 high would start at -300.
        EXPECT_FLOAT_EQ(s->getInnerContainerPosition().y, s->getContentSize().height - s->getInnerContainerSize().height);
        EXPECT_EQ(s->isBounceEnabled(), entry.value("bounce", false));
        // Counts the entry's own children, so the inner container must not appear among them.
        EXPECT_EQ(s->getChildren().size(), entry["children"].size());
    } else if (cls == "ListView") {
        auto l = std::dynamic_pointer_cast<ui::ListView>(w);
        EXPECT_EQ(l->getItemCount(), entry["children"].size());
        EXPECT_EQ(l->getItemsMargin(), entry.value("itemsMargin", 0.f));
        // Both sides are true or false: a list without a direction must not be horizontal.
        EXPECT_EQ(l->getDirection() == ui::ScrollDirection::Horizontal, entry.value("direction", "") == "horizontal");
    } else if (cls == "PageView") {
        auto p = std::dynamic_pointer_cast<ui::PageView>(w);
        EXPECT_EQ(p->getPages().size(), entry["children"].size());
        EXPECT_TRUE(p->getPage(0)->isVisible());
        // The gallery's page view therefore needs at least two pages.
        EXPECT_FALSE(p->getPage(1)->isVisible());
    } else if (cls == "TextField") {
        auto t = std::dynamic_pointer_cast<ui::TextField>(w);
        EXPECT_EQ(t->getPlaceHolder(), entry["placeholder"]);
        EXPECT_EQ(t->getMaxLength(), entry["maxLength"]);
        EXPECT_EQ(t->isPasswordEnabled(), entry.value("password", false));
    } else if (cls == "EditBox") {
        auto e = std::dynamic_pointer_cast<ui::EditBox>(w);
        EXPECT_EQ(e->getPlaceHolder(), entry["placeholder"]);
        EXPECT_EQ(e->getMaxLength(), entry["maxLength"]);
        // The mode and the return type are fixed here and not read from the entry, so an edit box
        // in the gallery has to be numeric with a Done key.
        EXPECT_EQ(e->getInputMode(), ui::EditBoxInputMode::Numeric);
        EXPECT_EQ(e->getReturnType(), ui::EditBoxReturnType::Done);
    }
}

// Goes through the raw JSON and checks the built widget for each entry. Widgets are looked up by
// name from the root and not from their parent, so a name used twice in the gallery could bring
// the wrong widget.
void walk(const json& entry, const engine::Ptr<ui::Widget>& root, std::set<std::string>& classes, bool isPage = false)
{
    classes.insert(entry["class"].get<std::string>());
    auto w = ui::findByName<ui::Widget>(root, entry["name"]);
    // In a helper the assertion leaves only this call: the children of a missing widget are
    // skipped, but its siblings are still checked.
    ASSERT_TRUE(w) << entry["name"];
    expectMatches(entry, w, isPage);
    // The page flag is handed only to the direct children of a PageView; deeper widgets are
    // checked for visibility as usual.
    for (const auto& child : entry.value("children", json::array()))
        walk(child, root, classes, entry["class"] == "PageView");
}

// Compares the file's own JSON with the built tree, so a property that the reader drops shows up
// as a difference even when no issue was reported.
TEST_F(LayoutFiles, GalleryHoldsEveryWidgetClassAsWritten)
{
    auto result = ui::readLayout("gallery.json");
    // Each issue becomes a failure of its own, so one run lists them all.
    for (const auto& issue : result.issues)
        ADD_FAILURE() << issue.text();
    EXPECT_TRUE(harness_.errors().empty());
    std::string text = FileUtils::instance().getStringFromFile("gallery.json");
    json file = json::parse(text);
    std::set<std::string> classes;
    walk(file["root"], result.root, classes);
    const auto& all = ui::widgetClassNames();
    // Equal sets work in both directions: a widget class added to the library fails here until the
    // gallery shows it too.
    EXPECT_EQ(classes, std::set<std::string>(all.begin(), all.end()));

    // Layout-specific: the list keeps its items' order and places them from the top.
    auto rows = ui::requireByName<ui::ListView>(result.root, "ListView_rows");
    EXPECT_EQ(rows->getItem(0)->getName(), "Panel_row");
    // The expected y is 110, counted down from 300 because y grows upwards and a later row stands
    // lower.
    EXPECT_FLOAT_EQ(rows->getItem(1)->getPositionY(), 300 - 90 - 6 - 4 - 90);
}

TEST_F(LayoutFiles, FaultsAreReportedWithFileAndPlaceAndTheRestIsBuilt)
{
    write("Broken_1.json", "{\"root\": {\"class\": \"Layout\", \"children\": [\n  {\"class\": \"Text\" \"name\": \"x\"}]}}");
    // Holds two faults in separate widgets, a size that is no pair and an unknown class; the size
    // is expected first.
    write("Partly_1.json", R"({"root": {"class": "Layout", "name": "keep", "children": [
        {"class": "Button", "name": "ok", "size": "big"}, {"class": "Slider", "name": "odd"}]}})");
    // The types are right but the values are out of range: a cell width of 0 and a negative font
    // size.
    write("Sizes_1.json", R"({"root": {"class": "Layout", "children": [
        {"class": "TextAtlas", "name": "n", "text": "12", "charMap": "d.png", "itemWidth": 0, "itemHeight": 20},
        {"class": "Text", "name": "t", "fontSize": -3}]}})");
    struct Case {
        const char* file;
        const char* says;
    };
    const Case cases[] = {
        {"Sizes_1.json", "layout \"Sizes_1.json\": root/children[0]/itemWidth: expected a number above 0"},
        {"Broken_1.json", "layout \"Broken_1.json\": line 2, column 25: syntax error"},
        {"Partly_1.json", "layout \"Partly_1.json\": root/children[0]/size: expected [width, height]"},
        {"Missing_9.json", "layout \"Missing_9.json\": file not found in the search path"},
    };
    for (const auto& c : cases) {
        // Errors add up over the harness's life, so they are cleared to make the first one belong
        // to this file.
        harness_.clearErrors();
        auto result = ui::readLayout(c.file);
        // A root is given even for a file that is missing or does not parse, so callers always
        // have a widget to work with in these cases.
        ASSERT_TRUE(result.root) << c.file;
        ASSERT_FALSE(harness_.errors().empty()) << c.file;
        // Only the beginning is compared, so the report may go on with more detail.
        EXPECT_EQ(harness_.errors()[0].rfind(c.says, 0), 0u) << harness_.errors()[0];
    }
    auto partly = ui::loadLayout("Partly_1.json");
    EXPECT_EQ(partly->getName(), "keep");
    EXPECT_TRUE(ui::findByName<ui::Button>(partly, "ok"));
    EXPECT_TRUE(ui::findByName<ui::Widget>(partly, "odd")); // unknown class: a plain container
    auto sizes = ui::loadLayout("Sizes_1.json");
    EXPECT_EQ(ui::requireByName<ui::TextAtlas>(sizes, "n")->getRenderer(), nullptr); // nothing to cut cells from
    // The size of -3 is refused and the text keeps its default of 20.
    EXPECT_EQ(ui::requireByName<ui::Text>(sizes, "t")->getFontSize(), 20);
    // A missing file gives an empty panel of the design size, named after the file.
    auto missing = ui::loadLayout("Missing_9.json");
    EXPECT_EQ(missing->getName(), "Missing_9.json");
    EXPECT_EQ(missing->getContentSize(), (Size{640, 1136}));
}

TEST_F(LayoutFiles, TimelinePlaysOnceAndEndsOnItsLastFrame)
{
    auto root = showGallery();
    // Timelines are found by layout file and name. They get into the library when the layout is
    // read, so the gallery has to be loaded first.
    auto anim = ui::TimelineLibrary::instance().get("gallery.json", "Animation0");
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->frameCount(), 48);
    auto icon = ui::requireByName<ui::ImageView>(root, "Image_icon");
    auto holder = ui::requireByName<ui::Widget>(root, "Widget_holder");
    int completions = 0;
    // The callback holds a local by reference, so no frame may run after the test body; the
    // tear-down then releases the timeline.
    anim->setCompletionCallback([&] { ++completions; });
    // The unit time is the length of one frame in seconds. At 1/24 the 48 frames take 2 s, which
    // the three steps below add up to.
    anim->setUnitTime(1.f / 24);
    anim->play();
    // play() applies frame 0 at once, before the director has drawn anything.
    EXPECT_EQ(icon->getOpacity(), 0);
    harness_.advance(1.0); // frame 24
    EXPECT_EQ(anim->currentFrame(), 24);
    EXPECT_FLOAT_EQ(icon->getPositionY(), 145);
    EXPECT_EQ(icon->getOpacity(), 255);
    EXPECT_FALSE(holder->isVisible());
    harness_.advance(0.5); // frame 36: the visible key holds, not tweened
    EXPECT_TRUE(holder->isVisible());
    harness_.advance(0.5); // frame 48: the end
    EXPECT_EQ(anim->currentFrame(), 48);
    EXPECT_FLOAT_EQ(icon->getPositionY(), 160);
    EXPECT_FALSE(anim->isPlaying());
    // Another second past the end shows that the widget stays put and the completion is not
    // reported twice.
    harness_.advance(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(icon->getPositionY(), 160);
}

TEST_F(LayoutFiles, TimelineLoopsStopsAndIsReleased)
{
    auto root = showGallery();
    auto anim = ui::TimelineLibrary::instance().get("gallery.json", "Animation2");
    ASSERT_TRUE(anim);
    auto button = ui::requireByName<ui::Button>(root, "Button_ok");
    auto title = ui::requireByName<ui::Text>(root, "Label_title");
    anim->play(); // loops by the file's flag
    // No unit time is set here, so the timeline runs at its default: 6 frames in 0.25 s, or 24 per
    // second.
    harness_.advance(0.25); // frame 6
    // The scale is tweened, so it is compared with a small tolerance.
    EXPECT_NEAR(button->getScaleX(), 1.1, 1e-4);
    EXPECT_EQ(title->getColor(), (engine::Color3B{79, 49, 9})); // the key says no tween
    harness_.advance(1.0); // frame 30 = 6 of the second round
    EXPECT_TRUE(anim->isPlaying());
    // 1.25 s in all is frame 30; one round has 24 frames, which leaves 6.
    EXPECT_EQ(anim->currentFrame(), 6);
    anim->stop();
    // Enough time for 6 more frames, so an unchanged index shows that stop() holds the timeline
    // where it stood.
    harness_.advance(0.25);
    EXPECT_EQ(anim->currentFrame(), 6);

    ui::TimelineLibrary::instance().releaseAll();
    // After a release get() gives null and does not read the file again.
    EXPECT_EQ(ui::TimelineLibrary::instance().get("gallery.json", "Animation2"), nullptr);
}

TEST_F(LayoutFiles, TimelineTargetsThatAreMissingAreReported)
{
    // Two tracks with the same keys, of which only the second names a widget that exists.
    write("Anim_1.json", R"({"root": {"class": "Layout", "children": [{"class": "Widget", "name": "a"}]},
        "animations": [{"name": "Animation0", "tracks": [
          {"target": "nope", "property": "rotation", "keys": [{"frame": 0, "value": 0}, {"frame": 10, "value": 90}]},
          {"target": "a", "property": "rotation", "keys": [{"frame": 0, "value": 0}, {"frame": 10, "value": 90}]}]}]})");
    auto result = ui::readLayout("Anim_1.json");
    // Exactly one issue: the track without a target is reported, and the good one beside it raises
    // nothing.
    ASSERT_EQ(result.issues.size(), 1u);
    EXPECT_EQ(result.issues[0].text(), "layout \"Anim_1.json\": animations[0]/tracks[0]/target: no widget with name \"nope\"");
    auto anim = ui::TimelineLibrary::instance().get("Anim_1.json", "Animation0");
    ASSERT_TRUE(anim);
    // Sets the frame directly, with neither play() nor a running scene. Frame 5 is halfway between
    // the keys at 0 and 10, so the rotation is half of 90.
    anim->gotoFrame(5);
    EXPECT_FLOAT_EQ(ui::findByName(result.root, "a")->getRotation(), 45);
}

} // namespace
