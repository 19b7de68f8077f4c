// Each rule of the screen check on a small scene that shows its fault, and
// the same scene mended passing it.
#include "ui/check/ScreenCheck.h"
#include "ui/check/ScreenContrast.h"
#include "ShellFixture.h"

#include <filesystem>
#include <fstream>

#include "Layer/LoginLayer/ClientCommandLine.h"
#include "Layer/MainLayer/MainLayer.h"
#include "Singleton/Services/ChatPanelService.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOServices.h"
#include "engine/action/ActionInterval.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using namespace screen_check;
using engine::Ptr;

class ScreenCheckTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        scene = harness.runScene();
        screen = engine::Layer::create();
        screen->setName("screen");
        screen->setContentSize({640, 1136});
        scene->addChild(screen);
    }

    std::vector<Fault> layout() { return checkLayout(screen, frame); }

    static std::vector<Rule> rules(const std::vector<Fault>& faults)
    {
        std::vector<Rule> out;
        for (const auto& f : faults)
            out.push_back(f.rule);
        return out;
    }
    static std::string text(const std::vector<Fault>& faults)
    {
        std::string out;
        for (const auto& f : faults)
            out += describe(f) + "\n";
        return out;
    }

    Ptr<ui::Button> button(const std::string& name, engine::Vec2 at, engine::Size size = {160, 64})
    {
        auto b = ui::Button::create("btn_yellow_01.png", "btn_yellow_02.png");
        b->setScale9Enabled(true);
        b->setContentSize(size);
        b->setName(name);
        b->setPosition(at);
        screen->addChild(b);
        return b;
    }
    Ptr<ui::Text> label(const std::string& name, const std::string& words, engine::Vec2 at,
                        const Ptr<engine::Node>& on = nullptr)
    {
        auto t = ui::Text::create(words, "STXINWEI.TTF", 24);
        t->setName(name);
        t->setPosition(at);
        (on ? on : screen)->addChild(t);
        return t;
    }

    const engine::Rect frame{0, 0, 640, 1136};
    Ptr<engine::Node> screen;
};

TEST_F(ScreenCheckTest, ACaptionOffItsButton)
{
    auto b = button("ok", {320, 300});
    // The tab form's positions on a dialog button: one character above it.
    ZUVOButtonAddText("确定", b.get());
    EXPECT_TRUE(layout().empty()) << text(layout());
    b->getChildByName("font1")->setPosition({0, 89});
    const auto faults = layout();
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::CaptionOnButton}) << text(faults);
    EXPECT_NE(faults[0].node.find("ok/font1"), std::string::npos);
}

TEST_F(ScreenCheckTest, AButtonOffTheFrameOrUnderAnother)
{
    auto off = button("exchange", {790, 300});
    auto faults = layout();
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::ButtonInFrame}) << text(faults);
    EXPECT_EQ(faults[0].node, "screen/exchange");
    off->setPositionX(500);
    EXPECT_TRUE(layout().empty());

    // A panel drawn above takes the tap.
    auto under = button("under", {320, 600});
    EXPECT_TRUE(checkTaps(screen).empty());
    auto cover = ui::ImageView::create("table_text_bg_01.png");
    cover->setName("cover");
    cover->setScale9Enabled(true);
    cover->setContentSize({400, 200});
    cover->setPosition({320, 600});
    cover->setTouchEnabled(true);
    screen->addChild(cover);
    harness.frames(1);
    faults = checkTaps(screen);
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::ButtonReached}) << text(faults);
    EXPECT_EQ(faults[0].node, "screen/under");
    EXPECT_NE(faults[0].detail.find("screen/cover"), std::string::npos) << faults[0].detail;
    EXPECT_FALSE(under->isHighlighted()) << "the probe's touch is taken back";
    // A layer that swallows every touch covers too; the press it took is cancelled.
    cover->removeFromParent();
    auto modal = engine::Layer::create();
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    int cancelled = 0;
    listener->onTouchBegan = [](engine::Touch&, engine::Event&) { return true; };
    listener->onTouchCancelled = [&](engine::Touch&, engine::Event&) { ++cancelled; };
    screen->addChild(modal, 5);
    engine::Director::instance().eventDispatcher().addTouchListener(listener, modal.get());
    faults = checkTaps(screen);
    EXPECT_EQ(rules(faults), (std::vector<Rule>{Rule::ButtonReached, Rule::ButtonReached})) << text(faults);
    EXPECT_EQ(cancelled, 2);
}

TEST_F(ScreenCheckTest, AProbeTapActsOnNothing)
{
    // A book that is used on touch-down and covers the screen with the
    // request's wait: the probe neither uses it nor judges the next button
    // under that cover.
    auto book = button("book", {320, 300});
    button("next", {320, 600});
    int used = 0;
    book->addTouchEventListener([&](ui::Widget*, ui::TouchEventType type) {
        if (type != ui::TouchEventType::Began)
            return;
        ++used;
        auto wait = ui::Layout::create();
        wait->setName("wait");
        wait->setContentSize({640, 1136});
        wait->setTouchEnabled(true);
        screen->addChild(wait, 10);
    });
    const auto faults = checkTaps(screen);
    EXPECT_TRUE(faults.empty()) << text(faults);
    EXPECT_EQ(used, 0);
    EXPECT_EQ(screen->getChildByName("wait"), nullptr);
}

TEST_F(ScreenCheckTest, ButtonsThatOverlap)
{
    // A row of level buttons given 95 x 56 while their 200 x 64 tab picture
    // keeps its own size: the boxes stand apart, the pictures overlap.
    std::vector<Ptr<ui::Button>> levels;
    for (int i = 0; i < 3; ++i) {
        auto b = ui::Button::create("btn_items__02.png");
        b->setName("lv" + std::to_string(i + 2));
        b->setContentSize({95, 56});
        b->setPosition({220.f + 100.f * static_cast<float>(i), 850});
        screen->addChild(b);
        levels.push_back(b);
    }
    auto faults = layout();
    ASSERT_EQ(rules(faults), (std::vector<Rule>{Rule::ButtonsApart, Rule::ButtonsApart})) << text(faults);
    EXPECT_EQ(faults[0].node, "screen/lv2");
    EXPECT_NE(faults[0].detail.find("screen/lv3"), std::string::npos) << faults[0].detail;
    // Drawn at their own size they stand apart.
    for (auto& b : levels)
        b->setScale9Enabled(true);
    EXPECT_TRUE(layout().empty()) << text(layout());
    // Boxes that overlap do too; a button wholly on a touchable plate is on it.
    auto edit = button("edit", {300, 500});
    auto send = button("send", {300, 540});
    EXPECT_EQ(rules(layout()), std::vector<Rule>{Rule::ButtonsApart}) << text(layout());
    send->setPositionY(430);
    auto plate = ui::ImageView::create("table_text_bg_01.png");
    plate->setName("plate");
    plate->setScale9Enabled(true);
    plate->setContentSize({400, 300});
    plate->setPosition({300, 470});
    plate->setTouchEnabled(true);
    screen->addChild(plate, -1);
    EXPECT_TRUE(layout().empty()) << text(layout());
    // Drawn over them, it hides them; a plate is an ImageView, not a button.
    plate->setLocalZOrder(1);
    EXPECT_EQ(rules(layout()), (std::vector<Rule>{Rule::ButtonsApart, Rule::ButtonsApart})) << text(layout());
    plate->setLocalZOrder(-1);
    button("big", {300, 470}, {400, 300});
    plate->removeFromParent();
    EXPECT_EQ(rules(layout()), (std::vector<Rule>{Rule::ButtonsApart, Rule::ButtonsApart})) << text(layout());
}

// Six action buttons of 84 x 40 at a 90-point pitch, each carrying a
// 140 x 56 picture of its own: the boxes stand apart, what is drawn does not,
// and the last is drawn past the frame's edge.
TEST_F(ScreenCheckTest, ButtonsJudgedByThePicturesTheyCarry)
{
    std::vector<Ptr<ui::Button>> actions;
    for (int i = 0; i < 3; ++i) {
        auto b = button("action" + std::to_string(i), {400.f + 90.f * static_cast<float>(i), 300}, {84, 40});
        auto picture = ui::ImageView::create("btn_yellow_01.png");
        picture->setScale9Enabled(true);
        picture->setContentSize({140, 56});
        picture->setPosition({42, 20});
        b->addChild(picture);
        actions.push_back(b);
    }
    auto faults = layout();
    EXPECT_EQ(rules(faults), (std::vector<Rule>{Rule::ButtonInFrame, Rule::ButtonsApart, Rule::ButtonsApart}))
        << text(faults);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults[0].node, "screen/action2");
    EXPECT_NE(faults[0].detail.find("drawn out to"), std::string::npos) << faults[0].detail;
    // Pictures that fit their buttons keep the row apart and inside.
    for (auto& b : actions) {
        b->setPositionX(b->getPositionX() - 300);
        static_cast<ui::ImageView&>(*b->children().back()).setContentSize({84, 40});
    }
    EXPECT_TRUE(layout().empty()) << text(layout());
}

// A plain label shows markup as it is, and a template's placeholder left
// unfilled; words alone pass.
TEST_F(ScreenCheckTest, ALabelShowingMarkupOrAPlaceholder)
{
    const std::pair<const char*, bool> cases[] = {
        {"<font color='#ff0000'>攻击</font>提高", true},
        {"全体攻击+%d", true},
        {"获得%s", true},
        {"上阵<color=red>关羽</color>", true},
        {"上阵关羽、张飞时激活", false},
        {"攻击 < 100 / 防御 > 50", false},
    };
    for (const auto& [words, shows] : cases) {
        SCOPED_TRACE(words);
        auto l = label("condition", words, {320, 600});
        const auto faults = layout();
        EXPECT_EQ(rules(faults), shows ? std::vector<Rule>{Rule::NoMarkup} : std::vector<Rule>{}) << text(faults);
        l->removeFromParent();
    }
}

TEST_F(ScreenCheckTest, LabelsThatOverlapOrLeaveTheFrame)
{
    label("name", "神兽之力", {200, 500});
    label("value", "战力：12345", {400, 500});
    EXPECT_TRUE(layout().empty()) << text(layout());
    auto second = label("cost", "消耗铜钱", {240, 505});
    auto faults = layout();
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::LabelsApart}) << text(faults);
    EXPECT_NE(faults[0].detail.find("screen/cost"), std::string::npos) << faults[0].detail;
    // Lines of a column 30 apart touch but do not overlap.
    second->setPosition({200, 470});
    EXPECT_TRUE(layout().empty()) << text(layout());
    second->setPosition({-10, 900});
    EXPECT_EQ(rules(layout()), std::vector<Rule>{Rule::LabelInFrame}) << text(layout());
    // A label scrolled out of a clipping list is not seen.
    second->setVisible(false);
    EXPECT_TRUE(layout().empty());
}

TEST_F(ScreenCheckTest, ALabelOverAButtonItDoesNotBelongTo)
{
    auto buy = button("buy", {320, 300});
    ZUVOButtonAddText("购买", buy.get());
    auto reward = label("reward", "奖励", {415, 300});
    auto faults = layout();
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::LabelOffButton}) << text(faults);
    EXPECT_NE(faults[0].node.find("screen/reward"), std::string::npos) << faults[0].node;
    EXPECT_NE(faults[0].detail.find("screen/buy"), std::string::npos) << faults[0].detail;
    // Wholly on a button a label reads as its caption; a label of the
    // button's own is its caption.
    reward->removeFromParent();
    button("sell", {320, 600});
    label("caption", "卖出", {320, 600});
    label("own", "x2", {140, 15}, buy);
    EXPECT_TRUE(layout().empty()) << text(layout());
    // A picture drawn at its own size, past its button's box, is the button
    // too: a count half on it overlaps it.
    auto level = ui::Button::create("btn_items__02.png");
    level->setName("level");
    level->setContentSize({95, 56});
    level->setPosition({320, 900});
    screen->addChild(level);
    label("count", "300", {420, 900});
    faults = layout();
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::LabelOffButton}) << text(faults);
    EXPECT_NE(faults[0].detail.find("screen/level"), std::string::npos) << faults[0].detail;
    level->setScale9Enabled(true);
    EXPECT_TRUE(layout().empty()) << text(layout());
}

TEST_F(ScreenCheckTest, RowsThatLoseTheirTemplatesSize)
{
    auto list = ui::ListView::create();
    list->setName("list");
    list->setContentSize({560, 600});
    list->setPosition({40, 300});
    screen->addChild(list);

    // A row made by code and then given its picture: it shrinks to the
    // picture and its button is left off it.
    auto row = ui::ImageView::create();
    row->setName("good");
    row->setScale9Enabled(true);
    row->setContentSize({560, 120});
    row->loadTexture("table_text_bg_01.png");
    auto take = ui::Button::create("btn_yellow_01.png");
    take->setName("button");
    take->setPosition({440, 60});
    row->addChild(take);
    list->pushBackCustomItem(row);
    list->refreshView();
    EXPECT_TRUE(layout().empty()) << text(layout());
    row->setContentSize({60, 60});
    list->refreshView();
    auto faults = layout();
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::RowKeepsTemplate}) << text(faults);
    EXPECT_NE(faults[0].detail.find("button"), std::string::npos) << faults[0].detail;
    list->removeAllItems();

    // Copies of a hidden template keep its size.
    auto templ = ui::ImageView::create();
    templ->setName("cell");
    templ->setScale9Enabled(true);
    templ->setContentSize({560, 130});
    templ->loadTexture("table_text_bg_02.png");
    templ->setVisible(false);
    screen->addChild(templ);
    auto copy = std::dynamic_pointer_cast<ui::ImageView>(templ->clone());
    copy->setVisible(true);
    list->pushBackCustomItem(copy);
    EXPECT_TRUE(layout().empty()) << text(layout());
    copy->setContentSize({59, 59});
    faults = layout();
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::RowKeepsTemplate}) << text(faults);
    EXPECT_NE(faults[0].detail.find("the hidden cell"), std::string::npos) << faults[0].detail;
    list->removeAllItems();
    screen->removeChild(templ);

    // Another list's rows of the same name, smaller, are not this row's template.
    auto other = ui::ListView::create();
    other->setContentSize({560, 300});
    other->setVisible(false);
    screen->addChild(other);
    auto namedRow = [](engine::Size size) {
        auto row = ui::Layout::create();
        row->setName("row_1");
        row->setContentSize(size);
        return row;
    };
    other->pushBackCustomItem(namedRow({500, 100}));
    list->pushBackCustomItem(namedRow({560, 130}));
    list->refreshView();
    EXPECT_TRUE(layout().empty()) << text(layout());
    list->removeAllItems();
    screen->removeChild(other);

    // A row read from its own layout file: its background keeps the file's size.
    const std::string folder = engine::FileUtils::instance().writablePath() + "screen-check/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "CheckRowCell.json") << R"({"version": 1, "root": {"class": "Layout", "name": "CheckRowCell",
        "size": [560, 130], "children": [{"class": "ImageView", "name": "bg", "image": "table_text_bg_01.png",
        "scale9": true, "capInsets": [20, 20, 1, 1], "size": [560, 130], "position": [280, 65]}]}})";
    engine::FileUtils::instance().addSearchPath(folder);
    auto cell = ui::loadLayout("CheckRowCell.json");
    list->pushBackCustomItem(cell);
    EXPECT_TRUE(layout().empty()) << text(layout());
    cell->getChildByName("bg")->setContentSize({60, 60});
    faults = layout();
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::RowKeepsTemplate}) << text(faults);
    EXPECT_NE(faults[0].node.find("CheckRowCell/bg"), std::string::npos) << faults[0].node;
}

TEST_F(ScreenCheckTest, APictureThatFallsBackToThePlaceholder)
{
    auto picture = ui::ImageView::create("icon_item_11.png");
    picture->setName("icon");
    picture->setPosition({100, 100});
    screen->addChild(picture);
    EXPECT_TRUE(layout().empty()) << text(layout());
    picture->loadTexture("no_such_picture_anywhere.png");
    auto faults = layout();
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::NoPlaceholder}) << text(faults);
    EXPECT_NE(faults[0].detail.find("no_such_picture_anywhere.png"), std::string::npos);
}

TEST_F(ScreenCheckTest, ALabelTooFaintForWhatLiesBehindIt)
{
    EXPECT_NEAR(contrastRatio({0, 0, 0}, {255, 255, 255}), 21, 1e-9);
    EXPECT_NEAR(contrastRatio({79, 49, 9}, {79, 49, 9}), 1, 1e-9);

    // Pale yellow on parchment, then the guild shop's brown on it.
    auto parchment = engine::LayerColor::create({230, 210, 160, 255}, 640, 1136);
    screen->addChild(parchment, -1);
    auto words = label("desc", "购买铜钱时可以额外获得", {320, 500});
    words->setTextColor({250, 235, 18, 255});
    ContrastCheck contrast(640, 1136);
    auto faults = contrast.check(scene, screen);
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::Contrast}) << text(faults);
    EXPECT_NE(faults[0].detail.find(" : 1"), std::string::npos) << faults[0].detail;
    words->setTextColor({79, 49, 9, 255});
    EXPECT_TRUE(contrast.check(scene, screen).empty()) << text(contrast.check(scene, screen));
    // Red on red leaves nothing to read.
    parchment->setColor({200, 30, 30});
    words->setTextColor({200, 30, 30, 255});
    faults = contrast.check(scene, screen);
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::Contrast}) << text(faults);
    EXPECT_EQ(faults[0].detail.find(", under "), std::string::npos) << "nothing is drawn over it";

    // Dark ink wholly under a picture drawn after it: the picture is named.
    parchment->setColor({230, 210, 160});
    words->setTextColor({79, 49, 9, 255});
    auto cloud = engine::Sprite::create("table_content_bg.png");
    cloud->setName("cloud");
    cloud->setScale(6);
    cloud->setPosition({320, 500});
    screen->addChild(cloud, 5);
    faults = contrast.check(scene, screen);
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::Contrast}) << text(faults);
    EXPECT_NE(faults[0].detail.find("leaves no mark"), std::string::npos) << faults[0].detail;
    EXPECT_NE(faults[0].detail.find(", under " + pathOf(*cloud)), std::string::npos) << faults[0].detail;
}

// A blinking text is read at its full strength, whatever moment of the blink
// the check catches; a faint one still fails, and so does one left faded.
TEST_F(ScreenCheckTest, ABlinkingLabelIsReadAtItsFullStrength)
{
    auto parchment = engine::LayerColor::create({230, 210, 160, 255}, 640, 1136);
    screen->addChild(parchment, -1);
    auto words = label("lv", "18级开放", {320, 500});
    words->setTextColor({120, 20, 10, 255});
    words->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)})));
    engine::Director::instance().advance(0.5); // gone
    ASSERT_EQ(words->getOpacity(), 0);
    ContrastCheck contrast(640, 1136);
    EXPECT_TRUE(contrast.check(scene, screen).empty()) << text(contrast.check(scene, screen));
    EXPECT_EQ(words->getOpacity(), 0) << "the check gives the blink back as it was";

    words->setTextColor({250, 235, 18, 255});
    auto faults = contrast.check(scene, screen);
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::Contrast}) << text(faults);
    EXPECT_NE(faults[0].detail.find(" : 1"), std::string::npos) << faults[0].detail;

    words->setTextColor({120, 20, 10, 255});
    words->stopAllActions();
    words->setOpacity(5);
    faults = contrast.check(scene, screen);
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::Contrast}) << text(faults);
}

// A list's edge that leaves a sliver of a line is no faint text: the line
// is read once scrolled; cut to half, what shows is still judged.
TEST_F(ScreenCheckTest, ALineAListsEdgeCutsToASliver)
{
    auto parchment = engine::LayerColor::create({230, 210, 160, 255}, 640, 1136);
    screen->addChild(parchment, -1);
    auto list = ui::Layout::create();
    list->setClippingEnabled(true);
    list->setClippingType(ui::ClippingType::Rectangle);
    list->setContentSize({600, 400});
    list->setPosition({20, 300});
    screen->addChild(list);
    auto words = label("desc", "1位好友充值达到1000元宝", {300, 0}, list);
    words->setTextColor({250, 235, 18, 255});
    ContrastCheck contrast(640, 1136);
    const float tall = words->getContentSize().height;
    struct Case {
        const char* what;
        float shown;
        bool judged;
    };
    const Case cases[] = {{"a sliver", 3, false}, {"half the line", tall / 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        words->setPositionY(400 + tall / 2 - c.shown);
        const auto faults = contrast.check(scene, screen);
        EXPECT_EQ(faults.size(), c.judged ? 1u : 0u) << text(faults);
    }
}

TEST_F(ScreenCheckTest, AFlameOverACaptionOrALabel)
{
    // The quick-fight picture writes its caption itself.
    ASSERT_TRUE(captionOf("btn_kuaisu_zhandou.png"));
    EXPECT_EQ(captionOf("btn_kuaisu_zhandou.png")->words, "快速战斗");
    EXPECT_FALSE(captionOf("bg_fight_strip.png"));
    auto put = [](engine::Ptr<engine::Node> node, const char* name, engine::Vec2 at, const engine::Ptr<engine::Node>& on) {
        node->setName(name);
        node->setPosition(at);
        on->addChild(node);
        return node;
    };
    auto quick = put(ui::Button::create("btn_kuaisu_zhandou.png"), "quick", {320, 700}, screen);
    label("reward", "奖励铜钱", {320, 400});
    EXPECT_TRUE(layout().empty()) << text(layout());

    // A fire on the button over its words, a picture laid on the label, and
    // a word drawn as a picture, the fight's MISS, under a handle laid on it.
    auto fire = put(engine::Sprite::create("effect_renwu_huoguang_01.png"), "fire", {60, 28}, quick);
    auto icon = put(engine::Sprite::create("icon_item_11.png"), "icon", {320, 400}, screen);
    put(engine::Sprite::create("text_miss.png"), "miss", {560, 1000}, screen);
    auto handle = put(ui::Button::create("btn_liaotian_01.png"), "handle", {575, 1000}, screen);
    auto faults = layout();
    ASSERT_EQ(rules(faults), (std::vector<Rule>{Rule::TextUncovered, Rule::TextUncovered, Rule::TextUncovered}))
        << text(faults);
    EXPECT_NE(text(faults).find("screen/quick/fire"), std::string::npos) << text(faults);
    EXPECT_NE(text(faults).find("screen/reward/"), std::string::npos) << text(faults);
    EXPECT_NE(text(faults).find("\"MISS\""), std::string::npos) << text(faults);

    // Behind the button's picture the fire burns round it; the icon beside
    // the label, the handle below the MISS; a badge at the button's corner
    // and a faint glow over the words leave them readable.
    fire->setLocalZOrder(ui::Widget::kBackgroundZ);
    icon->setPositionX(200);
    handle->setPositionY(300);
    put(engine::Sprite::create("icon_new_dian.png"), "badge", {112, 50}, quick);
    put(engine::Sprite::create("effect_renwu_huoguang_01.png"), "glow", {60, 28}, quick)->setOpacity(100);
    EXPECT_TRUE(layout().empty()) << text(layout());
}

// A head under an opaque picture drawn after it; the picture drawn under
// the head passes.
TEST_F(ScreenCheckTest, APictureWhollyHidden)
{
    auto head = engine::Sprite::create("1_1.png");
    head->setName("head");
    head->setPosition({320, 700});
    screen->addChild(head);
    EXPECT_TRUE(layout().empty()) << text(layout());
    // An opaque card picture over it.
    auto plate = engine::Sprite::create("bg_login_bg.jpg");
    plate->setName("plate");
    plate->setScaleX(120.f / plate->getContentSize().width);
    plate->setScaleY(120.f / plate->getContentSize().height);
    plate->setPosition({320, 700});
    screen->addChild(plate, 1);
    auto faults = layout();
    ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::PictureUncovered}) << text(faults);
    EXPECT_EQ(faults[0].node, "screen/head");
    EXPECT_NE(faults[0].detail.find("wholly hidden under screen/plate"), std::string::npos) << faults[0].detail;
    plate->setLocalZOrder(-1);
    EXPECT_TRUE(layout().empty()) << text(layout());
}

// What covers a control where a guide points: an opaque picture drawn after
// it, not one of its own parts, not what the overlay given holds, and not a
// picture drawn before it.
TEST_F(ScreenCheckTest, APictureDrawnOverAControlAtAPoint)
{
    auto idle = button("idle", {320, 300}, {120, 80});
    auto caption = engine::Sprite::create("bg_login_bg.jpg");
    caption->setScale(40.f / caption->getContentSize().width);
    idle->addChild(caption, 1, std::string("caption"));
    caption->setPosition({60, 40});
    EXPECT_FALSE(hiddenUnder(*idle, {320, 300}, nullptr));
    ASSERT_TRUE(shownBox(*idle));
    EXPECT_EQ(*shownBox(*idle), (engine::Rect{260, 260, 120, 80}));
    auto fire = engine::Sprite::create("bg_login_bg.jpg");
    fire->setScale(200.f / fire->getContentSize().width);
    fire->setPosition({320, 300});
    fire->setName("fire");
    screen->addChild(fire, 1);
    const auto over = hiddenUnder(*idle, {320, 300}, nullptr);
    ASSERT_TRUE(over);
    EXPECT_NE(over->find("screen/fire"), std::string::npos) << *over;
    EXPECT_FALSE(hiddenUnder(*idle, {320, 300}, fire.get()));
    EXPECT_FALSE(hiddenUnder(*idle, {600, 1100}, nullptr)); // the point lies off the picture
    fire->setLocalZOrder(-1);
    EXPECT_FALSE(hiddenUnder(*idle, {320, 300}, nullptr));
    idle->setVisible(false);
    EXPECT_FALSE(shownBox(*idle));
}

// A popup's button and label drawn off its frame, below it or over its
// border; the closing button on the frame's corner, a plate joined to the
// frame and a popup of no frame pass.
TEST_F(ScreenCheckTest, ANodeDrawnOutOfItsPopupsFrame)
{
    auto frameOf = [&](const std::string& picture, engine::Size size, engine::Vec2 at, int z) {
        auto board = ui::ImageView::create(picture);
        board->setScale9Enabled(true);
        board->setContentSize(size);
        board->setPosition(at);
        screen->addChild(board, z);
        return board;
    };
    auto noFrame = [&] { return checkPopupFrame(screen, frame); };
    auto take = button("take", {320, 500});
    label("title", "领取奖励", {320, 800});
    label("gift", "铜钱 x5000", {320, 700});
    label("note", "每日可领取一次", {320, 620});
    EXPECT_TRUE(noFrame().empty()) << text(noFrame());
    // The frame: 500 x 600 about the middle, from y 268 to 868.
    auto board = frameOf("table_frame_alert.png", {500, 600}, {320, 568}, -1);
    board->setName("board");
    EXPECT_TRUE(noFrame().empty()) << text(noFrame());
    auto close = ui::Button::create("btn_close_01.png");
    close->setName("close");
    close->setPosition({570, 868});
    screen->addChild(close);
    EXPECT_TRUE(noFrame().empty()) << text(noFrame());

    struct Case {
        const char* what;
        engine::Vec2 at;
        bool out;
    } cases[] = {
        {"inside", {320, 500}, false},
        {"below the frame", {320, 200}, true},
        {"over its lower border", {320, 268}, true},
        {"past its right side", {560, 500}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        take->setPosition(c.at);
        const auto faults = noFrame();
        if (!c.out) {
            EXPECT_TRUE(faults.empty()) << text(faults);
            continue;
        }
        ASSERT_FALSE(faults.empty());
        for (const auto& f : faults) {
            EXPECT_EQ(f.rule, Rule::InPopupFrame);
            EXPECT_NE(f.node.find("screen/take"), std::string::npos) << f.node;
            EXPECT_NE(f.detail.find("out of the popup's frame screen/board"), std::string::npos) << f.detail;
        }
    }
    // A strip of the frame's own below it carries the button.
    take->setPosition({320, 220});
    EXPECT_FALSE(noFrame().empty());
    frameOf("table_text_bg_01.png", {400, 120}, {320, 230}, -1);
    EXPECT_TRUE(noFrame().empty()) << text(noFrame());
    // The window's rules do not judge a popup's own frame.
    take->setPosition({320, 200});
    EXPECT_TRUE(layout().empty()) << text(layout());
}

// A picture where a thing shows, drawn in one flat colour; a head, a flat
// empty slot, a cloud and a dark plate pass.
TEST_F(ScreenCheckTest, APictureOfAThingInOneFlatColour)
{
    struct Case {
        const char* picture;
        const char* name;
        bool flat;
    } cases[] = {
        {"1_1.png", "head", false},
        {"gallery_picture.png", "Image_head", true},
        {"gallery_picture.png", "icon", true},
        {"table_equip_02.png", "Image_item", false},
        {"bg_dhoushenta_yun_01.png", "cloud", false},
        {"bg_daiji_black.png", "icon_bg", false},
        {"icon_wujiang_kong_2.png", "head", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " as " + c.name);
        screen->removeAllChildren();
        auto picture = engine::Sprite::create(c.picture);
        picture->setName(c.name);
        picture->setPosition({320, 600});
        screen->addChild(picture);
        const auto faults = layout();
        if (!c.flat) {
            EXPECT_TRUE(faults.empty()) << text(faults);
            continue;
        }
        ASSERT_EQ(rules(faults), std::vector<Rule>{Rule::PictureNotFlat}) << text(faults);
        EXPECT_EQ(faults[0].node, std::string("screen/") + c.name);
        EXPECT_NE(faults[0].detail.find("one flat colour 200,80,60"), std::string::npos) << faults[0].detail;
    }
}

TEST_F(ScreenCheckTest, ExceptionsExcuseTheFaultsTheyName)
{
    const std::vector<Fault> faults = {{Rule::ButtonInFrame, "9999/ChatPanel/send", "lies at (700, 10) 60 x 40"},
                                       {Rule::ButtonInFrame, "9999/Other/ok", "lies at (700, 10) 60 x 40"},
                                       {Rule::LabelsApart, "9999/ChatPanel/line", "overlaps"}};
    const std::vector<Exception> exceptions = {
        {Rule::ButtonInFrame, "", "ChatPanel", "the chat panel waits beside the frame until opened"}};
    const auto left = unexcused(faults, "home", exceptions);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].node, "9999/Other/ok");
    EXPECT_EQ(left[1].rule, Rule::LabelsApart);
    EXPECT_EQ(unexcused(faults, "home", {{Rule::ButtonInFrame, "arena", "ChatPanel", "elsewhere"}}).size(), 3u);
}

// A line whose rule is misspelt or whose parts are not four would be dropped
// without a word, and the fault it names would fail or pass unseen.
TEST_F(ScreenCheckTest, TheExceptionFilesReadEveryLine)
{
    for (const char* file : {"res/check/exceptions.txt", "res/check/to_mend.txt"}) {
        SCOPED_TRACE(file);
        const std::string path = engine::FileUtils::instance().defaultResourceRoot() + file;
        std::ifstream in(path);
        ASSERT_TRUE(in) << path;
        size_t entries = 0;
        for (std::string line; std::getline(in, line);)
            entries += !line.empty() && line[0] != '#';
        EXPECT_EQ(readExceptions(path).size(), entries);
    }
    EXPECT_FALSE(meantExceptions().empty());
}

// The live check looks at the content screen with its bars, or at the
// topmost popup shown over it: the scene's own over the main layer's, never
// a prompt, a hidden popup or an empty node.
TEST_F(ShellTest, TheLiveCheckLooksAtTheTopmostPopupOrTheContentScreen)
{
    openMainScreen();
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    harness.frames(1);
    auto shown = clientCheckedScreen();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->scope, main);
    EXPECT_EQ(shown->screen, "0 IndexLayer");
    EXPECT_EQ(shown->frame.size.width, 640);
    EXPECT_EQ(shown->frame.size.height, 1136);

    auto popup = [](const std::string& name) {
        auto layer = engine::Layer::create();
        layer->setName(name);
        layer->addChild(engine::Sprite::create("btn_yellow_01.png"));
        return layer;
    };
    auto onMain = popup("OnMain");
    main->addChild(onMain, 50);
    main->addChild(engine::Node::create(), 60);
    auto onScene = popup("OnScene");
    scene->addChild(onScene, 10);
    auto prompt = popup("Prompt");
    prompt->setTag(MainLayer::kPromptTag);
    scene->addChild(prompt, MainLayer::kPromptZOrder);
    harness.frames(1);
    shown = clientCheckedScreen();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->scope, onScene);
    EXPECT_EQ(shown->screen, "OnScene");
    onScene->setVisible(false);
    shown = clientCheckedScreen();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->scope, onMain);
    onMain->removeFromParent();
    EXPECT_EQ(clientCheckedScreen()->scope, main);
}

// Two popups the shell keeps beside its own parts: the equipment chooser,
// tagged 13 like the forge's content layer, and the chat panel slid in,
// whose background takes every tap on the screen and its bars.
TEST_F(ShellTest, TheLiveCheckLooksAtTheEquipmentChooserAndTheOpenChat)
{
    openMainScreen();
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    harness.frames(1);
    auto chat = main->getChildByTag(MainLayer::kChatTag);
    ASSERT_TRUE(chat);
    EXPECT_EQ(clientCheckedScreen()->scope, main);
    ZUVOService<ChatPanelService>().openPanel(*chat);
    harness.frames(1);
    EXPECT_EQ(clientCheckedScreen()->scope, chat);
    ZUVOService<ChatPanelService>().closePanel(*chat);
    harness.frames(1);
    EXPECT_EQ(clientCheckedScreen()->scope, main);

    auto chooser = engine::Layer::create();
    chooser->setName("EquipmentChoose");
    chooser->addChild(engine::Sprite::create("btn_yellow_01.png"));
    main->addChild(chooser, 13, int64_t{13});
    ASSERT_TRUE(main->contentLayer(13));
    EXPECT_TRUE(main->isContentLayer(*main->contentLayer(13)));
    EXPECT_FALSE(main->isContentLayer(*chooser));
    EXPECT_EQ(clientCheckedScreen()->scope, chooser);
    EXPECT_EQ(clientCheckedScreen()->screen, "EquipmentChoose");
}

// A panel a popup opens over its own page (the invite page's friend list)
// is what the check looks at when it takes every tap in the frame and the
// page beneath holds controls; not a panel that leaves the page reachable.
TEST_F(ShellTest, TheLiveCheckLooksAtAPanelThatCoversItsPopupsPage)
{
    openMainScreen();
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    harness.frames(1);
    struct Case {
        const char* what;
        engine::Size size;
        bool touchable;
        bool pageHasButton;
        bool covers;
    };
    const Case cases[] = {
        {"a list over the page's buttons, taking every tap", {640, 1136}, true, true, true},
        {"a shade that lets the taps through", {640, 1136}, false, true, false},
        {"a panel short of the frame", {560, 720}, true, true, false},
        {"a full panel over a page of no controls", {640, 1136}, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto popup = engine::Layer::create();
        popup->setName("Page");
        auto page = ui::Layout::create();
        page->setContentSize({640, 1136});
        popup->addChild(page);
        auto friends = ui::Button::create("btn_yellow_01.png", "btn_yellow_02.png");
        friends->setPosition({320, 300});
        friends->setTouchEnabled(c.pageHasButton);
        page->addChild(friends);
        auto over = engine::Layer::create();
        over->setName("Over");
        auto shade = ui::Layout::create();
        shade->setContentSize(c.size);
        shade->setBackGroundColor({0, 0, 0}, 120);
        shade->setTouchEnabled(c.touchable);
        shade->addChild(ui::Button::create("btn_close.png", "btn_close.png"));
        over->addChild(shade);
        popup->addChild(over, 10);
        main->addChild(popup, 50);
        harness.frames(1);
        const auto shown = clientCheckedScreen();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->scope, c.covers ? Ptr<engine::Node>(over) : Ptr<engine::Node>(popup));
        EXPECT_EQ(shown->screen, c.covers ? "Over" : "Page");
        popup->removeFromParent();
    }
}

// A content screen's own popup (the guild hall's altar, the hall's child)
// is what the check looks at, under the screen's name, while it takes every
// tap in the frame over the page's controls; a shade the taps pass through
// leaves the whole screen judged.
TEST_F(ShellTest, TheLiveCheckLooksAtAPanelThatCoversAContentScreensPage)
{
    openMainScreen();
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    harness.frames(1);
    auto content = main->contentLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    ASSERT_TRUE(content);
    // The page a level down, as the hall sits in the guild screen.
    auto page = ui::Layout::create();
    page->setContentSize({640, 1136});
    auto button = ui::Button::create("btn_yellow_01.png", "btn_yellow_02.png");
    button->setPosition({320, 300});
    page->addChild(button);
    content->addChild(page, 5);
    for (bool touchable : {true, false}) {
        SCOPED_TRACE(touchable ? "taking every tap" : "letting the taps through");
        auto over = engine::Layer::create();
        over->setName("Over");
        auto shade = ui::Layout::create();
        shade->setContentSize({640, 1136});
        shade->setBackGroundColor({0, 0, 0}, 120);
        shade->setTouchEnabled(touchable);
        shade->addChild(ui::Button::create("btn_close.png", "btn_close.png"));
        over->addChild(shade);
        page->addChild(over, 10);
        harness.frames(1);
        const auto shown = clientCheckedScreen();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->scope, touchable ? Ptr<engine::Node>(over) : Ptr<engine::Node>(main));
        EXPECT_EQ(shown->screen, "0 IndexLayer");
        EXPECT_FALSE(shown->popup);
        over->removeFromParent();
    }
    EXPECT_EQ(clientCheckedScreen()->scope, main);
    page->removeFromParent();

    // A part of the screen drawn over its controls, a panel and a log
    // after it, whose panel opens an editor over its own controls (the
    // garrison editor on the camp panel of the battle screen): the editor
    // is judged, not the part with it.
    auto part = engine::Layer::create();
    auto panel = engine::Layer::create();
    auto camp = ui::Layout::create();
    camp->setContentSize({640, 400});
    camp->addChild(ui::Button::create("btn_yellow_01.png", "btn_yellow_02.png"));
    panel->addChild(camp);
    auto editor = ui::Layout::create();
    editor->setContentSize({640, 1136});
    editor->setTouchEnabled(true);
    editor->addChild(ui::Button::create("btn_close.png", "btn_close.png"));
    panel->addChild(editor, 10);
    part->addChild(panel);
    auto log = engine::Layer::create();
    log->addChild(engine::Sprite::create("btn_yellow_01.png"));
    part->addChild(log);
    content->addChild(part, 5);
    harness.frames(1);
    EXPECT_EQ(clientCheckedScreen()->scope, Ptr<engine::Node>(editor));
    part->removeFromParent();
}

} // namespace
