/*
 * Builds the main screen's top bar from two layouts and keeps its figures in step with User, which
 * the widgets only mirror. The coin, diamond and experience setters change User and then redraw;
 * given no value, they leave those counters as they are. Gained experience goes through the level
 * search, and a rise in level asks the server for the generals and then for the role record, whose
 * reply renews the power figure. Broadcast messages wait in a queue whose front entry is the one
 * scrolling. init must finish before a page is chosen or a message arrives, as both use the strip
 * it creates.
 */
#include "Layer/MainLayer/TopLayer.h"

#include <algorithm>
#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ChatControlUtil.h"
#include "Singleton/ShareControl.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/Reply.h"
#include "Network/ZUVOCall.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "Singleton/Services/GuideService.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/UserDefault.h"
#include "Layer/UtilLayer/PromptBoxLayer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "Singleton/AggregatorSDKControl.h"
#include "Singleton/NativeSDKControl.h"
#include "engine/action/Animate.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

using engine::Ptr;

namespace {

// Marks the running scroll so that startHorn can stop it before it starts another.
constexpr int kHornMoveTag = 556;
// Used on the home page only; title pages place the strip 105 below the top of the window instead.
constexpr float kHomeStripY = 982;
constexpr float kStripX = 46;
// What of the strip shows: from right of the horn to the end of its frame
// picture, and on the title pages short of the back button at the right.
constexpr float kStripShownFrom = 6;
// Both ends are x positions in the bar, not in the strip; setStripEnd converts them.
constexpr float kHomeStripEnd = 626;
constexpr float kTitleStripEnd = 544;
constexpr float kCoinFlySeconds = 0.8f;

// An id the registry does not know gets the title panel, so an unlisted page still shows a bar.
TopPanel panelFor(int id)
{
    const ScreenEntry* entry = ZUVOScreens().find(id);
    return entry ? entry->panel : TopPanel::Title;
}

// startHorn asks this so that a message arriving on such a page does not bring back the horn
// setPannelVisible has hidden there.
bool hidesTitleHorn(int id) { return panelFor(id) == TopPanel::TitleOnly; }

// Does nothing for a null node or one that is not a text, so callers can pass a widget lookup
// straight in without testing it.
void setText(const Ptr<engine::Node>& node, const std::string& text)
{
    if (auto t = std::dynamic_pointer_cast<ui::Text>(node))
        t->setString(text);
}

// The head picture sits differently in the frame for each job.
engine::Vec2 headOffset(int job)
{
    switch (job) {
    case 1: return {10, 5};
    case 2: return {10, 6};
    default: return {5, 3};
    }
}

} // namespace

Ptr<TopLayer> TopLayer::create()
{
    // init runs on an object already held by a shared pointer, because it can reach RefreshRole,
    // which takes a weak pointer to the bar.
    auto bar = std::make_shared<TopLayer>();
    bar->init();
    return bar;
}

Ptr<engine::Node> TopLayer::homeWidget(int64_t tag) const { return ui::findByTag(homeChild_, tag); }
Ptr<engine::Node> TopLayer::titleWidget(int64_t tag) const { return ui::findByTag(titleChild_, tag); }

void TopLayer::init()
{
    home_ = ui::loadLayout("TopUI_1.json");
    title_ = ui::loadLayout("TopUI_2.json");
    addChild(home_);
    addChild(title_);
    title_->setVisible(false);
    // homeWidget and titleWidget search inside these two children, so both must be set before the
    // first lookup below.
    homeChild_ = ui::requireByTag<engine::Node>(home_, TopPannelChild1Tag);
    titleChild_ = ui::requireByTag<engine::Node>(title_, TopPannelChild2Tag);
    // The still icons stay hidden for good and only lend their position to the animated horns. The
    // backgrounds come back with the horns while a message scrolls.
    for (const auto& panel : {homeChild_, titleChild_})
        for (int tag : {MessageBg, MessageIcon})
            if (auto w = ui::findByTag(panel, tag))
                w->setVisible(false);
    homeHorn_ = makeHorn(homeChild_);
    titleHorn_ = makeHorn(titleChild_);

    auto openCoinBuying = [] { ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 5}); };
    zuvo_ui::onClose(titleWidget(buycoin), openCoinBuying);
    zuvo_ui::onClose(homeWidget(TopTongqianTag), openCoinBuying);
    zuvo_ui::onClose(homeWidget(TopUserBtnInfoTag), [] { ZUVOOpenPopup("showMoreLayerWithTag", {.kind = 2}); });

    User& user = User::getInstance();
    // No value means no change: this only draws the stored VIP digits and reports them.
    setUserVIP(std::nullopt);
    setText(homeWidget(TopLabelUserLvTag), "LV " + std::to_string(user.ulv));
    ShareControl::setUserLevel(std::to_string(user.ulv));
    // Adding zero keeps the experience but repeats the level search and draws the progress. It
    // follows the plain level label above, so a newer level written by setUserLv is not
    // overwritten by the old one.
    setUserLvProgress(std::optional<int64_t>(0));
    setAtk();
    setText(homeWidget(TopLabelUserNameTag), user.uname);
    drawCurrencies();
    if (auto head = std::dynamic_pointer_cast<ui::Button>(homeWidget(TopUserBtnInfoTag))) {
        const std::string picture = ZUVOFormatFrameName("role_zhujue_0%d.png", user.ujob);
        head->loadTextures(picture, picture, "");
        // The offset is added to the place the layout gave the button, so this may run only once
        // per loaded layout; a second pass would shift the head again.
        const engine::Vec2 at = head->getPosition(), by = headOffset(user.ujob);
        head->setPosition(at.x + by.x, at.y + by.y);
    }
    if (auto frame = homeWidget(TopFrameTag)) {
        uerMap_ = KQRichText::create("", 200.f);
        uerMap_->setMyAnchorPoint(0, 0);
        if (auto at = ui::findByName(frame, "Label_map")) {
            at->setVisible(false);
            uerMap_->setPosition(at->getPosition());
        }
        uerMap_->setVisible(false);
        frame->addChild(uerMap_);
    }
    setShenglv(100);

    // The broadcast strip: a line reaching past the right edge, clipped to
    // the part that lies on its frame.
    const float winHeight = engine::Director::instance().winSize().height;
    auto strip = engine::ClippingRectangleNode::create();
    strip->setContentSize({winHeight - kStripX, 26});
    strip->setAnchorPoint({0, 0.5f});
    strip->setPosition(kStripX, kHomeStripY);
    addChild(strip, 10);
    smallHornLayer_ = strip;
    // Needs smallHornLayer_, which is why the strip is stored just before.
    setStripEnd(kHomeStripEnd);
    smallHornLabel_ = KQRichText::create("", 3000.f, 22.f);
    // The messages' own colours read on the blue-grey strip by a dark rim.
    smallHornLabel_->setAccentOutline({20, 12, 6, 255}, 2);
    smallHornLabel_->setMyAnchorPoint(0, 0.5f);
    smallHornLabel_->setPosition(0, 16);
    strip->addChild(smallHornLabel_, 99);
    showHornIndicators(false, false);
    isInit_ = true;
}

// Coins and diamonds appear on both panels. Both are written whichever one is showing, so
// switching pages needs no redraw.
void TopLayer::drawCurrencies()
{
    User& user = User::getInstance();
    const std::string coins = ZUVOGetUserCoin();
    const std::string diamonds = std::to_string(user.ug);
    setText(homeWidget(TopLabelUserCoinTag), coins);
    setText(titleWidget(coinnum), coins);
    setText(homeWidget(TopLabelUserDiamondTag), diamonds);
    setText(titleWidget(yuanbaonum), diamonds);
}

void TopLayer::setDiamondNum(std::optional<int64_t> change)
{
    User& user = User::getInstance();
    // The stored count stops at zero: a loss of 50 from 30 leaves 0, not -20.
    if (change)
        user.ug = std::max<int64_t>(0, ZUVOAddCounts(user.ug, *change));
    drawCurrencies();
}

void TopLayer::setUserCoin(std::optional<int64_t> change)
{
    User& user = User::getInstance();
    if (change) {
        // The flying number is started beside the coin label of each panel; the one on the hidden
        // panel is simply not seen.
        for (const auto& label : {homeWidget(TopLabelUserCoinTag), titleWidget(coinnum)})
            if (label && label->parent())
                ZUVOAddTestFly(label->parent(), *change, label->getPositionX() + 60, label->getPositionY() - 30, 3,
                               kCoinFlySeconds);
        user.ucoin = std::max<int64_t>(0, ZUVOAddCounts(user.ucoin, *change));
    }
    // Redraw and event also happen without a change, so a call with no value serves as a refresh
    // after User was set elsewhere.
    drawCurrencies();
    ZUVOPlunderUserCoinEvent();
}

void TopLayer::setUserLvProgress(std::optional<int64_t> exp)
{
    User& user = User::getInstance();
    // Copied first, since setUserLv may replace user.ulv.
    const int oldLevel = user.ulv;
    std::optional<int> found;
    if (exp) {
        user.uexp = ZUVOAddCounts(user.uexp, *exp);
        found = findLevel(kLevelCap);
    }
    // An empty result also differs from the old level. setUserLv then keeps the level but still
    // sends its event and rewrites the label. Before the player has entered the game no level is
    // applied here.
    if (found != std::optional<int>(oldLevel) && user.isEnterGame)
        setUserLv(found);
    nowAddExp_ = exp.value_or(0);
    // Comes after setUserLv, so that the bar is measured against the band of the new level.
    drawLevel();
}

// The first level from the current one whose band holds the experience; the
// cap itself when the search reaches it.
std::optional<int> TopLayer::findLevel(int cap) const
{
    const User& user = User::getInstance();
    const auto& table = configures::designTable("cfg_userlv");
    // The walk starts at the table's first row whatever level a reply set.
    for (int level = std::max(user.ulv, 1); level <= cap; ++level) {
        // The cap is returned without reading its row, so its experience band is not checked. A
        // current level already above the cap never enters the loop and gives no result.
        if (level == cap)
            return cap;
        const auto* row = table.row(int64_t{level});
        // A gap in the table is stepped over and does not end the search.
        if (!row)
            continue;
        auto from = row->number("allexp"), to = row->number("maxexp");
        // The lower bound belongs to the band and the upper one does not. With bands 0 to 100 and
        // 100 to 300, a level 1 player with exactly 100 experience fails the first test and gets
        // level 2.
        if (from && to && *from <= user.uexp && user.uexp < *to)
            return level;
    }
    return std::nullopt;
}

void TopLayer::addUserLv() { setUserLv(findLevel(kAddLevelCap)); }

namespace {

// A sprite beside the node on its parent playing the frames once.
void playBesideNode(engine::Node* node, engine::Vec2 by, int count, const char* format, float delay)
{
    // The sprite is added to the parent, so a node not yet placed in a scene tree gets no effect.
    if (!node || !node->parent())
        return;
    auto effect = engine::Sprite::create();
    effect->setPosition(node->getPositionX() + by.x, node->getPositionY() + by.y);
    node->parent()->addChild(effect, 100);
    effect->runAction(engine::Sequence::create(
        {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(count, format, delay)), engine::RemoveSelf::create()}));
}

} // namespace

void TopLayer::initLevelUpAnimation(engine::Node* node)
{
    // The effect is centred 70 above the node's own position.
    playBesideNode(node, {0, 70}, 17, "effect_upgrade_%02d.png", 0.2f);
}

void TopLayer::initHeadAnimation(engine::Node* node)
{
    playBesideNode(node, {10, 0}, 11, "effect_accumulation_%02d.png", 0.1f);
}

void TopLayer::fadeAnimation(std::function<void()> done)
{
    const engine::Vec2 at{160, engine::Director::instance().winSize().height - 68};
    auto white = engine::Sprite::create("effect_experience_white.png");
    auto glow = engine::Sprite::create("effect_experience_glow.png");
    for (const auto& s : {white, glow}) {
        s->setPosition(at);
        s->setOpacity(0);
    }
    home_->addChild(white, 100);
    home_->addChild(glow, 99);
    // Builds new actions on each call, so the two sprites do not share action objects.
    auto flash = [] { return std::vector<Ptr<engine::FiniteTimeAction>>{engine::FadeIn::create(0.3f), engine::FadeOut::create(0.3f)}; };
    auto whiteSteps = flash();
    whiteSteps.push_back(engine::RemoveSelf::create());
    white->runAction(engine::Sequence::create(whiteSteps));
    auto glowSteps = flash();
    // Only the glow carries the callback, so done runs once, 0.6 seconds in, after 0.3 of fading
    // in and 0.3 of fading out. An empty done is allowed.
    glowSteps.push_back(engine::CallFunc::create([done = std::move(done)] {
        if (done)
            done();
    }));
    glowSteps.push_back(engine::RemoveSelf::create());
    glow->runAction(engine::Sequence::create(glowSteps));
}

void TopLayer::setGuide()
{
    auto weak = weakSelf<TopLayer>();
    // The guide's end is recorded also when the bar has gone.
    ZUVOCall("setGuide", "[" + std::to_string(kGuideDone) + "]")
        .on(ZUVORequest::Channel::Guid)
        .noOverlay()
        .anyPayload()
        .onFailure([weak](const ServerResponse&, const std::string& text) {
            if (auto self = weak.lock())
                self->addChild(PromptBoxLayer::create({text}, 1.5f), 10);
        })
        .send([](const ServerResponse&) {
            // User and the preferences change only once the server has answered, so a failed call
            // leaves both as they were. This handler needs nothing from the bar and therefore
            // captures nothing.
            User& user = User::getInstance();
            user.guideInfo = kGuideDone;
            // The key is the user's id, so accounts sharing a device keep separate guide progress.
            engine::UserDefault::instance().setIntegerForKey(std::to_string(user.uid), kGuideDone);
        });
}

void TopLayer::drawLevel()
{
    User& user = User::getInstance();
    const auto* row = configures::designTable("cfg_userlv").row(int64_t{user.ulv});
    // Without a row for the level, the last drawn text and bar stay as they are.
    if (!row)
        return;
    const int64_t from = row->number("allexp").value_or(0);
    const int64_t to = row->number("maxexp").value_or(0);
    // The table holds running totals, while the bar shows progress within the level. For a band
    // from 100 to 250 and 180 experience, the text reads 80/150 and the bar stands at 53 percent.
    const int64_t current = user.uexp - from, needed = to - from;
    if (auto xp = std::dynamic_pointer_cast<ui::Text>(ui::findByName(homeChild_, "Label_xp"))) {
        xp->setString(std::to_string(current) + "/" + std::to_string(needed));
        xp->setTextColor({255, 255, 255, 255});
        xp->enableOutline({0, 0, 0, 255}, 2);
    }
    if (auto bar = std::dynamic_pointer_cast<ui::LoadingBar>(homeWidget(TopUserProgressTag))) {
        // A band of no width counts as full, which also avoids dividing by zero. The result is
        // kept within 0 to 100 and rounded down, so the bar reads full only when the band is
        // complete.
        const double percent = needed > 0 ? std::min(100.0, static_cast<double>(current) / static_cast<double>(needed) * 100)
                                          : 100.0;
        bar->setPercent(static_cast<float>(std::floor(std::max(0.0, percent))));
    }
}

void TopLayer::setUserLv(std::optional<int> level)
{
    User& user = User::getInstance();
    // Only a rise refreshes the role and announces itself; an equal or lower level is stored below
    // without a popup.
    if (level && *level > user.ulv) {
        // Taken before user.ulv is overwritten, because the popup is given both the old and the
        // new level.
        const int old = user.ulv;
        RefreshRole();
        // During the main guides their own screens show the level-up; a
        // special guide on screen holds it back until it ends.
        auto& guide = ZUVOService<GuideService>();
        if (guide.mainGuide() > GuideService::kLastMainGuide) {
            if (guide.openSpecialId() != 0 && guide.isGuideLayerShown())
                guide.holdLevelUp();
            else
                ZUVOOpenPopup("showLevelUp", {.data = {old, *level}});
        }
    }
    if (level) {
        // Stored ahead of the calls that follow, none of which is handed the new level.
        user.ulv = *level;
        AggregatorSDKControl::setAccount();
        NormalSDKControl::setAccount();
        ZUVOScreens().runRedDots(RedDotCheck::RoleLevel);
        ZUVORefreshGift();
    }
    // From here on everything runs without a level too, so the label always ends up showing what
    // User holds.
    ZUVOUnlockTunTianEvent();
    setText(homeWidget(TopLabelUserLvTag), "LV " + std::to_string(user.ulv));
    ShareControl::setUserLevel(std::to_string(user.ulv));
}

void TopLayer::setAtk(std::optional<double> total)
{
    User& user = User::getInstance();
    double sum = user.zhanli;
    // A given total is taken as it stands. Otherwise the player's own zhanli is added to that of
    // the cards on stage: 500 with cards of 300 and 200 gives 1000. A card without a filled
    // "ppppp" array adds nothing.
    if (total) {
        sum = *total;
    } else {
        for (const auto& card : ZUVO_CardArray)
            if (card.is_object() && card.contains("ppppp") && card["ppppp"].is_array() && !card["ppppp"].empty())
                sum += ZUVORecordNumber(card["ppppp"][0], "zhanli");
    }
    // A power no whole number holds shows as the nearest one.
    user.SumAtk = wholeNumber(sum, Whole::Floor);
    ShareControl::setMainFightPower(std::to_string(user.SumAtk));

    auto label = ui::findByName(homeChild_, "Label_atk");
    if (!label)
        return;
    // The digits of the previous figure are children of the label and would otherwise pile up
    // under the new ones.
    label->removeAllChildren();
    setText(label, " ");
    float x = 0;
    for (int digit : ZUVOSplitNumber(static_cast<double>(user.SumAtk))) {
        const std::string file = std::to_string(digit) + ".png";
        // A digit without a picture is left out, and x does not move, so no gap remains.
        if (engine::FileUtils::instance().fullPathForFilename(file).empty())
            continue;
        auto sprite = engine::Sprite::create(file);
        sprite->setScale(0.7f);
        const engine::Size s = sprite->getContentSize();
        // The sprite is placed by its centre, so 0.35 of the width is half of its size at scale
        // 0.7. Digits 20 wide get their centres at 7, 21, 35 and so on, each touching the next.
        sprite->setPosition(x + s.width * 0.35f, s.height * 0.35f + 5);
        x += s.width * 0.7f;
        label->addChild(sprite);
    }
}

void TopLayer::setUserVIP(std::optional<int> vip)
{
    User& user = User::getInstance();
    // The chat is told only of a real change, while the digits below are drawn on every call.
    if (vip && *vip != user.vip) {
        user.vip = *vip;
        ChatControlUtil::instance().setVIP(*vip);
    }
    ShareControl::setUserVipLevel(std::to_string(user.vip));
    auto frame = homeWidget(TopFrameTag);
    if (!frame)
        return;
    // The digits are made anew each time; the name lets the old ones be found and removed first.
    frame->removeChildByName("userVip");
    auto digits = engine::Label::createWithCharMap("num_VIP.png", 25, 26, '0');
    digits->setString(std::to_string(user.vip));
    digits->setAnchorPoint({0.5f, 0});
    if (auto at = ui::findByName(frame, "Label_vip"))
        digits->setPosition(at->getPosition());
    frame->addChild(digits, 0, "userVip");
}

void TopLayer::setShenglv(int rate)
{
    // The line exists only if init found the frame in the home layout.
    if (!uerMap_)
        return;
    const auto* stage = configures::designTable("cfg_map").row(int64_t{User::getInstance().nowmid});
    const std::string name = stage ? stage->text("mname").value_or("") : "";
    // The tests run from the top, so 90 and above takes the first colour, 30 to 89 the second and
    // anything lower the third.
    const char* colour = rate >= 90 ? "124,227,255" : rate >= 30 ? "255,252,0" : "217,40,40";
    // The stage name is escaped because it is placed inside markup. A stage without a row leaves
    // the name empty, and the rate is still shown.
    uerMap_->updateTextData("<font fontSize=18 color=" + std::string(colour) + ">" + KQRichText::escape(name) +
                            "</font> <font fontSize=18 color=0,255,66>" + ZUVOGetLanguage("ID100451") + ":" +
                            std::to_string(rate) + "%</font>");
}

void TopLayer::setTitleText(const std::string& file, float scale)
{
    // Remembered even when the layout has no title image, so titleImage and titleScale report the
    // last request.
    titleImage_ = file;
    titleScale_ = scale;
    if (auto img = std::dynamic_pointer_cast<ui::ImageView>(titleWidget(TopTitleTag))) {
        img->loadTexture(file);
        img->setScale(scale);
    }
}

void TopLayer::setTitle(int id)
{
    // Reset first, so that a page without a title of its own does not inherit the scale of the
    // page before. The picture itself is kept.
    titleScale_ = 1;
    if (auto img = titleWidget(TopTitleTag))
        img->setScale(1);
    // Pages without a title set their own or keep the last.
    const ScreenEntry* entry = ZUVOScreens().find(id);
    if (entry && entry->title.file)
        setTitleText(entry->title.file, entry->title.scale);
}

void TopLayer::setPannelVisible(int id)
{
    // Kept for startHorn, which must know the page when a message arrives later. No branch below
    // stops a running scroll or touches the queue; they only change what shows.
    index_ = id;
    const float winHeight = engine::Director::instance().winSize().height;
    const bool hasEntries = !smallHornTable_.empty();
    switch (panelFor(id)) {
    case TopPanel::Home:
        home_->setVisible(true);
        title_->setVisible(false);
        smallHornLayer_->setVisible(true);
        smallHornLayer_->setPositionY(kHomeStripY);
        setStripEnd(kHomeStripEnd);
        break;
    case TopPanel::Hidden:
        home_->setVisible(false);
        title_->setVisible(false);
        smallHornLayer_->setVisible(false);
        break;
    case TopPanel::TitleOnly:
        home_->setVisible(false);
        title_->setVisible(true);
        smallHornLayer_->setVisible(false);
        // Switched off by hand because the title panel itself stays visible here.
        showTitleHorn(false);
        break;
    case TopPanel::Title:
        home_->setVisible(false);
        title_->setVisible(true);
        smallHornLayer_->setVisible(true);
        smallHornLayer_->setPositionY(winHeight - 105);
        setStripEnd(kTitleStripEnd);
        // A page that hides the horn may have come before, so it is set again from the queue: on
        // if a message is still scrolling, off if none is left.
        showTitleHorn(hasEntries);
        break;
    }
    setTitle(id);
    // Switching pages within 0.3 seconds would otherwise leave two drops pulling at the same
    // position.
    title_->stopActionByTag(kTitleDropTag);
    title_->setPositionY(100);
    // The panel falls from 100 to 20 below its resting place, then rises to 0.
    auto drop = engine::Sequence::create({engine::MoveTo::create(0.2f, {title_->getPositionX(), -20}),
                                          engine::MoveTo::create(0.1f, {title_->getPositionX(), 0})});
    drop->setTag(kTitleDropTag);
    title_->runAction(drop);
}

Ptr<engine::Node> TopLayer::makeHorn(const Ptr<engine::Node>& panel)
{
    auto icon = ui::findByTag(panel, MessageIcon);
    // Without an icon to stand in for there is no horn; users of the result test for null.
    if (!icon || !icon->parent())
        return nullptr;
    auto horn = engine::Sprite::create();
    horn->setPosition(icon->getPosition());
    horn->setVisible(false);
    icon->parent()->addChild(horn, 5);
    // The animation runs without end from the start, so showing or hiding the horn is only a
    // matter of visibility.
    horn->runAction(engine::RepeatForever::create(
        engine::Animate::create(ZUVOCreateAnimationByNumAndStr(4, "effect_laba_%02d.png", 0.1f))));
    return horn;
}

void TopLayer::setStripEnd(float end)
{
    // The region is in the strip's own coordinates, so the strip's x is taken off. The home end of
    // 626 gives a width of 574, from 6 to 580; the title end of 544 gives 492.
    if (auto strip = std::dynamic_pointer_cast<engine::ClippingRectangleNode>(smallHornLayer_))
        strip->setClippingRegion({{kStripShownFrom, 0}, {end - kStripX - kStripShownFrom, 26}});
}

void TopLayer::showTitleHorn(bool visible)
{
    if (auto w = titleWidget(MessageBg))
        w->setVisible(visible);
    if (titleHorn_)
        titleHorn_->setVisible(visible);
}

void TopLayer::showHornIndicators(bool home, bool title)
{
    if (auto w = homeWidget(MessageBg))
        w->setVisible(home);
    if (homeHorn_)
        homeHorn_->setVisible(home);
    // The home and title flags are separate because pages can hide the title horn while the home
    // one stays set for the return.
    showTitleHorn(title);
}

void TopLayer::addSmallHornText(const std::string& json)
{
    // Parsing without exceptions turns malformed text into a discarded value, which the array test
    // below rejects.
    auto segments = nlohmann::json::parse(json, nullptr, false);
    // Anything but an array of [text, size, colour] segments is dropped quietly.
    if (!segments.is_array() || segments.empty())
        return;
    std::string entry;
    for (const auto& seg : segments) {
        // One bad segment drops the whole message, since the entry joins the queue only after the
        // loop.
        if (!seg.is_array() || seg.size() < 3 || !seg[2].is_string())
            return;
        const std::string text = seg[0].is_string() ? seg[0].get<std::string>() : seg[0].dump();
        const std::string size = seg[1].is_string() ? seg[1].get<std::string>() : seg[1].dump();
        const std::string colour = seg[2].get<std::string>();
        // Cuts four characters from the front and one from the end: "rgb(255,0,0)" becomes
        // "255,0,0". Text of five characters or fewer yields an empty colour.
        const std::string rgb = colour.size() > 5 ? colour.substr(4, colour.size() - 5) : "";
        // Segment texts come from players: escaped, so they cannot add markup.
        entry += "<font fontSize=" + KQRichText::escape(size) + " color=" + KQRichText::escape(rgb) + ">" +
                 KQRichText::escape(text) + "</font>";
    }
    smallHornTable_.push_back(entry);
    // A length of one means nothing was scrolling, so this entry starts at once. Later ones wait
    // until smallHornFunc reaches them; starting them here would cut off the current message.
    if (smallHornTable_.size() == 1)
        startHorn(640);
}

// Requires a queue that is not empty. The entry stays at the front while it scrolls and is removed
// by smallHornFunc.
void TopLayer::startHorn(float fromX)
{
    smallHornLabel_->stopActionByTag(kHornMoveTag);
    smallHornLabel_->setPositionX(fromX);
    smallHornLabel_->updateTextData(smallHornTable_.front());
    // Measured after the new text is set, as the distance depends on its width. Text 360 wide
    // travels 1000 in 10 seconds; the time grows with the distance, so long and short messages
    // move at the same speed.
    const float d = 640 + smallHornLabel_->getRealWidth();
    // The callback holds the bar weakly, so a scroll in progress does not keep the bar alive.
    auto weak = weakSelf<TopLayer>();
    auto move = engine::Sequence::create({engine::MoveBy::create(d * 0.01f, {-d, 0}), engine::CallFunc::create([weak] {
                                              if (auto self = weak.lock())
                                                  self->smallHornFunc();
                                          })});
    move->setTag(kHornMoveTag);
    smallHornLabel_->runAction(move);
    // The home horn is set on any page; its panel's visibility decides whether it is seen, and it
    // is right when the player returns.
    showHornIndicators(true, !hidesTitleHorn(index_));
}

void TopLayer::smallHornFunc()
{
    // Removes the message that has just finished, which is still at the front.
    if (!smallHornTable_.empty())
        smallHornTable_.pop_front();
    if (!smallHornTable_.empty()) {
        // Starts a little nearer than the first message, yet still beyond the strip's visible end
        // at 580.
        startHorn(600);
        return;
    }
    // With the queue empty no scroll is started, and the next addSmallHornText sets things going
    // again.
    smallHornLabel_->updateTextData("");
    showHornIndicators(false, false);
}

namespace {

int64_t partnerId(const nlohmann::json& record)
{
    // A record without a usable id counts as 0, which RefreshRole never accepts as a match.
    return tryRecordWhole(record, "partnerid", Whole::Truncate).value_or(0);
}

} // namespace

void TopLayer::RefreshRole()
{
    // The shared lists are refreshed also when the bar has gone.
    auto weak = weakSelf<TopLayer>();
    ZUVOCall("getPartnerZhanlibyPids").on(ZUVORequest::Channel::UpLv).send([weak](const ServerResponse& reply) {
        ZUVORefreshWujiang();
        ZUVO_Generals = reply[2][2].json();
        // The stage keeps its order; a general gone from the new list leaves it.
        nlohmann::json stage = nlohmann::json::array();
        for (const auto& card : ZUVO_CardArray)
            for (const auto& fresh : ZUVO_Generals)
                if (partnerId(fresh) == partnerId(card) && partnerId(card) != 0) {
                    // The new record replaces the old card, so the stage carries the fresh
                    // figures. Stopping at the first match keeps a repeated id from adding the
                    // card twice.
                    stage.push_back(fresh);
                    break;
                }
        ZUVO_CardArray = stage;
        // The second request waits for this point because its reply sums the stage list just
        // replaced. It is not sent once the bar has gone.
        if (auto self = weak.lock())
            self->refreshRoleRecord();
    });
}

void TopLayer::refreshRoleRecord()
{
    auto weak = weakSelf<TopLayer>();
    ZUVOCall("setEquip", "[\"0\"]").on(ZUVORequest::Channel::UpLv).send([weak](const ServerResponse& reply) {
        Role = reply.json();
        // Set before the events and before setAtk, which starts its sum from this value.
        User::getInstance().zhanli = reply[2][4][1]["zhanli"].asNumber();
        auto& events = engine::Director::instance().eventDispatcher();
        events.dispatchCustomEvent(ZUVOEvent::refreshRole);
        events.dispatchCustomEvent(ZUVOEvent::tipEquipment);
        ZUVOCheckState();
        if (auto self = weak.lock())
            self->setAtk();
        std::vector<int64_t> pids;
        for (const auto& card : ZUVO_CardArray)
            pids.push_back(partnerId(card));
        // With nobody on stage there is nothing to ask for, so no request is made.
        if (!pids.empty())
            ZUVORefreshMoreGeneralsByNet(pids);
    });
}
