/*
 * Builds the login screen and carries the player from choosing a server to the first login
 * request. init loads the saved choices into User, builds the panel, sets up a login SDK or the
 * developer account button, and calls getServerFunc. enterGame obtains credentials by one of three
 * routes, which meet in getLoginData; that checks the chosen server, has commitServer store it and
 * hands over to runStep. serveIndex, serverData and loginStep are the state these steps share. SDK
 * and button callbacks hold the layer weakly, so one that arrives after the layer is gone does
 * nothing.
 */
#include "Layer/LoginLayer/LoginLayer.h"

#include "Layer/Shared/AlterView.h"
#include "Layer/Shared/LoadingLayer.h"
#include "Layer/UtilLayer/PromptBoxLayer.h"
#include "Layer/LoginLayer/LoginLoadingLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Scene/LoginScene.h"
#include "Singleton/AggregatorSDKControl.h"
#include "Singleton/NativeSDKControl.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/resource/Animation.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/resource/AnimationCache.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/resource/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "platform/NativeBridge.h"
#include "platform/Settings.h"
#include "platform/Sdk.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Layout.h"
#include "ui/Text.h"

void LoginLayer::setServerListURL(std::string url)
{
    serverListURL_ = std::move(url);
}

// An address given to setServerListURL wins, then the setting, then the built-in one.
// initDefaultValue copies the result into User, so a later setServerListURL does not change
// user.serverURL until that runs again.
std::string LoginLayer::serverListURL()
{
    if (!serverListURL_.empty())
        return serverListURL_;
    // The gateway host is a setting of the edition.
    std::string url = platform::Settings::instance().getString("serverList.url");
    return url.empty() ? std::string("http://127.0.0.1:8081/s/serverlist.php") : url;
}

engine::Ptr<LoginLayer> LoginLayer::create()
{
    // init hands out weak pointers to the layer, so a shared pointer must own it first; the
    // constructor would be too early for this.
    auto layer = std::make_shared<LoginLayer>();
    layer->init();
    return layer;
}

// Names keep the order of developerAccounts, so the account for accountIndex is at accountIndex -
// 1.
std::vector<std::string> LoginLayer::developerAccountNames() const
{
    std::vector<std::string> names;
    for (const auto& account : platform::sdk::developerAccounts())
        names.push_back(account.name);
    return names;
}

void LoginLayer::init()
{
    User& user = User::getInstance();
    const int accounts = static_cast<int>(platform::sdk::developerAccounts().size());
    const int stored = engine::UserDefault::instance().getIntegerForKey("accountIndex", 1);
    if (accounts > 0) {
        // Wraps the stored number into 1 to accounts, negative values included. With 3 accounts, 5
        // gives 2, 3 gives remainder 0 and so 3, and -1 gives 2.
        int r = ((stored % accounts) + accounts) % accounts;
        accountIndex = r == 0 ? accounts : r;
    }
    user.isEnterGame = false;
    user.loginPlatformType = false;
    // Must come before setURL below, since it fills in user.serverURL.
    initDefaultValue();
    ZUVOPlaySoundId(1);
    ZUVORequest::getInstance().setURL(user.serverURL);

    auto background = engine::Sprite::create("bg_login_bg.jpg");
    background->setAnchorPoint({0, 1});
    const engine::Size visible = engine::Director::instance().visibleSize();
    // With the anchor at the top left corner, this pins the picture to the top of the visible
    // area, so any surplus height falls off the bottom.
    background->setPosition({-ZUVOGetLayerOffsetX(), visible.height});
    addChild(background, 0, std::string("LoginBg"));

    loginPanel_ = ui::loadLayout("LoginUI_1.json");
    loginPanel_->setName("LoginPanel");
    addChild(loginPanel_, kPanelZ);
    if (auto bar = ui::findByTag(loginPanel_, kLoadingBarPanelTag))
        bar->setVisible(false);
    auto weak = weakSelf<LoginLayer>();
    // Ties a button's release to an action on the layer. A tag the layout lacks is skipped
    // silently. The handler copies weak and action, because it outlives this call.
    auto wire = [&](int tag, std::function<void(LoginLayer&)> action) {
        auto button = ui::findByTag<ui::Widget>(loginPanel_, tag);
        if (!button)
            return;
        zuvo_ui::onRelease(button, [weak, action] {
            auto self = weak.lock();
            if (self)
                action(*self);
        });
    };
    wire(LoginBtnEnterTag, [](LoginLayer& self) { self.enterGame(); });
    wire(LoginBtnChooseServeTag, [](LoginLayer& self) {
        // The panel opens only once there are servers to list.
        if (!self.serverData.empty())
            self.showServerPanel(true);
    });
    wire(LoginSwitchAccountTag, [](LoginLayer& self) {
        // Switching acts only when checkIsAppStore holds; the new credentials then go straight
        // into getLoginData, without passing through enterGame.
        if (AggregatorSDKControl::checkIsAppStore())
            NormalSDKControl::switchAccount([weak = self.weakSelf<LoginLayer>()](
                                                const std::string& account, const std::string& key) {
                if (auto s = weak.lock()) {
                    s->loginName = account;
                    s->loginPasskey = key;
                    s->getLoginData();
                }
            });
    });
    if (auto caption = ui::findByTag<ui::Text>(loginPanel_, LoginLabelChooseTag))
        caption->setString(ZUVOGetLanguage("ID3017"));
    currentServer_ = ui::findByName<ui::Widget>(loginPanel_, "ImageServer");
    if (user.serverId == -1)
        showCurrentServer(ZUVOGetLanguage("ID3145"), 0);
    else
        showCurrentServer(user.serverName, user.serverState);

    initServerPanel();
    initSDK();
    getServerFunc();

    // initTouchEvent's listener looks this up by name on each touch. Ten frames at 1/24 second
    // make a ripple of about 0.42 seconds.
    engine::AnimationCache::instance().addAnimation(ZUVOCreateAnimationByNumAndStr(10, "effect_dianji_%02d.png", 1.0f / 24), "TOUCH_CIRCLE");

    // The touch layer is hung on the running scene, so it waits until the transition into this
    // scene has finished.
    setOnEnterTransitionDidFinishCallback([weak] {
        if (auto self = weak.lock())
            self->initTouchEvent();
    });
    engine::Director::instance().eventDispatcher().addCustomListener(
        "LoginOutSuccessed",
        [](engine::EventCustom&) {
            Logout();
            engine::Director::instance().replaceScene(LoginScene::create());
        },
        this);

    loginLoadingLayer_ = LoginLoadingLayer::create();
    loginLoadingLayer_->setVisible(false);
    addChild(loginLoadingLayer_, kWaitingZ);
}

// Fills User from the saved preferences. An empty serverName counts as a first start: the four
// switches are written as on and the server is cleared, so switches changed before a server was
// ever saved go back to on.
void LoginLayer::initDefaultValue()
{
    auto& prefs = engine::UserDefault::instance();
    if (prefs.getStringForKey("serverName", "").empty()) {
        prefs.setBoolForKey("music", true);
        prefs.setBoolForKey("sound", true);
        prefs.setBoolForKey("chat", true);
        prefs.setBoolForKey("message", true);
        prefs.setIntegerForKey("serverId", 0);
        prefs.setStringForKey("serverName", "");
        prefs.setIntegerForKey("serverState", 0);
        prefs.flush();
    }
    User& user = User::getInstance();
    user.isPlayMusic = prefs.getBoolForKey("music", true);
    user.isPlaySound = prefs.getBoolForKey("sound", true);
    user.isShowChat = prefs.getBoolForKey("chat", true);
    user.isShowSystemMessage = prefs.getBoolForKey("message", true);
    user.serverId = prefs.getIntegerForKey("serverId", 0);
    user.serverName = prefs.getStringForKey("serverName", "");
    user.serverState = prefs.getIntegerForKey("serverState", 0);
    // The recent servers lie under the keys serverId1 to serverId4, which commitServer writes; 0
    // stands for an empty slot.
    for (int i = 0; i < 4; ++i)
        user.serverLogined[i] = prefs.getIntegerForKey("serverId" + std::to_string(i + 1), 0);
    user.serverURL = serverListURL();
}

void LoginLayer::initSDK()
{
    // The flag turns true once setup has run, so a second call returns here and registers nothing
    // twice.
    if (isFirstInit)
        return;
    auto weak = weakSelf<LoginLayer>();
    auto start = [weak] {
        if (auto self = weak.lock())
            self->addLoading();
    };
    auto done = [weak] {
        if (auto self = weak.lock())
            self->removeLoading();
    };
    if (AggregatorSDKControl::checkIsPlatform()) {
        AggregatorSDKControl::init(start, done);
        // This login callback is separate from the one enterGame passes to login. loginStep is set
        // before getLoginData, because that ends in runStep.
        AggregatorSDKControl::setLoginCallBack([weak](const std::string& account, const std::string& token) {
            auto self = weak.lock();
            if (!self)
                return;
            User::getInstance().uid = serverInt(nlohmann::json(account), "account id");
            User::getInstance().uidkey = token;
            self->loginStep = 2;
            self->getLoginData();
        });
    } else if (NormalSDKControl::checkIsPlatform()) {
        NormalSDKControl::initSDK(start, done);
    } else {
        initDeveloperChooser();
    }
    isFirstInit = true;
}

// Offers a button that steps through the developer accounts when no SDK platform is active.
// Without accounts no button is made, which also keeps the index below valid.
void LoginLayer::initDeveloperChooser()
{
    auto names = developerAccountNames();
    if (names.empty())
        return;
    auto chooser = ui::Button::create();
    chooser->setName("AccountChooser");
    chooser->setTitleFontSize(40);
    chooser->setTitleText(names[static_cast<size_t>(accountIndex - 1)]);
    chooser->setPosition({320, engine::Director::instance().visibleSize().height / 2 + 300});
    auto weak = weakSelf<LoginLayer>();
    chooser->addClickEventListener([weak](ui::Widget* sender) {
        auto self = weak.lock();
        auto all = self ? self->developerAccountNames() : std::vector<std::string>{};
        if (all.empty())
            return;
        // Moves on by one and wraps within 1 to the list size: with 3 accounts, 1 goes to 2, 2 to
        // 3, and 3 back to 1. The list is read afresh on each click.
        self->accountIndex = self->accountIndex % static_cast<int>(all.size()) + 1;
        static_cast<ui::Button*>(sender)->setTitleText(all[static_cast<size_t>(self->accountIndex - 1)]);
    });
    addChild(chooser, kWaitingZ);
}

void LoginLayer::initTouchEvent()
{
    auto scene = engine::Director::instance().runningScene();
    // The layer belongs to the scene and is found by name, so calling this again for the same
    // scene adds no second one.
    if (!scene || scene->getChildByName("TouchLayer"))
        return;
    const engine::Size size = engine::Director::instance().visibleSize();
    auto layer = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, size.width, size.height);
    layer->setName("TouchLayer");
    scene->addChild(layer, 9999999);
    auto listener = engine::EventListenerTouchOneByOne::create();
    // Touches are not swallowed and onTouchBegan returns false, so the buttons underneath still
    // get them although this layer lies on top.
    listener->setSwallowTouches(false);
    std::weak_ptr<engine::Node> weakLayer = layer;
    listener->onTouchBegan = [weakLayer](engine::Touch& touch, engine::Event&) {
        auto host = weakLayer.lock();
        auto animation = engine::AnimationCache::instance().getAnimation("TOUCH_CIRCLE");
        if (host && animation) {
            auto ripple = engine::Sprite::create();
            ripple->setPosition(host->convertToNodeSpace(touch.getLocation()));
            host->addChild(ripple);
            // The sprite removes itself when the animation ends; otherwise every touch would leave
            // one behind.
            ripple->runAction(engine::Sequence::create({engine::Animate::create(animation), engine::RemoveSelf::create()}));
        }
        return false;
    };
    engine::Director::instance().eventDispatcher().addTouchListener(listener, layer.get());
}

// Gets credentials from whichever SDK is active, tested in the same order as in initSDK. With
// neither, the callback runs at once with empty strings, stores nothing and goes straight on to
// getLoginData.
void LoginLayer::enterGame()
{
    ZUVOPlaySoundEffect("start.mp3");
    auto weak = weakSelf<LoginLayer>();
    auto callback = [weak](const std::string& account, const std::string& key) {
        auto self = weak.lock();
        if (!self)
            return;
        // When checkIsAppStore holds, this branch is passed over even on an aggregator platform,
        // and the credentials are stored as loginName and loginPasskey if the normal SDK is
        // active.
        if (AggregatorSDKControl::checkIsPlatform() && AggregatorSDKControl::checkUserPlugin() &&
            !AggregatorSDKControl::checkIsAppStore()) {
            User::getInstance().uid = serverInt(nlohmann::json(account), "account id");
            User::getInstance().uidkey = key;
            self->loginStep = 2;
        } else if (NormalSDKControl::checkIsPlatform()) {
            self->loginName = account;
            self->loginPasskey = key;
        }
        self->getLoginData();
    };
    if (AggregatorSDKControl::checkIsPlatform()) {
        std::string url;
        // serveIndex counts from 1. Outside the list the url stays empty and login is still
        // called; the missing server is reported later by getLoginData.
        if (serveIndex >= 1 && serveIndex <= static_cast<int>(serverData.size()))
            url = serverData[static_cast<size_t>(serveIndex - 1)].value("url", "");
        AggregatorSDKControl::login(User::getInstance().serverId, callback, url);
    } else if (NormalSDKControl::checkIsPlatform()) {
        NormalSDKControl::loginSDK(callback);
    } else {
        callback("", "");
    }
}

// Every login route ends here. Without a valid server it shows a notice and returns before the
// loading bar replaces the buttons, so the player can choose and try again.
void LoginLayer::getLoginData()
{
    if (serverData.empty() || serveIndex < 1 || serveIndex > static_cast<int>(serverData.size())) {
        AlertParams params;
        params.buttonCount = 1;
        params.titleImage = "提示";
        params.describe = ZUVOGetLanguage("ID3239");
        addChild(createAlterView(params), kToastZ);
        return;
    }
    changeLoadingBarShow(true);
    if (platform::isPhone())
        User::getInstance().ver = platform::nativeGetClientVersion();
    // Comes before runStep because it points requests at the chosen server; until then they go to
    // the server list address set in init.
    commitServer();
    runStep();
}

// Makes the chosen server current in User, in ZUVORequest and in the saved preferences. It does
// not check serveIndex itself, so call it only after a range check such as the one in
// getLoginData.
void LoginLayer::commitServer()
{
    User& user = User::getInstance();
    const auto& entry = serverData[static_cast<size_t>(serveIndex - 1)];
    user.serverName = serverText(entry.value("name", nlohmann::json("")), "name");
    ZUVORequest::getInstance().setURL(entry.value("url", ""));
    const std::string chat = serverText(entry.value("chatserver", nlohmann::json("")), "chatserver");
    if (!chat.empty()) {
        // Splits "host:9000" into chatIP "host" and port 9000. Without a colon the whole text
        // becomes chatIP and chatPort keeps its value; a port that cannot be read becomes 0.
        const size_t colon = chat.find(':');
        user.chatIP = chat.substr(0, colon);
        if (colon != std::string::npos)
            user.chatPort = tryServerWhole<int>(nlohmann::json(chat.substr(colon + 1)), Whole::Truncate).value_or(0);
    }
    auto& prefs = engine::UserDefault::instance();
    prefs.setIntegerForKey("serverId", static_cast<int>(user.serverId));
    prefs.setStringForKey("serverName", user.serverName);
    prefs.setIntegerForKey("serverState", user.serverState);
    // Puts the current server first and drops its older entry, so no server is listed twice.
    // Server 7 with 3, 7, 5, 0 saves 7, 3, 5, 0; with 3, 4, 5, 6 it saves 7, 3, 4, 5 and the last
    // falls out.
    std::vector<int64_t> recent{user.serverId};
    for (int64_t id : user.serverLogined)
        if (id != user.serverId)
            recent.push_back(id);
    for (size_t i = 0; i < 4; ++i)
        prefs.setIntegerForKey("serverId" + std::to_string(i + 1), static_cast<int>(i < recent.size() ? recent[i] : 0));
    prefs.flush();
}

// Swaps the panel between its loading state and its controls: the bar and waiting layer are
// visible exactly when the buttons and server name are not. Tags missing from the layout are
// skipped.
void LoginLayer::changeLoadingBarShow(bool show)
{
    if (auto bar = ui::findByTag(loginPanel_, kLoadingBarPanelTag))
        bar->setVisible(show);
    for (int64_t tag : {int64_t{LoginBtnEnterTag}, int64_t{10001}, int64_t{LoginBtnChooseServeTag}, int64_t{10007},
                        int64_t{LoginLabelChooseTag}, int64_t{2000011608}})
        if (auto node = ui::findByTag(loginPanel_, tag))
            node->setVisible(!show);
    if (currentServer_)
        currentServer_->setVisible(!show);
    // init creates this layer last, after initSDK and getServerFunc, so a call made during either
    // finds it null.
    if (loginLoadingLayer_)
        loginLoadingLayer_->setVisible(show);
}

// Shows one prompt at a time: the loading layer and any earlier prompt are taken away first. A
// single line goes to create as a plain string, any other count as a list.
void LoginLayer::addPromptBox(const std::vector<std::string>& lines, float seconds, std::optional<float> delay)
{
    removeLoading();
    if (prompt_)
        prompt_->removeFromParent();
    prompt_ = lines.size() == 1 ? PromptBoxLayer::create(lines.front(), seconds) : PromptBoxLayer::create(lines, seconds);
    prompt_->setName("PromptBoxLayer");
    prompt_->setPositionX(-ZUVOGetLayerOffsetX());
    // With a positive delay the box is added hidden and an action shows it later; no delay, or 0,
    // shows it at once.
    if (delay && *delay > 0) {
        prompt_->setVisible(false);
        prompt_->runAction(engine::Sequence::create({engine::DelayTime::create(*delay), engine::Show::create()}));
    }
    addChild(prompt_, kPromptZ);
}

void LoginLayer::addAlterView(const AlertParams& params, bool withImage)
{
    auto dialog = AlterView::choose(params, withImage);
    dialog->setName("AlterView");
    addChild(dialog, kAlterZ);
}

// Returns the dialog without adding it, so the caller picks the depth, as getLoginData does with
// kToastZ; addAlterView adds its own.
engine::Ptr<engine::Node> LoginLayer::createAlterView(const AlertParams& params)
{
    auto dialog = AlterView::create(params, false);
    dialog->setName("AlterView");
    return dialog;
}

// A set loadingLayer_ means the layer is showing, so repeated calls add only one. Calls are not
// counted: a single removeLoading ends it however many times this ran.
void LoginLayer::addLoading()
{
    if (loadingLayer_)
        return;
    loadingLayer_ = LoadingLayer::create();
    loadingLayer_->setName("LoadingLayer");
    addChild(loadingLayer_, kLoadingZ);
}

void LoginLayer::removeLoading()
{
    if (!loadingLayer_)
        return;
    loadingLayer_->removeFromParent();
    // Clearing the pointer is what lets addLoading show a new layer next time.
    loadingLayer_ = nullptr;
}
