/*
 * Runs the activity hub: a strip of tabs above an area that shows the page of the chosen tab.
 * setLayer loads the layout and asks for the list; onList stores it, builds the strip and opens
 * the wanted tab. An activity's page is made anew at each choice, while the gift tabs share a
 * single page that is hidden and reused. tabs_ keeps the order of creation and is searched by tag;
 * strip_ holds the same tabs in display order, with positions counted from 1. Both share the same
 * nodes.
 */
#include "Layer/ActivityLayer/ActivityLayer.h"

#include <algorithm>

#include "Layer/Shared/ActivityPage.h"
#include "Layer/Shared/ActivityRecords.h"
#include "Layer/ActivityLayer/ActivityRules.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Layer/MainScreen.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"

using nlohmann::json;
using engine::Ptr;

engine::Ptr<ActivityLayer> ActivityLayer::create() { return std::make_shared<ActivityLayer>(); }

// m_initId goes back to 1 here, so a wanted tab has to be set after this call. initface reads it
// once the list has been handled.
void ActivityLayer::setLayer()
{
    removeAllChildren();
    tabs_.clear();
    strip_.clear();
    page_.reset();
    gifts_.reset();
    shownGift_ = 0;
    Activity_size = 0;
    m_initId = 1;
    built_ = true;
    auto layout = ui::loadLayout("ActivityUI.json");
    addChild(layout);
    root_ = ui::requireByTag<ui::Widget>(layout, kRootTag);
    pageArea_ = ui::requireByTag<ui::Widget>(root_, kPageAreaTag);
    strip = ui::requireByTag<ui::ScrollView>(root_, kStripTag);
    template_ = ui::requireByTag<ui::Widget>(strip, kTemplateTag);
    // The template stays in the strip as the source of the clones and is never shown itself.
    template_->setVisible(false);
    ZUVOCall("getNewActivityInfo").send(this, [this](const ServerResponse& reply) { onList(reply[2]); });
}

void ActivityLayer::onList(const Reply& payload)
{
    if (!ZUVOStoreActivity(payload.json()))
        throw engine::GameError("getNewActivityInfo: the definitions or progress records are no list");
    // The strip has to exist before initface can pick a tab from it.
    buildStrip();
    initface();
}

void ActivityLayer::buildStrip()
{
    // A reference to the shared list, so the free food entry added below is also seen by other
    // readers of ZUVO_Activity.
    json& definitions = ZUVO_Activity[1];
    definitions.push_back(activity::freeFoodDefinition());
    data = definitions;
    const User& user = User::getInstance();
    const auto listed = activity::listedDefinitions(definitions, user.ts);
    // tabOrder takes the total, so it must be known before the first tab is added. The 3 is added
    // for the tabs beyond the listed activities.
    const int count = static_cast<int>(listed.size()) + 3;
    for (size_t i : listed)
        addTab(static_cast<int>(ZUVORecordWhole(definitions[i], "said", Whole::Floor)), false, definitions[i], count);
    // Taken before the gift tabs are added, so it counts activity tabs only.
    Activity_size = static_cast<int>(tabs_.size());
    for (int gift : activity::kGiftTabs)
        addTab(gift, true, nullptr, count);
    if (auto help = ui::findByTag(root_, kHelpTag))
        help->setVisible(false);

    // The copies share their nodes with tabs_, so placing them here moves the real tabs. The
    // stable sort keeps tabs of equal orderid in the order they were added.
    strip_ = tabs_;
    std::stable_sort(strip_.begin(), strip_.end(), [](const Tab& a, const Tab& b) { return a.orderid < b.orderid; });
    const float w = template_->getContentSize().width;
    for (size_t i = 0; i < strip_.size(); ++i) {
        const Tab& tab = strip_[i];
        const float tw = tab.node->getContentSize().width;
        tab.node->setPositionX(activity::tabX(static_cast<int>(i) + 1, tw));
        tab.node->setVisible(true);
    }
    // With fewer than 5 tabs the layout's own inner size is kept. Six tabs 100 wide need (100 +
    // 15) * 6 = 690.
    if (strip_.size() >= 5)
        strip->setInnerContainerSize({(w + 15) * static_cast<float>(strip_.size()), strip->getContentSize().height});
    strip->jumpToLeft();
}

void ActivityLayer::addTab(int actid, bool isGift, const json& definition, int count)
{
    Tab tab;
    tab.node = template_->clone();
    // Tags run from 1 in order of creation and stay unique because setLayer empties tabs_ first.
    tab.tag = static_cast<int>(tabs_.size()) + 1;
    tab.actid = actid;
    tab.isGift = isGift;
    tab.definition = definition;
    tab.orderid = activity::tabOrder(actid, count);
    tab.node->setTag(tab.tag);
    tab.node->setPosition({template_->getPositionX(), template_->getPositionY() - 12});
    // Shown by buildStrip once the tab has its final place.
    tab.node->setVisible(false);
    if (auto picture = std::dynamic_pointer_cast<ui::ImageView>(tab.node))
        picture->loadTexture(activity::tabPicture(actid));
    const engine::Size size = tab.node->getContentSize();
    User& user = User::getInstance();
    const std::string key = std::to_string(actid);
    if (!isGift && user.ActivityHongdian[key]) {
        auto dot = engine::Sprite::create("icon_new_2.png");
        dot->setPosition({size.width - 10, size.height - 10});
        tab.node->addChild(dot, 5, std::string("new"));
        // Kept under the id plus "new", such as "5new" for activity 5, so the dot can be found
        // again without the tab.
        user.ActivityHongdianPictures[key + "new"] = dot;
    }
    // The second mark takes the other top corner, so that with the red dot
    // both show; it keeps inside the tab, clear of the next tab's red dot
    // that reaches over the gap between them.
    auto mark = engine::Sprite::create("icon_new_2.png");
    mark->setPosition({mark->getContentSize().width / 2 + 6, size.height - 10});
    mark->setVisible(false);
    tab.node->addChild(mark, 6, kSecondMarkTag);
    strip->addChild(tab.node);
    const int tag = tab.tag;
    tab.node->setTouchEnabled(true);
    // The handler keeps the tag and not a reference to the Tab, since tabs_ may move its elements
    // as it grows.
    zuvo_ui::onRelease(tab.node, [this, tag, isGift] {
        initlay(tag, isGift);
    }, {.feedback = false});
    tabs_.push_back(tab);
    if (isGift)
        setGiftMark(tab);
}

// Lights the mark when the tab's gift can be claimed. The first record whose pindex matches the
// gift type decides, and only its stat 1 counts; no match, or gift data not in the expected shape,
// turns the mark off.
void ActivityLayer::setGiftMark(const Tab& tab) const
{
    auto mark = tab.node->getChildByTag(kSecondMarkTag);
    if (!mark)
        return;
    const json& gifts = User::getInstance().giftData;
    bool lit = false;
    if (gifts.is_array() && gifts.size() > 1 && gifts[1].is_array() && gifts[1].size() > 1 && gifts[1][1].is_array()) {
        const int type = activity::giftTypeOfTab(tab.actid);
        for (const json& record : gifts[1][1])
            if (ZUVORecordWhole(record, "pindex", Whole::Floor, -1) == type) {
                lit = ZUVORecordWhole(record, "stat", Whole::Floor) == 1;
                break;
            }
    }
    mark->setVisible(lit);
}

// Opens the tab at once if the strip is built; with an empty strip only the wish is kept, for
// initface to use later.
void ActivityLayer::setTop(int tabId)
{
    m_initId = tabId;
    initface();
}

void ActivityLayer::initface()
{
    // getGoToid answers 1 for an unknown tab, so the first tab opens instead. The range check then
    // matters for an empty strip, where position 1 does not exist.
    const size_t position = static_cast<size_t>(getGoToid(m_initId));
    if (position <= strip_.size())
        initlay(strip_[position - 1].tag, strip_[position - 1].isGift);
}

int ActivityLayer::getGoToid(int tabId) const
{
    for (size_t i = 0; i < strip_.size(); ++i)
        if (strip_[i].actid == tabId)
            return static_cast<int>(i) + 1;
    return 1;
}

// The pointer leads into strip_ and is void once the strip is rebuilt or cleared.
const ActivityLayer::Tab* ActivityLayer::tabOf(int tabId) const
{
    for (const Tab& tab : strip_)
        if (tab.actid == tabId)
            return &tab;
    return nullptr;
}

void ActivityLayer::dropPage()
{
    if (!page_)
        return;
    // Only a rank page is told to shut down before it is removed.
    if (page_->isRank)
        page_->unInit();
    page_->removeFromParent();
    page_.reset();
}

// Moves the frame to the chosen tab and swaps the page. A gift tab hides the activity page and
// keeps it; an activity tab replaces it.
void ActivityLayer::initlay(int tag, bool isGift)
{
    auto it = std::find_if(tabs_.begin(), tabs_.end(), [tag](const Tab& t) { return t.tag == tag; });
    if (it == tabs_.end())
        return;
    const Tab tab = *it;
    if (gifts_)
        gifts_->setVisible(false);
    for (const Tab& t : tabs_)
        if (auto frame = ui::findByTag(t.node, kFrameTag))
            frame->setVisible(t.tag == tag);
    if (isGift) {
        if (page_)
            page_->setVisible(false);
        // Pressing the gift tab already on show brings its page back without setting the type
        // again.
        if (shownGift_ == tab.actid && gifts_) {
            gifts_->setVisible(true);
            scrollIntoView(tab);
            return;
        }
        shownGift_ = tab.actid;
        // Made at the first gift tab and kept until the hub closes; later gift tabs just change
        // its type.
        if (!gifts_) {
            gifts_ = ZUVOActivityPage(ScreenRegistry::kGiftPages, nullptr, tab.node);
            if (gifts_) {
                gifts_->rootLayer = self<ActivityLayer>();
                pageArea_->addChild(gifts_, 10, std::string("libao"));
            }
        }
        if (gifts_) {
            gifts_->setVisible(true);
            gifts_->setActivityType(tab.actid);
        }
        scrollIntoView(tab);
        return;
    }
    if (auto help = ui::findByTag(root_, kHelpTag))
        help->setVisible(false);
    // Forgets the shown gift, so coming back to it from an activity sets the type again.
    shownGift_ = 0;
    // An id with no registered page leaves the current page_ in place.
    if (ZUVOScreens().findActivityPage(tab.actid)) {
        dropPage();
        page_ = ZUVOActivityPage(tab.actid, tab.definition, tab.node);
        if (page_) {
            page_->rootLayer = self<ActivityLayer>();
            pageArea_->addChild(page_, 10, std::string("huodong"));
            page_->setVisible(true);
            pageArea_->setVisible(true);
        }
    }
    scrollIntoView(tab);
}

void ActivityLayer::scrollIntoView(const Tab& tab)
{
    auto inner = strip->getInnerContainer();
    const float w = tab.node->getContentSize().width;
    // The tab's left edge as seen in the window: its position less the anchor's share, plus how
    // far the inner container has moved.
    const float left = tab.node->getPositionX() - w * tab.node->getAnchorPoint().x + inner->getPositionX();
    const float width = strip->getContentSize().width;
    // Moves the strip just enough to leave a margin of 5. In a window 500 wide with tabs of 100, a
    // left edge at -30 shifts by 35, and one at 450 by 495 - 550 = -55.
    float shift = 0;
    if (left < 0)
        shift = 5 - left;
    else if (left + w > width)
        shift = (width - 5) - (left + w);
    if (shift != 0)
        strip->setInnerContainerPosition({inner->getPositionX() + shift, inner->getPositionY()});
}

void ActivityLayer::refreshTopNew()
{
    auto main = ZUVOMainScreen();
    // The marks are redrawn only while the hub is the current content layer.
    if (!main || main->getLayerIndex() != ZUVO_MAINLAYER::Gift_Activity)
        return;
    for (const Tab& tab : tabs_)
        if (tab.isGift)
            setGiftMark(tab);
}

bool ActivityLayer::isRankActicityOpen() const
{
    // The list may not have been loaded yet, so its shape is checked before the definitions are
    // read.
    return ZUVO_Activity.is_array() && ZUVO_Activity.size() > 1 &&
           activity::rankRaceOpen(ZUVO_Activity[1], User::getInstance().ts);
}

void ActivityLayer::unInit()
{
    built_ = false;
    Activity_size = 0;
    // The gift page may be hidden but still alive, so it is shut down here along with the current
    // page, before the nodes are removed.
    if (gifts_)
        gifts_->unInit();
    dropPage();
    gifts_.reset();
    tabs_.clear();
    strip_.clear();
    removeAllChildren();
}
