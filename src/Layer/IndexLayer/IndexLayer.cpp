// The home page's build, its buttons, the sliding bar and the more panel.
#include "Layer/IndexLayer/IndexLayer.h"

#include "Singleton/Services/BattlePanelService.h"
#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOGuideControl.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

using engine::Ptr;
using engine::Vec2;

namespace {

// Builds the home page from its layout and turns presses into screen changes, popups and panel
// movements. setLayer looks up the buttons first, then adds the effects and titles that depend on
// them. Nearly all buttons share one listener: onButton handles the title's feedback and
// buttonAction picks the action by comparing pointers, a route the copies in the more panel use
// too. The sliding bar keeps its state in the arrow's brightness, and the more panel is rebuilt at
// each opening. Widgets may be absent from the layout, so code that uses them checks for null.
constexpr float kSlide = 0.5f;

// Gives null in three cases alike: no parent, no child with this tag, or a child of another type.
// Lookups can therefore be chained without checking the parent first.
template <class T = ui::Widget>
Ptr<T> child(const Ptr<ui::Widget>& parent, int64_t tag)
{
    return parent ? std::dynamic_pointer_cast<T>(parent->getChildByTag(tag)) : nullptr;
}

template <class T = ui::Widget>
Ptr<T> named(const Ptr<ui::Widget>& parent, const std::string& name)
{
    return parent ? std::dynamic_pointer_cast<T>(parent->getChildByName(name)) : nullptr;
}

ZUVOGuideControl& guide() { return ZUVOGuideControl::getInstance(); }

} // namespace

Ptr<IndexLayer> IndexLayer::create() { return std::make_shared<IndexLayer>(); }

void IndexLayer::onShow()
{
    setBtnState();
    enterLayer();
}

// Before setLayer has run, the buttons that these two checks concern have not been looked up.
void IndexLayer::onSecond()
{
    if (!isInitReady)
        return;
    checkIsBtnShuangbei();
    checkIsBtnLiangshi();
}

void IndexLayer::setLayer()
{
    // Raised before anything is built, so during the build a true isInitReady does not yet mean
    // that the buttons, effects or titles are filled in.
    isInitReady = true;
    built_ = true;
    auto layout = ui::loadLayout("IndexUI_1.json");
    addChild(layout);
    page_ = ui::requireByTag<ui::Widget>(layout, IndexChildPannelTag);
    rewardPanel = ui::loadLayout("TastRewardUI.json");
    rewardPanel->setVisible(false);
    addChild(rewardPanel, kRewardPanelZ);
    // Has to come before initEffects, which reads the buttons' places and sizes and skips the
    // effects of those it finds null.
    initButtons();
    initEffects();
    // The eyes and the glow are sprites of initEffects: lit only once they exist.
    showFireEyes();
    initTiShiBtn();
    initTitle();
    initListener();
    ZUVOAddAddGuangAction(page_.get());
    auto weak = weakSelf<IndexLayer>();
    // The callback is stored in the layer itself, so it holds the layer weakly; a strong pointer
    // would make a cycle and the page would never be freed.
    setOnEnterCallback([weak] {
        if (auto self = weak.lock())
            self->setBtnState();
    });
    setOnExitCallback([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // The schedule and its flag are dropped together, so the flag does not claim a tick that
        // has stopped.
        self->unschedule("guildWar");
        self->guildWarTicking_ = false;
    });
}

void IndexLayer::initButtons()
{
    // Each lookup in this block may leave its field null, when the widget is absent or of another
    // type. Later code has to check before using one.
    btnShop = child<ui::Button>(page_, IndexBtnShopTag);
    btnSociaty = child<ui::Button>(page_, IndexBtnSociatyTag);
    btnPK = child<ui::Button>(page_, IndexBtnPKTag);
    btnBattlefield = child<ui::Button>(page_, IndexBtnBattlefieldTag);
    btnSmelter = child<ui::Button>(page_, IndexBtnSmelterTag);
    btnNotice = child<ui::Button>(page_, IndexBtnNoticeTag);
    btnMail = child<ui::Button>(page_, IndexBtnMailTag);
    btnRank = child<ui::Button>(page_, IndexBtnRankTag);
    btnMore = child<ui::Button>(page_, IndexBtnMoreTag);
    btnShuangbei = child<ui::Button>(page_, IndexBtnShuangbei);
    btnLiangshi = child<ui::Button>(page_, IndexBtnLiangshi);
    btnOpenCrazy = child<ui::Button>(page_, IndexBtnOpenCrazy);
    firstRecharge = child<ui::Button>(page_, IndexBtnFirstRecharge);
    keeptime = child<ui::Button>(page_, IndexBtnKeep);
    btnMailOne = child<ui::Button>(page_, IndexBtnMailOneTag);
    btnInviteFriend = child<ui::Button>(page_, IndexBtnInviteFriend);
    btnclubIcon = named<ui::Button>(page_, "Button_GH");
    btnJiban = named<ui::Button>(page_, "ButtonJiban");
    movebtn = child<ui::Button>(page_, IndexBtn);
    movelay = named(page_, "Panel_lay");
    ImageShuangbeiGuang = named(page_, "ImageShuangbei");
    ImageLiangshiGuang = named(page_, "ImageLiangshi");
    // The bar's own buttons are searched under movelay, so that lookup has to come first; without
    // the bar they all stay null.
    btnGift = child<ui::Button>(movelay, IndexBtnGiftTag);
    btnActivity = child<ui::Button>(movelay, IndexBtnActivityTag);
    btnWorldBoss = child<ui::Button>(movelay, IndexBtnWorldBossTag);
    btnChapterReward = child<ui::Button>(movelay, IndexBtnChapterReward);
    buff = child<ui::Button>(movelay, IndexBtnBuffTag);
    btnDay = named<ui::Button>(movelay, "Button_EveryDayTask");
    btnRankActivity = named<ui::Button>(movelay, "ButtonRankActivity");
    if (btnGift)
        btnGift->loadTextures("btn_qingrenjiehuodong.png", "btn_qingrenjiehuodong.png", "btn_qingrenjiehuodong.png");
    // Remembers the resting place before any slide has moved the bar; slideBar returns to it.
    barHome_ = movelay ? movelay->getPosition() : Vec2{};

    auto weak = weakSelf<IndexLayer>();
    // All buttons get the same listener and are told apart by the sender's pointer. A new button
    // needs an entry in the list below and a branch in buttonAction.
    auto wire = [&](const Ptr<ui::Button>& b) {
        if (!b)
            return;
        b->setTouchEnabled(true);
        b->addTouchEventListener([weak](ui::Widget* sender, ui::TouchEventType type) {
            if (auto self = weak.lock())
                self->onButton(sender, type);
        });
    };
    for (const auto& b : {btnShop, btnSociaty, btnPK, btnBattlefield, btnSmelter, btnNotice, btnMail, btnRank, btnMore,
                          btnShuangbei, btnLiangshi, btnOpenCrazy, firstRecharge, keeptime, btnMailOne, btnInviteFriend,
                          btnclubIcon, btnJiban, movebtn, btnGift, btnActivity, btnWorldBoss, btnChapterReward, buff,
                          btnDay, btnRankActivity})
        wire(b);

    // What is hidden at build.
    for (const auto& hidden : std::vector<Ptr<ui::Widget>>{btnNotice, keeptime, btnclubIcon, btnActivity, btnJiban})
        if (hidden)
            hidden->setVisible(false);
    if (btnOpenCrazy)
        if (auto dot = btnOpenCrazy->getChildByTag(1))
            dot->setVisible(false);
    if (btnMore)
        if (auto dot = btnMore->getChildByTag(1))
            dot->setVisible(false);
    if (btnRankActivity)
        if (auto dot = btnRankActivity->getChildByTag(IndexImgMailTag))
            dot->setVisible(false);
    if (movebtn) {
        // Brightness is the record of whether the bar is out, and slideBar reads it. Starting it
        // as false would make the first press send the bar to where it already stands.
        movebtn->setBright(true);
        movebtn->setScaleX(-1);
    }

    // These refreshes come after the lookups and after the hiding above, so that whatever they
    // choose to show is not hidden again by the build.
    checkIsBtnShuangbei();
    checkIsBtnLiangshi();
    refreshGHAndShow();
    dayNewIcon();
    mailNewIcon();
    worldBossNewIcon();
    giftNewIcon();
    chapterRewardNewIcon();
    showActivityJiban();
    openServerNewIcon();

    // Without the exchange code the invite button goes away and the mail button moves 40 to the
    // right. The same switch leaves the exchange item out of the more panel.
    if (!User::getInstance().isShowExchangeCode) {
        if (btnMail)
            btnMail->setPositionX(btnMail->getPositionX() + 40);
        if (btnInviteFriend)
            btnInviteFriend->setVisible(false);
    }
}

// Until this has run the titles are null, and both setBtnState and the press feedback in onButton
// pass over them.
void IndexLayer::initTitle()
{
    titleShop = child(page_, IndexTitleShopTag);
    titleSocialty = child(page_, IndexTitleSociatyTag);
    titlePK = child(page_, IndexTitlePKTag);
    titleBattlefield = child(page_, IndexTitleBattlefieldTag);
    titleSmelter = child(page_, IndexTitleSmelterTag);
}

void IndexLayer::initListener()
{
    // The tavern's reload of its draw state asks for a time refresh; the
    // page's time texts need none.
    engine::Director::instance().eventDispatcher().addCustomListener(
        ZUVOEvent::reFreshIndexLayerTimeData, [](engine::EventCustom&) {}, this);
}

// Brings each title's lock and colour in line with whether its function is open. It can be called
// at any time, as it returns before the build and skips missing titles.
void IndexLayer::setBtnState()
{
    if (!isInitReady)
        return;
    auto main = ZUVOMainScreen();
    const std::pair<Ptr<ui::Widget>, int> titles[] = {{titlePK, ZUVO_OpenIndex::PKChang},
                                                      {titleSmelter, ZUVO_OpenIndex::RongLu},
                                                      {titleSocialty, ZUVO_OpenIndex::Sociaty},
                                                      {titleBattlefield, ZUVO_OpenIndex::Lingdi},
                                                      {titleShop, ZUVO_OpenIndex::Shop_Choose}};
    for (const auto& [title, fid] : titles) {
        if (!title)
            continue;
        // With no main screen to ask, each title counts as open.
        const bool open = !main || main->isOpenfunction(fid, true);
        const engine::Size size = title->getContentSize();
        // The lock's place is in the title's own coordinates, centred and 5 above the bottom: (60,
        // 5) for a title 120 wide.
        ZUVOisBtnSuo(open, title.get(), Vec2{size.width / 2, 5});
        title->setColor(open ? ZUVO_ColoeRBai : ZUVO_ColoeRHui);
    }
}

// Puts an animated finger on the smelter button. The hand field doubles as the guard against a
// second finger; a press that passes the guide check in buttonAction clears it, after which a new
// one can be made.
void IndexLayer::getRonglubtn()
{
    if (hand || !btnSmelter)
        return;
    hand = engine::Sprite::create("effect_finger_01.png");
    hand->setPosition(btnSmelter->getPosition());
    hand->runAction(engine::RepeatForever::create(
        engine::Animate::create(ZUVOCreateAnimationByNumAndStr(4, "effect_finger_0%d.png", 0.2f))));
    // The button is a child of page_ too, so its position can be used unchanged. The high order
    // keeps the finger above the page's effects.
    page_->addChild(hand, 99);
}

// Any running action on the bar counts as movement, so an endless action put on movelay itself
// would block the buttons that ask this. A missing bar counts as resting.
bool IndexLayer::barAtRest() const { return !movelay || movelay->getNumberOfRunningActions() == 0; }

// A press shrinks the title to 0.8, and both ways it can end set it back to 1. Only a release on
// the button leads to the action.
void IndexLayer::onButton(ui::Widget* sender, ui::TouchEventType type)
{
    auto titleOf = [&](ui::Widget* b) -> Ptr<ui::Widget> {
        if (b == btnShop.get())
            return titleShop;
        if (b == btnSociaty.get())
            return titleSocialty;
        if (b == btnPK.get())
            return titlePK;
        if (b == btnBattlefield.get())
            return titleBattlefield;
        if (b == btnSmelter.get())
            return titleSmelter;
        return nullptr;
    };
    switch (type) {
    case ui::TouchEventType::Began:
        if (auto title = titleOf(sender))
            title->setScale(0.8f);
        break;
    case ui::TouchEventType::Ended: {
        ZUVOPlaySoundId(ZUVO_Sound::faceopen);
        if (auto title = titleOf(sender))
            title->setScale(1);
        // The action may replace the page's content; keep it alive meanwhile.
        auto keep = self();
        buttonAction(sender);
        // A press on another page button closes the more panel. btnMore is excepted because its
        // action has just opened the panel, which would otherwise vanish at once.
        if (Plane && sender != btnMore.get())
            closeMorePanel();
        break;
    }
    case ui::TouchEventType::Canceled:
        // Resets all five titles rather than looking for the sender's, which is harmless as 1 is
        // their normal scale.
        for (const auto& title : {titleShop, titleSocialty, titlePK, titleBattlefield, titleSmelter})
            if (title)
                title->setScale(1);
        break;
    default: break;
    }
}

// Expects the pointer of one of the page's own buttons; any other widget matches no branch and
// nothing happens. Without a main screen all branches are skipped, even those that only open a
// popup.
void IndexLayer::buttonAction(ui::Widget* b)
{
    using namespace ZUVO_MAINLAYER;
    auto main = ZUVOMainScreen();
    if (!main)
        return;
    auto open = [](const char* opener, int kind = 0) { ZUVOOpenPopup(opener, {.kind = kind}); };
    if (b == btnShop.get()) {
        if (main->isOpenfunction(ZUVO_OpenIndex::Shop_Choose))
            main->setLayer(Shop_Choose);
    } else if (b == btnSociaty.get()) {
        ZUVOisBtnNew(ZUVO_MainFunction::Sociaty, true);
        main->gotoIndex(ZUVO_OpenIndex::Sociaty);
    } else if (b == btnPK.get()) {
        main->gotoIndex(ZUVO_OpenIndex::PKChang);
        if (guide().isSpecialOpen(1004))
            guide().moveNextStep();
    } else if (b == btnBattlefield.get()) {
        main->gotoIndex(ZUVO_OpenIndex::Lingdi);
    } else if (b == btnSmelter.get()) {
        // Until the guide reaches this step the press has no effect beyond the sound and the
        // title's feedback, and the finger stays.
        if (guide().mainGuide < ZUVOGuideControl::lingjieStep)
            return;
        if (hand) {
            hand->removeFromParent();
            hand = nullptr;
        }
        main->gotoIndex(ZUVO_OpenIndex::RongLu);
    } else if (b == btnNotice.get()) {
        open("showNoticeLayerWithTag", 1);
    } else if (b == btnMail.get()) {
        if (auto dot = btnMail->getChildByTag(IndexImgMailTag))
            dot->setVisible(false);
        if (effectGift)
            effectGift->setVisible(false);
        open("showEmailLayerWithTag", 1);
    } else if (b == btnMailOne.get()) {
        // This button has no dot of its own to clear here; it clears the one on btnMail, since
        // both open the same mail popup.
        if (btnMail)
            if (auto dot = btnMail->getChildByTag(IndexImgMailTag))
                dot->setVisible(false);
        open("showEmailLayerWithTag", 1);
    } else if (b == btnRank.get()) {
        open("showMainRankLayer");
    } else if (b == btnGift.get()) {
        // Presses on this button are ignored while the bar slides; the other bar buttons that ask
        // barAtRest behave the same.
        if (barAtRest())
            ZUVOService<ActivityService>().showGiftLayer(1);
    } else if (b == btnChapterReward.get()) {
        open("showChapterReward");
    } else if (b == btnWorldBoss.get()) {
        showFireEyes();
        main->setLayer(WorldBoss_LAYER);
    } else if (b == btnShuangbei.get()) {
        open("showBuffLayer");
    } else if (b == btnLiangshi.get()) {
        ZUVOService<ActivityService>().showActivityLayer(99);
    } else if (b == btnRankActivity.get()) {
        main->setLayer(GongChengZhan_LAYER);
    } else if (b == btnclubIcon.get()) {
        main->gotoIndex(ZUVO_OpenIndex::ZhanDou);
        ZUVOService<BattlePanelService>().setTeam();
    } else if (b == btnOpenCrazy.get()) {
        // Within this branch the name open means the server's data and hides the popup helper
        // declared above.
        const nlohmann::json& open = User::getInstance().OpenServerData;
        if (open.is_array() && !open.empty()) {
            // A first element of 1 opens the screen. Otherwise the second element is shown as a
            // prompt: [0, "text"] shows that text, and [0] alone an empty one. Missing or empty
            // data does nothing.
            if (tryServerNumber(open[0]).value_or(0) == 1)
                main->setLayer(Activity_OpenCrazy);
            else if (auto root = ZUVORootLayer())
                root->addPromptBox(open.size() > 1 ? serverText(open[1], "OpenServerData[2]") : std::string());
        }
    } else if (b == firstRecharge.get()) {
        main->setLayer(FirstRecharge_LAYER);
    } else if (b == keeptime.get()) {
        open("showKeepTimeLayer");
    } else if (b == btnInviteFriend.get()) {
        open("showInviteFriendLayer");
    } else if (b == btnMore.get()) {
        if (auto dot = btnMore->getChildByTag(1))
            dot->setVisible(false);
        initPlaneMore();
    } else if (b == btnActivity.get()) {
        if (barAtRest())
        {
            ZUVOService<ActivityService>().showActivityLayer(43);
        }
    } else if (b == buff.get()) {
        if (barAtRest())
            main->setLayer(BECOME_STRONG);
    } else if (b == btnDay.get()) {
        if (barAtRest())
            main->gotoIndex(ZUVO_OpenIndex::Task);
    } else if (b == movebtn.get()) {
        slideBar();
    }
}

// Toggles the bar between its resting place and a place off to the right. The arrow's brightness
// and mirroring change at once, while its touch and the triangle wait for the slide to end.
void IndexLayer::slideBar()
{
    if (!movelay || !movebtn)
        return;
    const bool shown = movebtn->isBright();
    movebtn->setBright(!shown);
    movebtn->setScaleX(shown ? 1 : -1);
    // The arrow stays dead during the slide, so a second press cannot start another movement
    // against the running one.
    movebtn->setTouchEnabled(false);
    // Sliding away goes to three bar widths at the same height: a bar 200 wide ends at x = 600.
    // Sliding back uses the place remembered at build.
    const Vec2 to = shown ? Vec2{3 * movelay->getContentSize().width, barHome_.y} : barHome_;
    auto weak = weakSelf<IndexLayer>();
    movelay->runAction(engine::Sequence::create({engine::MoveTo::create(kSlide, to), engine::CallFunc::create([weak, shown] {
                                                     auto self = weak.lock();
                                                     if (!self)
                                                         return;
                                                     self->movebtn->setTouchEnabled(true);
                                                     // Here shown is the state before the press, so the
                                                     // triangle appears after the bar has gone and
                                                     // disappears after it has returned.
                                                     if (self->triangle)
                                                         self->triangle->setVisible(shown);
                                                 })}));
}

// Collects the items first and lays them out afterwards, so an item left out leaves no gap. The
// panel hangs on the root layer and not on the page, which is why it has to be closed explicitly.
void IndexLayer::initPlaneMore()
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    // Removes a panel that is still open, so that at most one exists and moreItems_ belongs to the
    // current one.
    closeMorePanel();
    auto panel = ui::loadLayout("MoreBtnUI.json");
    root->addChild(panel, kMorePanelZ);
    // Stored before the check for the frame, so that closeMorePanel can remove the panel even when
    // the layout has no frame.
    Plane = panel;
    auto frame = ui::findByName<ui::Widget>(panel, "ImageMore");
    auto background = ui::findByName<ui::Widget>(panel, "PanelSetMore");
    moreFrame_ = frame;
    moreItems_.clear();
    if (!frame)
        return;
    auto weak = weakSelf<IndexLayer>();
    // An item's action closes the panel after it.
    auto act = [this](const Ptr<ui::Widget>& item, std::function<void(IndexLayer&)> action) {
        zuvo_ui::onRelease(item, *this, [action = std::move(action)](IndexLayer& self) {
            action(self);
            self.closeMorePanel();
        });
    };
    std::vector<Ptr<ui::Widget>> items;
    auto worship = ui::Button::create("btn_langyage.png", "btn_langyage.png");
    worship->setName("ShowWorship");
    act(worship, [](IndexLayer&) { ZUVOOpenPopup("ShowWorship"); });
    items.push_back(worship);
    auto copyOf = [&](const std::string& name, std::function<void(IndexLayer&)> action) {
        auto original = ui::findByName<ui::Widget>(frame, name);
        if (!original)
            return;
        // Works on a clone and makes it visible, so the frame's own widget serves only as a
        // pattern and may itself be hidden.
        auto copy = original->clone();
        copy->setVisible(true);
        act(copy, std::move(action));
        items.push_back(copy);
    };
    auto pageCopy = [&](const Ptr<ui::Button>& button) {
        if (!button)
            return;
        auto copy = button->clone();
        copy->setVisible(true);
        copy->setScale(1);
        ui::Widget* original = button.get();
        // Passes the page's original button, not the copy, because buttonAction compares pointers
        // and would recognise no copy.
        act(copy, [original](IndexLayer& self) { self.buttonAction(original); });
        items.push_back(copy);
    };
    copyOf("ButtonGonggao", [](IndexLayer&) { ZUVOOpenPopup("showNoticeLayerWithTag", {.kind = 1}); });
    pageCopy(btnMail);
    pageCopy(btnRank);
    if (User::getInstance().isShowExchangeCode)
        copyOf("ButtonDuihuan", [](IndexLayer&) { ZUVOOpenPopup("exchangeCodeLayer"); });
    copyOf("ButtonBianqiang", [](IndexLayer&) {
        if (auto main = ZUVOMainScreen())
            main->setLayer(ZUVO_MAINLAYER::BECOME_STRONG);
    });
    copyOf("ButtonXitong", [](IndexLayer&) { ZUVOOpenPopup("showMoreLayerWithTag", {.kind = 1}); });

    const int n = static_cast<int>(items.size());
    // Rounds up to full rows of five: 5 items give 1 row, 6 give 2.
    const int rows = (n + 4) / 5;
    for (int i = 1; i <= n; ++i) {
        const auto& item = items[static_cast<size_t>(i - 1)];
        const int row = (i - 1) / 5;
        // Rows fill from the top while y counts from the bottom. With 7 items the first stands at
        // (80, 201), the sixth at (80, 96) and the seventh at (187, 96).
        item->setPosition(80 + 107.f * ((i - 1) % 5), 96 + 105.f * (rows - 1 - row));
        frame->addChild(item, 1);
        moreItems_.push_back(item);
    }
    // Below five items the width grows with their number, 3 giving 411; from five on it stays at
    // 595.
    const float width = n < 5 ? 60 + 117.f * n : 595;
    float height = 152;
    if (n > 5)
        height = n % 5 ? 152 + 90 * (static_cast<float>(n) / 5) : 152 + 90.f * (n / 5 - 1);
    frame->setContentSize({width, height});
    // The anchor lies on the bottom edge at 88 percent of the width, so the frame opens upwards
    // and mostly to the left of the point set below.
    frame->setAnchorPoint({0.88f, 0});
    if (btnMore)
        frame->setPosition(btnMore->getPosition() + Vec2{-35, 40});
    if (background) {
        // The background has to accept touches for a release on it, beside the items, to close the
        // panel.
        background->setTouchEnabled(true);
        zuvo_ui::onRelease(background, [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            if (self->moreFrame_)
                self->moreFrame_->setVisible(false);
            self->closeMorePanel();
        }, {.feedback = false});
    }
}

// May be called when no panel is open, which lets several paths close it without asking first. It
// also drops the frame and the item pointers, so that the removed widgets are not kept alive by
// the page.
void IndexLayer::closeMorePanel()
{
    if (!Plane)
        return;
    Plane->removeFromParent();
    Plane = nullptr;
    moreFrame_ = nullptr;
    moreItems_.clear();
}
